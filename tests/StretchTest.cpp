// A ranking over each placement's stretch of a long text: the same as the
// whole-text ranking where the stretch is the whole text, the same as the
// stretch alone where it is not, and a simple key's fixed letters kept out
// of reach where the stretch lacks their symbols.
#include <gtest/gtest.h>

#include <string>

#include "rank/RankStretches.h"
#include "textio/Platform.h"

namespace {

// Plain text written for these tests, so no table was made from it.
const char kPlain[] =
    "WHENTHERAINSTOPPEDWEWALKEDDOWNTOTHEHARBOURANDWATCHEDTHEFISHINGBOATSCOMEINONEBYONETHEMENWERETIRED"
    "BUTCHEERFULANDTHEYSHOUTEDTOEACHOTHERACROSSTHEWATERWHILEGULLSCIRCLEDOVERTHENETSMYBROTHERSAIDHE"
    "WOULDLIKETOGOOUTWITHTHEMSOMEMORNINGBEFORETHESUMMERWASOVERANDOURFATHERLAUGHEDANDTOLDHIMTHATHE"
    "WOULDHAVETOLEARNTOGETUPEARLYFIRSTTHENWEBOUGHTSOMEBREADANDSMOKEDFISHANDCARRIEDITHOMETHROUGHTHE"
    "NARROWSTREETSASTHELAMPSCAMEON";

struct Text {
  NgramTable raw;
  ScaledTable table;
  std::string plain;
  KeyedText keyed;
};

// letters of kPlain over and over under a shift of 7, numbered densely by
// first appearance.
Text MakeText(size_t letters) {
  Text t;
  EXPECT_TRUE(BuiltinTable("en", t.raw));
  t.table = ScaleTableWithoutWords(t.raw);
  const std::string plain(kPlain);
  std::vector<int> dense(26, -1);
  std::vector<uint16_t> symbols;
  unsigned count = 0;
  while (t.plain.size() < letters) t.plain += plain.substr(0, std::min(plain.size(), letters - t.plain.size()));
  for (char c : t.plain) {
    int cipher = (c - 'A' + 7) % 26;
    if (dense[static_cast<size_t>(cipher)] < 0) dense[static_cast<size_t>(cipher)] = static_cast<int>(count++);
    symbols.push_back(static_cast<uint16_t>(dense[static_cast<size_t>(cipher)]));
  }
  t.keyed = MakeKeyedText(symbols.data(), symbols.size(), count);
  return t;
}

// The windows a crib covers, as a ranking's placements.
struct Cribs {
  const KeyedText* keyed;
  std::string crib;
  std::vector<size_t> starts;
};

void PlaceCrib(const void* context, size_t index, std::vector<int8_t>& fixed, uint64_t* from, uint64_t* to) {
  const auto& c = *static_cast<const Cribs*>(context);
  fixed.assign(c.keyed->symbols, kFreeSymbol);
  size_t at = c.starts[index];
  for (size_t j = 0; j < c.crib.size(); ++j) {
    FixPair(fixed, KeyKind::Simple, c.keyed->text[at + j], static_cast<int8_t>(c.crib[j] - 'A'));
  }
  *from = at;
  *to = at + c.crib.size();
}

void RunAll(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult*) {
  PlatformRunParallel(threads, jobs, job, context);
}

// Each placement of the crib among the text's first symbols that repeats
// as the crib does, and where the crib truly stands.
Cribs AllPlacements(const Text& t, const std::string& crib) {
  Cribs c{&t.keyed, crib, {}};
  for (size_t at = 0; at + crib.size() <= t.keyed.text.size(); ++at) {
    bool fits = true;
    for (size_t i = 0; i < crib.size() && fits; ++i) {
      for (size_t j = 0; j < crib.size() && fits; ++j) {
        fits = (crib[i] == crib[j]) == (t.keyed.text[at + i] == t.keyed.text[at + j]);
      }
    }
    if (fits) c.starts.push_back(at);
  }
  return c;
}

ClimbProblem Problem(const Cribs& c, const Text& t, size_t index) {
  ClimbProblem p{&t.table, &t.keyed, KeyKind::Simple, {}};
  uint64_t from = 0;
  uint64_t to = 0;
  PlaceCrib(&c, index, p.fixed, &from, &to);
  return p;
}

TEST(Stretch, StartsAroundTheHitsAndStaysInTheText) {
  struct Case {
    size_t text, length;
    uint64_t from, to;
    size_t start;
  } cases[] = {
      {500, 1000, 200, 210, 0},        // the whole text
      {1000, 1000, 600, 610, 0},       // just the whole text
      {5000, 1000, 2000, 2010, 1505},  // the middle of the hits in the middle
      {5000, 1000, 100, 108, 0},       // near the start
      {5000, 1000, 4990, 5000, 4000},  // near the end
      {5000, 1000, 1000, 3000, 1500},  // hits wider than the stretch: their middle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StretchStart(c.text, c.length, c.from, c.to), c.start) << c.text << " " << c.from;
  }
}

// Where the stretch is the whole text, the ranking is RankPlacements's, on
// any number of threads, and keep cuts the list after its best.
TEST(Stretch, AWholeTextRanksAsRankPlacements) {
  Text t = MakeText(300);
  Cribs c = AllPlacements(t, "HARBOUR");
  ASSERT_GE(c.starts.size(), 3u);
  std::vector<ClimbProblem> problems;
  for (size_t i = 0; i < c.starts.size(); ++i) problems.push_back(Problem(c, t, i));
  std::vector<ClimbResult> expected = RankPlacements(problems, 5, RunAll, 4);
  const ClimbProblem whole{&t.table, &t.keyed, KeyKind::Simple, {}};
  const PlacementSource source{c.starts.size(), PlaceCrib, &c};
  for (unsigned threads : {1u, 8u}) {
    std::vector<RankedPlacement> ranked = RankStretches(whole, source, kRankStretch, SIZE_MAX, 5, RunAll, threads);
    ASSERT_EQ(ranked.size(), c.starts.size());
    for (size_t k = 0; k < ranked.size(); ++k) {
      const ClimbResult& e = expected[ranked[k].index];
      EXPECT_EQ(ranked[k].result.score, e.score);
      EXPECT_EQ(StretchKey(whole, source, kRankStretch, ranked[k]), e.key);
      if (k > 0) EXPECT_GE(ranked[k - 1].result.score, ranked[k].result.score);
      if (k > 0 && ranked[k - 1].result.score == ranked[k].result.score)
        EXPECT_LT(ranked[k - 1].index, ranked[k].index);
    }
    EXPECT_EQ(t.plain.compare(c.starts[ranked[0].index], 7, "HARBOUR"), 0) << "the true placement first";
    std::vector<RankedPlacement> best = RankStretches(whole, source, kRankStretch, 1, 5, RunAll, threads);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].index, ranked[0].index);
    EXPECT_EQ(best[0].result.score, ranked[0].result.score);
  }
}

