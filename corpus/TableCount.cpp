#include "corpus/TableCount.h"

#include <algorithm>

#include "lang/Letters.h"
#include "lang/TableFile.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

bool Fail(std::string& problem, const char* why) {
  problem = why;
  return false;
}

/// The bytes of the sequence a lead byte starts, 1 for any other byte.
size_t SequenceLength(uint8_t b) { return b < 0xC2 || b > 0xF4 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2; }

bool Continues(uint8_t b) { return (b & 0xC0) == 0x80; }

/// The next code point of UTF-8 text, kNone for a byte that starts no
/// well-formed sequence (it is then skipped alone).
uint32_t NextCodePoint(const uint8_t* s, size_t size, size_t& at) {
  const uint8_t b = s[at++];
  if (b < 0x80) return b;
  // The bytes that follow a lead byte, and the least code point they may say.
  const size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  if (b < 0xC2 || b > 0xF4) return kNone;
  constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  const uint32_t least = kLeast[extra];
  uint32_t c = b & (0x3Fu >> extra);
  if (size - at < extra) return kNone;
  for (size_t i = 0; i < extra; ++i) {
    if (!Continues(s[at + i])) return kNone;
    c = c << 6 | (s[at + i] & 0x3Fu);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNone;
  at += extra;
  return c;
}

bool IsAccent(uint32_t c) { return c >= 0x300 && c <= 0x308; }

size_t Power(size_t base, unsigned n) {
  size_t p = 1;
  for (unsigned i = 0; i < n; ++i) p *= base;
  return p;
}

/// The most letters a table of the order holds: A^order at most kMaxNgrams.
size_t MostLetters(unsigned order) {
  size_t a = 2;
  while (a < 255 && Power(a + 1, order) <= kMaxNgrams) ++a;
  return a;
}

/// The index of the last order letters in the count's base.
size_t RecentIndex(const TableCount& t) {
  size_t index = 0;
  for (unsigned i = 0; i < t.order; ++i) index = index * t.base + t.recent[(t.recentAt + i) % t.order];
  return index;
}

/// More room for letters seen: the counts so far move to a larger base.
/// Where that would take more than half the room of the most letters, it
/// takes all of it at once, so that the old room and the new together stay
/// within one and a half of the largest. A count's index only grows with
/// the base: from the top down, none is written over before it moves.
void Grow(TableCount& t) {
  size_t base = std::min(t.most, t.base + t.base / 4 + 1);
  if (2 * Power(base, t.order) > Power(t.most, t.order)) base = t.most;
  const size_t size = t.ngrams.size();
  t.ngrams.resize(Power(base, t.order), 0);
  for (size_t i = size; i-- > 0;) {
    if (t.ngrams[i] == 0) continue;
    size_t to = 0;
    size_t scale = 1;
    for (size_t rest = i; scale < t.ngrams.size(); rest /= t.base, scale *= base) to += rest % t.base * scale;
    if (to == i) continue;
    t.ngrams[to] = t.ngrams[i];
    t.ngrams[i] = 0;
  }
  t.base = base;
  t.top = Power(base, t.order - 1);
  t.index = RecentIndex(t);
}

/// The index of a letter seen for the first time; past the most a table
/// holds, its n-grams and all after them are no longer counted.
size_t NewLetter(TableCount& t, uint32_t letter) {
  t.seen.push_back(letter);
  t.letterCounts.push_back(0);
  t.indexOf[letter] = static_cast<uint16_t>(t.seen.size());
  if (t.seen.size() > t.most && !t.tooMany) {
    t.tooMany = true;
    std::vector<uint64_t>().swap(t.ngrams);
  }
  if (!t.tooMany && t.seen.size() > t.base) Grow(t);
  return t.seen.size() - 1;
}

void CountLetter(TableCount& t, uint32_t letter) {
  size_t index = t.indexOf[letter];
  if (index == 0 && !t.alphabet.empty()) {  // neither it nor its base letter is in the alphabet
    AddWordLetter(t.words, 0);
    return;
  }
  index = index == 0 ? NewLetter(t, letter) : index - 1;
  AddWordLetter(t.words, t.alphabet.empty() ? t.seen[index] : t.alphabet[index]);
  ++t.letterCounts[index];
  ++t.letters;
  if (t.tooMany) return;
  const size_t oldest = t.recent[t.recentAt];
  t.recent[t.recentAt] = static_cast<uint16_t>(index);
  t.recentAt = t.recentAt + 1 == t.order ? 0 : t.recentAt + 1;
  t.index = (t.index - oldest * t.top) * t.base + index;
  if (t.letters >= t.order) ++t.ngrams[t.index];
}

// A letter counts once the code point after it shows that no accent joins it.
void CountCodePoint(TableCount& t, uint32_t c) {
  if (IsAccent(c) && t.pending != 0) {
    const uint32_t composed = ComposeLetter(t.pending, c);
    if (composed != 0) t.pending = composed;
    return;
  }
  const uint32_t letter = c == kNone ? 0 : FoldLetter(c);
  if (t.pending != 0) CountLetter(t, t.pending);
  if (letter == 0) AddWordBreak(t.words, c);
  t.pending = letter;
}

void NoteInvalid(TableCount& t, uint64_t at) { t.invalidAt = std::min(t.invalidAt, at); }

// The cut sequence, finished or not: each byte that starts nothing well
// formed is skipped alone, as in one piece of text.
void CountCut(TableCount& t) {
  size_t at = 0;
  while (at < t.cutSize) {
    const size_t from = at;
    const uint32_t c = NextCodePoint(t.cut, t.cutSize, at);
    if (c == kNone) NoteInvalid(t, t.cutAt + from);
    CountCodePoint(t, c);
  }
  t.cutSize = 0;
}

// Takes the bytes that go on with a sequence the last block cut; returns
// how many it took.
size_t FinishCut(TableCount& t, const uint8_t* s, size_t size) {
  if (t.cutSize == 0) return 0;
  const size_t need = SequenceLength(t.cut[0]);
  size_t at = 0;
  while (t.cutSize < need && at < size && Continues(s[at])) t.cut[t.cutSize++] = s[at++];
  if (t.cutSize < need && at == size) return at;
  CountCut(t);
  return at;
}

// A lead byte whose sequence the end of the bytes may cut: all that follows
// it continues it, and too few follow.
bool Cut(const uint8_t* s, size_t size) {
  if (size >= SequenceLength(s[0])) return false;
  return std::all_of(s + 1, s + size, Continues);
}

}  // namespace

