#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "solve/Sure.h"
#include "textio/Platform.h"

namespace {

// Written for these tests, so no table was made from it.
const char kPlain[] =
    "WHENTHERAINSTOPPEDWEWALKEDDOWNTOTHEHARBOURANDWATCHEDTHEFISHINGBOATSCOMEINONEBYONETHEMENWERETIREDBUTS";

struct Cipher {
  NgramTable raw;
  ScaledTable table;
  KeyedText text;
  std::vector<int8_t> truth;  // the true letter of each symbol
};

// The letters as symbols numbered by first appearance: a simple cipher.
void MakeCipher(Cipher& s, const std::string& plain, bool words) {
  ASSERT_TRUE(BuiltinTable("en", s.raw));
  s.table = words ? ScaleTable(s.raw) : ScaleTableWithoutWords(s.raw);
  std::vector<int> number(26, -1);
  std::vector<uint16_t> cipher;
  for (char c : plain) {
    if (number[c - 'A'] < 0) {
      number[c - 'A'] = static_cast<int>(s.truth.size());
      s.truth.push_back(static_cast<int8_t>(c - 'A'));
    }
    cipher.push_back(static_cast<uint16_t>(number[c - 'A']));
  }
  s.text = MakeKeyedText(cipher.data(), cipher.size(), static_cast<unsigned>(s.truth.size()));
}

ClimbProblem FreeProblem(const Cipher& s) {
  return ClimbProblem{&s.table, &s.text, KeyKind::Simple, std::vector<int8_t>(s.text.symbols, kFreeSymbol)};
}

void RunAll(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult*) {
  PlatformRunParallel(threads, jobs, job, context);
}

// The first threshold missed names the doubt; exactly at a threshold is
// sure; a margin twice its threshold needs no word floor.
TEST(Sure, JudgeNamesTheFirstThresholdMissed) {
  const SureThresholds t{2, 8000, -850, 900};
  struct Row {
    SureEvidence evidence;
    Doubt doubt;
  };
  const Row rows[] = {
      {{2, 16, 8000, -850, kNoListed}, Doubt::None},
      {{1, 16, 8000, -850, kNoListed}, Doubt::Restarts},
      {{1, 16, 0, -5000, 0}, Doubt::Restarts},
      {{3, 16, 7999, -850, 1000}, Doubt::Margin},
      {{3, 16, 7999, -5000, 1000}, Doubt::Margin},
      {{16, 16, -20, -850, 1000}, Doubt::Margin},
      {{3, 16, 8000, -851, 1000}, Doubt::Words},
      {{3, 16, 15999, -851, 1000}, Doubt::Words},
      {{3, 16, 16000, -851, 1000}, Doubt::None},
      {{3, 16, kNoRival, -5000, 0}, Doubt::None},
      {{3, 16, kNoRival, kNoWordScore, kNoListed}, Doubt::None},
      {{3, 16, 8000, -850, 900}, Doubt::None},
      {{3, 16, 8000, -850, 899}, Doubt::Words},
      {{3, 16, 15999, -850, 899}, Doubt::Words},
  };
  for (const Row& row : rows) {
    const SureEvidence& e = row.evidence;
    EXPECT_EQ(JudgeSure(e, t), row.doubt) << e.agreeing << " " << e.margin << " " << e.words << " " << e.listed;
  }
  // Without a count of listed words (no word divisions) the thresholds of
  // groups apply, with one the thresholds of divided texts.
  const SureEvidence groups{kSureGroups.agreeing, 16, kSureGroups.margin, kSureGroups.words, kNoListed};
  EXPECT_EQ(JudgeSure(groups), Doubt::None);
  SureEvidence less = groups;
  less.margin = kSureGroups.margin - 1;
  EXPECT_EQ(JudgeSure(less), Doubt::Margin);
  SureEvidence divided{kSureDivided.agreeing, 16, kSureDivided.margin, kSureDivided.words, kSureDivided.listed};
  EXPECT_EQ(JudgeSure(divided), Doubt::None);
  divided.listed = kSureDivided.listed - 1;
  EXPECT_EQ(JudgeSure(divided), Doubt::Words);
}

// The margin is taken over the best solution that reads otherwise: one
// that differs in 5 % of the letters or fewer is the same reading.
TEST(Sure, MarginIsOverTheBestRivalThatReadsOtherwise) {
  Cipher s;
  MakeCipher(s, kPlain, false);
  const size_t letters = s.text.text.size();
  ASSERT_EQ(letters, 100u);
  std::vector<ClimbProblem> problems{FreeProblem(s)};
  // A symbol of 5 letters and one of more than 5, each given another letter.
  unsigned few = s.text.symbols, many = s.text.symbols;
  for (unsigned sym = 0; sym < s.text.symbols; ++sym) {
    if (s.text.Count(sym) == 5 && few == s.text.symbols) few = sym;
    if (s.text.Count(sym) > 5 && many == s.text.symbols) many = sym;
  }
  ASSERT_LT(few, s.text.symbols);
  ASSERT_LT(many, s.text.symbols);
  std::vector<int8_t> near = s.truth, far = s.truth;
  near[few] = static_cast<int8_t>((near[few] + 1) % 26);
  far[many] = static_cast<int8_t>((far[many] + 1) % 26);
  std::vector<Solution> solutions{{{s.truth, 5000}, 0, 3, 16}, {{near, 4990}, 0, 1, 16}, {{far, 3000}, 0, 1, 16}};
  SureEvidence e = MeasureSure(problems, solutions, 0, {});
  EXPECT_EQ(e.margin, 5000 - 3000) << "in all, not a letter";
  EXPECT_EQ(e.agreeing, 3u);
  EXPECT_EQ(e.restarts, 16u);
  EXPECT_EQ(e.words, kNoWordScore) << "a table without words";
  // The best reads as the near one does: the near one's rival is the far one too.
  EXPECT_EQ(MeasureSure(problems, solutions, 1, {}).margin, 4990 - 3000);
  // Far from both, the far one is measured against the best.
  EXPECT_EQ(MeasureSure(problems, solutions, 2, {}).margin, 3000 - 5000);
  // The rivals may come in any order: the best of them counts.
  std::vector<int8_t> farther = far;
  farther[many] = static_cast<int8_t>((farther[many] + 1) % 26);
  solutions.push_back({{farther, 4000}, 0, 1, 16});
  EXPECT_EQ(MeasureSure(problems, solutions, 0, {}).margin, 5000 - 4000);
  solutions.erase(solutions.begin() + 2, solutions.end());
  EXPECT_EQ(MeasureSure(problems, solutions, 0, {}).margin, kNoRival);
}

// The word score splits the plain text within its word divisions alone.
TEST(Sure, WordScoreKeepsToTheWordDivisions) {
  Cipher s;
  const std::string plain = "THEMENWERETIRED";
  MakeCipher(s, plain, true);
  std::vector<ClimbProblem> problems{FreeProblem(s)};
  std::vector<Solution> solutions{{{s.truth, 0}, 0, 1, 1}};
  std::vector<uint8_t> right(plain.size(), 0), wrong(plain.size(), 0);
  for (size_t at : {0, 3, 6, 10}) right[at] = 1;  // THE MEN WERE TIRED
  for (size_t at : {0, 2, 5, 9}) wrong[at] = 1;   // TH EME NWER ETIRED
  std::vector<int8_t> gapped;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (i > 0 && right[i] != 0) gapped.push_back(kNotLetter);
    gapped.push_back(static_cast<int8_t>(plain[i] - 'A'));
  }
  std::vector<int64_t> scratch;
  const int64_t letters = static_cast<int64_t>(plain.size());
  EXPECT_EQ(MeasureSure(problems, solutions, 0, right).words,
            ScoreWords(s.table.words, gapped.data(), gapped.size(), scratch) / letters);
  EXPECT_GT(MeasureSure(problems, solutions, 0, right).words, MeasureSure(problems, solutions, 0, wrong).words);
  EXPECT_GE(MeasureSure(problems, solutions, 0, {}).words, MeasureSure(problems, solutions, 0, right).words)
      << "without divisions the split is free";
}

