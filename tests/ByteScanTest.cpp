#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "textio/ByteScan.h"

namespace {

size_t PlainFind(const std::vector<uint8_t>& b, bool (*hit)(uint8_t)) {
  for (size_t i = 0; i < b.size(); ++i) {
    if (hit(b[i])) return i;
  }
  return b.size();
}

// Every length up to a few blocks, with the first hit at every place, over
// a background of bytes that must not count.
TEST(ByteScan, FindsTheFirstHitAtEveryOffset) {
  std::mt19937 random(3);
  const uint8_t quiet[] = {0, 9, 11, 12, 14, 25, 27, 32, 48, 64};
  const uint8_t loud[] = {10, 13, 26, 65, 127, 128, 255};
  for (size_t n = 0; n <= 200; ++n) {
    for (size_t at = 0; at <= n; ++at) {
      std::vector<uint8_t> b(n);
      for (uint8_t& c : b) c = quiet[random() % sizeof quiet];
      if (at < n) b[at] = loud[random() % sizeof loud];
      if (at + 1 < n) b[at + 1 + random() % (n - at - 1)] = loud[random() % sizeof loud];
      EXPECT_EQ(FindLineEnd(b.data(), n), PlainFind(b, [](uint8_t c) { return c == 10 || c == 13 || c == 26; }));
      EXPECT_EQ(FindAboveOrEnd(b.data(), n, 64), PlainFind(b, [](uint8_t c) { return c > 64 || c == 26; }));
      EXPECT_EQ(FindEndOfFile(b.data(), n), PlainFind(b, [](uint8_t c) { return c == 26; }));
    }
  }
}

}  // namespace
