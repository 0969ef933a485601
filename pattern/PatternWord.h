#pragma once
#include "textio/Str255.h"

/// For each position 1 to n-1 of s, the distance forward to the next equal
/// byte, or 0 when none follows. distances[i-1] describes position i.
void NextRepeatDistances(const Str255& s, int16_t distances[kStr255Max]);

/// The pattern word of s: one character per position but the last, coding
/// its distance to the next repeat: 0 to 9 as digits, more as the low 8 bits
/// of 55 + distance (10 is A, 200 is byte 255, 201 wraps to byte 0).
Str255 PatternWord(const Str255& s);
