#pragma once
#include <cstdint>

#include "output/Output.h"
#include "symbols/Symbols.h"

/// Writes one symbol; in JSON escaped, bytes 128 to 255 as U+0080 to U+00FF.
void PutSymbolAs(Output& out, SymbolKind kind, const SymbolForms& forms, uint32_t symbol, bool json);
