/*
 * Builds an n-gram table from UTF-8 sample text. LettersOfText decodes the bytes into upper-case
 * letters, AlphabetOf chooses an alphabet when the caller brings none, and BuildTableOver turns
 * the letters into indices, counts overlapping n-grams and stores their log10 probabilities.
 * Symbols that are not letters vanish before counting, so n-grams run across spaces and
 * punctuation. The finished table is moved out last, so a failed check leaves the caller's table
 * as it was and puts the reason in problem.
 */
#include "lang/TableBuild.h"

#include <algorithm>
#include <cmath>

#include "lang/Letters.h"
#include "lang/TableFile.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

/// The next code point of UTF-8 text, kNone for a byte that starts no
/// well-formed sequence (it is then skipped alone).
uint32_t NextCodePoint(const uint8_t* s, size_t size, size_t& at) {
  // The caller must keep at below size. Stepping past the lead byte before any check means a bad
  // byte still moves the caller's loop forward.
  const uint8_t b = s[at++];
  if (b < 0x80) return b;
  // The bytes that follow a lead byte, and the least code point they may say.
  const size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
  // anything above 0xF4 would pass U+10FFFF.
  if (b < 0xC2 || b > 0xF4) return kNone;
  constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  const uint32_t least = kLeast[extra];
  // Keeps the payload bits of the lead byte: mask 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  uint32_t c = b & (0x3Fu >> extra);
  if (size - at < extra) return kNone;
  for (size_t i = 0; i < extra; ++i) {
    if ((s[at + i] & 0xC0) != 0x80) return kNone;
    c = c << 6 | (s[at + i] & 0x3Fu);
  }
  // Rejects overlong forms (E0 80 80 says 0, below 0x800), surrogates and values out of range.
  // Returning before at moves on lets the following bytes be read again on their own.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNone;
  at += extra;
  return c;
}

/// The precomposed upper-case letter of base and a combining accent, or 0.
uint32_t Compose(uint32_t base, uint32_t mark) {
  // Grave, acute, circumflex, tilde and diaeresis over the Latin vowels and
  // N, C, Y: the letters of the languages Latin-1 was made for.
  struct Pair {
    uint32_t mark;
    const char* bases;
    const uint32_t* letters;
  };
  static constexpr uint32_t kGrave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9};
  static constexpr uint32_t kAcute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0x106, 0x143, 0x15A, 0x179};
  static constexpr uint32_t kCircumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB};
  static constexpr uint32_t kTilde[] = {0xC3, 0xD1, 0xD5};
  static constexpr uint32_t kDiaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0x178};
  static constexpr Pair kPairs[] = {{0x300, "AEIOU", kGrave},
                                    {0x301, "AEIOUYCNSZ", kAcute},
                                    {0x302, "AEIOU", kCircumflex},
                                    {0x303, "ANO", kTilde},
                                    {0x308, "AEIOUY", kDiaeresis}};
  // bases and letters run in parallel: N with 0x303 is index 1 of "ANO", so kTilde[1], 0xD1. Bases
  // are upper case only, as the caller passes letters already folded.
  for (const Pair& p : kPairs) {
    if (p.mark != mark) continue;
    for (size_t i = 0; p.bases[i] != 0; ++i)
      if (static_cast<uint32_t>(p.bases[i]) == base) return p.letters[i];
  }
  return 0;
}

}  // namespace

std::vector<uint32_t> LettersOfText(const uint8_t* utf8, size_t size) {
  std::vector<uint32_t> out;
  size_t at = 0;
  bool lastIsLetter = false;
  while (at < size) {
    const uint32_t c = NextCodePoint(utf8, size, at);
    // The base is already folded in out, so the mark changes it in place. A mark with no composed
    // form is dropped and the base stays; lastIsLetter stays true, so a second mark is absorbed
    // too.
    if (c >= 0x300 && c <= 0x308 && lastIsLetter) {
      const uint32_t composed = Compose(out.back(), c);
      if (composed != 0) out.back() = composed;
      continue;  // a mark joins the run: "a" + acute stays one letter
    }
    const uint32_t letter = c == kNone ? 0 : FoldLetter(c);
    lastIsLetter = letter != 0;
    if (lastIsLetter) out.push_back(letter);
  }
  return out;
}

