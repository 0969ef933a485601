/*
 * Converts between UTF-8 and code points. DecodeUtf8 holds all the rules of validity, and
 * IsValidUtf8 and LastCodePoint rest on it.
 */
#include "symbols/Utf8.h"

size_t DecodeUtf8(const uint8_t* s, size_t n, uint32_t* codePoint) {
  if (n == 0) return 0;
  uint8_t lead = s[0];
  if (lead < 0x80) {
    *codePoint = lead;
    return 1;
  }
  size_t length;
  uint32_t value;
  uint32_t least;  // the smallest value this length may carry
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of values below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (n < length) return 0;
  // Each further byte adds six bits: C3 84 starts as 3 and becomes 3 * 64 + 4 = 0xC4.
  for (size_t k = 1; k < length; ++k) {
    if ((s[k] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (s[k] & 0x3Fu);
  }
  // The lead byte alone can't rule these out: E0 80 80 gives 0, below the 0x800 that three bytes
  // must reach.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codePoint = value;
  return length;
}

// Does not check its input: surrogates are written as three bytes, and c must not exceed 0x10FFFF.
size_t EncodeUtf8(uint32_t c, uint8_t* out) {
  if (c < 0x80) {
    out[0] = static_cast<uint8_t>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
    out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
  out[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
  return 4;
}

bool IsValidUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    uint32_t c;
    size_t length = DecodeUtf8(s + i, n - i, &c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

static bool IsContinuation(uint8_t c) { return (c & 0xC0) == 0x80; }

size_t ContinuationBytesAtStart(const uint8_t* s, size_t n) {
  size_t k = 0;
  while (k < n && k < 3 && IsContinuation(s[k])) ++k;
  return k;
}

// Steps back over at most four bytes to the nearest one that is no continuation byte, then decodes
// from there. The sequence must reach exactly to the end: 'A' followed by 0x80 decodes one byte of
// two and fails. The test lead < n makes empty input false, where the lengths 0 and 0 would match.
bool LastCodePoint(const uint8_t* s, size_t n, uint32_t* codePoint) {
  size_t lead = n;
  while (lead > 0 && n - lead < 4) {
    --lead;
    if (!IsContinuation(s[lead])) break;
  }
  return lead < n && DecodeUtf8(s + lead, n - lead, codePoint) == n - lead;
}
