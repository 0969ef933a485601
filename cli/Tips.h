#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "pattern/TipShape.h"

/// One tip as searched: its symbols and its shape.
template <typename Sym>
struct Tip {
  std::vector<Sym> symbols;
  TipShape shape;
};

/// A byte of a text or tip as the search sees it: -i folds a-z to A-Z.
inline uint8_t FoldByte(uint8_t c, bool ignoreCase) {
  return ignoreCase && c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c;
}

/// The symbols of each tip and their shapes. Tips given on the command line
/// must have a symbol; lines of a tip file without one are skipped. False,
/// with the message written, when a tip cannot be searched.
bool PrepareByteTips(const Options& options, std::vector<Tip<uint8_t>>& tips);