namespace {

bool Fail(std::string& problem, const char* why) {
  problem = why;
  return false;
}

bool FitsTable(const std::vector<uint32_t>& alphabet, unsigned order) {
  size_t count = 1;
  // Stops multiplying once the limit is passed, so the product does not keep growing.
  for (unsigned i = 0; i < order && count <= kMaxNgrams; ++i) count *= alphabet.size();
  // At most 255 letters, because runs hold indices as uint8_t. An empty alphabet gives count 0 and
  // fits, which ends the dropping loop in AlphabetOf.
  return alphabet.size() <= 255 && count <= kMaxNgrams;
}

/// The text as a run of indices into the sorted alphabet.
std::vector<uint8_t> RunOf(const std::vector<uint32_t>& text, const std::vector<uint32_t>& sorted) {
  std::vector<uint8_t> run;
  run.reserve(text.size());
  auto find = [&sorted](uint32_t c) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), c);
    return at != sorted.end() && *at == c ? static_cast<int>(at - sorted.begin()) : -1;
  };
  for (const uint32_t c : text) {
    int index = find(c);
    // A marked letter outside the alphabet counts as its base, Á as A. With no base in the
    // alphabet it is left out, and its neighbours become adjacent.
    if (index < 0 && BaseLatinLetter(c) != 0) index = find(BaseLatinLetter(c));
    if (index >= 0) run.push_back(static_cast<uint8_t>(index));
  }
  return run;
}

/// The alphabet: the letters seen, in code point order, the rarest dropped
/// while A^order exceeds kMaxNgrams or A exceeds 255.
std::vector<uint32_t> AlphabetOf(const std::vector<uint32_t>& text, unsigned order) {
  std::vector<std::pair<size_t, uint32_t>> seen;  // (count, letter)
  std::vector<uint32_t> sorted(text);
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < sorted.size();) {
    size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
    seen.emplace_back(j - i, sorted[i]);
    i = j;
  }
  // Most frequent first, so pop_back drops the rarest. The stable sort keeps ties in code point
  // order, so of equally rare letters the highest goes first.
  std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<uint32_t> alphabet(seen.size());
  std::transform(seen.begin(), seen.end(), alphabet.begin(), [](const auto& s) { return s.second; });
  while (!FitsTable(alphabet, order)) alphabet.pop_back();
  return alphabet;
}

}  // namespace

bool BuildTable(const uint8_t* utf8, size_t size, unsigned order, NgramTable& table, std::string& problem) {
  if (order < 2 || order > 6) return Fail(problem, "the order must be 2 to 6");
  return BuildTableOver(utf8, size, order, AlphabetOf(LettersOfText(utf8, size), order), table, problem);
}

bool BuildTableOver(const uint8_t* utf8, size_t size, unsigned order, const std::vector<uint32_t>& alphabet,
                    NgramTable& table, std::string& problem) {
  if (order < 2 || order > 6) return Fail(problem, "the order must be 2 to 6");
  if (alphabet.size() < 2) return Fail(problem, "the text has fewer than two different letters");
  if (!FitsTable(alphabet, order)) return Fail(problem, "the alphabet is too large for a table of this order");
  std::vector<uint32_t> sorted(alphabet);
  // RunOf's binary search needs this order, and it puts duplicates side by side for the check
  // below.
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < sorted.size(); ++i)
    if (!IsUpperLetter(sorted[i]) || (i > 0 && sorted[i] == sorted[i - 1]))
      return Fail(problem, "the alphabet must hold distinct upper-case letters");
  const std::vector<uint8_t> run = RunOf(LettersOfText(utf8, size), sorted);
  // Guarantees at least one n-gram, so total below is never zero.
  if (run.size() < order) return Fail(problem, "the text has fewer letters than the order");
  const size_t a = sorted.size();
  size_t count = 1;
  for (unsigned i = 0; i < order; ++i) count *= a;
  std::vector<uint32_t> ngrams(count, 0);
  std::vector<double> letters(a, 0);
  size_t index = 0;
  const size_t top = count / a;
  for (size_t i = 0; i < run.size(); ++i) {
    letters[run[i]] += 1;
    // The remainder drops the oldest letter before the new one is added. With 3 letters and order
    // 2, top is 3: index 5 (letters 1, 2) followed by letter 0 gives 2 * 3 + 0 = 6.
    index = (index % top) * a + run[i];
    if (i + 1 >= order) ++ngrams[index];
  }
  const double total = static_cast<double>(run.size() - order + 1);
  NgramTable t;
  t.order = order;
  t.letters = std::move(sorted);
  // An unseen n-gram scores as half an occurrence, below one seen once: with 1000 n-grams about
  // -3.3 against -3. ReduceToBasicLatin relies on that gap to tell seen from unseen.
  t.floor = static_cast<float>(std::log10(0.5 / total));
  t.logProb.resize(count);
  for (size_t i = 0; i < count; ++i)
    t.logProb[i] = ngrams[i] == 0 ? t.floor : static_cast<float>(std::log10(ngrams[i] / total));
  const auto letterCount = static_cast<double>(run.size());
  std::transform(letters.begin(), letters.end(), letters.begin(), [letterCount](double f) { return f / letterCount; });
  t.letterFrequency = std::move(letters);
  table = std::move(t);
  return true;
}
