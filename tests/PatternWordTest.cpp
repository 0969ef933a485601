/*
 * Checks the coding of a string's repeats and the search for windows of a text that repeat like a
 * tip. The coding is compared with words written out by hand, including distances too large for
 * one byte. The search runs through Fast and is held against Plain, a slow comparison of every
 * pair of bytes, on random strings; fixed cases cover empty tips and strings whose codes coincide.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pattern/PatternWord.h"
#include "pattern/RepeatMatch.h"

namespace {

// The length is passed explicitly because Distinct yields a zero byte from n = 191 on, which would
// end a C string early.
std::string Text(const Str255& s) { return std::string(reinterpret_cast<const char*>(s.chars), s.length); }
Str255 Of(const std::string& t) {
  return StrFromBytes(reinterpret_cast<const uint8_t*>(t.data()), static_cast<int>(t.size()));
}

// n distinct bytes, none of them 'A': 66 to 255, then 0 up (254 at most).
std::string Distinct(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>((66 + i) % 256);
  return s;
}

// Each byte but the last gets the distance to its next occurrence, or 0 if there is none. In
// BANANA, B gives 0, A, N and A give 2 each, and the second N gives 0: 02220. Distances from 10 on
// continue at the letter A, so 35 is Z and 36 is the byte after it.
TEST(PatternWord, Table) {
  struct Case {
    std::string argument, word;
  } cases[] = {
      {"", ""},
      {"A", ""},
      {"AA", "1"},
      {"AB", "0"},
      {"ABA", "20"},
      {"HELLO", "0010"},
      {"ATTACK", "31000"},
      {"BANANA", "02220"},
      {"MISSISSIPPI", "0312310310"},
      {"aA", "0"},
      {"A" + Distinct(9) + "A", "A" + std::string(9, '0')},
      {"A" + Distinct(34) + "A", "Z" + std::string(34, '0')},
      {"A" + Distinct(35) + "A", "[" + std::string(35, '0')},
      {std::string(52, 'x'), std::string(51, '1')},
      {std::string(255, 'x'), std::string(254, '1')},
      {"A B", "00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(PatternWord(Of(c.argument))), c.word) << c.argument;
}

// A string of length + 1 bytes whose first byte recurs only at its end.
std::string RecurringAfter(int distance) { return "A" + Distinct(distance - 1) + "A"; }

TEST(PatternWord, CodesWrapAbove200) {
  // From distance 10 on the code is distance + 55 in one byte: 200 gives 255, 201 wraps to 0, and
  // 249 gives 48, the digit 0 that also means no repeat.
  EXPECT_EQ(PatternWord(Of(RecurringAfter(200))).chars[0], 255);
  EXPECT_EQ(PatternWord(Of(RecurringAfter(201))).chars[0], 0);
  EXPECT_EQ(PatternWord(Of(RecurringAfter(249))).chars[0], '0');
  EXPECT_EQ(PatternWord(Of(RecurringAfter(254))).chars[0], '5');
  EXPECT_EQ(PatternWord(Of(RecurringAfter(254))).length, 254);
}

// The plain definition: equal length and equal forward distances.
bool SameRepeats(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = i + 1; j < a.size(); ++j) {
      if ((a[i] == a[j]) != (b[i] == b[j])) return false;
    }
  }
  return true;
}

std::vector<int16_t> Plain(const std::string& text, const std::string& tip) {
  std::vector<int16_t> found;
  // Adding on the left avoids unsigned underflow when the tip is longer than the text. Positions
  // count from 1.
  for (size_t p = 0; p + tip.size() <= text.size(); ++p) {
    if (SameRepeats(text.substr(p, tip.size()), tip)) found.push_back(static_cast<int16_t>(p + 1));
  }
  return found;
}

std::vector<int16_t> Fast(const std::string& text, const std::string& tip) {
  int16_t positions[kMaxMatches];
  int n = FindRepeatMatches(Of(text), Of(tip), positions);
  return std::vector<int16_t>(positions, positions + n);
}

TEST(RepeatMatch, AgreesWithThePlainDefinition) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    // Few letters make repeats, and so matches, frequent.
    int alphabet = 1 + static_cast<int>(random() % 6);
    auto draw = [&](size_t n) {
      std::string s;
      for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + random() % static_cast<unsigned>(alphabet));
      return s;
    };
    std::string text = draw(random() % 60);
    std::string tip =
        random() % 4 == 0 && !text.empty() ? text.substr(random() % text.size(), random() % 12) : draw(random() % 12);
    ASSERT_EQ(Fast(text, tip), Plain(text, tip)) << text << " / " << tip;
  }
}

TEST(RepeatMatch, EmptyAndOneByteTipsMatchEverywhere) {
  EXPECT_EQ(Fast("ABC", ""), (std::vector<int16_t>{1, 2, 3, 4}));
  EXPECT_EQ(Fast("ABC", "x"), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(Fast("", ""), (std::vector<int16_t>{1}));
  EXPECT_EQ(Fast("AB", "xyz"), std::vector<int16_t>{});
  // An empty tip also fits after the last byte, so 255 bytes give 256 positions, which kMaxMatches
  // must hold.
  EXPECT_EQ(Fast(std::string(255, 'q'), "").size(), 256u);
}

TEST(RepeatMatch, WrappedCodesDoNotMakeFalseMatches) {
  // Same pattern word, different structure: distance 249 codes like 0.
  std::string middle = Distinct(248);
  std::string repeats = "A" + middle + "A";
  std::string plain = "A" + middle + "@";  // @ occurs nowhere else
  // Equal words are the premise: without them the expectations below would not show that the
  // search looks beyond the codes.
  ASSERT_EQ(Text(PatternWord(Of(repeats))), Text(PatternWord(Of(plain))));
  EXPECT_EQ(Fast(repeats, repeats), std::vector<int16_t>{1});
  EXPECT_EQ(Fast(plain, repeats), std::vector<int16_t>{});
  EXPECT_EQ(Fast(repeats, plain), std::vector<int16_t>{});
}

}  // namespace
