/*
 * Builds, joins, compares and cuts byte strings held by value. Lengths are brought within 0 to 255
 * before bytes are copied, so they fit the one-byte length field; bytes of chars past length are
 * left unset.
 */
#include "textio/Str255.h"

#include <cstring>

Str255 StrFromBytes(const uint8_t* bytes, int count) {
  Str255 s;
  if (count < 0) count = 0;
  if (count > kStr255Max) count = kStr255Max;
  s.length = static_cast<uint8_t>(count);
  if (count > 0) std::memcpy(s.chars, bytes, static_cast<size_t>(count));
  return s;
}

Str255 StrFromText(const char* text) {
  size_t n = std::strlen(text);
  // Limited while still a size_t, since a huge length could turn negative as an int.
  return StrFromBytes(reinterpret_cast<const uint8_t*>(text), n > kStr255Max ? kStr255Max : static_cast<int>(n));
}

void AppendChar(Str255& s, uint8_t c) {
  if (s.length < kStr255Max) s.chars[s.length++] = c;
}

void AppendStr(Str255& s, const Str255& tail) {
  int room = kStr255Max - s.length;
  int n = tail.length < room ? tail.length : room;
  std::memcpy(s.chars + s.length, tail.chars, static_cast<size_t>(n));
  s.length = static_cast<uint8_t>(s.length + n);
}

bool StrEqual(const Str255& a, const Str255& b) {
  return a.length == b.length && std::memcmp(a.chars, b.chars, a.length) == 0;
}

Str255 SubStr(const Str255& s, int start, int count) {
  if (count < 0) count = 0;
  if (start < 1) start = 1;
  if (start > s.length) return StrFromBytes(nullptr, 0);
  int left = s.length - start + 1;
  return StrFromBytes(s.chars + start - 1, count < left ? count : left);
}

Str255 UpperCopy(const Str255& s) {
  Str255 u;
  u.length = s.length;
  for (int i = 0; i < s.length; ++i) {
    uint8_t c = s.chars[i];
    // The subtraction wraps within a byte, so one test covers both bounds: 'z' gives 25 and is
    // raised, 'A' gives 224 and is not.
    u.chars[i] = static_cast<uint8_t>(c - (static_cast<uint8_t>(c - 'a') < 26 ? 32 : 0));
  }
  return u;
}
