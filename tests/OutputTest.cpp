// The output buffer's own writers: numbers built in place, and whole lines
// found eight bytes at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/Output.h"

namespace {

TEST(Output, NumbersAreTheirDecimalDigits) {
  const std::vector<uint64_t> numbers = {0,         1,         9,           10,          99,
                                         100,       101,       999,         1000,        12345,
                                         99999999,  100000000, 4294967295u, 4294967296u, 10000000000000000000u,
                                         UINT64_MAX};
  for (uint64_t n : numbers) {
    uint8_t buffer[24] = {};
    uint8_t* end = WriteNumber(buffer, n);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(end - buffer)), std::to_string(n));
    EXPECT_EQ(*end, 0) << n;  // nothing written past the digits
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

}  // namespace
