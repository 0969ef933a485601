#include "shapes/ShapeGroups.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>

// A group's code: for each offset, the distance back to the last equal
// symbol of the tip, or 0. Two tips repeat alike exactly when their codes
// are the same.
static std::vector<uint32_t> CodeOfFirsts(const std::vector<uint32_t>& first) {
  std::vector<uint32_t> lastOf(first.size(), 0);
  std::vector<uint32_t> code(first.size(), 0);
  for (size_t j = 0; j < first.size(); ++j) {
    uint32_t f = first[j];
    code[j] = f == j ? 0 : static_cast<uint32_t>(j - lastOf[f]);
    lastOf[f] = static_cast<uint32_t>(j);
  }
  return code;
}

static uint64_t KeyOf(const std::vector<uint32_t>& code, const std::vector<uint8_t>& starts) {
  auto mix = [](uint64_t key, uint32_t value) { return (key ^ value) * 0x9E3779B97F4A7C15ull; };
  uint64_t key = std::accumulate(code.begin(), code.end(), uint64_t{0x243F6A8885A308D3ull}, mix);
  // A word start is told from a code by the bit above any byte.
  key = std::accumulate(starts.begin(), starts.end(), key, [&](uint64_t k, uint8_t s) { return mix(k, s | 0x100u); });
  return key ^ (key >> 31);
}

// The group of that code and those word starts among the groups of key.
static uint32_t FindGroup(const std::vector<ShapeGroup>& groups, const std::vector<uint32_t>& sameKey, uint32_t g,
                          const std::vector<uint32_t>& code, const std::vector<uint8_t>& starts) {
  for (; g != UINT32_MAX; g = sameKey[g]) {
    if (groups[g].code == code && groups[g].wordStarts == starts) return g;
  }
  return UINT32_MAX;
}

template <typename Sym>
std::vector<ShapeGroup> GroupShapes(const std::vector<Tip<Sym>>& tips, bool words) {
  std::vector<ShapeGroup> groups;
  std::unordered_map<uint64_t, uint32_t> firstOfKey;
  firstOfKey.reserve(tips.size() / 4 + 16);
  std::vector<uint32_t> sameKey;  // the next group of the same key
  const std::vector<uint8_t> none;
  for (uint32_t t = 0; t < tips.size(); ++t) {
    std::vector<uint32_t> code = CodeOfFirsts(tips[t].shape.first);
    const std::vector<uint8_t>& starts = words ? tips[t].wordStarts : none;
    // try_emplace makes no node for a key that is there: most tips' is.
    auto [at, added] = firstOfKey.try_emplace(KeyOf(code, starts), static_cast<uint32_t>(groups.size()));
    uint32_t g = added ? UINT32_MAX : FindGroup(groups, sameKey, at->second, code, starts);
    if (g == UINT32_MAX) {
      g = static_cast<uint32_t>(groups.size());
      if (!added) {
        uint32_t last = at->second;
        while (sameKey[last] != UINT32_MAX) last = sameKey[last];
        sameKey[last] = g;
      }
      ShapeGroup group;
      group.shape = tips[t].shape;
      group.wordStarts = starts;
      group.code = std::move(code);
      groups.push_back(std::move(group));
      sameKey.push_back(UINT32_MAX);
    }
    groups[g].tips.push_back(t);
  }
  return groups;
}

template std::vector<ShapeGroup> GroupShapes(const std::vector<Tip<uint8_t>>&, bool);
template std::vector<ShapeGroup> GroupShapes(const std::vector<Tip<uint16_t>>&, bool);
template std::vector<ShapeGroup> GroupShapes(const std::vector<Tip<uint32_t>>&, bool);

static void AddLink(ShapeIndex& index, uint32_t parent, uint32_t code, uint32_t child) {
  size_t slot = LinkSlot(index, parent, code);
  while (index.links[slot].parent != UINT32_MAX) slot = (slot + 1) & index.mask;
  index.links[slot] = {parent, code, child};
}

// The child of node by code, made when it is not there yet.
static uint32_t Child(ShapeIndex& index, uint32_t node, uint32_t code) {
  uint32_t child = code == 0 ? index.nodes[node].zero : FindLink(index, node, code);
  if (child != 0) return child;
  child = static_cast<uint32_t>(index.nodes.size());
  index.nodes.push_back({});
  if (code == 0) {
    index.nodes[node].zero = child;
  } else {
    AddLink(index, node, code, child);
  }
  return child;
}

// The links again in a table of twice their number: the smaller it is, the
// more of it stays in the cache during the walks.
static void ShrinkLinks(ShapeIndex& index) {
  std::vector<ShapeIndex::Link> links;
  links.swap(index.links);
  size_t count = static_cast<size_t>(std::count_if(
      links.begin(), links.end(), [](const ShapeIndex::Link& link) { return link.parent != UINT32_MAX; }));
  size_t size = 16;
  while (size < 2 * count) size *= 2;
  index.links.assign(size, ShapeIndex::Link{UINT32_MAX, 0, 0});
  index.mask = size - 1;
  for (const ShapeIndex::Link& link : links) {
    if (link.parent != UINT32_MAX) AddLink(index, link.parent, link.code, link.child);
  }
}

ShapeIndex IndexShapes(std::vector<ShapeGroup>& groups) {
  ShapeIndex index;
  size_t prefixes = std::accumulate(groups.begin(), groups.end(), size_t{0},
                                    [](size_t n, const ShapeGroup& group) { return n + group.code.size(); });
  size_t size = 16;
  while (size < 2 * prefixes) size *= 2;
  index.links.assign(size, ShapeIndex::Link{UINT32_MAX, 0, 0});
  index.mask = size - 1;
  index.nodes.push_back({});
  for (uint32_t g = 0; g < groups.size(); ++g) {
    const std::vector<uint32_t>& code = groups[g].code;
    uint32_t node = std::accumulate(code.begin(), code.end(), uint32_t{0},
                                    [&](uint32_t at, uint32_t c) { return Child(index, at, c); });
    index.longest = std::max(index.longest, static_cast<uint32_t>(groups[g].code.size()));
    // Groups of one code (under --words, other word lengths) are chained
    // in order, so that at one start hits come shortest first and, within
    // one length, in the groups' order.
    uint32_t* last = &index.nodes[node].group;
    while (*last != UINT32_MAX) last = &groups[*last].nextSameKey;
    *last = g;
  }
  ShrinkLinks(index);
  return index;
}
