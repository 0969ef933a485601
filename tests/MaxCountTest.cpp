// -m, -q and -c where the text is kept whole (-d, --combine): the search
// and the walk of the choices stop early there, and must stop at the same
// hits and choices as the full list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "tests/TranscriptRunner.h"

namespace {

std::string RandomLetters(std::mt19937& random, size_t length, const char* letters) {
  std::string text(length, ' ');
  size_t n = std::char_traits<char>::length(letters);
  for (char& c : text) c = letters[random() % n];
  return text;
}

ProcessRun RunOn(const std::vector<std::string>& arguments, const std::string& text) {
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  command.push_back("-");
  std::string folder = MakeTempFolder();
  ProcessRun run = RunProcess(command, folder, text);
  RemoveTree(folder);
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.errors;
  return run;
}

std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> WithTips(std::vector<std::string> arguments, const std::vector<std::string>& tips) {
  for (const std::string& tip : tips) arguments.insert(arguments.end(), {"-e", tip});
  return arguments;
}

std::vector<std::string> FirstOf(const std::vector<std::string>& lines, size_t n) {
  return {lines.begin(), lines.begin() + static_cast<ptrdiff_t>(std::min(n, lines.size()))};
}

// Under -d each hit is its line and then the decryption: the hit lines are
// those the streaming search reports, in its order (position, then tip),
// up to the same -m; hits of a long tip across a read block come in a
// later block than the short tips' hits after them.
TEST(MaxCount, DecryptStopsAtTheStreamsHits) {
  std::mt19937 random(5);
  const std::vector<std::string> tips = {"ABCABCABCA", "AA", "ABA"};
  for (size_t symbols : {size_t{140000}, size_t{300000}}) {
    std::string text = RandomLetters(random, symbols, "XYZ");
    for (const char* max : {"1", "5", "40"}) {
      std::vector<std::string> stream = Lines(RunOn(WithTips({"-m", max}, tips), text).output);
      std::vector<std::string> decrypted = Lines(RunOn(WithTips({"-d", "-m", max}, tips), text).output);
      ASSERT_EQ(decrypted.size(), 2 * stream.size()) << max;
      for (size_t k = 0; k < stream.size(); ++k) {
        EXPECT_EQ(decrypted[2 * k], stream[k]) << max << " hit " << k;
        EXPECT_EQ(decrypted[2 * k + 1].size(), symbols) << max << " hit " << k;
      }
      EXPECT_EQ(RunOn(WithTips({"-d", "-c", "-m", max}, tips), text).output, std::string(max) + "\n");
    }
  }
}

// The first N hits under -d -m N are the first N of the whole list, byte
// for byte, in each form; -q is the first one's status.
TEST(MaxCount, DecryptGivesTheFirstHitsOfTheWholeList) {
  std::mt19937 random(17);
  std::string text = RandomLetters(random, 4000, "ABCDEFGHIJ");
  const std::vector<std::string> tips = {"ABCA", "XYZZY", "AB"};
  const std::vector<std::vector<std::string>> forms = {{"-d"}, {"-d", "-k"}, {"-d", "--json"}};
  for (const std::vector<std::string>& form : forms) {
    std::vector<std::string> all = Lines(RunOn(WithTips(form, tips), text).output);
    size_t perHit = form.back() == "--json" ? 1 : 2;
    ASSERT_GT(all.size(), 100 * perHit);
    for (size_t max : {size_t{1}, size_t{7}, size_t{100}}) {
      std::vector<std::string> limited = form;
      limited.insert(limited.end(), {"-m", std::to_string(max)});
      EXPECT_EQ(Lines(RunOn(WithTips(limited, tips), text).output), FirstOf(all, max * perHit)) << max;
    }
  }
  EXPECT_EQ(RunOn(WithTips({"-d", "-q"}, tips), text).status, 0);
}

// Where the first hits or choices come early, -m ends the work there: the
// text is only read on for its decryption, and the walk of the choices
// stops. Before, these ran for seconds (the first) and most of a minute.
TEST(MaxCount, AnEarlyStopEndsQuickly) {
  std::mt19937 random(3);
  std::string letters = RandomLetters(random, 20000000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  double start = ChildSeconds();
  EXPECT_EQ(RunOn({"-d", "-c", "-m", "5", "AB"}, letters).output, "5\n");
  double decrypt = ChildSeconds() - start;
  EXPECT_LT(decrypt, OneSecond());

  std::string shorter = letters.substr(0, 100000);
  start = ChildSeconds();
  ProcessRun run = RunOn({"--combine", "-m", "10", "-e", "AB", "-e", "CD", "-e", "EF", "-e", "ABCDEFGHIJKL"}, shorter);
  double combine = ChildSeconds() - start;
  EXPECT_EQ(Lines(run.output).size(), 10u) << run.output;
  EXPECT_LT(combine, OneSecond());
}

// --- the choices of --combine, from their definition --------------------

// A window fits the tip: equal symbols exactly where the tip has them, or
// under --homophonic only where the tip has them.
bool Fits(const std::string& window, const std::string& tip, bool homophonic) {
  for (size_t i = 0; i < tip.size(); ++i) {
    for (size_t j = 0; j < tip.size(); ++j) {
      bool sameCipher = window[i] == window[j];
      bool samePlain = tip[i] == tip[j];
      if (homophonic ? sameCipher && !samePlain : sameCipher != samePlain) return false;
    }
  }
  return true;
}

// A key as the model keeps it: plain of each cipher, cipher of each plain.
struct ModelKey {
  std::map<char, char> plainOf, cipherOf;
};

// Adds the pairs of tip at window; false when one clashes.
bool AddPairs(ModelKey& key, const std::string& tip, const std::string& window, bool homophonic) {
  for (size_t j = 0; j < tip.size(); ++j) {
    if (key.plainOf.emplace(window[j], tip[j]).first->second != tip[j]) return false;
    if (!homophonic && key.cipherOf.emplace(tip[j], window[j]).first->second != window[j]) return false;
  }
  return true;
}

struct Model {
  const std::string& text;
  const std::vector<std::string>& tips;
  bool homophonic;
  std::vector<std::string> lines;
};

// Every tuple of windows the tips fit, the first tip's position first, kept
// when its pairs make one key; a prefix that clashes already is dropped.
void ModelWalk(Model& model, size_t t, const ModelKey& key, const std::string& positions, const std::string& windows) {
  if (t == model.tips.size()) return model.lines.push_back(positions + ":" + windows);
  const std::string& tip = model.tips[t];
  for (size_t at = 0; at + tip.size() <= model.text.size(); ++at) {
    std::string window = model.text.substr(at, tip.size());
    ModelKey joined = key;
    if (!Fits(window, tip, model.homophonic) || !AddPairs(joined, tip, window, model.homophonic)) continue;
    std::string sep = t > 0 ? "," : "";
    ModelWalk(model, t + 1, joined, positions + sep + std::to_string(at + 1), windows + sep + window);
  }
}

// Every choice of one hit per tip whose pairs make one key (one plain
// symbol a cipher symbol, and under the exact rule one cipher symbol a
// plain symbol), in order of the positions, as lines POS,...:WINDOW,...
std::vector<std::string> ModelChoices(const std::string& text, const std::vector<std::string>& tips, bool homophonic) {
  Model model{text, tips, homophonic, {}};
  ModelWalk(model, 0, ModelKey{}, "", "");
  return model.lines;
}

struct CombineCase {
  const char* text;
  std::vector<std::string> tips;
};

// The choices the walk lists are those of the definition; -c counts them
// all, and -m lists (and with -c counts) the first of them.
void ExpectChoicesOfTheModel(const std::string& text, const std::vector<std::string>& tips, bool homophonic,
                             size_t max) {
  std::vector<std::string> base = {"--combine"};
  if (homophonic) base.push_back("--homophonic");
  base = WithTips(base, tips);
  std::vector<std::string> model = ModelChoices(text, tips, homophonic);
  std::string where = text + (homophonic ? " --homophonic" : "") + " -m " + std::to_string(max);
  EXPECT_EQ(Lines(RunOn(base, text).output), model) << where;
  std::vector<std::string> counted = base;
  counted.push_back("-c");
  EXPECT_EQ(RunOn(counted, text).output, std::to_string(model.size()) + "\n") << where;
  std::vector<std::string> limited = base;
  limited.insert(limited.end(), {"-m", std::to_string(max)});
  EXPECT_EQ(Lines(RunOn(limited, text).output), FirstOf(model, max)) << where;
  limited.push_back("-c");
  EXPECT_EQ(RunOn(limited, text).output, std::to_string(std::min(max, model.size())) + "\n") << where;
}

TEST(MaxCount, CombineListsTheChoicesOfTheDefinition) {
  const std::vector<CombineCase> cases = {
      {"ABCABDCAB", {"PQ", "QR"}},           // two tips that share a plain symbol
      {"XYZXYZXYZ", {"PQR", "RP", "QQ"}},    // a tip that no window fits: no choice
      {"ABABCDCDAB", {"PQPQ", "RSRS"}},      // one window cannot stand for both tips
      {"AABBAABBCC", {"PP", "QQ", "RR"}},    // a plain symbol has one cipher symbol, but for --homophonic
      {"ABCDEABCDE", {"PQ", "RS", "PS"}},    // the last tip must agree with both before it
      {"ABCDEFGHIJ", {"P", "Q", "R", "S"}},  // single symbols: every window fits
  };
  for (const CombineCase& c : cases) {
    for (bool homophonic : {false, true}) ExpectChoicesOfTheModel(c.text, c.tips, homophonic, 3);
  }
  std::mt19937 random(31);
  for (int round = 0; round < 30; ++round) {
    std::string text = RandomLetters(random, 10 + random() % 50, "ABCDE");
    std::vector<std::string> tips;
    size_t count = 2 + random() % 3;
    for (size_t t = 0; t < count; ++t) tips.push_back(RandomLetters(random, 1 + random() % 3, "PQRS"));
    ExpectChoicesOfTheModel(text, tips, round % 2 == 1, random() % 12);
  }
}

}  // namespace
