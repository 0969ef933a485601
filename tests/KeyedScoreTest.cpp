#include <gtest/gtest.h>

#include <random>

#include "score/KeyedScore.h"

namespace {

// A table of made-up log probabilities: the update's arithmetic, not the language.
NgramTable RandomTable(unsigned letters, unsigned order, std::mt19937& random) {
  NgramTable table;
  for (unsigned l = 0; l < letters; ++l) table.letters.push_back('A' + l);
  table.order = order;
  size_t size = 1;
  for (unsigned j = 0; j < order; ++j) size *= letters;
  std::uniform_real_distribution<float> logProb(-9.0f, -0.5f);
  for (size_t i = 0; i < size; ++i) table.logProb.push_back(logProb(random));
  return table;
}

struct Case {
  unsigned letters;
  unsigned order;
  unsigned symbols;
  size_t length;
  bool notLetters;  // some symbols stand for no letter
  bool allLetters;  // with notLetters: all do at the start, so the first such change makes the first gap
};

// Every change and swap the climb makes, checked against a full recount.
TEST(KeyedScore, UpdateAgreesWithRecount) {
  const Case cases[] = {{5, 3, 4, 40, false, false}, {6, 4, 9, 60, true, false}, {26, 4, 26, 200, true, false},
                        {4, 5, 3, 12, true, false},  {5, 4, 5, 3, false, false}, {3, 2, 7, 1, true, false},
                        {26, 4, 12, 100, true, true}};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "order " << c.order << ", length " << c.length);
    ScaledTable table = ScaleTable(RandomTable(c.letters, c.order, random));
    std::vector<uint16_t> symbols(c.length);
    for (auto& s : symbols) s = static_cast<uint16_t>(random() % c.symbols);
    KeyedText text = MakeKeyedText(symbols.data(), symbols.size(), c.symbols);
    std::vector<int8_t> key(c.symbols);
    for (auto& k : key) k = static_cast<int8_t>(random() % c.letters);
    if (c.notLetters && !c.allLetters) key[0] = kNotLetter;
    KeyedScore score;
    StartKeyedScore(score, table, text, key.data());
    ASSERT_EQ(score.total, ScoreWholeText(table, text, key.data()));
    for (int step = 0; step < 300; ++step) {
      unsigned a = static_cast<unsigned>(random() % c.symbols);
      unsigned b = static_cast<unsigned>(random() % c.symbols);
      std::vector<int8_t> after = score.key;
      int64_t delta;
      if (step % 2 == 0) {
        int8_t letter = static_cast<int8_t>(random() % c.letters);
        if (c.notLetters && random() % 5 == 0) letter = kNotLetter;
        after[a] = letter;
        delta = ChangeDelta(score, a, letter);
        ASSERT_EQ(score.key, key) << "measuring changed the key";
        ApplyChange(score, a, letter, delta);
      } else {
        std::swap(after[a], after[b]);
        delta = SwapDelta(score, a, b);
        ApplySwap(score, a, b, delta);
      }
      ASSERT_EQ(delta, ScoreWholeText(table, text, after.data()) - ScoreWholeText(table, text, key.data()));
      ASSERT_EQ(score.key, after);
      ASSERT_EQ(score.total, ScoreWholeText(table, text, after.data()));
      for (size_t i = 0; i < c.length; ++i) ASSERT_EQ(score.plain[i], after[symbols[i]]);
      key = after;
    }
  }
}

// Integer scores rounded from the table; through a non-letter, the neutral mean.
TEST(KeyedScore, ScalesAndScoresWindows) {
  NgramTable table;
  table.letters = {'A', 'B'};
  table.order = 2;
  table.logProb = {-0.30103f, -0.60206f, -0.60206f, -2.0004f};  // AA AB BA BB
  ScaledTable scaled = ScaleTable(table);
  EXPECT_EQ(scaled.score, (std::vector<int16_t>{-301, -602, -602, -2000}));
  // Weighed by 10^score: 0.5, 0.25, 0.25, 0.01 of 1.01.
  EXPECT_NEAR(scaled.neutral, (0.5 * -301 + 0.5 * -602 + 0.01 * -2000) / 1.01, 2);
  EXPECT_NEAR(scaled.letterWeight[0] / double(1 << 30), 0.75 / 1.01, 1e-4);
  const uint16_t text[] = {0, 1, 1, 2, 0};  // symbol 2 is no letter
  KeyedText keyed = MakeKeyedText(text, 5, 3);
  const int8_t key[] = {0, 1, kNotLetter};  // AB B. A
  EXPECT_EQ(ScoreWholeText(scaled, keyed, key), -602 - 2000 + 2 * scaled.neutral);
}

}  // namespace