// The listed words are counted at the word divisions: a word changed by one
// letter of the key is no longer a word of the list.
TEST(Sure, ListedWordsAreCountedAtTheWordDivisions) {
  Cipher s;
  const std::string plain = "THEMENWERETIRED";
  MakeCipher(s, plain, true);
  std::vector<ClimbProblem> problems{FreeProblem(s)};
  std::vector<int8_t> off = s.truth;
  const size_t d = static_cast<size_t>(std::find(off.begin(), off.end(), 'D' - 'A') - off.begin());
  off[d] = 'Q' - 'A';  // THE MEN WERE TIREQ
  std::vector<Solution> solutions{{{s.truth, 0}, 0, 1, 1}, {{off, 0}, 0, 1, 1}};
  std::vector<uint8_t> starts(plain.size(), 0);
  for (size_t at : {0, 3, 6, 10}) starts[at] = 1;
  EXPECT_EQ(MeasureSure(problems, solutions, 0, starts).listed, 1000);
  EXPECT_EQ(MeasureSure(problems, solutions, 1, starts).listed, 750);
  starts[14] = 1;  // THE MEN WERE TIRE D: a word's first letter is no word
  EXPECT_EQ(MeasureSure(problems, solutions, 0, starts).listed, 800);
  EXPECT_EQ(MeasureSure(problems, solutions, 0, {}).listed, kNoListed) << "without divisions";
  Cipher bare;
  MakeCipher(bare, plain, false);
  std::vector<ClimbProblem> wordless{FreeProblem(bare)};
  EXPECT_EQ(MeasureSure(wordless, solutions, 0, starts).listed, kNoListed) << "a table without words";
}

