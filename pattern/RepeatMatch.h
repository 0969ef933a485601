#pragma once
#include "textio/Str255.h"

/// Room for every start position of a window, the empty tip's included.
inline constexpr int kMaxMatches = kStr255Max + 1;

/// The 1-based start positions, in increasing order, of every window of
/// text that repeats its bytes exactly where tip does (the same structure of
/// repeats, compared as distances, not as coded characters). Returns the
/// count. An empty tip matches at every position 1 to length + 1.
int FindRepeatMatches(const Str255& text, const Str255& tip, int16_t positions[kMaxMatches]);
