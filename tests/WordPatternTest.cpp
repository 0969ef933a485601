// The word-pattern lookup against the definition: every listed word of the
// shape, by score, of equal scores in letter order, up to the limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cli/WordPattern.h"
#include "lang/NgramTable.h"
#include "lang/WordList.h"

namespace {

std::vector<uint32_t> Symbols(const std::string& text) { return std::vector<uint32_t>(text.begin(), text.end()); }

std::string Spelled(const ShapedWord& word) {
  std::string text;
  for (uint8_t l : word.letters) text += static_cast<char>('A' + l);
  return text;
}

// The words of the shape by looking at each listed word in turn.
std::vector<std::string> ByEveryWord(const std::map<std::string, int32_t>& list, const std::vector<uint8_t>& shape,
                                     size_t most) {
  std::vector<std::pair<int32_t, std::string>> found;
  for (const auto& [word, score] : list) {
    if (ShapeOf(Symbols(word)) == shape) found.emplace_back(-score, word);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> words;
  for (size_t k = 0; k < found.size() && k < most; ++k) words.push_back(found[k].second);
  return words;
}

}  // namespace

TEST(WordPattern, ShapeNumbersSymbolsByFirstAppearance) {
  EXPECT_EQ(ShapeOf(Symbols("XLMX")), (std::vector<uint8_t>{0, 1, 2, 0}));
  EXPECT_EQ(ShapeOf(Symbols("1231")), ShapeOf(Symbols("ABCA")));
  EXPECT_EQ(ShapeOf(Symbols("QQRQ")), (std::vector<uint8_t>{0, 0, 1, 0}));
  EXPECT_NE(ShapeOf(Symbols("ABCD")), ShapeOf(Symbols("ABCA")));
  EXPECT_TRUE(ShapeOf({}).empty());
}

// Random lists over four letters, where many words share a shape and some
// a score, and every shape of up to five symbols.
TEST(WordPattern, LookupFindsEveryWordOfTheShapeCommonestFirst) {
  NgramTable table;
  table.name = "t";
  for (uint32_t c = 'A'; c <= 'Z'; ++c) table.letters.push_back(c);
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    std::map<std::string, int32_t> list;
    std::string text;
    for (int k = 0; k < 60; ++k) {
      std::string w(1 + random() % 5, 'A');
      for (char& c : w) c = static_cast<char>('A' + random() % 4);
      const int tenths = static_cast<int>(10 + random() % 8);
      text += std::to_string(tenths) + " " + w + "\n";
      // A word listed twice keeps its better score, as the reader does.
      auto [at, added] = list.emplace(w, -tenths * 100);
      if (!added) at->second = std::max(at->second, -tenths * 100);
    }
    WordList words;
    ASSERT_TRUE(ReadWordList(text.data(), text.size(), table, words));
    for (const std::string& pattern : {"A", "AB", "AA", "ABA", "ABC", "ABBA", "ABCA", "ABCD", "AABBA", "ABCDE"}) {
      const std::vector<uint8_t> shape = ShapeOf(Symbols(pattern));
      for (size_t most : {size_t{2}, size_t{1000}}) {
        std::vector<std::string> got;
        for (const ShapedWord& w : WordsOfShape(words, 26, shape, most)) got.push_back(Spelled(w));
        EXPECT_EQ(got, ByEveryWord(list, shape, most)) << "trial " << trial << " " << pattern << " -m " << most;
      }
    }
  }
}

TEST(WordPattern, AnEmptyListHasNoWords) { EXPECT_TRUE(WordsOfShape(WordList{}, 26, {0, 1, 0}, 10).empty()); }
