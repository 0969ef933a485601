#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "climb/Climb.h"

// A long text's ranking climbs the stretch of text around each placement,
// not the whole text: a placement then costs what a short text costs,
// whatever the length of the text.

/// The symbols a ranking climbs around each placement.
inline constexpr size_t kRankStretch = 1000;

/// Where the stretch of length symbols centred on the symbols [from, to)
/// starts in a text of textLength symbols: it stays inside the text.
size_t StretchStart(size_t textLength, size_t length, uint64_t from, uint64_t to);

/// A problem cut to a stretch of its text. The stretch's symbols are
/// numbered anew in order of first appearance, then come the symbols fixed
/// to a letter that it lacks, so that a simple key does not give their
/// letters to others.
struct StretchProblem {
  KeyedText text;
  std::vector<uint32_t> wholeSymbol;  // the whole text's number of each symbol; empty: the same numbers
  ClimbProblem problem;
};

/// whole cut to the symbols [from, from + length); whole itself (its
/// numbers and all) when that is all of its text.
void CutStretch(const ClimbProblem& whole, size_t from, size_t length, StretchProblem& cut);

/// A key of cut as a key of the whole text: the symbols the stretch lacks
/// keep whole's fixed letters, and a free one has none (kNotLetter).
std::vector<int8_t> WholeKey(const ClimbProblem& whole, const StretchProblem& cut, const std::vector<int8_t>& key);
