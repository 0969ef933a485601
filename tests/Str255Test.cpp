/*
 * Checks the 255-character string through conversions from and to std::string: cutting at the
 * limit, substrings with odd ranges, upper-casing and equality.
 */
#include <gtest/gtest.h>

#include <string>

#include "textio/Str255.h"

namespace {

std::string Text(const Str255& s) { return std::string(reinterpret_cast<const char*>(s.chars), s.length); }
Str255 Of(const std::string& t) {
  return StrFromBytes(reinterpret_cast<const uint8_t*>(t.data()), static_cast<int>(t.size()));
}

TEST(Str255, StoringAndAppendingCutAt255) {
  EXPECT_EQ(Of(std::string(300, 'x')).length, 255);
  Str255 full = Of(std::string(255, 'a'));
  AppendChar(full, 'b');
  EXPECT_EQ(Text(full), std::string(255, 'a'));
  // Five places are left after 250 letters, so 01234 goes in and 56789 is lost.
  Str255 s = Of(std::string(250, 'a'));
  AppendStr(s, Of("0123456789"));
  EXPECT_EQ(Text(s), std::string(250, 'a') + "01234");
  // Byte zero is content; the explicit 3 keeps std::string from stopping there.
  Str255 withZero = Of(std::string("a\0b", 3));
  EXPECT_EQ(withZero.length, 3);
}

TEST(Str255, Substrings) {
  // Starts count from 1, and one below that is taken as 1 with the count unchanged: (0, 2) gives
  // AB, not A.
  struct Case {
    int start, count;
    const char* expected;
  } cases[] = {{3, 4, "CDE"}, {6, 1, ""},  {1, 5, "ABCDE"}, {0, 2, "AB"},
               {-4, 1, "A"},  {2, -1, ""}, {5, 1, "E"},     {2, 0, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(Text(SubStr(Of("ABCDE"), c.start, c.count)), c.expected) << c.start << "," << c.count;
}

TEST(Str255, UpperCopyChangesOnlyAToZ) { EXPECT_EQ(Text(UpperCopy(Of("az1{\xe4`@AZ"))), "AZ1{\xe4`@AZ"); }

TEST(Str255, EqualityIsLengthAndBytes) {
  EXPECT_TRUE(StrEqual(Of("-1"), Of("-1")));
  EXPECT_FALSE(StrEqual(Of("-1"), Of("-1 ")));
  EXPECT_FALSE(StrEqual(Of("-1 "), Of("-1")));
  EXPECT_FALSE(StrEqual(Of("aA"), Of("AA")));
  EXPECT_TRUE(StrEqual(Of(""), Of("")));
}

}  // namespace
