#include "textio/ByteScan.h"

#include <cstring>

// The compiler's portable vectors: SIMD where the target has it, plain
// integer code where it has not. They are only ever passed by reference, so
// the calling convention never depends on them.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Lanes16 = signed char __attribute__((vector_size(16)));

static constexpr size_t kBlock = 64;

static bool AnyLane(const Lanes16& lanes) {
  uint64_t half[2];
  std::memcpy(half, &lanes, sizeof half);
  return (half[0] | half[1]) != 0;
}

// Skips whole blocks in which mark sets no lane, then finds the first byte
// for which hit holds.
template <typename Mark, typename Hit>
static size_t FindFirst(const uint8_t* bytes, size_t n, Mark mark, Hit hit) {
  size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    Lanes16 lanes = {};
    for (size_t k = 0; k < kBlock; k += 16) {
      Bytes16 v;
      std::memcpy(&v, bytes + i + k, sizeof v);
      mark(lanes, v);
    }
    if (AnyLane(lanes)) break;
  }
  for (; i < n; ++i) {
    if (hit(bytes[i])) return i;
  }
  return n;
}

size_t FindLineEnd(const uint8_t* bytes, size_t n) {
  return FindFirst(
      bytes, n, [](Lanes16& lanes, const Bytes16& v) { lanes |= (v == 10) | (v == 13) | (v == 26); },
      [](uint8_t c) { return c == 10 || c == 13 || c == 26; });
}

size_t FindAboveOrEnd(const uint8_t* bytes, size_t n, uint8_t floor) {
  return FindFirst(
      bytes, n, [floor](Lanes16& lanes, const Bytes16& v) { lanes |= (v > floor) | (v == 26); },
      [floor](uint8_t c) { return c > floor || c == 26; });
}

size_t FindEndOfFile(const uint8_t* bytes, size_t n) {
  if (n == 0) return 0;  // memchr wants a valid pointer even for no bytes
  const void* hit = std::memchr(bytes, 26, n);
  return hit == nullptr ? n : static_cast<size_t>(static_cast<const uint8_t*>(hit) - bytes);
}