// Each neighbour is one change of a free symbol's letter away, each once,
// scored as the solver scores; a fixed pair stays.
TEST(Sure, NeighboursAreOneChangeAwayEachOnce) {
  Cipher s;
  MakeCipher(s, std::string(kPlain).substr(0, 40), true);
  ClimbProblem problem = FreeProblem(s);
  problem.fixed[0] = s.truth[0];
  const Solution own{{s.truth, 0}, 0, 3, 16};
  const std::vector<Solution> near = NeighboursOf(problem, own);
  const size_t free = s.text.symbols - 1;
  // A letter no symbol has, or a swap with another free symbol.
  EXPECT_EQ(near.size(), free * (26 - s.text.symbols) + free * (free - 1) / 2);
  for (size_t k = 0; k < near.size(); ++k) {
    const std::vector<int8_t>& key = near[k].result.key;
    size_t changed = 0;
    for (size_t sym = 0; sym < key.size(); ++sym) changed += key[sym] != s.truth[sym] ? 1 : 0;
    EXPECT_TRUE(changed == 1 || changed == 2) << k;
    EXPECT_EQ(key[0], s.truth[0]) << "the fixed pair";
    EXPECT_EQ(near[k].result.score, ScoreKeyWithWords(problem, key.data()));
    for (size_t j = 0; j < k; ++j) EXPECT_NE(key, near[j].result.key) << j << " and " << k;
  }
}

// The near rival reads otherwise, and no reading one change from it that
// reads otherwise scores more: from the truth it is the best other reading
// near, from a near miss the truth or better; the same on any threads.
TEST(Sure, NearRivalIsTheBestOtherReadingClose) {
  Cipher s;
  MakeCipher(s, std::string(kPlain).substr(0, 60), true);
  const ClimbProblem problem = FreeProblem(s);
  auto differ = [&s](const std::vector<int8_t>& a, const std::vector<int8_t>& b) {
    size_t d = 0;
    for (uint16_t sym : s.text.text) d += a[sym] != b[sym] ? 1 : 0;
    return static_cast<int64_t>(d * 1000 / s.text.text.size());
  };
  const Solution truth{{s.truth, ScoreKeyWithWords(problem, s.truth.data())}, 0, 3, 16};
  const Solution rival = NearRival(problem, truth, RunAll, 1);
  ASSERT_GT(rival.result.score, INT64_MIN);
  EXPECT_GT(differ(rival.result.key, s.truth), kSureSameReading);
  EXPECT_EQ(rival.result.score, ScoreKeyWithWords(problem, rival.result.key.data()));
  EXPECT_LT(rival.result.score, truth.result.score);
  for (const Solution& n : NeighboursOf(problem, rival)) {
    if (differ(n.result.key, s.truth) > kSureSameReading) EXPECT_LE(n.result.score, rival.result.score);
  }
  const Solution many = NearRival(problem, truth, RunAll, 8);
  EXPECT_EQ(many.result.key, rival.result.key);
  // The symbols of E and T swapped: a near miss whose rival is the truth or better.
  std::vector<int8_t> swapped = s.truth;
  const auto e = std::find(swapped.begin(), swapped.end(), 'E' - 'A');
  const auto t = std::find(swapped.begin(), swapped.end(), 'T' - 'A');
  std::iter_swap(e, t);
  const Solution miss{{swapped, ScoreKeyWithWords(problem, swapped.data())}, 0, 3, 16};
  EXPECT_GE(NearRival(problem, miss, RunAll, 1).result.score, truth.result.score);
  // A long text is not looked at.
  Cipher long_;
  std::string plain;
  while (plain.size() <= kMostRivalLetters) plain += kPlain;
  MakeCipher(long_, plain, true);
  const ClimbProblem longProblem = FreeProblem(long_);
  const Solution longTruth{{long_.truth, 0}, 0, 3, 16};
  EXPECT_EQ(NearRival(longProblem, longTruth, RunAll, 1).result.score, INT64_MIN);
}

