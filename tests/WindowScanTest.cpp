// The span searches against the plain definition of a fit, on texts and tips
// far longer than 255 symbols, for both kinds of symbol and both rules, in
// each copy of the vector code that this processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "pattern/RepeatMatch.h"
#include "pattern/TipShape.h"
#include "pattern/VectorCode.h"

namespace {

// Every pair of offsets, no shortcut but stopping at the first that fails.
template <typename Sym>
bool Fits(const Sym* window, const std::vector<Sym>& tip, MatchRule rule) {
  for (size_t i = 0; i < tip.size(); ++i) {
    for (size_t j = i + 1; j < tip.size(); ++j) {
      bool inWindow = window[i] == window[j];
      bool inTip = tip[i] == tip[j];
      if (rule == MatchRule::Exact ? inWindow != inTip : inWindow && !inTip) return false;
    }
  }
  return true;
}

template <typename Sym>
std::vector<size_t> Defined(const std::vector<Sym>& text, size_t from, const std::vector<Sym>& tip, MatchRule rule) {
  std::vector<size_t> hits;
  for (size_t p = from; p + tip.size() <= text.size(); ++p) {
    if (Fits(text.data() + p, tip, rule)) hits.push_back(p);
  }
  return hits;
}

// The hits the copy lists; its count must agree with them.
template <typename Sym>
std::vector<size_t> Scanned(VectorCode code, const std::vector<Sym>& text, size_t from, const TipShape& shape) {
  typename MarksFor<Sym>::Type marks;
  SizeMarks(marks, shape.length);
  std::vector<size_t> hits;
  // The text is exactly count + length - 1 symbols: AddressSanitizer sees a
  // read past the last window.
  size_t count = text.size() - shape.length + 1;
  HitSink sink{[](void* context, size_t p) { static_cast<std::vector<size_t>*>(context)->push_back(p); }, &hits};
  ScanWindowsBy(code, text.data(), from, count, shape, marks, sink);
  EXPECT_EQ(CountWindowsBy(code, text.data(), from, count, shape, marks), hits.size());
  return hits;
}

// Each test runs once for each copy of the vector code.
class WindowScan : public testing::TestWithParam<VectorCode> {
 protected:
  void SetUp() override {
    if (!VectorCodeRuns(GetParam())) GTEST_SKIP() << "this processor lacks AVX2, BMI2 or POPCNT";
  }
};

std::string CodeName(const testing::TestParamInfo<VectorCode>& info) {
  return info.param == VectorCode::Avx2 ? "Avx2" : "Plain";
}

enum class Alphabet {
  Small,      // 2 to 6 symbols: windows often fit
  Medium,     // 8 to 64 symbols: windows of distinct symbols are common
  Large,      // every byte, or any 32-bit value
  Colliding,  // 32-bit values that share one slot of the marks' hash table
};

template <typename Sym>
struct Draw {
  std::mt19937& random;
  std::vector<Sym> symbols;  // empty: any value

