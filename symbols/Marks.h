#pragma once
// Symbols that are no letters: punctuation above 64 (the bytes [ \ ] ^ _ `
// { | } ~, and under --utf8 signs such as ¿ « — …) reads as a symbol, yet
// a solve leaves it as it stands.
#include <cstdint>

#include "symbols/Symbols.h"

/// True for a symbol that is no letter: ASCII other than A-Z and a-z, and
/// under --utf8 also the signs of Latin-1 (U+0080 to U+00BF, × and ÷) and
/// the General Punctuation block (U+2000 to U+206F). Bytes above 127 and
/// tokens are never marks: they may be anyone's letters.
inline bool IsMark(SymbolKind kind, uint32_t symbol) {
  if (kind == SymbolKind::Token) return false;
  if (symbol < 0x80) return (symbol | 32) < 'a' || (symbol | 32) > 'z';
  if (kind == SymbolKind::Byte) return false;
  return symbol <= 0xBF || symbol == 0xD7 || symbol == 0xF7 || (symbol >= 0x2000 && symbol <= 0x206F);
}

/// How many bytes of the text a byte or 16-bit code point symbol takes
/// (kFirstAstralUnit and above it: a character above U+FFFF).
inline uint32_t SymbolByteLength(SymbolKind kind, uint32_t symbol) {
  if (kind == SymbolKind::Byte || symbol < 0x80) return 1;
  if (symbol < 0x800) return 2;
  return symbol >= kFirstAstralUnit && symbol < kFirstAstralUnit + kAstralRoom ? 4 : 3;
}
