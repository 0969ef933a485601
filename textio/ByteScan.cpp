#include "textio/ByteScan.h"

#include <cstring>

namespace {

// The compiler's portable vectors: SIMD where the target has it, plain
// integer code where it has not.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

Bytes16 Load(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool Any(Bytes16 lanes) {
  uint64_t half[2];
  std::memcpy(half, &lanes, sizeof half);
  return (half[0] | half[1]) != 0;
}

Bytes16 Splat(uint8_t c) { return Bytes16{} + c; }

Bytes16 IsLineEnd(Bytes16 v) {
  return reinterpret_cast<Bytes16>((v == Splat(10)) | (v == Splat(13)) | (v == Splat(26)));
}

Bytes16 IsAboveOrEnd(Bytes16 v, Bytes16 floor) {
  return reinterpret_cast<Bytes16>((v > floor) | (v == Splat(26)));
}

}  // namespace

size_t FindLineEnd(const uint8_t* bytes, size_t n) {
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    if (Any(IsLineEnd(Load(bytes + i)) | IsLineEnd(Load(bytes + i + 16)) | IsLineEnd(Load(bytes + i + 32)) |
            IsLineEnd(Load(bytes + i + 48))))
      break;
  }
  for (; i < n; ++i) {
    uint8_t c = bytes[i];
    if (c == 10 || c == 13 || c == 26) return i;
  }
  return n;
}

size_t FindAboveOrEnd(const uint8_t* bytes, size_t n, uint8_t floor) {
  Bytes16 f = Splat(floor);
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    if (Any(IsAboveOrEnd(Load(bytes + i), f) | IsAboveOrEnd(Load(bytes + i + 16), f) |
            IsAboveOrEnd(Load(bytes + i + 32), f) | IsAboveOrEnd(Load(bytes + i + 48), f)))
      break;
  }
  for (; i < n; ++i) {
    if (bytes[i] > floor || bytes[i] == 26) return i;
  }
  return n;
}

size_t FindEndOfFile(const uint8_t* bytes, size_t n) {
  const void* hit = std::memchr(bytes, 26, n);
  return hit == nullptr ? n : static_cast<size_t>(static_cast<const uint8_t*>(hit) - bytes);
}