  Draw(std::mt19937& r, Alphabet kind) : random(r) {
    if (kind == Alphabet::Small || kind == Alphabet::Medium) {
      size_t size = kind == Alphabet::Small ? 2 + random() % 5 : 8 + random() % 57;
      while (symbols.size() < size) {
        Sym s = static_cast<Sym>(random());
        bool fresh = true;
        for (Sym t : symbols) fresh = fresh && t != s;
        if (fresh) symbols.push_back(s);
      }
    } else if (kind == Alphabet::Colliding) {
      size_t size = 2 + random() % 40;
      for (size_t k = 0; k < size; ++k) symbols.push_back(static_cast<Sym>((k + 1) << 16));
    }
  }
  Sym One() { return symbols.empty() ? static_cast<Sym>(random()) : symbols[random() % symbols.size()]; }
  std::vector<Sym> Many(size_t n) {
    std::vector<Sym> s(n);
    for (Sym& c : s) c = One();
    return s;
  }
};

// A tip that some window is sure to fit: a stretch of the text with its
// symbols renamed one for one (both rules), or merged (the homophonic one).
template <typename Sym>
std::vector<Sym> TipFromText(const std::vector<Sym>& text, size_t m, MatchRule rule, std::mt19937& random) {
  size_t at = random() % (text.size() - m + 1);
  std::vector<Sym> tip(text.begin() + static_cast<std::ptrdiff_t>(at),
                       text.begin() + static_cast<std::ptrdiff_t>(at + m));
  Sym key = static_cast<Sym>(random());
  uint32_t classes = 1 + random() % 4;
  uint32_t salt = static_cast<uint32_t>(random());
  for (Sym& c : tip) {
    // Merged or renamed by the symbol alone, so equal symbols stay equal.
    uint32_t hash = (static_cast<uint32_t>(c) ^ salt) * 2654435761u;
    bool merge = rule == MatchRule::Homophonic && (hash >> 16) % 2 == 0;
    c = merge ? static_cast<Sym>((hash >> 8) % classes) : static_cast<Sym>(c ^ key);
  }
  return tip;
}

// Copies of the tip, renamed, written over the text so that it fits there.
// A tip of m different symbols.
template <typename Sym>
std::vector<Sym> DistinctTip(size_t m, std::mt19937& random) {
  std::vector<Sym> tip(m);
  Sym key = static_cast<Sym>(random());
  for (size_t i = 0; i < m; ++i) tip[i] = static_cast<Sym>(i ^ key);
  return tip;
}

template <typename Sym>
void PlantCopies(std::vector<Sym>& text, const std::vector<Sym>& tip, std::mt19937& random) {
  size_t copies = random() % 4;
  for (size_t k = 0; k < copies && tip.size() <= text.size(); ++k) {
    size_t at = random() % (text.size() - tip.size() + 1);
    Sym key = static_cast<Sym>(random());
    for (size_t i = 0; i < tip.size(); ++i) text[at + i] = static_cast<Sym>(tip[i] ^ key);
  }
}

struct Case {
  const char* what;
  Alphabet text;
  Alphabet tip;  // Medium: a tip of different symbols
  size_t maxText;
  size_t minTip;
  size_t maxTip;
  int rounds;
};

// Windows of distinct symbols fit nearly any tip, so the definition costs
// m * m for each: the large alphabets get shorter texts.
const Case kCases[] = {
    {"short tips, small alphabet", Alphabet::Small, Alphabet::Small, 3000, 1, 20, 150},
    {"short tips, large alphabet", Alphabet::Large, Alphabet::Large, 3000, 1, 20, 60},
    {"short tips of few symbols in a varied text", Alphabet::Large, Alphabet::Small, 2000, 1, 20, 40},
    {"long tips, small alphabet", Alphabet::Small, Alphabet::Small, 3000, 21, 300, 40},
    {"long tips, large alphabet", Alphabet::Large, Alphabet::Large, 600, 21, 300, 4},
    {"long tips, colliding symbols", Alphabet::Colliding, Alphabet::Colliding, 2000, 1, 300, 25},
    // Beyond a round of vector starts, and tips on both sides of the
    // longest one the vectors take.
    {"tips of different symbols", Alphabet::Medium, Alphabet::Medium, 6000, 2, 70, 80},
};

struct Coverage {
  size_t decidedHits = 0;  // hits where the pair tests alone decide
  size_t checkedHits = 0;  // hits that needed the exact check
};

template <typename Sym>
void CheckCase(VectorCode code, const Case& c, MatchRule rule, uint32_t seed, Coverage& coverage) {
  std::mt19937 random(seed);
  for (int round = 0; round < c.rounds; ++round) {
    Draw<Sym> textSymbols(random, c.text);
    Draw<Sym> tipSymbols(random, c.tip);
    size_t m = c.minTip + random() % (c.maxTip - c.minTip + 1);
    size_t n = m + random() % (c.maxText - m + 1);
    std::vector<Sym> text = textSymbols.Many(n);
    std::vector<Sym> tip = c.tip == Alphabet::Medium ? DistinctTip<Sym>(m, random)
                           : random() % 3 == 0       ? TipFromText(text, m, rule, random)
                                                     : tipSymbols.Many(m);
    PlantCopies(text, tip, random);
    TipShape shape = ShapeFromFirsts(FirstOffsets(tip.data(), m), rule);
    size_t count = n - m + 1;
    for (size_t from : {size_t{0}, 1 + random() % count}) {
      if (from >= count) continue;
      std::vector<size_t> want = Defined(text, from, tip, rule);
      ASSERT_EQ(Scanned(code, text, from, shape), want)
          << c.what << ", round " << round << ": text " << n << ", tip " << m << ", from " << from << ", "
          << (rule == MatchRule::Exact ? "exact" : "homophonic") << ", symbol bytes " << sizeof(Sym);
      (shape.testsDecide ? coverage.decidedHits : coverage.checkedHits) += want.size();
    }
  }
}

template <typename Sym>
void CheckAllCases(VectorCode code, uint32_t seed) {
  for (MatchRule rule : {MatchRule::Exact, MatchRule::Homophonic}) {
    Coverage coverage;
    for (const Case& c : kCases) {
      if (c.text == Alphabet::Colliding && sizeof(Sym) < 4) continue;
      CheckCase<Sym>(code, c, rule, seed++, coverage);
      if (testing::Test::HasFatalFailure()) return;
    }
    // Both ways a window is accepted were taken, with hits.
    EXPECT_GT(coverage.decidedHits, 0u);
    EXPECT_GT(coverage.checkedHits, 0u);
  }
}

TEST_P(WindowScan, ByteSymbolsAgreeWithTheDefinition) { CheckAllCases<uint8_t>(GetParam(), 11); }

TEST_P(WindowScan, UnitSymbolsAgreeWithTheDefinition) { CheckAllCases<uint16_t>(GetParam(), 17); }

TEST_P(WindowScan, WideSymbolsAgreeWithTheDefinition) { CheckAllCases<uint32_t>(GetParam(), 23); }

// Tips of 20 or more distinct symbols have more differences than the filter
// runs; windows that pass the tests must still get the exact check. The same
// tip with one symbol changed differs in one pair only.
TEST_P(WindowScan, TipsBeyondThePairTestLimit) {
  std::mt19937 random(5);
  for (MatchRule rule : {MatchRule::Exact, MatchRule::Homophonic}) {
    for (int round = 0; round < 40; ++round) {
      size_t distinct = 20 + random() % 30;
      size_t m = distinct + random() % 30;
      std::vector<uint8_t> tip(m);
      for (size_t i = 0; i < m; ++i) tip[i] = static_cast<uint8_t>(i < distinct ? i : random() % distinct);
      std::shuffle(tip.begin(), tip.end(), random);
      TipShape shape = ShapeFromFirsts(FirstOffsets(tip.data(), m), rule);
      ASSERT_FALSE(shape.testsDecide);
      // Near misses: the tip renamed with two offsets far apart made equal,
      // which only a far pair of the full check can catch.
      std::vector<uint8_t> text;
      for (int copy = 0; copy < 12; ++copy) {
        std::vector<uint8_t> window = tip;
        uint8_t key = static_cast<uint8_t>(random());
        for (uint8_t& s : window) s = static_cast<uint8_t>(s ^ key);
        if (copy % 3 != 0) window[m - 1 - random() % 3] = window[random() % 3];
        text.insert(text.end(), window.begin(), window.end());
        for (size_t k = random() % 5; k > 0; --k) text.push_back(static_cast<uint8_t>(random()));
      }
      std::vector<uint32_t> wideText(text.begin(), text.end());
      std::vector<uint32_t> wideTip(tip.begin(), tip.end());
      for (size_t from : {size_t{0}, 1 + random() % (text.size() - m)}) {
        std::vector<size_t> want = Defined(text, from, tip, rule);
        ASSERT_EQ(Scanned(GetParam(), text, from, shape), want) << "round " << round << ", from " << from;
        ASSERT_EQ(Scanned(GetParam(), wideText, from, shape), Defined(wideText, from, wideTip, rule))
            << "round " << round;
        if (from == 0) ASSERT_GE(want.size(), 4u);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, WindowScan, testing::Values(VectorCode::Plain, VectorCode::Avx2), CodeName);

// The prefix-function search of bytes, exact rule, against the definition.
TEST(RepeatMatch, SpanSearchAgreesWithTheDefinition) {
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    Draw<uint8_t> symbols(random, round % 4 == 0 ? Alphabet::Large : Alphabet::Small);
    size_t m = round % 2 == 0 ? 1 + random() % 20 : 21 + random() % 280;
    size_t n = random() % 4 == 0 ? m + random() % 3 : m + random() % 3000;
    std::vector<uint8_t> text = symbols.Many(n);
    std::vector<uint8_t> tip = random() % 2 == 0 ? TipFromText(text, m, MatchRule::Exact, random) : symbols.Many(m);
    PlantCopies(text, tip, random);
    // Exactly the room the search is documented to need.
    std::vector<uint32_t> textBack(n), tipBack(m), border(m + 1), starts(n - m + 1);
    size_t found = FindRepeatMatchesInSpan(
        text.data(), n, tip.data(), m, RepeatScratch{textBack.data(), tipBack.data(), border.data()}, starts.data());
    std::vector<size_t> got(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(found));
    ASSERT_EQ(got, Defined(text, 0, tip, MatchRule::Exact)) << "round " << round << ": text " << n << ", tip " << m;
  }
}

}  // namespace
