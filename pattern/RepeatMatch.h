#pragma once
#include <cstddef>
#include <cstdint>

#include "textio/Str255.h"

/// Room for every start position of a window, the empty tip's included.
inline constexpr int kMaxMatches = kStr255Max + 1;

/// For each byte of s, how far back the same byte last stood, or 0 when it
/// did not occur before.
void BackDistances(const uint8_t* s, size_t n, uint32_t* back);

/// Working room of the span search, owned by the caller so that the search
/// itself never allocates: textBack of n entries, tipBack of m, border of m + 1.
struct RepeatScratch {
  uint32_t* textBack;
  uint32_t* tipBack;
  uint32_t* border;
};

/// The 0-based starts, in increasing order, of every window of text (n
/// bytes) that repeats its bytes exactly where tip (m bytes, 1 or more)
/// does: the same structure of repeats, compared as distances. Writes them
/// to starts (room for n - m + 1) and returns their number.
size_t FindRepeatMatchesInSpan(const uint8_t* text, size_t n, const uint8_t* tip, size_t m, RepeatScratch scratch,
                               uint32_t* starts);

/// The 1-based start positions, in increasing order, of every window of
/// text that repeats its bytes exactly where tip does. Returns the count.
/// An empty tip matches at every position 1 to length + 1.
int FindRepeatMatches(const Str255& text, const Str255& tip, int16_t positions[kMaxMatches]);
