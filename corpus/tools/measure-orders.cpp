// Compares tables on held-out text, for choosing the order of the built-in
// tables:  measure-orders TABLE... < text
// (built as build/test/lang/measure-orders; tables of other orders come from
// lang/make-tables.sh's make-table, e.g. cat kjv web wordnet | make-table 5 en5).
// It prints the bits a letter of the text costs under each table read as a
// chain of conditional probabilities and, for segments of 20 to 100
// letters, how often the true text outscores (ties count half) the text
// under a key of two letters swapped, the near miss a climb must tell
// apart, and under a random key.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "corpus/TableBuild.h"
#include "lang/NgramTable.h"
#include "lang/TableFile.h"

namespace {

std::vector<uint8_t> ReadAll(std::FILE* f) {
  std::vector<uint8_t> bytes;
  uint8_t block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
  return bytes;
}

double Share(const NgramTable& t, const std::vector<uint8_t>& run, size_t length, bool swapOnly) {
  std::mt19937 random(1);
  const size_t a = t.letters.size();
  double wins = 0;
  double trials = 0;
  for (size_t start = 0; start + length <= run.size(); start += length) {
    const uint8_t* segment = run.data() + start;
    const double truth = ScoreLetters(t, segment, length);
    std::vector<uint8_t> key(a);
    std::vector<uint8_t> other(length);
    for (int k = 0; k < 50; ++k) {
      std::iota(key.begin(), key.end(), uint8_t{0});
      if (swapOnly) {
        // Two letters of the segment trade places.
        const uint8_t x = segment[random() % length];
        uint8_t y = segment[random() % length];
        while (y == x) y = static_cast<uint8_t>(random() % a);
        std::swap(key[x], key[y]);
      } else {
        std::shuffle(key.begin(), key.end(), random);
      }
      for (size_t i = 0; i < length; ++i) other[i] = key[segment[i]];
      const double score = ScoreLetters(t, other.data(), length);
      wins += truth > score ? 1 : truth == score ? 0.5 : 0;
      trials += 1;
    }
  }
  return 100 * wins / trials;
}

/// The table with each n-gram's log probability given its first n-1
/// letters, which sums to a proper log likelihood of the text.
NgramTable Conditional(const NgramTable& t) {
  NgramTable c = t;
  const size_t a = t.letters.size();
  for (size_t prefix = 0; prefix < t.logProb.size() / a; ++prefix) {
    double sum = 0;
    for (size_t l = 0; l < a; ++l) sum += std::pow(10.0, static_cast<double>(t.logProb[prefix * a + l]));
    for (size_t l = 0; l < a; ++l)
      c.logProb[prefix * a + l] = static_cast<float>(static_cast<double>(t.logProb[prefix * a + l]) - std::log10(sum));
  }
  return c;
}

void Report(const char* what, const NgramTable& t, const std::vector<uint8_t>& run) {
  // Bits a letter of the held-out text costs under the conditional model.
  const NgramTable c = Conditional(t);
  const double bits =
      -ScoreLetters(c, run.data(), run.size()) / static_cast<double>(run.size() - t.order + 1) * std::log2(10.0);
  std::printf("%s: %.3f bits a letter held out\n", what, bits);
  for (const size_t length : {size_t{20}, size_t{40}, size_t{60}, size_t{100}})
    std::printf(
        "  %3zu letters: above a swap of two letters %.2f %% (conditional %.2f %%), above a random key %.2f %%\n",
        length, Share(t, run, length, true), Share(c, run, length, true), Share(t, run, length, false));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<uint8_t> text = ReadAll(stdin);
  const std::vector<uint32_t> letters = LettersOfText(text.data(), text.size());
  for (int i = 1; i < argc; ++i) {
    std::FILE* f = std::fopen(argv[i], "rb");
    if (f == nullptr) return 2;
    const std::vector<uint8_t> bytes = ReadAll(f);
    std::fclose(f);
    NgramTable t;
    std::string problem;
    if (!ReadTableFile(bytes.data(), bytes.size(), t, problem)) {
      std::fprintf(stderr, "%s: %s\n", argv[i], problem.c_str());
      return 2;
    }
    std::vector<uint8_t> run;
    for (const uint32_t c : letters)
      if (LetterIndex(t, c) != kNoLetter) run.push_back(static_cast<uint8_t>(LetterIndex(t, c)));
    std::printf("%s: order %u, %zu bytes, %zu letters held out\n", argv[i], t.order, bytes.size(), run.size());
    Report(argv[i], t, run);
  }
  return 0;
}
