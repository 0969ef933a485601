#pragma once
#include <cstddef>
#include <cstdint>

// Block-wise searches over a buffer, so that long stretches of text cost a
// few instructions per 16 bytes instead of several per byte.

/// Index of the first byte that is 10, 13 or 26, or n when there is none.
size_t FindLineEnd(const uint8_t* bytes, size_t n);

/// Index of the first byte above floor or equal to 26, or n when none.
size_t FindAboveOrEnd(const uint8_t* bytes, size_t n, uint8_t floor);

/// Index of the first byte 26, or n when there is none.
size_t FindEndOfFile(const uint8_t* bytes, size_t n);
