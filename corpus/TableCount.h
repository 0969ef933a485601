#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "corpus/WordCount.h"

// Counting the letters and n-grams of UTF-8 text that comes a block at a
// time, for a table: the memory is the table's, whatever the text's length.

/// No byte of the text so far starts a sequence that is not UTF-8.
inline constexpr uint64_t kAllValid = UINT64_MAX;

/// What a table is made of, counted so far. The letters are the code points
/// FoldLetter accepts, folded to upper case; every other code point is
/// skipped, so the text counts as one run of letters joined across spaces,
/// punctuation, line breaks and the ends of texts. A letter followed by a
/// combining accent (U+0300 to U+0308) counts as the precomposed letter where
/// Latin-1 or Latin Extended-A has one. Over a given alphabet a letter
/// outside it counts as its base letter (BaseLatinLetter) when that is in
/// it, and is skipped otherwise.
struct TableCount {
  unsigned order = 4;
  size_t most = 0;                 // the most letters a table of the order holds
  std::vector<uint32_t> alphabet;  // given, in code point order; empty: the letters seen
  std::vector<uint32_t> seen;      // without an alphabet: the letters in the order first seen
  std::vector<uint16_t> indexOf;   // of each code point below kLetterEnd: 1 + its letter's index, or 0
  std::vector<uint64_t> letterCounts;
  uint64_t letters = 0;  // counted, with the alphabet's or all seen
  // The n-grams, by index ((l0 * base + l1) * base + ...) of letter indices:
  // the alphabet's size, or room for the letters seen that grows with them.
  size_t base = 0;
  size_t top = 0;  // base^(order - 1)
  std::vector<uint64_t> ngrams;
  size_t index = 0;         // of the last order letters
  uint16_t recent[6] = {};  // those letters, a ring from recentAt on, oldest first
  unsigned recentAt = 0;
  bool tooMany = false;  // more letters seen than most: their n-grams are no longer counted
  // Reading the bytes.
  uint32_t pending = 0;  // the last letter, held for the accents that may join it
  uint8_t cut[4] = {};   // the start of a sequence that the block's end cut
  size_t cutSize = 0;
  uint64_t cutAt = 0;
  uint64_t offset = 0;             // of the next block in its text
  uint64_t invalidAt = kAllValid;  // in its text, of the first byte that starts no well-formed sequence
  WordCount words;                 // counted when words.on is set after StartCount
};

/// Starts a count for a table of order (2 to 6) over alphabet, or over the
/// letters seen when it is empty. False, with problem said, for an order or
/// an alphabet (2 to 255 distinct upper-case letters, A^order at most
/// kMaxNgrams) that no table can have.
bool StartCount(TableCount& count, unsigned order, const std::vector<uint32_t>& alphabet, std::string& problem);

/// Counts the next bytes of a text. A sequence cut by the end of the bytes
/// is finished by the next call; a byte that starts no well-formed sequence
/// is skipped alone, the first one noted in invalidAt.
void CountText(TableCount& count, const uint8_t* bytes, size_t size);

/// Ends a text: a sequence it leaves cut is invalid, and an accent at the
/// start of the next text joins no letter of this one.
void EndText(TableCount& count);

/// The letters of UTF-8 text, folded to upper case, in order: what a count
/// over the letters seen counts.
std::vector<uint32_t> LettersOfText(const uint8_t* utf8, size_t size);