bool StartCount(TableCount& count, unsigned order, const std::vector<uint32_t>& alphabet, std::string& problem) {
  if (order < 2 || order > 6) return Fail(problem, "the order must be 2 to 6");
  TableCount t;
  t.order = order;
  t.most = MostLetters(order);
  t.indexOf.assign(kLetterEnd, 0);
  if (!alphabet.empty()) {
    if (alphabet.size() < 2) return Fail(problem, "the text has fewer than two different letters");
    if (alphabet.size() > t.most) return Fail(problem, "the alphabet is too large for a table of this order");
    t.alphabet = alphabet;
    std::sort(t.alphabet.begin(), t.alphabet.end());
    for (size_t i = 0; i < t.alphabet.size(); ++i)
      if (!IsUpperLetter(t.alphabet[i]) || (i > 0 && t.alphabet[i] == t.alphabet[i - 1]))
        return Fail(problem, "the alphabet must hold distinct upper-case letters");
    for (size_t i = 0; i < t.alphabet.size(); ++i) t.indexOf[t.alphabet[i]] = static_cast<uint16_t>(i + 1);
    for (uint32_t c = 0; c < kLetterEnd; ++c) {
      const uint32_t b = BaseLatinLetter(c);
      if (t.indexOf[c] == 0 && b != 0) t.indexOf[c] = t.indexOf[b];
    }
    t.letterCounts.assign(t.alphabet.size(), 0);
  }
  t.base = alphabet.empty() ? std::min<size_t>(t.most, 4) : t.alphabet.size();
  t.top = Power(t.base, order - 1);
  t.ngrams.assign(Power(t.base, order), 0);
  count = std::move(t);
  return true;
}

void CountText(TableCount& t, const uint8_t* s, size_t size) {
  size_t at = FinishCut(t, s, size);
  while (at < size) {
    const uint8_t b = s[at];
    if (b < 0x80) {
      CountCodePoint(t, b);
      ++at;
      continue;
    }
    if (Cut(s + at, size - at)) {
      std::copy(s + at, s + size, t.cut);
      t.cutSize = size - at;
      t.cutAt = t.offset + at;
      break;
    }
    const size_t from = at;
    const uint32_t c = NextCodePoint(s, size, at);
    if (c == kNone) NoteInvalid(t, t.offset + from);
    CountCodePoint(t, c);
  }
  t.offset += size;
}

void EndText(TableCount& t) {
  CountCut(t);
  if (t.pending != 0) CountLetter(t, t.pending);
  EndWord(t.words);
  t.pending = 0;
  t.offset = 0;
}

std::vector<uint32_t> LettersOfText(const uint8_t* utf8, size_t size) {
  std::vector<uint32_t> out;
  size_t at = 0;
  bool lastIsLetter = false;
  while (at < size) {
    const uint32_t c = NextCodePoint(utf8, size, at);
    if (IsAccent(c) && lastIsLetter) {
      const uint32_t composed = ComposeLetter(out.back(), c);
      if (composed != 0) out.back() = composed;
      continue;  // a mark joins the run: "a" + acute stays one letter
    }
    const uint32_t letter = c == kNone ? 0 : FoldLetter(c);
    lastIsLetter = letter != 0;
    if (lastIsLetter) out.push_back(letter);
  }
  return out;
}
