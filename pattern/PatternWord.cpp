/*
 * Turns a string into the word of its repeat distances: one backward walk finds them, then each
 * becomes one byte.
 */
#include "pattern/PatternWord.h"

#include <cstring>

void NextRepeatDistances(const Str255& s, int16_t distances[kStr255Max]) {
  // Walk backwards keeping where each byte occurs next: one pass.
  uint8_t nextAt[256];  // 1-based, 0 for none yet
  std::memset(nextAt, 0, sizeof nextAt);
  for (int i = s.length; i >= 1; --i) {
    uint8_t c = s.chars[i - 1];
    // The last position gets no entry. In ABA, i = 1 finds A next at 3 and stores 2.
    if (i < s.length) distances[i - 1] = nextAt[c] == 0 ? int16_t{0} : static_cast<int16_t>(nextAt[c] - i);
    nextAt[c] = static_cast<uint8_t>(i);
  }
}

static uint8_t DistanceCode(int16_t d) {
  if (d <= 9) return static_cast<uint8_t>('0' + d);
  return static_cast<uint8_t>((55 + d) & 0xFF);
}

Str255 PatternWord(const Str255& s) {
  Str255 word;
  word.length = 0;
  // Without this, an empty string's length of 0 - 1 would be stored as 255.
  if (s.length < 2) return word;
  int16_t distances[kStr255Max];
  NextRepeatDistances(s, distances);
  for (int i = 0; i < s.length - 1; ++i) word.chars[i] = DistanceCode(distances[i]);
  word.length = static_cast<uint8_t>(s.length - 1);
  return word;
}