// The solutions have different keys, best first, the first SolvePlacements'
// answer whatever most asks for, on any number of threads.
TEST(Sure, SolveTopGivesDifferentKeysBestFirst) {
  Cipher s;
  MakeCipher(s, std::string(kPlain).substr(0, 60), true);
  std::vector<ClimbProblem> problems{FreeProblem(s)};
  std::vector<Solution> top = SolveTop(problems, 5, RunAll, 1, 5);
  ASSERT_GE(top.size(), 2u);
  for (size_t k = 0; k < top.size(); ++k) {
    EXPECT_EQ(top[k].result.score, ScoreKeyWithWords(problems[0], top[k].result.key.data()));
    EXPECT_GE(top[k].agreeing, 1u);
    EXPECT_LE(top[k].agreeing, top[k].restarts);
    if (k > 0) EXPECT_LE(top[k].result.score, top[k - 1].result.score);
    for (size_t j = 0; j < k; ++j) EXPECT_NE(top[k].result.key, top[j].result.key) << j << " and " << k;
  }
  size_t which = 1;
  ClimbResult alone = SolvePlacements(problems, 5, RunAll, 1, &which);
  EXPECT_EQ(which, 0u);
  EXPECT_EQ(alone.key, top[0].result.key);
  // Two placements alike find many of the same keys: each is listed once.
  std::vector<ClimbProblem> twice{problems[0], problems[0]};
  std::vector<Solution> both = SolveTop(twice, 5, RunAll, 1, 5);
  ASSERT_GE(both.size(), 2u);
  for (size_t k = 0; k < both.size(); ++k) {
    for (size_t j = 0; j < k; ++j) EXPECT_NE(both[k].result.key, both[j].result.key) << j << " and " << k;
  }
  // --top: the first as alone, the others different readings best first,
  // the same on any number of threads.
  std::vector<JudgedSolution> first = SolveAndJudge(problems, {}, 5, RunAll, 1, 1);
  std::vector<JudgedSolution> one = SolveAndJudge(problems, {}, 5, RunAll, 1, 5);
  std::vector<JudgedSolution> many = SolveAndJudge(problems, {}, 5, RunAll, 8, 5);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(one.size(), 5u);
  ASSERT_EQ(many.size(), 5u);
  EXPECT_EQ(one[0].solution.result.key, top[0].result.key);
  EXPECT_EQ(one[0].evidence.margin, first[0].evidence.margin);
  EXPECT_LE(first[0].evidence.margin, top[0].result.score - NearRival(problems[0], top[0], RunAll, 1).result.score)
      << "the first is measured against its near rival too";
  EXPECT_EQ(one[0].doubt, first[0].doubt);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(many[k].solution.result.key, one[k].solution.result.key);
    EXPECT_EQ(many[k].evidence.margin, one[k].evidence.margin);
    EXPECT_EQ(many[k].doubt, one[k].doubt);
    if (k > 1) EXPECT_LE(one[k].solution.result.score, one[k - 1].solution.result.score);
    for (size_t j = 0; j < k; ++j) {
      size_t differ = 0;
      for (uint16_t sym : s.text.text)
        differ += one[k].solution.result.key[sym] != one[j].solution.result.key[sym] ? 1 : 0;
      EXPECT_GT(static_cast<int64_t>(differ * 1000 / s.text.text.size()), kTopSameReading) << j << " and " << k;
    }
  }
}

}  // namespace
