#include "corpus/TableBuild.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

bool Fail(std::string& problem, const char* why) {
  problem = why;
  return false;
}

/// The count's letters in code point order, and for each the index the
/// count gave it.
std::vector<size_t> CodePointOrder(const TableCount& t, std::vector<uint32_t>& letters) {
  letters = t.alphabet.empty() ? t.seen : t.alphabet;
  std::vector<size_t> order(letters.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&letters](size_t a, size_t b) { return letters[a] < letters[b]; });
  std::sort(letters.begin(), letters.end());
  return order;
}

/// The log probability of each n-gram in the table's index order, from the
/// counts in the count's own; from there walks the n-grams as an odometer.
std::vector<float> LogProbabilities(const TableCount& t, const std::vector<size_t>& countIndex, float floor,
                                    double total) {
  const size_t a = countIndex.size();
  size_t n = 1;
  for (unsigned i = 0; i < t.order; ++i) n *= a;
  std::vector<float> logProb(n);
  std::vector<size_t> digits(t.order, 0);
  for (size_t i = 0; i < n; ++i) {
    const size_t from = std::accumulate(digits.begin(), digits.end(), size_t{0},
                                        [&](size_t sum, size_t d) { return sum * t.base + countIndex[d]; });
    const uint64_t c = t.ngrams[from];
    logProb[i] = c == 0 ? floor : static_cast<float>(std::log10(static_cast<double>(c) / total));
    for (size_t k = t.order; k-- > 0 && ++digits[k] == a;) digits[k] = 0;
  }
  return logProb;
}

}  // namespace

bool TooManyLetters(const TableCount& count) { return count.tooMany; }

std::vector<uint32_t> LettersSeen(const TableCount& count) {
  std::vector<uint32_t> letters = count.alphabet.empty() ? count.seen : count.alphabet;
  std::sort(letters.begin(), letters.end());
  return letters;
}

std::vector<uint32_t> CommonestLetters(const TableCount& count) {
  std::vector<size_t> order(count.seen.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&count](size_t a, size_t b) {
    const uint64_t ca = count.letterCounts[a];
    const uint64_t cb = count.letterCounts[b];
    return ca != cb ? ca > cb : count.seen[a] < count.seen[b];
  });
  order.resize(std::min(order.size(), count.most));
  std::vector<uint32_t> letters(order.size());
  std::transform(order.begin(), order.end(), letters.begin(), [&count](size_t i) { return count.seen[i]; });
  std::sort(letters.begin(), letters.end());
  return letters;
}

std::vector<uint32_t> FrequentLetters(const TableCount& count) {
  std::vector<uint32_t> letters;
  for (const uint32_t c : count.alphabet.empty() ? CommonestLetters(count) : count.alphabet) {
    const size_t i = count.indexOf[c] - 1;
    if (count.letterCounts[i] * kRareLetter >= count.letters) letters.push_back(c);
  }
  return letters;
}

namespace {

// The n-gram counts of from moved into to, each letter of an n-gram
// through map (1 + its index in to, or 0 to drop the n-gram).
void MoveNgrams(const TableCount& from, const std::vector<size_t>& map, TableCount& to) {
  const size_t n = from.ngrams.size();
  for (size_t i = 0; i < n; ++i) {
    if (from.ngrams[i] == 0) continue;
    size_t target = 0;
    size_t rest = i;
    size_t scale = 1;
    bool kept = true;
    for (unsigned k = 0; k < from.order && kept; ++k, rest /= from.base, scale *= to.base) {
      const size_t l = map[rest % from.base];
      kept = l != 0;
      target += (l - 1) * scale;
    }
    if (kept) to.ngrams[target] += from.ngrams[i];
  }
}

void MoveWords(const TableCount& from, const std::vector<size_t>& map, TableCount& to) {
  to.words.on = from.words.on;
  to.words.words = from.words.words;
  to.words.pruned = from.words.pruned;
  for (const auto& [word, n] : from.words.counts) {
    std::u32string moved;
    for (const uint32_t c : word) {
      const size_t l = map[from.indexOf[c] - 1];
      if (l == 0) break;
      moved.push_back(to.alphabet[l - 1]);
    }
    if (moved.size() == word.size()) {
      to.words.counts[moved] += n;
    } else {
      to.words.words -= n;
    }
  }
}

}  // namespace

bool KeepLetters(TableCount& count, const std::vector<uint32_t>& kept, std::string& problem) {
  TableCount to;
  if (!StartCount(to, count.order, kept, problem)) return false;
  const std::vector<uint32_t>& from = count.alphabet.empty() ? count.seen : count.alphabet;
  std::vector<size_t> map(std::max(from.size(), count.base), 0);
  for (size_t i = 0; i < from.size(); ++i) {
    map[i] = to.indexOf[from[i]];
    if (map[i] == 0) continue;
    to.letterCounts[map[i] - 1] += count.letterCounts[i];
    to.letters += count.letterCounts[i];
  }
  MoveNgrams(count, map, to);
  MoveWords(count, map, to);
  count = std::move(to);
  return true;
}

bool FinishTable(TableCount& count, NgramTable& table, std::string& problem) {
  EndText(count);
  if (count.tooMany) return Fail(problem, "the text has more letters than a table of this order holds");
  NgramTable t;
  const std::vector<size_t> countIndex = CodePointOrder(count, t.letters);
  if (t.letters.size() < 2) return Fail(problem, "the text has fewer than two different letters");
  if (count.letters < count.order) return Fail(problem, "the text has fewer letters than the order");
  const auto total = static_cast<double>(count.letters - count.order + 1);
  t.order = count.order;
  t.floor = static_cast<float>(std::log10(0.5 / total));
  t.logProb = LogProbabilities(count, countIndex, t.floor, total);
  const auto letterCount = static_cast<double>(count.letters);
  for (const size_t i : countIndex)
    t.letterFrequency.push_back(static_cast<double>(count.letterCounts[i]) / letterCount);
  if (count.words.on) t.words = WordListText(count.words);
  table = std::move(t);
  return true;
}

bool BuildTableOver(const uint8_t* utf8, size_t size, unsigned order, const std::vector<uint32_t>& alphabet,
                    NgramTable& table, std::string& problem) {
  if (order < 2 || order > 6) return Fail(problem, "the order must be 2 to 6");
  // An empty alphabet has fewer than two letters: it is not the letters seen.
  if (alphabet.empty()) return Fail(problem, "the text has fewer than two different letters");
  TableCount count;
  if (!StartCount(count, order, alphabet, problem)) return false;
  CountText(count, utf8, size);
  return FinishTable(count, table, problem);
}

bool BuildTable(const uint8_t* utf8, size_t size, unsigned order, NgramTable& table, std::string& problem) {
  TableCount count;
  if (!StartCount(count, order, {}, problem)) return false;
  CountText(count, utf8, size);
  EndText(count);
  if (!TooManyLetters(count)) return FinishTable(count, table, problem);
  return BuildTableOver(utf8, size, order, CommonestLetters(count), table, problem);
}
