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
// sooner it should be.
static void AddDifferences(TipShape& shape, size_t limit) {
  const std::vector<uint32_t>& first = shape.first;
  for (uint32_t d = 1; d < shape.length; ++d) {
    for (uint32_t a = 0; a + d < shape.length; ++a) {
      if (first[a] == first[a + d]) continue;
      if (shape.tests.size() == limit) return;
      shape.tests.push_back({a, a + d, false});
    }
  }
}

static size_t DifferenceCount(const std::vector<uint32_t>& first) {
  size_t count = 0;
  for (size_t b = 0; b < first.size(); ++b) {
    for (size_t a = 0; a < b; ++a) count += first[a] != first[b] ? 1u : 0u;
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
  AddDifferences(shape, kMaxPairTests > before ? kMaxPairTests : before);
  shape.testsDecide = shape.tests.size() - before == DifferenceCount(first);
  return shape;
}
