// --homophonic and --combine against their plain definitions, on random
// small texts over few letters, through the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>

#include "tests/TranscriptRunner.h"

namespace {

using Positions = std::vector<size_t>;  // 1-based, one per tip

std::string RandomWord(std::mt19937& random, size_t length, const char* letters) {
  std::string word;
  size_t n = std::char_traits<char>::length(letters);
  for (size_t k = 0; k < length; ++k) word += letters[random() % n];
  return word;
}

// The plain definition: equal cipher symbols only under equal plain ones,
// and under the exact rule the converse too.
bool Fits(const std::string& window, const std::string& tip, bool homophonic) {
  for (size_t i = 0; i < tip.size(); ++i) {
    for (size_t j = 0; j < tip.size(); ++j) {
      if (window[i] == window[j] && tip[i] != tip[j]) return false;
      if (!homophonic && tip[i] == tip[j] && window[i] != window[j]) return false;
    }
  }
  return true;
}

// One key from all the chosen windows: no cipher symbol for two plain ones,
// and under the exact rule no plain symbol with two cipher ones.
bool Joins(const std::string& text, const std::vector<std::string>& tips, const Positions& at, bool homophonic) {
  std::vector<std::pair<char, char>> pairs;
  for (size_t t = 0; t < tips.size(); ++t) {
    for (size_t j = 0; j < tips[t].size(); ++j) pairs.push_back({tips[t][j], text[at[t] - 1 + j]});
  }
  for (const auto& a : pairs) {
    for (const auto& b : pairs) {
      if (a.second == b.second && a.first != b.first) return false;
      if (!homophonic && a.first == b.first && a.second != b.second) return false;
    }
  }
  return true;
}

std::vector<Positions> ModelCombinations(const std::string& text, const std::vector<std::string>& tips,
                                         bool homophonic) {
  std::vector<Positions> found;
  Positions at(tips.size(), 0);
  // Odometer over every choice, the first tip slowest: lexicographic order.
  std::function<void(size_t)> extend = [&](size_t t) {
    if (t == tips.size()) {
      if (Joins(text, tips, at, homophonic)) found.push_back(at);
      return;
    }
    for (size_t p = 1; p + tips[t].size() <= text.size() + 1; ++p) {
      if (!Fits(text.substr(p - 1, tips[t].size()), tips[t], homophonic)) continue;
      at[t] = p;
      extend(t + 1);
    }
  };
  extend(0);
  return found;
}

// "P,P,...:W,W,..." lines into their positions.
std::vector<Positions> ParsePositions(const std::string& output) {
  std::vector<Positions> all;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    Positions at;
    std::istringstream numbers(line.substr(0, line.find(':')));
    for (std::string n; std::getline(numbers, n, ',');) at.push_back(std::stoul(n));
    all.push_back(at);
  }
  return all;
}

std::vector<Positions> RunPositions(const std::vector<std::string>& arguments, const std::string& text) {
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::string folder = MakeTempFolder();
  ProcessRun run = RunProcess(command, folder, text);
  RemoveTree(folder);
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.errors;
  return ParsePositions(run.output);
}

TEST(CommandLineProperty, HomophonicHitsAreThoseOfTheDefinition) {
  std::mt19937 random(11);
  for (int round = 0; round < 30; ++round) {
    std::string text = RandomWord(random, 8 + random() % 20, "ABCD");
    std::string tip = RandomWord(random, 1 + random() % 5, "PQR");
    std::vector<Positions> expected = ModelCombinations(text, {tip}, true);
    EXPECT_EQ(RunPositions({"--homophonic", tip, "-"}, text), expected) << text << " " << tip;
  }
}

TEST(CommandLineProperty, CombinationsAreThoseOfTheDefinition) {
  std::mt19937 random(23);
  for (int round = 0; round < 40; ++round) {
    bool homophonic = round % 2 == 1;
    std::string text = RandomWord(random, 8 + random() % 16, "ABCDE");
    std::vector<std::string> tips;
    size_t count = 2 + random() % 2;
    for (size_t t = 0; t < count; ++t) tips.push_back(RandomWord(random, 2 + random() % 3, "PQRS"));
    std::vector<std::string> arguments = {"--combine"};
    if (homophonic) arguments.push_back("--homophonic");
    for (const std::string& tip : tips) arguments.insert(arguments.end(), {"-e", tip});
    arguments.push_back("-");
    std::vector<Positions> expected = ModelCombinations(text, tips, homophonic);
    EXPECT_EQ(RunPositions(arguments, text), expected) << text << (homophonic ? " homophonic" : "");
  }
}

}  // namespace

