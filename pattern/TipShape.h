#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

/// How a window must repeat to fit a tip.
enum class MatchRule {
  /// Equal symbols exactly where the tip has them: one cipher symbol per
  /// plain symbol and back.
  Exact,
  /// Every repeat of the window is a repeat of the tip: one cipher symbol
  /// never stands for two plain symbols, but a plain symbol may have several.
  Homophonic,
};

/// Two offsets in a window whose symbols must be equal, or must differ.
struct PairTest {
  uint32_t a;
  uint32_t b;
  bool equal;
};

/// What the window search needs to know of one tip, whatever its symbols are.
struct TipShape {
  MatchRule rule = MatchRule::Exact;
  uint32_t length = 0;
  /// For each offset, the offset of the first equal symbol of the tip.
  std::vector<uint32_t> first;
  /// The pair tests a window is filtered by, the most telling first.
  std::vector<PairTest> tests;
  /// True when passing every test already makes a match.
  bool testsDecide = false;
  /// True when no symbol of the tip repeats.
  bool distinct = false;
};

/// Most pair tests a filter runs; a longer list would cost more than the
/// exact check of the windows it lets through.
inline constexpr size_t kMaxPairTests = 120;

/// The shape of a tip, from the offset of the first equal symbol of each of
/// its symbols (first[j] <= j).
TipShape ShapeFromFirsts(const std::vector<uint32_t>& first, MatchRule rule);

/// For each of n symbols, the offset of the first one equal to it. The
/// offsets sorted by symbol, then by offset, put each symbol's first
/// offset at the head of its run: O(n log n) for a tip of any length.
template <typename Sym>
std::vector<uint32_t> FirstOffsets(const Sym* tip, size_t n) {
  // A word's worth of symbols is quicker compared with each other.
  if (n <= 32) {
    std::vector<uint32_t> first(n);
    for (size_t j = 0; j < n; ++j) {
      size_t k = 0;
      while (tip[k] != tip[j]) ++k;
      first[j] = static_cast<uint32_t>(k);
    }
    return first;
  }
  std::vector<uint32_t> order(n);
  for (size_t j = 0; j < n; ++j) order[j] = static_cast<uint32_t>(j);
  std::stable_sort(order.begin(), order.end(), [tip](uint32_t a, uint32_t b) { return tip[a] < tip[b]; });
  std::vector<uint32_t> first(n);
  for (size_t k = 0; k < n; ++k) {
    uint32_t j = order[k];
    first[j] = k > 0 && tip[order[k - 1]] == tip[j] ? first[order[k - 1]] : j;
  }
  return first;
}
