#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Symbols.h"
#include "pattern/TipShape.h"

/// One tip as searched: its symbols, its shape, and under --words which of
/// its symbols begin a word.
template <typename Sym>
struct Tip {
  std::vector<Sym> symbols;
  TipShape shape;
  std::vector<uint8_t> wordStarts;  // empty unless --words
};

/// A byte of a text or tip as the search sees it: -i folds a-z to A-Z.
inline uint8_t FoldByte(uint8_t c, bool ignoreCase) {
  return ignoreCase && c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c;
}
inline uint32_t FoldSymbol(uint32_t c, bool ignoreCase) { return ignoreCase && c >= 'a' && c <= 'z' ? c - 32 : c; }

/// The plain symbols of a text given on the command line (a tip, or a side
/// of a --known pair): its bytes above 64, or under --utf8 its code points
/// above 64, folded under -i. With starts, also which of them begin a word.
/// False when --utf8 is on and the text is no valid UTF-8.
/// With astral, code points become 16-bit symbols by it.
bool PlainSymbols(const std::string& text, const Options& options, std::vector<uint32_t>& symbols,
                  std::vector<uint8_t>* starts, AstralTable* astral);

/// The symbols of each tip and their shapes. Tips given on the command line
/// must have a symbol; lines of a tip file without one are skipped. False,
/// with the message written, when a tip cannot be searched.
template <typename Sym>
bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<Sym>>& tips);
