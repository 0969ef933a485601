#include "climb/WordFit.h"

#include <algorithm>
#include <numeric>

namespace {

// The fitting so far: the key and which letters it has given.
struct Fitting {
  const ClimbProblem* problem;
  std::vector<int8_t> key;  // kFreeSymbol where nothing is chosen yet
  std::vector<bool> used;   // of each letter
  std::vector<WordFitting> fits;
  std::vector<int8_t> word;  // the letters of the word being matched
  int32_t floor = kNoWord;   // only words that score above it
};

// A word's weight: 2 to the power of its log2 probability above 2^-30,
// so that a word ten times as common is drawn ten times as often.
uint64_t WeightOf(int32_t score) {
  const int64_t above = (int64_t{score} + 9030) * 1000 / 3010;  // log2 units, thousandths
  if (above <= 0) return 1;
  return uint64_t{1} << std::min<int64_t>(40, above / 1000);
}

// Walks the list's trie along the cipher word's positions from `at`.
void Match(Fitting& f, uint32_t at, uint32_t end, uint32_t node) {
  const WordList& list = f.problem->table->words;
  if (at == end) {
    if (list.word[node] > f.floor) f.fits.push_back({f.word, list.word[node]});
    return;
  }
  const unsigned s = f.problem->text->text[at];
  const int8_t given = f.key[s];
  if (given == kNotLetter) return;
  for (unsigned l = 0; l < f.problem->table->letters; ++l) {
    const auto letter = static_cast<int8_t>(l);
    if (given >= 0 ? letter != given : f.used[l]) continue;
    const uint32_t child = WordChild(list, node, static_cast<uint8_t>(l));
    if (child == 0 || list.prefix[child] <= f.floor) continue;
    f.word.push_back(letter);
    if (given < 0) {
      f.key[s] = letter;
      f.used[l] = true;
    }
    Match(f, at + 1, end, child);
    if (given < 0) {
      f.key[s] = kFreeSymbol;
      f.used[l] = false;
    }
    f.word.pop_back();
  }
}

// The cipher words, longest first (of equal length, the earlier).
std::vector<uint32_t> WordOrder(const CipherWords& words) {
  std::vector<uint32_t> order(words.Count());
  for (uint32_t w = 0; w < order.size(); ++w) order[w] = w;
  auto length = [&words](uint32_t w) { return words.start[w + 1] - words.start[w]; };
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return length(a) > length(b); });
  return order;
}

void Place(Fitting& f, uint32_t word, const WordFitting& fit) {
  const CipherWords& words = *f.problem->words;
  for (uint32_t p = words.start[word]; p < words.start[word + 1]; ++p) {
    const unsigned s = f.problem->text->text[p];
    const int8_t letter = fit.letters[p - words.start[word]];
    f.key[s] = letter;
    f.used[static_cast<uint8_t>(letter)] = true;
  }
}

const WordFitting* Draw(const std::vector<WordFitting>& fits, Random& random) {
  const uint64_t total =
      std::accumulate(fits.begin(), fits.end(), uint64_t{0},
                      [](uint64_t sum, const WordFitting& fit) { return sum + WeightOf(fit.score); });
  // Two 32-bit draws make a 64-bit one, the high half drawn first.
  const uint64_t high = NextRandom(random);
  uint64_t pick = ((high << 32) | NextRandom(random)) % total;
  for (const WordFitting& fit : fits) {
    const uint64_t weight = WeightOf(fit.score);
    if (pick < weight) return &fit;
    pick -= weight;
  }
  return &fits.back();
}

}  // namespace

void FitsOfWord(const ClimbProblem& problem, std::vector<int8_t>& key, std::vector<bool>& used, uint32_t word,
                int32_t floor, std::vector<WordFitting>& fits) {
  Fitting f{&problem, std::move(key), std::move(used), std::move(fits), {}, floor};
  f.fits.clear();
  Match(f, problem.words->start[word], problem.words->start[word + 1], 0);
  key = std::move(f.key);
  used = std::move(f.used);
  fits = std::move(f.fits);
}

std::vector<int8_t> WordFitKey(const ClimbProblem& problem, Random& random) {
  Fitting f{&problem, problem.fixed, std::vector<bool>(problem.table->letters, false), {}, {}, kNoWord};
  for (int8_t l : problem.fixed) {
    if (l >= 0) f.used[static_cast<uint8_t>(l)] = true;
  }
  for (uint32_t w : WordOrder(*problem.words)) {
    f.fits.clear();
    Match(f, problem.words->start[w], problem.words->start[w + 1], 0);
    // Now and then a word is left out: it may be a name.
    if (f.fits.empty() || RandomBelow(random, 8) == 0) continue;
    Place(f, w, *Draw(f.fits, random));
  }
  std::vector<int8_t> left;
  for (unsigned l = 0; l < problem.table->letters; ++l) {
    if (!f.used[l]) left.push_back(static_cast<int8_t>(l));
  }
  for (size_t i = left.size(); i > 1; --i) std::swap(left[i - 1], left[RandomBelow(random, static_cast<uint32_t>(i))]);
  size_t next = 0;
  std::transform(f.key.begin(), f.key.end(), f.key.begin(),
                 [&](int8_t k) { return k == kFreeSymbol ? left[next++] : k; });
  return f.key;
}
