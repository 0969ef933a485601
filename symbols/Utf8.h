#pragma once
#include <cstddef>
#include <cstdint>

/// The length of the UTF-8 sequence at s (n bytes available) and its code
/// point, or 0 when the bytes there are no valid sequence: a bad lead or
/// continuation byte, an overlong form, a surrogate, a value above U+10FFFF,
/// or a sequence cut short by the end of the n bytes.
size_t DecodeUtf8(const uint8_t* s, size_t n, uint32_t* codePoint);

/// Writes the code point as UTF-8 into out (room for 4); returns the length.
size_t EncodeUtf8(uint32_t codePoint, uint8_t* out);

/// True when all n bytes are valid UTF-8.
bool IsValidUtf8(const uint8_t* s, size_t n);

/// How many of the first n bytes, at most 3, are continuation bytes: the
/// end of a character that starts before s.
size_t ContinuationBytesAtStart(const uint8_t* s, size_t n);

/// The code point of the character that ends where the n bytes at s end;
/// false when no valid sequence ends there.
bool LastCodePoint(const uint8_t* s, size_t n, uint32_t* codePoint);
