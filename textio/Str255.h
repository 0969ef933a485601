#pragma once
#include <cstdint>

/// A string of 0 to 255 bytes, held by value. Any byte may occur; there is
/// no terminator. Storing or appending past 255 drops the excess silently.
/// Positions are 1-based.
struct Str255 {
  uint8_t length;
  uint8_t chars[255];
};

inline constexpr int kStr255Max = 255;

/// The first 255 bytes of a NUL-terminated text.
Str255 StrFromText(const char* text);
/// The first 255 of count bytes.
Str255 StrFromBytes(const uint8_t* bytes, int count);

/// Byte at 1-based position i; i must be within 1..length.
inline uint8_t CharAt(const Str255& s, int i) { return s.chars[i - 1]; }

void AppendChar(Str255& s, uint8_t c);
void AppendStr(Str255& s, const Str255& tail);
bool StrEqual(const Str255& a, const Str255& b);
/// count characters from start; a start below 1 counts as 1, a count below 0
/// as 0, a start past the end gives the empty string.
Str255 SubStr(const Str255& s, int start, int count);
/// Copy with a to z raised to A to Z; every other byte unchanged.
Str255 UpperCopy(const Str255& s);
