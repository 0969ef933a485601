#include "lang/NgramTable.h"

#include <algorithm>
#include <cmath>

#include "lang/Letters.h"

int LetterIndex(const NgramTable& table, uint32_t codePoint) {
  const uint32_t letter = FoldLetter(codePoint);
  if (letter == 0) return kNoLetter;
  for (size_t i = 0; i < table.letters.size(); ++i)
    if (table.letters[i] == letter) return static_cast<int>(i);
  return kNoLetter;
}

double ScoreLetters(const NgramTable& table, const uint8_t* letters, size_t count) {
  const size_t n = table.order;
  if (count < n || n == 0) return 0;
  const size_t alphabet = table.letters.size();
  // The index of the n-gram ending at i, kept rolling: add the letter that
  // comes, then take off the one that leaves (no division in the loop).
  size_t top = 1;
  for (size_t i = 1; i < n; ++i) top *= alphabet;
  size_t index = 0;
  for (size_t i = 0; i + 1 < n; ++i) index = index * alphabet + letters[i];
  double sum = 0;
  for (size_t i = n - 1; i < count; ++i) {
    index = index * alphabet + letters[i];
    sum += table.logProb[index];
    index -= letters[i + 1 - n] * top;
  }
  return sum;
}

namespace {

// Where each letter of table goes in reduced: itself where keep has it,
// else its A-Z base letter; the letters of reduced in code point order.
bool LetterMap(const NgramTable& table, const std::vector<uint32_t>& keep, std::vector<uint8_t>& to,
               std::vector<uint32_t>& letters) {
  std::vector<uint32_t> target(table.letters.size());
  for (size_t i = 0; i < table.letters.size(); ++i) {
    const uint32_t c = table.letters[i];
    const bool kept = std::find(keep.begin(), keep.end(), c) != keep.end();
    target[i] = kept ? c : BaseLatinLetter(c);
    if (target[i] == 0) return false;
  }
  letters = target;
  std::sort(letters.begin(), letters.end());
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  to.resize(target.size());
  for (size_t i = 0; i < target.size(); ++i)
    to[i] = static_cast<uint8_t>(std::lower_bound(letters.begin(), letters.end(), target[i]) - letters.begin());
  return true;
}

}  // namespace

bool ReduceToBasicLatin(const NgramTable& table, NgramTable& reduced) { return ReduceLetters(table, {}, reduced); }

bool ReduceLetters(const NgramTable& table, const std::vector<uint32_t>& keep, NgramTable& reduced) {
  const size_t from = table.letters.size();
  std::vector<uint8_t> to;
  NgramTable out;
  if (from == 0 || !LetterMap(table, keep, to, out.letters)) return false;
  out.name = table.name;
  out.order = table.order;
  out.floor = table.floor;
  out.words = table.words;  // read as their base letters
  const size_t alphabet = out.letters.size();
  out.letterFrequency.assign(alphabet, 0);
  for (size_t i = 0; i < from; ++i) out.letterFrequency[to[i]] += table.letterFrequency[i];
  size_t count = 1;
  for (unsigned i = 0; i < table.order; ++i) count *= alphabet;
  std::vector<double> probability(count, 0);
  for (size_t index = 0; index < table.logProb.size(); ++index) {
    if (table.logProb[index] <= table.floor) continue;
    size_t rest = index;
    size_t target = 0;
    size_t scale = 1;
    for (unsigned i = 0; i < table.order; ++i, rest /= from, scale *= alphabet) target += to[rest % from] * scale;
    probability[target] += std::pow(10.0, static_cast<double>(table.logProb[index]));
  }
  out.logProb.resize(count);
  for (size_t i = 0; i < count; ++i)
    out.logProb[i] = probability[i] > 0 ? static_cast<float>(std::log10(probability[i])) : out.floor;
  reduced = std::move(out);
  return true;
}