namespace {

// A text of symbols given as ids, and the hits a tip's structure has in it;
// with word starts, only runs of whole words of the tip's word lengths.
std::vector<Positions> ModelHits(const std::vector<int>& text, const std::vector<int>& tip,
                                 const std::vector<bool>* textStarts = nullptr,
                                 const std::vector<bool>* tipStarts = nullptr) {
  std::vector<Positions> found;
  size_t m = tip.size();
  for (size_t p = 0; p + m <= text.size(); ++p) {
    bool fits = true;
    for (size_t i = 0; i < m && fits; ++i) {
      for (size_t j = 0; j < m && fits; ++j) fits = (text[p + i] == text[p + j]) == (tip[i] == tip[j]);
    }
    if (fits && textStarts != nullptr) {
      for (size_t j = 0; j < m && fits; ++j) fits = (*textStarts)[p + j] == (*tipStarts)[j];
      fits = fits && (p + m == text.size() || (*textStarts)[p + m]);
    }
    if (fits) found.push_back({p + 1});
  }
  return found;
}

std::vector<int> Ids(const std::vector<std::string>& symbols) {
  std::vector<std::string> seen;
  std::vector<int> ids;
  for (const std::string& s : symbols) {
    auto at = std::find(seen.begin(), seen.end(), s);
    if (at == seen.end()) at = seen.insert(seen.end(), s);
    ids.push_back(static_cast<int>(at - seen.begin()));
  }
  return ids;
}

TEST(CommandLineProperty, Utf8HitsAreThoseOfTheDefinition) {
  std::mt19937 random(31);
  const std::vector<std::string> letters = {"A", "B", "\xc3\x84", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
  const std::vector<std::string> gaps = {" ", "1", ".", "\n"};
  for (int round = 0; round < 30; ++round) {
    std::string text;
    std::vector<std::string> symbols;
    for (size_t k = 0, n = 6 + random() % 20; k < n; ++k) {
      if (random() % 4 == 0) text += gaps[random() % gaps.size()];
      symbols.push_back(letters[random() % letters.size()]);
      text += symbols.back();
    }
    std::string tip;
    std::vector<std::string> tipSymbols;
    for (size_t k = 0, n = 1 + random() % 4; k < n; ++k) {
      tipSymbols.push_back(letters[random() % letters.size()]);
      tip += tipSymbols.back();
    }
    std::vector<std::string> all = tipSymbols;
    all.insert(all.end(), symbols.begin(), symbols.end());
    std::vector<int> ids = Ids(all);
    std::vector<int> tipIds(ids.begin(), ids.begin() + static_cast<ptrdiff_t>(tipSymbols.size()));
    std::vector<int> textIds(ids.begin() + static_cast<ptrdiff_t>(tipSymbols.size()), ids.end());
    EXPECT_EQ(RunPositions({"--utf8", tip, "-"}, text), ModelHits(textIds, tipIds)) << text << " / " << tip;
  }
}

TEST(CommandLineProperty, TokenHitsAreThoseOfTheDefinition) {
  std::mt19937 random(37);
  const std::vector<std::string> tokens = {"1", "2", "10", "11", "x7"};
  const std::vector<std::string> gaps = {" ", ",", "\t", "\r\n", " , "};
  for (int round = 0; round < 30; ++round) {
    std::string text;
    std::vector<std::string> symbols;
    for (size_t k = 0, n = 5 + random() % 15; k < n; ++k) {
      if (k > 0) text += gaps[random() % gaps.size()];
      symbols.push_back(tokens[random() % tokens.size()]);
      text += symbols.back();
    }
    std::string tip = RandomWord(random, 1 + random() % 4, "ABC");
    std::vector<int> tipIds;
    for (char c : tip) tipIds.push_back(c);
    EXPECT_EQ(RunPositions({"--tokens", tip, "-"}, text), ModelHits(Ids(symbols), tipIds)) << text << " / " << tip;
  }
}

TEST(CommandLineProperty, WordHitsAreThoseOfTheDefinition) {
  std::mt19937 random(41);
  // One apostrophe or hyphen joins the runs on each side into one word;
  // two of them part words as any other gap does.
  const std::vector<std::string> gaps = {" ", ", ", "\n", "-", "'", "--", "'-", "3"};
  for (int round = 0; round < 30; ++round) {
    std::string text;
    std::vector<int> ids;
    std::vector<bool> starts;
    for (size_t w = 0, n = 3 + random() % 8; w < n; ++w) {
      std::string gap = w > 0 ? gaps[random() % gaps.size()] : "";
      text += gap;
      bool joined = gap == "-" || gap == "'";
      std::string word = RandomWord(random, 1 + random() % 3, "ABC");
      for (size_t k = 0; k < word.size(); ++k) {
        ids.push_back(word[k]);
        starts.push_back(k == 0 && !joined);
      }
      text += word;
    }
    std::string tip;
    std::vector<int> tipIds;
    std::vector<bool> tipStarts;
    for (size_t w = 0, n = 1 + random() % 2; w < n; ++w) {
      std::string word = RandomWord(random, 1 + random() % 3, "PQ");
      tip += (w > 0 ? " " : "") + word;
      for (size_t k = 0; k < word.size(); ++k) {
        tipIds.push_back(word[k]);
        tipStarts.push_back(k == 0);
      }
    }
    EXPECT_EQ(RunPositions({"--words", tip, "-"}, text), ModelHits(ids, tipIds, &starts, &tipStarts))
        << text << " / " << tip;
  }
}

}  // namespace
