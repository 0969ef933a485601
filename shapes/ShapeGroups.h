#pragma once
// Tips of one shape are one search: a word list of a hundred thousand words
// has a few ten thousand shapes. A hit of a shape is a hit of each of its
// tips. Where there are many shapes of the exact rule, each window start
// walks one table of all their codes at once instead of one pass a shape.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pattern/TipShape.h"
#include "symbols/Tips.h"

/// Tips that repeat alike, and under --words have the same word lengths.
struct ShapeGroup {
  TipShape shape;                     // with its pair tests where each shape is scanned
  std::vector<uint8_t> wordStarts;    // empty unless --words
  std::vector<uint32_t> code;         // for each offset, how far back its symbol last stood, or 0
  std::vector<uint32_t> tips;         // in the order given
  uint32_t nextSameKey = UINT32_MAX;  // the next group of the same code: other word lengths
};

/// A trie of every group's code: a window start extends its own code one
/// symbol at a time while the trie holds the prefix, and a node where a
/// group's whole code ends is a hit of that group. Code 0 (a symbol new to
/// the window), by far the commonest, is a plain link; the others are
/// found by hashing the node with the code.
struct ShapeIndex {
  struct Node {
    uint32_t zero = 0;            // the child by code 0, or 0 for none (the root is no child)
    uint32_t group = UINT32_MAX;  // the first group whose code ends here
  };
  struct Link {
    uint32_t parent;  // UINT32_MAX: an empty slot
    uint32_t code;
    uint32_t child;
  };
  std::vector<Node> nodes;  // nodes[0] is the root
  std::vector<Link> links;
  size_t mask = 0;
  uint32_t longest = 0;
};

/// Shapes more than this are searched through the index (exact rule only).
inline constexpr size_t kFewShapes = 4;

/// The groups of the tips, in order of each group's first tip; each
/// group's shape is its first tip's, without pair tests yet.
template <typename Sym>
std::vector<ShapeGroup> GroupShapes(const std::vector<Tip<Sym>>& tips, bool words);

/// The index over the groups' codes.
ShapeIndex IndexShapes(std::vector<ShapeGroup>& groups);

inline size_t LinkSlot(const ShapeIndex& index, uint32_t parent, uint32_t code) {
  uint64_t key = (uint64_t{parent} << 32 | code) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(key >> 32) & index.mask;
}

/// The child of node by a code other than 0, or 0 for none.
inline uint32_t FindLink(const ShapeIndex& index, uint32_t parent, uint32_t code) {
  for (size_t slot = LinkSlot(index, parent, code);; slot = (slot + 1) & index.mask) {
    const ShapeIndex::Link& link = index.links[slot];
    if (link.parent == UINT32_MAX) return 0;
    if (link.parent == parent && link.code == code) return link.child;
  }
}

/// For each symbol of the span, how far back the same symbol last stood in
/// it, or 0: a window's own code at offset j is that distance when it is
/// at most j. lastSeen is working room, left all zero.
template <typename Sym>
void BackDistancesOf(const Sym* span, size_t n, std::vector<uint32_t>& back, std::vector<uint32_t>& lastSeen) {
  for (size_t i = 0; i < n; ++i) {
    size_t symbol = span[i];
    if (symbol >= lastSeen.size()) lastSeen.resize(symbol + 1, 0);
    uint32_t last = lastSeen[symbol];
    back[i] = last == 0 ? 0 : static_cast<uint32_t>(i + 1 - last);
    lastSeen[symbol] = static_cast<uint32_t>(i + 1);
  }
  for (size_t i = 0; i < n; ++i) lastSeen[span[i]] = 0;
}

/// Calls onGroup(group) for each group whose code the window at start has,
/// shortest first, reading at most limit symbols from start.
template <typename OnGroup>
void WalkShapes(const ShapeIndex& index, const std::vector<ShapeGroup>& groups, const uint32_t* back, size_t limit,
                OnGroup&& onGroup) {
  uint32_t node = 0;
  size_t most = limit < index.longest ? limit : index.longest;
  for (size_t j = 0; j < most; ++j) {
    uint32_t code = back[j] <= j ? back[j] : 0;
    node = code == 0 ? index.nodes[node].zero : FindLink(index, node, code);
    if (node == 0) return;
    for (uint32_t g = index.nodes[node].group; g != UINT32_MAX; g = groups[g].nextSameKey) onGroup(g);
  }
}
