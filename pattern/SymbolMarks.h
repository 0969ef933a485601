#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

// A value per symbol that one call clears for the next window, so that the
// exact check of a window costs one step per symbol and nothing to reset.

/// Marks for byte symbols: a table of all 256.
struct ByteMarks {
  uint32_t stamp = 0;
  uint32_t stamps[256] = {};
  uint32_t values[256] = {};
};

inline void ClearMarks(ByteMarks& marks) {
  if (++marks.stamp != 0) return;
  std::memset(marks.stamps, 0, sizeof marks.stamps);
  marks.stamp = 1;
}

inline bool FindMark(const ByteMarks& marks, uint8_t symbol, uint32_t* value) {
  if (marks.stamps[symbol] != marks.stamp) return false;
  *value = marks.values[symbol];
  return true;
}

inline void PutMark(ByteMarks& marks, uint8_t symbol, uint32_t value) {
  marks.stamps[symbol] = marks.stamp;
  marks.values[symbol] = value;
}

/// Marks for wide symbols: an open hash table with room for twice the
/// symbols of one window, so it never fills.
struct WideMarks {
  uint32_t stamp = 0;
  uint32_t mask = 0;
  std::vector<uint32_t> keys;
  std::vector<uint32_t> stamps;
  std::vector<uint32_t> values;
};

/// Room for windows of up to length symbols.
inline void SizeMarks(WideMarks& marks, uint32_t length) {
  uint32_t size = 16;
  while (size < 2 * length) size *= 2;
  marks.mask = size - 1;
  marks.keys.assign(size, 0);
  marks.stamps.assign(size, 0);
  marks.values.assign(size, 0);
  marks.stamp = 0;
}
inline void SizeMarks(ByteMarks& /*marks*/, uint32_t /*length*/) {}

inline void ClearMarks(WideMarks& marks) {
  if (++marks.stamp != 0) return;
  marks.stamps.assign(marks.stamps.size(), 0);
  marks.stamp = 1;
}

inline uint32_t SlotOf(const WideMarks& marks, uint32_t symbol) {
  uint32_t slot = (symbol * 2654435761u) & marks.mask;
  while (marks.stamps[slot] == marks.stamp && marks.keys[slot] != symbol) slot = (slot + 1) & marks.mask;
  return slot;
}

inline bool FindMark(const WideMarks& marks, uint32_t symbol, uint32_t* value) {
  uint32_t slot = SlotOf(marks, symbol);
  if (marks.stamps[slot] != marks.stamp) return false;
  *value = marks.values[slot];
  return true;
}

inline void PutMark(WideMarks& marks, uint32_t symbol, uint32_t value) {
  uint32_t slot = SlotOf(marks, symbol);
  marks.stamps[slot] = marks.stamp;
  marks.keys[slot] = symbol;
  marks.values[slot] = value;
}

template <typename Sym>
struct MarksFor {
  using Type = WideMarks;
};
template <>
struct MarksFor<uint8_t> {
  using Type = ByteMarks;
};
