#pragma once
#include <cstddef>
#include <cstdint>

#include "pattern/VectorCode.h"

/// Copies the bytes above 64 of in (n bytes) to out, in order, folding a-z
/// to A-Z when fold is set, and stops once room symbols are out. With
/// offsets, also writes each symbol's place in in plus offset. Returns how
/// many symbols it wrote; out and offsets have room for n.
size_t CopySymbolBytes(const uint8_t* in, size_t n, size_t room, bool fold, uint8_t* out, uint64_t* offsets,
                       uint64_t offset);

/// CopySymbolBytes for symbols above another byte than 64, one by one.
size_t CopySymbolBytesAbove(uint8_t above, const uint8_t* in, size_t n, size_t room, bool fold, uint8_t* out,
                            uint64_t* offsets, uint64_t offset);

/// True when this processor runs the copy's way of copying symbols.
bool SymbolCopyRuns(VectorCode code);

/// CopySymbolBytes without offsets, in the copy given: the plain copy takes
/// 16 bytes at a time where the processor has SSSE3, else one by one.
size_t CopySymbolBytesBy(VectorCode code, const uint8_t* in, size_t n, size_t room, bool fold, uint8_t* out);
