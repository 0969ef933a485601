// The output buffer's own writers: numbers built in place, and whole lines
// found eight bytes at a time or past a long line written in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/Output.h"

namespace {

TEST(Output, NumbersAreTheirDecimalDigits) {
  std::vector<uint64_t> numbers = {0, 12345, 4294967295u, 4294967296u, UINT64_MAX};
  // Each side of every power of ten and of two, where the count of digits
  // or the width of the division changes.
  for (uint64_t ten = 10;; ten *= 10) {
    numbers.insert(numbers.end(), {ten - 1, ten, ten + 1});
    if (ten > UINT64_MAX / 10) break;
  }
  for (unsigned bit = 1; bit < 64; ++bit) numbers.insert(numbers.end(), {(uint64_t{1} << bit) - 1, uint64_t{1} << bit});
  for (uint64_t n : numbers) {
    uint8_t buffer[24] = {};
    uint8_t* end = WriteNumber(buffer, n);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(end - buffer)), std::to_string(n));
    EXPECT_EQ(*end, 0) << n;  // nothing written past the digits
  }
}

// Numbers written in sequence come from the digits of the one before: a
// step of one across nines, a repeat, jumps both ways, and zero.
TEST(Output, NumbersInSequenceAreTheirDecimalDigits) {
  std::vector<uint64_t> numbers = {0, 1, 1, 2, 9, 10, 11, 5, 99, 100, 101, 109, 110, 999, 1000, 18446744073709551614u};
  numbers.push_back(UINT64_MAX);
  for (uint64_t n = 1; n < 2000; ++n) numbers.push_back(n);
  NumberInSequence last;
  for (uint64_t n : numbers) {
    uint8_t buffer[32] = {};
    uint8_t* end = WriteNumberInSequence(buffer, n, last);
    ASSERT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(end - buffer)), std::to_string(n));
  }
}

// The whole lines go out and the line not yet ended stays, wherever the
// last line end stands against the eight-byte steps of the search for it.
TEST(Output, WholeLinesEndAtTheLastLineEnd) {
  for (size_t size : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{16}, size_t{17}, size_t{40}}) {
    for (size_t last = 0; last <= size; ++last) {
      std::string bytes(size, 'x');
      if (last < size) bytes[last] = '\n';
      if (last > 2 && last < size) bytes[last / 2] = '\n';  // an earlier one, which must not count
      std::vector<uint8_t> held;
      Output out;
      out.held = &held;
      Put(out, bytes);
      ASSERT_TRUE(FlushWholeLines(out));
      size_t whole = last < size ? last + 1 : 0;
      EXPECT_EQ(std::string(held.begin(), held.end()), bytes.substr(0, whole)) << size << " " << last;
      EXPECT_EQ(out.used, size - whole) << size << " " << last;
    }
  }
}

// A printer filling the buffer with one long line: the lines before it go
// out whole when the buffer first fills, its start stays with the rest of
// it, and every byte comes out once, in order.
TEST(Output, ALongLineWrittenInPlaceKeepsTheLinesBeforeIt) {
  const std::string before = "first\nsecond\n{\"start\":";
  std::vector<uint8_t> held;
  Output out;
  out.held = &held;
  Put(out, before);
  size_t lineFree = out.used;
  std::string line;
  bool firstDrain = true;
  while (line.size() < 2 * sizeof out.buffer + 1000) {
    size_t room = MakeRoomInLine(out, &lineFree);
    if (firstDrain && !held.empty()) {
      EXPECT_EQ(std::string(held.begin(), held.end()), "first\nsecond\n");
      firstDrain = false;
    }
    size_t take = room < 777 ? room : 777;  // not a divisor of the buffer
    for (size_t k = 0; k < take; ++k) out.buffer[out.used + k] = static_cast<uint8_t>('A' + (line.size() + k) % 26);
    line.append(reinterpret_cast<const char*>(out.buffer + out.used), take);
    out.used += take;
  }
  EXPECT_FALSE(firstDrain);
  PutByte(out, '\n');
  ASSERT_TRUE(FlushOutput(out));
  EXPECT_EQ(std::string(held.begin(), held.end()), before + line + "\n");
}

}  // namespace
