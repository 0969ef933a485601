#include "pattern/TipShape.h"

// Equalities first: in most texts one of them already fails. For the
// exact rule each symbol is tied to its previous occurrence, which with
// the differences below pins the whole structure.
static void AddEqualities(TipShape& shape) {
  const std::vector<uint32_t>& first = shape.first;
  std::vector<uint32_t> lastOf(first.size(), 0);
  for (uint32_t j = 0; j < shape.length; ++j) {
    uint32_t f = first[j];
    if (f != j) shape.tests.push_back({lastOf[f], j, true});
    lastOf[f] = j;
  }
}

// Near differences before far ones: the cheaper a window is to rule out, the
// sooner it should be. The search ends once the tip has no difference left,
// so a tip of one symbol repeated costs no more than one pass.
static void AddDifferences(TipShape& shape, size_t limit, uint64_t differences) {
  const std::vector<uint32_t>& first = shape.first;
  uint64_t added = 0;
  for (uint32_t d = 1; d < shape.length && added < differences; ++d) {
    for (uint32_t a = 0; a + d < shape.length; ++a) {
      if (first[a] == first[a + d]) continue;
      if (shape.tests.size() == limit) return;
      shape.tests.push_back({a, a + d, false});
      ++added;
    }
  }
}

// The pairs of unequal symbols, in one pass: each offset pairs with every
// earlier one, less the earlier ones of its own symbol.
static uint64_t DifferenceCount(const std::vector<uint32_t>& first) {
  std::vector<uint64_t> seen(first.size(), 0);
  uint64_t count = 0;
  for (size_t j = 0; j < first.size(); ++j) {
    count += j - seen[first[j]];
    ++seen[first[j]];
  }
  return count;
}

TipShape ShapeFromFirsts(const std::vector<uint32_t>& first, MatchRule rule) {
  TipShape shape;
  shape.rule = rule;
  shape.length = static_cast<uint32_t>(first.size());
  shape.first = first;
  shape.distinct = true;
  for (uint32_t j = 0; j < shape.length; ++j) shape.distinct = shape.distinct && first[j] == j;
  if (rule == MatchRule::Exact) AddEqualities(shape);
  size_t before = shape.tests.size();
  uint64_t differences = DifferenceCount(first);
  AddDifferences(shape, kMaxPairTests > before ? kMaxPairTests : before, differences);
  shape.testsDecide = shape.tests.size() - before == differences;
  return shape;
}
