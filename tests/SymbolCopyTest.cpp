// Each copy of the symbol copy that this processor runs, against a plain
// loop, at every length around its vector widths and with room cut short.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "symbols/ByteSymbols.h"

namespace {

// The reference: room counts bytes kept, not bytes read, so those of 64 and below are dropped
// without using any of it.
std::vector<uint8_t> PlainCopy(const std::vector<uint8_t>& in, size_t room, bool fold) {
  std::vector<uint8_t> out;
  for (uint8_t c : in) {
    if (out.size() == room) break;
    if (c <= 64) continue;
    out.push_back(fold && c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c);
  }
  return out;
}

class SymbolCopy : public testing::TestWithParam<VectorCode> {
 protected:
  void SetUp() override {
    if (!SymbolCopyRuns(GetParam())) GTEST_SKIP() << "this processor lacks AVX2 or POPCNT";
  }
};

TEST_P(SymbolCopy, AgreesWithOneByOne) {
  // A fixed seed repeats the same rounds on each run, so a round number in a failure can be
  // replayed.
  std::mt19937 random(7);
  // Mostly the bytes next to the edges: 64, 65, 96, 97, 122, 123, and any byte.
  const uint8_t edges[] = {0, 64, 65, 90, 96, 97, 122, 123, 127, 128, 255};
  for (int round = 0; round < 3000; ++round) {
    // The first 200 rounds take each length from 0 to 199 once; later ones are random, up to 1999.
    size_t n = round < 200 ? static_cast<size_t>(round) : random() % 2000;
    std::vector<uint8_t> in(n);
    bool dense = random() % 2 == 0;
    for (uint8_t& c : in) c = dense ? edges[random() % sizeof edges] : static_cast<uint8_t>(random());
    // About a quarter of the rounds get a room between 0 and n; a room of n can never cut.
    size_t room = random() % 4 == 0 ? random() % (n + 1) : n;
    bool fold = random() % 2 == 0;
    // The extra byte at n is a guard. Bytes from the returned count up to n are not compared, so a
    // copy may leave anything there.
    std::vector<uint8_t> out(n + 1, 0xEE);
    size_t k = CopySymbolBytesBy(GetParam(), in.data(), n, room, fold, out.data());
    std::vector<uint8_t> want = PlainCopy(in, room, fold);
    ASSERT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(k)), want)
        << "round " << round << ", " << n << " bytes, room " << room << (fold ? ", folded" : "");
    ASSERT_EQ(out[n], 0xEE) << "wrote past the room for n, round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, SymbolCopy, testing::Values(VectorCode::Plain, VectorCode::Avx2),
                         [](const testing::TestParamInfo<VectorCode>& info) {
                           return std::string(info.param == VectorCode::Avx2 ? "Avx2" : "Plain");
                         });

}  // namespace
