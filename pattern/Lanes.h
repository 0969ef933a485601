#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <type_traits>

// Vectors of starts: the widths the copies of the search take, and what
// they ask of the lanes that passed (all bits set) or failed (all clear).

// The plain copy works on 16 bytes, the widest vector every target of ours
// has: wider ones the compiler splits there into single lanes, which costs
// more than it saves. The copy for AVX2 (pattern/VectorCode.h) takes 32.
inline constexpr size_t kPlainVectorBytes = 16;
inline constexpr size_t kWidestVectorBytes = 32;

template <typename Lanes>
bool AnyLane(const Lanes& lanes) {
  uint64_t words[sizeof(Lanes) / 8];
  std::memcpy(words, &lanes, sizeof words);
  return std::accumulate(std::begin(words), std::end(words), uint64_t{0}, std::bit_or<>()) != 0;
}

// Counts the lanes that pass (all bits set) in a counter for each lane,
// summed before one of them could overflow.
template <typename Sym, size_t kBytes>
struct LaneTally {
  typedef Sym Vec __attribute__((vector_size(kBytes)));
  using Lanes = decltype(Vec{} == Vec{});
  using Lane = std::make_signed_t<Sym>;
  static constexpr size_t kLanes = kBytes / sizeof(Sym);
  Lanes counts{};
  uint32_t added = 0;
  uint64_t total = 0;

  void Add(const Lanes& pass) {
    counts -= pass;
    if (++added == 255) Flush();
  }
  void Flush() {
    for (size_t i = 0; i < kLanes; ++i) total += static_cast<std::make_unsigned_t<Lane>>(counts[i]);
    counts = Lanes{};
    added = 0;
  }
};