// In a long text each placement is climbed over its stretch alone: it
// ranks as the stretch cut out as a text of its own would, whatever lies
// outside it.
TEST(Stretch, ALongTextRanksEachPlacementOverItsStretch) {
  Text longText = MakeText(60000);
  Cribs inLong{&longText.keyed, "HARBOUR", {longText.plain.find("HARBOUR", 30000)}};
  size_t start = StretchStart(longText.keyed.text.size(), kRankStretch, inLong.starts[0], inLong.starts[0] + 7);
  Text cut = MakeText(0);
  cut.plain = longText.plain.substr(start, kRankStretch);
  std::vector<uint16_t> ownOf(longText.keyed.symbols, UINT16_MAX);
  std::vector<uint16_t> own;
  uint16_t next = 0;
  for (size_t k = start; k < start + kRankStretch; ++k) {
    uint16_t& s = ownOf[longText.keyed.text[k]];
    if (s == UINT16_MAX) s = next++;
    own.push_back(s);
  }
  cut.keyed = MakeKeyedText(own.data(), own.size(), next);
  Cribs inCut{&cut.keyed, "HARBOUR", {inLong.starts[0] - start}};
  const ClimbProblem wholeLong{&longText.table, &longText.keyed, KeyKind::Simple, {}};
  const ClimbProblem wholeCut{&cut.table, &cut.keyed, KeyKind::Simple, {}};
  const PlacementSource longSource{1, PlaceCrib, &inLong};
  const PlacementSource cutSource{1, PlaceCrib, &inCut};
  std::vector<RankedPlacement> a = RankStretches(wholeLong, longSource, kRankStretch, 1, 3, RunAll, 4);
  std::vector<RankedPlacement> b = RankStretches(wholeCut, cutSource, kRankStretch, 1, 3, RunAll, 4);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].result.score, b[0].result.score);
  EXPECT_EQ(a[0].result.key, b[0].result.key);
  // Over the whole text: right at least where the stretch has the symbols.
  std::vector<int8_t> key = StretchKey(wholeLong, longSource, kRankStretch, a[0]);
  size_t right = 0;
  for (size_t k = 0; k < longText.plain.size(); ++k) right += key[longText.keyed.text[k]] == longText.plain[k] - 'A';
  EXPECT_GE(right, longText.plain.size() * 95 / 100);
}

// A symbol fixed to a letter but missing from the stretch keeps its
// letter: no symbol of the stretch gets it, and the whole key has it.
// A free symbol the stretch lacks has no letter.
TEST(Stretch, ASimpleKeyKeepsTheLettersOfSymbolsTheStretchLacks) {
  Text t = MakeText(3000);
  // Symbols 0 and 1 stand twice, far apart; the stretch lies between.
  std::vector<uint16_t> symbols(t.keyed.text.begin(), t.keyed.text.end());
  const unsigned rare = t.keyed.symbols;
  symbols[0] = static_cast<uint16_t>(rare);
  symbols[2999] = static_cast<uint16_t>(rare + 1);
  KeyedText keyed = MakeKeyedText(symbols.data(), symbols.size(), rare + 2);
  ClimbProblem whole{&t.table, &keyed, KeyKind::Simple, std::vector<int8_t>(rare + 2, kFreeSymbol)};
  // The rare symbol takes E, the commonest letter, which the climb would want.
  ASSERT_TRUE(FixPair(whole.fixed, KeyKind::Simple, rare, 'E' - 'A'));
  StretchProblem cut;
  CutStretch(whole, 1000, 1000, cut);
  ASSERT_EQ(cut.text.text.size(), 1000u);
  ASSERT_FALSE(cut.wholeSymbol.empty());
  EXPECT_EQ(cut.wholeSymbol.back(), rare) << "the fixed symbol comes after the stretch's own";
  EXPECT_EQ(cut.text.Count(static_cast<unsigned>(cut.wholeSymbol.size() - 1)), 0u);
  ClimbResult r = ClimbOnce(cut.problem, RankEffort(KeyKind::Simple), 1, 0);
  for (size_t s = 0; s + 1 < cut.wholeSymbol.size(); ++s) EXPECT_NE(r.key[s], 'E' - 'A') << "symbol " << s;
  std::vector<int8_t> key = WholeKey(whole, cut, r.key);
  ASSERT_EQ(key.size(), rare + 2u);
  EXPECT_EQ(key[rare], 'E' - 'A');
  EXPECT_EQ(key[rare + 1], kNotLetter);
}

}  // namespace
