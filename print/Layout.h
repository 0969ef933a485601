#pragma once
#include <cstdint>
#include <vector>

#include "print/Output.h"
#include "symbols/Symbols.h"

/// A text laid out as it came (its groups, words and lines): each symbol's
/// bytes replaced by its plain symbol (plain[k] for the symbol at
/// offsets[k]), every other byte kept, ending with a line end.
/// Where the last symbol's bytes end: a text cut short (--first, bad
/// UTF-8) is laid out no further.
size_t EndOfLastSymbol(const SymbolForms& forms, const std::vector<uint8_t>& bytes,
                       const std::vector<uint64_t>& offsets);

void PutLayout(Output& out, const SymbolForms& forms, const std::vector<uint32_t>& plain,
               const std::vector<uint8_t>& bytes, const std::vector<uint64_t>& offsets);
