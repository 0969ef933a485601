#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pattern/TipShape.h"
#include "symbols/Symbols.h"

/// One tip as searched: its symbols, its shape, and under --words which of
/// its symbols begin a word.
template <typename Sym>
struct Tip {
  std::vector<Sym> symbols;
  TipShape shape;                   // its length and first offsets; the pair tests are made once a shape
  std::vector<uint8_t> wordStarts;  // empty unless --words
};

/// The plain symbols of a text given on the command line (a tip, or a side
/// of a --known pair): its bytes above 64, or under --utf8 its code points
/// above 64, folded under -i. With starts, also which of them begin a word.
/// False when --utf8 is on and the text is no valid UTF-8.
/// With astral, code points become 16-bit symbols by it.
/// With above, symbols are what is above that instead of 64.
bool PlainSymbols(const std::string& text, bool utf8, bool ignoreCase, std::vector<uint32_t>& symbols,
                  std::vector<uint8_t>* starts, AstralTable* astral, uint32_t above = kLettersAbove);

/// The one symbol that side is, as PlainSymbols reads it; false when side
/// is anything but exactly one symbol.
bool OnePlainSymbol(const std::string& side, bool utf8, bool ignoreCase, AstralTable* astral, uint32_t* symbol,
                    uint32_t above = kLettersAbove);
/// The number of side as one token (no byte of 32 or below), folded under -i.
bool OneToken(const std::string& side, bool ignoreCase, TokenTable& tokens, uint32_t* symbol);
