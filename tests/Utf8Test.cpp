// The UTF-8 decoder against a well-kept library's: where the first invalid
// sequence starts, and the code points before it.
#include <gtest/gtest.h>
#include <utf8.h>

#include <random>
#include <string>
#include <vector>

#include "symbols/Utf8.h"

namespace {

// Walks bytes with our decoder: the code points and where it stopped.
size_t DecodeAll(const std::string& bytes, std::vector<uint32_t>& points) {
  const uint8_t* s = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    uint32_t c = 0;
    size_t length = DecodeUtf8(s + i, bytes.size() - i, &c);
    if (length == 0) break;
    points.push_back(c);
    i += length;
  }
  return i;
}

void ExpectSameAsLibrary(const std::string& bytes) {
  std::vector<uint32_t> ours;
  size_t stop = DecodeAll(bytes, ours);
  auto invalid = utf8::find_invalid(bytes.begin(), bytes.end());
  EXPECT_EQ(stop, static_cast<size_t>(invalid - bytes.begin())) << testing::PrintToString(bytes);
  std::vector<uint32_t> theirs;
  utf8::utf8to32(bytes.begin(), invalid, std::back_inserter(theirs));
  EXPECT_EQ(ours, theirs);
  EXPECT_EQ(IsValidUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), invalid == bytes.end());
}

TEST(Utf8, EdgeSequencesAgreeWithTheLibrary) {
  for (const char* bytes : {
           "A\xc3\x84z",        // two bytes
           "\xe2\x82\xac",      // three
           "\xf0\x9f\x98\x80",  // four
           "\xc0\xaf",          // overlong two
           "\xe0\x80\xaf",      // overlong three
           "\xe0\x82\x80",      // overlong three, a low value
           "\xe0\x9f\xbf",      // overlong three, the largest: U+07FF
           "\xe0\xa0\x80",      // U+0800, the least three-byte form
           "\xc1\xbf",          // overlong two, the largest
           "\xc2\x80",          // U+0080, the least two-byte form
           "\xf0\x8f\xbf\xbf",  // overlong four, the largest
           "\xf0\x90\x80\x80",  // U+10000, the least four-byte form
           "\xf0\x80\x80\xaf",  // overlong four
           "\xed\xa0\x80",      // a surrogate
           "\xed\x9f\xbf",      // just below the surrogates
           "\xed\xbf\xbf",      // the last surrogate
           "\xee\x80\x80",      // just above the surrogates
           "\xf4\x90\x80\x80",  // above U+10FFFF
           "\xf4\x8f\xbf\xbf",  // U+10FFFF
           "\x80",              // a continuation alone
           "\xc3",              // cut by the end
           "\xe2\x82",          // cut by the end
           "\xc3\x41",          // a lead without its continuation
           "\xff\xfe",          // never a lead
       }) {
    ExpectSameAsLibrary(bytes);
  }
}

TEST(Utf8, RandomBytesAgreeWithTheLibrary) {
  std::mt19937 random(5);
  const std::vector<std::string> pieces = {
      "A",        "z",    " ",       "\xc3\x84", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x80", "\xc3", "\xed\xa0\x80",
      "\xe0\x80", "\xf5", "\xc1\xbf"};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    size_t n = random() % 12;
    for (size_t k = 0; k < n; ++k) {
      // Mostly pieces, sometimes any byte at all.
      if (random() % 4 == 0) {
        bytes += static_cast<char>(random() % 256);
      } else {
        bytes += pieces[random() % pieces.size()];
      }
    }
    ExpectSameAsLibrary(bytes);
  }
}

TEST(Utf8, EncodingDecodesBack) {
  for (uint32_t c : {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    uint8_t bytes[4];
    size_t n = EncodeUtf8(c, bytes);
    uint32_t back = 0;
    EXPECT_EQ(DecodeUtf8(bytes, n, &back), n);
    EXPECT_EQ(back, c);
  }
}

}  // namespace
