// Short ciphers as cryptograms come: with their word divisions (40 to 80
// letters of whole words) and in five-letter groups (50, 75, 100 letters),
// under random keys that give no letter to itself. Each is laid out as the
// bytes a file would hold and solved as --solve solves it: the word
// divisions found from the layout, then SolvePlacements.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/BenchRun.h"
#include "bench/QualityCiphers.h"
#include "bench/QualityWords.h"
#include "climb/Random.h"
#include "solve/Complete.h"
#include "textio/Platform.h"

namespace {

// A key of 26 letters in which no letter stands for itself.
std::vector<char> Derangement(Random& random) {
  std::vector<char> key(26);
  for (;;) {
    for (int l = 0; l < 26; ++l) key[static_cast<size_t>(l)] = static_cast<char>('A' + l);
    for (uint32_t i = 26; i > 1; --i) std::swap(key[i - 1], key[RandomBelow(random, i)]);
    bool fixedPoint = false;
    for (int l = 0; l < 26; ++l) fixedPoint = fixedPoint || key[static_cast<size_t>(l)] == 'A' + l;
    if (!fixedPoint) return key;
  }
}

}  // namespace

// Whole words from a random one on, at least length letters; divided:
// one space between words, else groups of five, ten to a line.
void LayWords(WordCase& w, size_t length, bool divided, uint64_t seed) {
  const BenchSetup& setup = *w.setup;
  Random random = SeedRandom(seed);
  size_t k;
  do {
    k = RandomBelow(random, static_cast<uint32_t>(setup.wordStart.size()));
  } while (setup.wordStart[k] + length + 40 > setup.letters.size());
  std::vector<char> key = Derangement(random);
  std::vector<std::string> words;
  size_t letters = 0;
  for (; letters < length; ++k) {
    words.push_back(setup.letters.substr(setup.wordStart[k], setup.wordLength[k]));
    letters += words.back().size();
  }
  for (const std::string& word : words) w.plain += word;
  if (!divided) w.plain.resize(length);
  for (size_t i = 0; i < w.plain.size(); ++i) {
    if (i > 0 && !divided && i % 5 == 0) w.layout += i % 50 == 0 ? '\n' : ' ';
    w.layout += key[static_cast<size_t>(w.plain[i] - 'A')];
  }
  if (divided) {
    w.layout.clear();
    for (const std::string& word : words) {
      if (!w.layout.empty()) w.layout += ' ';
      for (char p : word) w.layout += key[static_cast<size_t>(p - 'A')];
    }
  }
  w.layout += '\n';
}

// The layout read as the program reads a file: each byte above 64 a
// symbol, numbered by first appearance; then its word divisions.
void ReadLayout(WordCase& w) {
  const std::vector<uint8_t> bytes(w.layout.begin(), w.layout.end());
  std::vector<uint64_t> offsets, ends;
  std::vector<int> dense(256, -1);
  std::vector<uint16_t> text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] <= 64) continue;
    if (dense[bytes[i]] < 0) {
      dense[bytes[i]] = static_cast<int>(w.truth.size());
      w.truth.push_back(static_cast<int8_t>(w.plain[text.size()] - 'A'));
    }
    text.push_back(static_cast<uint16_t>(dense[bytes[i]]));
    offsets.push_back(i);
    ends.push_back(i + 1);
  }
  w.keyed = MakeKeyedText(text.data(), text.size(), static_cast<unsigned>(w.truth.size()));
  w.starts = StartsOfLayout(bytes, offsets, ends);
  w.divided = HasWordDivisions(w.starts);
  if (w.divided) w.words = MakeCipherWords(w.starts, w.keyed);
}

ClimbProblem ProblemOf(const WordCase& w) {
  ClimbProblem p{&w.setup->table, &w.keyed, KeyKind::Simple, std::vector<int8_t>(w.keyed.symbols, kFreeSymbol)};
  if (w.divided) p.words = &w.words;
  return p;
}

