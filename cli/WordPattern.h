#pragma once
// The words of a language's list that have a cipher word's letter shape:
// the same length, a repeated letter where the cipher word repeats a
// symbol and different letters where it has different symbols (XLMX:
// THAT, ... ). Pure: a word list in, the words out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lang/WordList.h"

/// A word's shape: each symbol numbered by its first appearance, so that
/// XLMX and ABCA both become 0 1 2 0 (at most 256 different symbols).
std::vector<uint8_t> ShapeOf(const std::vector<uint32_t>& symbols);

/// A word of the list: its letters (indices into the table's letters) and
/// its score (log10 probability times kWordScale).
struct ShapedWord {
  std::vector<uint8_t> letters;
  int32_t score = 0;
};

/// The list's words of shape over letters letters, commonest first (of
/// equal scores, in the order of their letter indices), at most most of
/// them.
std::vector<ShapedWord> WordsOfShape(const WordList& words, unsigned letters, const std::vector<uint8_t>& shape,
                                     size_t most);
