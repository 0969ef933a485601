#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pattern/Lanes.h"

// The search for tips in which no symbol repeats: there a window fits when
// no symbol of it repeats inside it, which needs no pair of the tip.

// No symbol of the tip repeats: a window fits when none of its symbols
// occurred before within it, which one pass with the last place of each
// byte tells for all windows.
template <typename OnHit>
size_t ScanDistinct(const uint8_t* span, size_t from, size_t count, uint32_t length, OnHit&& onHit) {
  size_t lastAt[256];  // 1-based place of each byte's last occurrence
  std::memset(lastAt, 0, sizeof lastAt);
  size_t latest = 0;  // the latest such place of any symbol so far
  size_t hits = 0;    // counted here, in a register, for the counting caller
  size_t end = count + length - 1;
  for (size_t i = from; i < end; ++i) {
    uint8_t c = span[i];
    latest = lastAt[c] > latest ? lastAt[c] : latest;
    lastAt[c] = i + 1;
    if (i + 1 < from + length) continue;
    size_t start = i + 1 - length;
    if (latest <= start) {
      ++hits;
      onHit(start);
    }
  }
  return hits;
}

// The same for a vector of kBytes of starts at a time, while whole rounds
// of starts fit in [from, count). For each place, ahead is how far on the
// same symbol comes next (up to the tip's length); a window fits when no
// symbol of it comes again inside it: ahead > length - 1 - a at offset a.
// Both steps take rows of vectors, so that each compare needs one load.
// Calls onVector(start, lanes) for every vector, the lanes that fit set;
// returns the first start not reached. Tips longer than
// kMostVectorDistinct are left to the scalar pass.
inline constexpr uint32_t kMostVectorDistinct = 48;
inline constexpr size_t kDistinctRound = 512;
inline constexpr size_t kDistinctRow = 4;

// ahead for the row of vectors of places at `at`, into out.
template <size_t kBytes>
void AheadOfRow(const uint8_t* at, uint32_t length, int8_t* out) {
  typedef int8_t Vec __attribute__((vector_size(kBytes)));
  const Vec none = Vec{} + static_cast<int8_t>(length);  // no repeat within reach
  Vec here[kDistinctRow];
  Vec next[kDistinctRow] = {};
#pragma GCC unroll 4
  for (size_t v = 0; v < kDistinctRow; ++v) {
    std::memcpy(&here[v], at + v * kBytes, kBytes);
    next[v] = none;
  }
  Vec distance = Vec{} + static_cast<int8_t>(length - 1);
  for (uint32_t d = length - 1; d > 0; --d) {
#pragma GCC unroll 4
    for (size_t v = 0; v < kDistinctRow; ++v) {
      Vec there;
      std::memcpy(&there, at + v * kBytes + d, kBytes);
      next[v] = here[v] == there ? distance : next[v];
    }
    distance -= 1;
  }
  std::memcpy(out, next, sizeof next);
}

// The lanes of the row of vectors of starts at ahead that fit, into fits.
template <size_t kBytes, typename Vec>
void FitsOfRow(const int8_t* ahead, uint32_t length, Vec* fits) {
#pragma GCC unroll 4
  for (size_t v = 0; v < kDistinctRow; ++v) fits[v] = Vec{} == Vec{};
  Vec most = Vec{} + static_cast<int8_t>(length - 1);  // the farthest a repeat may be at offset a
  for (uint32_t a = 0; a + 1 < length; ++a) {
#pragma GCC unroll 4
    for (size_t v = 0; v < kDistinctRow; ++v) {
      Vec next;
      std::memcpy(&next, ahead + v * kBytes + a, kBytes);
      fits[v] &= next > most;
    }
    most -= 1;
  }
}

template <size_t kBytes, typename OnVector>
size_t ForEachDistinctVector(const uint8_t* span, size_t from, size_t count, uint32_t length, OnVector&& onVector) {
  typedef int8_t Vec __attribute__((vector_size(kBytes)));
  constexpr size_t kRowBytes = kDistinctRow * kBytes;
  if (length < 2 || length > kMostVectorDistinct) return from;
  // ahead is needed for the round's starts and length - 2 places more.
  const size_t places = (kDistinctRound + length - 2 + kRowBytes - 1) / kRowBytes * kRowBytes;
  constexpr size_t kAheadRoom = kDistinctRound + kMostVectorDistinct + kDistinctRow * kWidestVectorBytes;
  // Filled through AheadOfRow, which cppcheck does not follow.
  // cppcheck-suppress unassignedVariable
  int8_t ahead[kAheadRoom];
  size_t p = from;
  for (; p + places <= count; p += kDistinctRound) {
    for (size_t i = 0; i < places; i += kRowBytes) AheadOfRow<kBytes>(span + p + i, length, ahead + i);
    for (size_t s = 0; s < kDistinctRound; s += kRowBytes) {
      Vec fits[kDistinctRow];
      FitsOfRow<kBytes>(ahead + s, length, fits);
      for (size_t v = 0; v < kDistinctRow; ++v) onVector(p + s + v * kBytes, fits[v]);
    }
  }
  return p;
}
