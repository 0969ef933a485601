#pragma once
#include <cstdint>

// The climb's random numbers: xoshiro128** seeded through splitmix64, in
// 32-bit integer steps so that every build draws the same numbers.

/// Mixes a value into a seed, so that restart i of a run draws numbers
/// unrelated to restart i + 1.
inline uint64_t MixSeed(uint64_t seed, uint64_t value) {
  uint64_t z = seed + 0x9E3779B97F4A7C15u * (value + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

struct Random {
  uint32_t s[4];
};

inline Random SeedRandom(uint64_t seed) {
  uint64_t a = MixSeed(seed, 0);
  uint64_t b = MixSeed(seed, 1);
  Random r{{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
            static_cast<uint32_t>(b >> 32) | 1u}};
  return r;
}

inline uint32_t NextRandom(Random& r) {
  uint32_t x = r.s[1] * 5;
  uint32_t result = ((x << 7) | (x >> 25)) * 9;
  uint32_t t = r.s[1] << 9;
  r.s[2] ^= r.s[0];
  r.s[3] ^= r.s[1];
  r.s[1] ^= r.s[2];
  r.s[0] ^= r.s[3];
  r.s[2] ^= t;
  r.s[3] = (r.s[3] << 11) | (r.s[3] >> 21);
  return result;
}

/// A number below bound (bound >= 1).
inline uint32_t RandomBelow(Random& r, uint32_t bound) {
  return static_cast<uint32_t>((static_cast<uint64_t>(NextRandom(r)) * bound) >> 32);
}