namespace {

void SolveCase(void* context, unsigned index) {
  WordCase& w = (*static_cast<std::vector<WordCase>*>(context))[index];
  const std::vector<ClimbProblem> problems{ProblemOf(w)};
  const double t0 = ThreadSeconds();
  size_t which = 0;
  ClimbResult best = SolvePlacements(problems, 1, RunInOrder, 1, &which);
  w.seconds = ThreadSeconds() - t0;
  w.found = best.key;
  size_t right = 0;
  for (size_t i = 0; i < w.plain.size(); ++i)
    right += best.key[w.keyed.text[i]] == w.plain[i] - 'A' ? size_t{1} : size_t{0};
  w.right = static_cast<double>(right) / static_cast<double>(w.plain.size());
  w.missed = w.right < 0.95 && ScoreKeyWithWords(problems[0], w.truth.data()) > best.score;
}

// Writes each cipher to folder as NAME.txt, as NAME.plain what the solve
// made of it, so that the program's own --solve can be held to it, and as
// NAME.truth its plaintext.
void WriteCiphers(const std::vector<WordCase>& cases, const std::string& folder, size_t length, bool divided) {
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = folder + "/" + (divided ? "w" : "g") + std::to_string(length) + "-" + std::to_string(i);
    std::string found;
    for (uint16_t s : cases[i].keyed.text) found += static_cast<char>('A' + cases[i].found[s]);
    for (const auto& [suffix, text] : {std::pair{".txt", cases[i].layout}, std::pair{".plain", found + "\n"},
                                       std::pair{".truth", cases[i].plain + "\n"}}) {
      if (FILE* f = std::fopen((name + suffix).c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
      }
    }
  }
}

// Where the true key and the found one part on an unsolved cipher: their
// n-gram and word scores (true minus found), and each word they read
// otherwise, with its word score under each.
void ShowScores(const WordCase& w) {
  const ClimbProblem problem = ProblemOf(w);
  const WordList& list = w.setup->table.words;
  const int64_t ngrams = ScoreKey(problem, w.truth.data()) - ScoreKey(problem, w.found.data());
  const int64_t words = w.divided ? ScoreCipherWords(list, w.words, w.keyed, w.truth.data()) -
                                        ScoreCipherWords(list, w.words, w.keyed, w.found.data())
                                  : 0;
  std::fprintf(stderr, "  true minus found: n-grams %lld, words %lld\n", static_cast<long long>(ngrams),
               static_cast<long long>(words));
  for (size_t k = 0; k < (w.divided ? w.words.Count() : 0); ++k) {
    const int32_t truth = CipherWordScore(list, w.words, w.keyed, w.truth.data(), k);
    const int32_t found = CipherWordScore(list, w.words, w.keyed, w.found.data(), k);
    if (truth == found) continue;
    std::string a, b;
    for (uint32_t q = w.words.start[k]; q < w.words.start[k + 1]; ++q) {
      a += static_cast<char>('A' + w.truth[w.keyed.text[q]]);
      b += static_cast<char>('A' + w.found[w.keyed.text[q]]);
    }
    std::fprintf(stderr, "  %s %d, %s %d\n", a.c_str(), truth, b.c_str(), found);
  }
  std::fprintf(stderr, "\n");
}

void WordRow(const BenchSetup& setup, size_t length, bool divided, int ciphers, double goal, bool show,
             const std::string& folder, int seedSet, const std::string& rows) {
  const std::string name = (divided ? "w" : "g") + std::to_string(length);
  if (!rows.empty() && ("," + rows + ",").find("," + name + ",") == std::string::npos) return;
  std::vector<WordCase> cases(static_cast<size_t>(ciphers));
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].setup = &setup;
    const uint64_t set = seedSet <= 1 ? 0 : 100000000 * static_cast<uint64_t>(seedSet);
    LayWords(cases[i], length, divided, set + (divided ? 11000000 : 12000000) + 1000 * length + i);
    ReadLayout(cases[i]);
  }
  PlatformRunParallel(PlatformCoreCount(), static_cast<unsigned>(cases.size()), SolveCase, &cases);
  int solved = 0, missed = 0, detected = 0;
  std::vector<double> seconds;
  for (const WordCase& w : cases) {
    solved += w.right >= 0.95 ? 1 : 0;
    missed += w.missed ? 1 : 0;
    detected += w.divided ? 1 : 0;
    seconds.push_back(w.seconds);
    if (show && w.right < 0.95) {
      std::string found;
      std::string plain;
      for (size_t i = 0; i < w.keyed.text.size(); ++i) {
        if (i > 0 && w.starts[i] != 0) found += ' ', plain += ' ';
        found += static_cast<char>('A' + w.found[w.keyed.text[i]]);
        plain += w.plain[i];
      }
      std::fprintf(stderr, "%s\n%s\n", plain.c_str(), found.c_str());
      ShowScores(w);
    }
  }
  if (!folder.empty()) WriteCiphers(cases, folder, length, divided);
  // A few again on every core, timed as a user waits, and checked to give the same key.
  std::vector<double> walls;
  int same = 0;
  const size_t timed = std::min<size_t>(cases.size(), 10);
  for (size_t i = 0; i < timed; ++i) {
    const std::vector<ClimbProblem> problems{ProblemOf(cases[i])};
    const double t0 = WallSeconds();
    size_t which = 0;
    ClimbResult best = SolvePlacements(problems, 1, RunOnCores, PlatformCoreCount(), &which);
    walls.push_back(WallSeconds() - t0);
    same += best.key == cases[i].found ? 1 : 0;
  }
  std::printf("| %s | %zu | %zu | %d | %.1f %% (goal %.0f %%) | %d | %.3f | %.3f (%d of %zu the same key) |\n",
              divided ? "word divisions" : "groups of five", length, cases.size(), detected,
              100.0 * solved / static_cast<double>(cases.size()), goal, missed, MedianOf(seconds), MedianOf(walls),
              same, timed);
}

}  // namespace

void WordsTable(const BenchSetup& setup, int ciphers, bool show, const std::string& folder, int seedSet,
                const std::string& rows) {
  std::printf(
      "\n--solve, short ciphers, no crib, keys with no letter for itself (solved: >= 95 %% of the letters "
      "right)\n\n");
  std::printf(
      "| layout | letters | ciphers | with word divisions found | solved | unsolved where the true key scores higher "
      "| s a cipher, one core (median) | wall s a cipher, %u threads (median of 10) |\n"
      "|---|---|---|---|---|---|---|---|\n",
      PlatformCoreCount());
  WordRow(setup, 40, true, ciphers, 90, show, folder, seedSet, rows);
  WordRow(setup, 60, true, ciphers, 98, show, folder, seedSet, rows);
  WordRow(setup, 80, true, ciphers, 99, show, folder, seedSet, rows);
  WordRow(setup, 50, false, ciphers, 80, show, folder, seedSet, rows);
  WordRow(setup, 75, false, ciphers, 95, show, folder, seedSet, rows);
  WordRow(setup, 100, false, ciphers, 99, show, folder, seedSet, rows);
}
