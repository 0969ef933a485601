#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "climb/Random.h"
#include "corpus/TableBuild.h"
#include "solve/Complete.h"
#include "solve/CribSolve.h"
#include "textio/Platform.h"

namespace {

// Plain text written for these tests, so no table was made from it.
const char kPlain[] =
    "WHEN THE RAIN STOPPED WE WALKED DOWN TO THE HARBOUR AND WATCHED THE FISHING BOATS COME IN ONE BY ONE "
    "THE MEN WERE TIRED BUT CHEERFUL AND THEY SHOUTED TO EACH OTHER ACROSS THE WATER WHILE GULLS CIRCLED "
    "OVER THE NETS MY BROTHER SAID HE WOULD LIKE TO GO OUT WITH THEM SOME MORNING BEFORE THE SUMMER WAS "
    "OVER AND OUR FATHER LAUGHED AND TOLD HIM THAT HE WOULD HAVE TO LEARN TO GET UP EARLY FIRST THEN WE "
    "BOUGHT SOME BREAD AND SMOKED FISH AND CARRIED IT HOME THROUGH THE NARROW STREETS AS THE LAMPS CAME ON";

// Another of our own, with the last letter of the alphabet in many places.
const char kDozing[] =
    "THE LAZY ZEBRA DOZED IN THE HAZY SUN WHILE A DIZZY BUZZARD GAZED DOWN FROM THE FROZEN RIDGE AND THE "
    "BREEZE CARRIED THE SMELL OF PIZZA FROM THE PLAZA BELOW";

struct Fixture {
  NgramTable raw;
  ScaledTable table;
  std::string plain;  // letters only
  KeyedText text;
  std::vector<int8_t> truth;  // the true letter of each symbol
};

// The first letters of plain under a simple key (symbols > 0) or under
// homophones given round the letters' symbols in turn (symbols of them).
Fixture MakeFixture(size_t letters, unsigned symbols, uint64_t seed, const char* plain = kPlain) {
  Fixture f;
  EXPECT_TRUE(BuiltinTable("en", f.raw));
  f.table = ScaleTable(f.raw);
  for (const char* p = plain; *p != 0 && f.plain.size() < letters; ++p) {
    if (*p != ' ') f.plain += *p;
  }
  Random random = SeedRandom(seed);
  // Each letter's homophones: the letter itself first, then the rest round the commonest.
  std::vector<std::vector<uint16_t>> homophones(26);
  std::vector<uint16_t> order(symbols);
  for (uint16_t s = 0; s < symbols; ++s) order[s] = s;
  for (uint32_t i = symbols; i > 1; --i) std::swap(order[i - 1], order[RandomBelow(random, i)]);
  const char byFrequency[] = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
  for (unsigned s = 0; s < symbols; ++s) homophones[byFrequency[s % 26] - 'A'].push_back(order[s]);
  std::vector<int> dense(symbols, -1);
  std::vector<uint16_t> cipher;
  std::vector<size_t> turn(26, 0);
  for (char c : f.plain) {
    const std::vector<uint16_t>& h = homophones[c - 'A'];
    uint16_t s = h[turn[c - 'A']++ % h.size()];
    if (dense[s] < 0) {
      dense[s] = static_cast<int>(f.truth.size());
      f.truth.push_back(static_cast<int8_t>(c - 'A'));
    }
    cipher.push_back(static_cast<uint16_t>(dense[s]));
  }
  f.text = MakeKeyedText(cipher.data(), cipher.size(), static_cast<unsigned>(f.truth.size()));
  return f;
}

ClimbProblem FreeProblem(const Fixture& f, KeyKind kind) {
  return ClimbProblem{&f.table, &f.text, kind, std::vector<int8_t>(f.text.symbols, kFreeSymbol)};
}

double ShareRight(const Fixture& f, const std::vector<int8_t>& key) {
  size_t right = 0;
  for (size_t i = 0; i < f.plain.size(); ++i) right += key[f.text.text[i]] == f.plain[i] - 'A' ? 1u : 0u;
  return static_cast<double>(right) / static_cast<double>(f.plain.size());
}

// Fixes the crib's letters where the plaintext has it.
void FixCrib(ClimbProblem& p, const Fixture& f, const std::string& crib) {
  size_t at = f.plain.find(crib);
  ASSERT_NE(at, std::string::npos);
  for (size_t j = 0; j < crib.size(); ++j) {
    ASSERT_TRUE(FixPair(p.fixed, p.kind, f.text.text[at + j], static_cast<int8_t>(crib[j] - 'A')));
  }
}

void RunAll(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult*) {
  PlatformRunParallel(threads, jobs, job, context);
}

// The climb may give any free symbol any letter, but never touches a fixed
// one, and a simple key never gives one letter to two symbols.
TEST(Climb, KeepsFixedPairsAndSimpleKeysOneToOne) {
  for (KeyKind kind : {KeyKind::Simple, KeyKind::Homophonic}) {
    Fixture f = MakeFixture(120, kind == KeyKind::Simple ? 26 : 40, 3);
    for (uint32_t trial = 0; trial < 6; ++trial) {
      ClimbProblem p = FreeProblem(f, kind);
      // Wrong pairs on purpose, so that the climb would gain by changing them.
      Random random = SeedRandom(trial);
      for (int k = 0; k < 5; ++k) {
        unsigned s = RandomBelow(random, f.text.symbols);
        FixPair(p.fixed, kind, s, static_cast<int8_t>(RandomBelow(random, 26)));
      }
      FixPair(p.fixed, kind, RandomBelow(random, f.text.symbols), kNotLetter);
      ASSERT_TRUE(CanComplete(p));
      ClimbEffort effort = RankEffort(kind);
      ClimbResult r = ClimbOnce(p, effort, 9, trial);
      std::vector<int> holders(26, 0);
      for (unsigned s = 0; s < f.text.symbols; ++s) {
        if (p.fixed[s] != kFreeSymbol) EXPECT_EQ(r.key[s], p.fixed[s]) << "symbol " << s;
        if (p.fixed[s] == kFreeSymbol) EXPECT_GE(r.key[s], 0) << "a free symbol left without a letter";
        if (r.key[s] >= 0) ++holders[static_cast<size_t>(r.key[s])];
      }
      if (kind == KeyKind::Simple) {
        for (int h : holders) EXPECT_LE(h, 1);
      }
      EXPECT_EQ(r.score, ScoreKey(p, r.key.data()));
    }
  }
}

// The best key a move of one free symbol reaches from key: a change of its
// letter, in a simple key a swap with the symbol that holds the letter.
int64_t BestNeighbour(const ClimbProblem& p, const std::vector<int8_t>& key) {
  int64_t best = INT64_MIN;
  for (unsigned s = 0; s < key.size(); ++s) {
    if (p.fixed[s] != kFreeSymbol) continue;
    for (int8_t letter = 0; letter < 26; ++letter) {
      if (letter == key[s]) continue;
      std::vector<int8_t> next(key);
      auto holder = std::find(next.begin(), next.end(), letter);
      if (p.kind == KeyKind::Simple && holder != next.end()) {
        if (p.fixed[static_cast<size_t>(holder - next.begin())] != kFreeSymbol) continue;
        *holder = key[s];
      }
      next[s] = letter;
      best = std::max(best, ScoreKey(p, next.data()));
    }
  }
  return best;
}

// The crib's problem, and one for each letter of the text in which only
// that letter's symbols are free: the pass must try every letter, the
// alphabet's last as well, to give them their best.
std::vector<ClimbProblem> CribAndOneLetterProblems(const Fixture& f, KeyKind kind) {
  std::vector<ClimbProblem> problems{FreeProblem(f, kind)};
  FixCrib(problems[0], f, "SMELL");
  for (int8_t letter = 0; letter < 26; ++letter) {
    if (f.plain.find(static_cast<char>('A' + letter)) == std::string::npos) continue;
    problems.push_back(FreeProblem(f, kind));
    for (unsigned s = 0; s < f.text.symbols; ++s) {
      if (f.truth[s] != letter) problems.back().fixed[s] = f.truth[s];
    }
  }
  return problems;
}

// A restart ends with a greedy pass that tries every letter for every free
// symbol, so no single move from its key gains: also from the start key
// alone (no annealing moves), where the pass does all the work.
TEST(Climb, EndsWhereNoSingleMoveGains) {
  for (KeyKind kind : {KeyKind::Simple, KeyKind::Homophonic}) {
    Fixture f = MakeFixture(140, kind == KeyKind::Simple ? 26 : 40, 7, kDozing);
    // Statistics of the text itself, so that its last letter, Z, is as
    // telling as any.
    std::vector<uint32_t> alphabet;
    for (uint32_t c = 'A'; c <= 'Z'; ++c) alphabet.push_back(c);
    std::string problem;
    ASSERT_TRUE(
        BuildTableOver(reinterpret_cast<const uint8_t*>(kDozing), sizeof kDozing - 1, 4, alphabet, f.raw, problem))
        << problem;
    f.table = ScaleTable(f.raw);
    std::vector<ClimbProblem> problems = CribAndOneLetterProblems(f, kind);
    for (size_t i = 0; i < problems.size(); ++i) {
      for (uint32_t movesPerSymbol : {0u, RankEffort(kind).movesPerSymbol}) {
        ClimbEffort effort = RankEffort(kind);
        effort.movesPerSymbol = movesPerSymbol;
        for (uint32_t restart = 0; restart < (i == 0 ? 16u : 2u); ++restart) {
          ClimbResult r = ClimbOnce(problems[i], effort, 21, restart);
          EXPECT_GE(r.score, BestNeighbour(problems[i], r.key))
              << "problem " << i << ", moves " << movesPerSymbol << ", restart " << restart;
        }
      }
    }
  }
}

TEST(Climb, RefusesWhatCannotBeCompleted) {
  Fixture f = MakeFixture(60, 26, 1);
  ClimbProblem p = FreeProblem(f, KeyKind::Simple);
  EXPECT_TRUE(FixPair(p.fixed, KeyKind::Simple, 0, 4));
  EXPECT_TRUE(FixPair(p.fixed, KeyKind::Simple, 0, 4)) << "the same pair again";
  EXPECT_FALSE(FixPair(p.fixed, KeyKind::Simple, 0, 5)) << "a symbol for two letters";
  EXPECT_FALSE(FixPair(p.fixed, KeyKind::Simple, 1, 4)) << "a letter for two symbols, simple";
  EXPECT_TRUE(FixPair(p.fixed, KeyKind::Homophonic, 1, 4)) << "a letter for two symbols, homophonic";
  // 27 symbols left for a simple key of 26 letters.
  std::vector<uint16_t> many(27);
  for (uint16_t s = 0; s < 27; ++s) many[s] = s;
  KeyedText wide = MakeKeyedText(many.data(), many.size(), 27);
  ClimbProblem q{&f.table, &wide, KeyKind::Simple, std::vector<int8_t>(27, kFreeSymbol)};
  EXPECT_FALSE(CanComplete(q));
  q.fixed[0] = kNotLetter;
  EXPECT_TRUE(CanComplete(q));
  q.kind = KeyKind::Homophonic;
  q.fixed[0] = kFreeSymbol;
  EXPECT_TRUE(CanComplete(q));
}

// Restarts handed to 1 thread or to 8 reduce to the same keys and scores.
TEST(Climb, SameResultForOneAndManyThreads) {
  Fixture f = MakeFixture(100, 26, 5);
  std::vector<ClimbProblem> problems;
  for (const char* crib : {"HARBOUR", "FISHING", "WALKED"}) {
    problems.push_back(FreeProblem(f, KeyKind::Simple));
    FixCrib(problems.back(), f, crib);
  }
  ClimbEffort effort = SolveEffort(KeyKind::Simple);
  effort.maxRounds = 2;
  std::vector<ClimbResult> one = CompleteEach(problems, effort, 77, RunAll, 1);
  std::vector<ClimbResult> many = CompleteEach(problems, effort, 77, RunAll, 8);
  std::vector<ClimbResult> ranked1 = RankPlacements(problems, 78, RunAll, 1);
  std::vector<ClimbResult> ranked8 = RankPlacements(problems, 78, RunAll, 8);
  // Two more placements send SolvePlacements through a ranking first.
  for (size_t at : {size_t{3}, size_t{40}}) {
    problems.push_back(FreeProblem(f, KeyKind::Simple));
    for (size_t j = 0; j < 7; ++j)
      FixPair(problems.back().fixed, KeyKind::Simple, f.text.text[at + j], "HARBOUR"[j] - 'A');
  }
  size_t which1 = 0;
  size_t which8 = 0;
  ClimbResult solved1 = SolvePlacements(problems, 79, RunAll, 1, &which1);
  ClimbResult solved8 = SolvePlacements(problems, 79, RunAll, 8, &which8);
  EXPECT_EQ(which1, which8);
  EXPECT_EQ(solved1.key, solved8.key);
  EXPECT_EQ(solved1.score, solved8.score);
  EXPECT_GE(ShareRight(f, solved1.key), 0.95);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(one[i].key, many[i].key);
    EXPECT_EQ(one[i].score, many[i].score);
    EXPECT_EQ(ranked1[i].key, ranked8[i].key);
    EXPECT_EQ(ranked1[i].score, ranked8[i].score);
  }
}

// Rounds that grow (4, 4, 8) draw restarts 0 to 15, each once: the best
// of CompleteEach is the best of those restarts, the first of equal ones.
TEST(Climb, GrowingRoundsDrawEachRestartOnce) {
  Fixture f = MakeFixture(120, 40, 3);
  const ClimbProblem p = FreeProblem(f, KeyKind::Homophonic);
  ClimbEffort effort = SolveEffort(KeyKind::Homophonic);
  effort.movesPerSymbol = 20;  // short climbs end apart, so each restart counts
  effort.laterMoves = 20;
  effort.reheatMoves = 20;
  effort.firstRoundRestarts = 4;
  effort.restartsPerRound = 16;
  effort.maxRounds = 3;
  effort.agreeing = 0;
  effort.readingAgreeing = 0;
  EXPECT_EQ(RestartsInRound(effort, 0) + RestartsInRound(effort, 1) + RestartsInRound(effort, 2), 16u);
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    ClimbResult best = ClimbOnce(p, effort, MixSeed(seed, 0), 0);
    for (uint32_t r = 1; r < 16; ++r) {
      ClimbResult next = ClimbOnce(p, effort, MixSeed(seed, 0), r);
      if (next.score > best.score) best = next;
    }
    std::vector<ClimbResult> solved = CompleteEach({p}, effort, seed, RunAll, 3);
    EXPECT_EQ(solved[0].score, best.score) << "seed " << seed;
    EXPECT_EQ(solved[0].key, best.key) << "seed " << seed;
  }
}

// Restarts that read alike end a solve after one round that reheats the
// best key: with every reading alike, round one's four restarts and then
// three that reheat the best of them, whatever the threads.
TEST(Climb, ReadingAgreementEndsAfterReheatingTheBest) {
  Fixture f = MakeFixture(120, 40, 3);
  const ClimbProblem p = FreeProblem(f, KeyKind::Homophonic);
  ClimbEffort effort = SolveEffort(KeyKind::Homophonic);
  effort.movesPerSymbol = 20;  // short climbs end apart, so each restart counts
  effort.laterMoves = 20;
  effort.reheatMoves = 20;
  effort.agreeing = 0;
  effort.sameReading = 1000;
  effort.polishRestarts = 3;
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    const uint64_t mixed = MixSeed(seed, 0);
    ClimbResult first = ClimbOnce(p, effort, mixed, 0);
    for (uint32_t r = 1; r < 4; ++r) {
      ClimbResult next = ClimbOnce(p, effort, mixed, r);
      if (next.score > first.score) first = next;
    }
    ClimbResult best = first;
    for (uint32_t r = 4; r < 7; ++r) {
      ClimbResult next = ReheatFrom(p, effort, mixed, r, first.key);
      EXPECT_GE(next.score, first.score) << "a reheat keeps the best it saw";
      if (next.score > best.score) best = next;
    }
    for (unsigned threads : {1u, 3u}) {
      std::vector<ClimbResult> solved = CompleteEach({p}, effort, seed, RunAll, threads);
      EXPECT_EQ(solved[0].score, best.score) << "seed " << seed;
      EXPECT_EQ(solved[0].key, best.key) << "seed " << seed;
    }
  }
}

// A runner that hands every job out exactly once, whatever the threads.
TEST(Climb, ParallelRunnerRunsEachJobOnce) {
  struct Count {
    std::vector<unsigned> runs;
  };
  for (unsigned threads : {1u, 3u, 16u, 300u}) {
    Count c{std::vector<unsigned>(1000, 0)};
    PlatformRunParallel(
        threads, 1000,
        [](void* context, unsigned i) {
          __atomic_fetch_add(&static_cast<Count*>(context)->runs[i], 1u, __ATOMIC_RELAXED);
        },
        &c);
    for (unsigned n : c.runs) ASSERT_EQ(n, 1u) << threads << " threads";
  }
  EXPECT_GE(PlatformCoreCount(), 1u);
}

struct SolveCase {
  const char* name;
  size_t letters;
  unsigned symbols;
  KeyKind kind;
  const char* crib;  // empty: none
  double atLeast;
};

// A small fixed cipher of each kind, solved with the solve effort.
TEST(Climb, SolvesSmallCiphers) {
  const SolveCase cases[] = {
      {"simple with a crib", 90, 26, KeyKind::Simple, "HARBOUR", 0.95},
      {"simple without a crib", 300, 26, KeyKind::Simple, "", 0.98},
      {"homophonic without a crib", 400, 48, KeyKind::Homophonic, "", 0.95},
  };
  for (const SolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f = MakeFixture(c.letters, c.symbols, 11);
    ClimbProblem p = FreeProblem(f, c.kind);
    if (c.crib[0] != 0) FixCrib(p, f, c.crib);
    std::vector<ClimbResult> r = CompleteEach({p}, SolveEffort(c.kind), 1, RunAll, PlatformCoreCount());
    EXPECT_GE(ShareRight(f, r[0].key), c.atLeast);
    // A short simple text climbs on its word split as well, and scores so.
    const bool split = c.kind == KeyKind::Simple && c.letters <= MostSplitLetters(*p.table);
    const int64_t truth = split ? ScoreKeyWithWords(p, f.truth.data()) : ScoreKey(p, f.truth.data());
    EXPECT_GE(r[0].score, truth) << "the true key scores above the one found";
  }
}

// The word pass changes free symbols alone, keeps a simple key one to one,
// never loses on its own score, and from keys a swap or two off the truth
// finds the plaintext again.
TEST(Climb, WordPolishKeepsFixedPairsAndRepairsNearKeys) {
  Fixture f = MakeFixture(60, 26, 13);
  ClimbProblem p = FreeProblem(f, KeyKind::Simple);
  FixCrib(p, f, "STOPPED");
  std::vector<unsigned> free;
  for (unsigned s = 0; s < f.text.symbols; ++s) {
    if (p.fixed[s] == kFreeSymbol) free.push_back(s);
  }
  int repaired = 0;
  for (uint32_t trial = 0; trial < 8; ++trial) {
    std::vector<int8_t> start(f.truth);
    // One swap, or two that touch different symbols: each undone by one move.
    for (int k = 0; k < 1 + static_cast<int>(trial % 2); ++k) {
      unsigned a = free[(2 * k + 3 * trial) % free.size()];
      unsigned b = free[(2 * k + 1 + 5 * trial) % free.size()];
      std::swap(start[a], start[b]);
    }
    ClimbResult r = PolishWithWords(p, start);
    std::vector<int> holders(26, 0);
    for (unsigned s = 0; s < f.text.symbols; ++s) {
      if (p.fixed[s] != kFreeSymbol) EXPECT_EQ(r.key[s], p.fixed[s]) << "symbol " << s;
      if (r.key[s] >= 0) ++holders[static_cast<size_t>(r.key[s])];
    }
    for (int h : holders) EXPECT_LE(h, 1);
    EXPECT_EQ(r.score, ScoreKeyWithWords(p, r.key.data()));
    EXPECT_GE(r.score, ScoreKeyWithWords(p, start.data()));
    repaired += ShareRight(f, r.key) == 1.0 ? 1 : 0;
  }
  EXPECT_EQ(repaired, 8) << "keys a swap or two off the truth";
}

// The homophonic word pass changes free symbols alone, counts the spread of
// the letters as the climb does, never loses on its own score, and mends a
// key whose rarer symbols were given wrong letters.
TEST(Climb, HomophonicWordPolishRepairsNearKeys) {
  Fixture f = MakeFixture(300, 52, 3);
  ClimbProblem p = FreeProblem(f, KeyKind::Homophonic);
  FixCrib(p, f, "HARBOUR");
  int repaired = 0;
  for (unsigned trial = 0; trial < 4; ++trial) {
    std::vector<int8_t> start(f.truth);
    // One or two free symbols on a wrong letter (a one-letter step, as the climb leaves them).
    for (unsigned k = 0; k <= trial % 2; ++k) {
      unsigned s = (7 * trial + 11 * k + 5) % f.text.symbols;
      while (p.fixed[s] != kFreeSymbol) s = (s + 1) % f.text.symbols;
      start[s] = static_cast<int8_t>((start[s] + 1 + trial) % 26);
    }
    ClimbResult r = PolishWithWords(p, start);
    for (unsigned s = 0; s < f.text.symbols; ++s) {
      if (p.fixed[s] != kFreeSymbol) EXPECT_EQ(r.key[s], p.fixed[s]) << "symbol " << s;
    }
    EXPECT_EQ(r.score, ScoreKeyWithWords(p, r.key.data()));
    EXPECT_LT(ScoreKeyWithWords(p, r.key.data()), ScoreKey(p, r.key.data())) << "the words count";
    EXPECT_GE(r.score, ScoreKeyWithWords(p, start.data()));
    repaired += ShareRight(f, r.key) == 1.0 ? 1 : 0;
  }
  EXPECT_EQ(repaired, 4) << "keys a symbol or two off the truth";
}

// A 60-letter cipher with one crib, the length where the n-grams alone
// most often settle on a key a few letters off.
TEST(Climb, SolvesShortCipherWithCrib) {
  Fixture f = MakeFixture(60, 26, 17);
  std::vector<ClimbProblem> problems{FreeProblem(f, KeyKind::Simple)};
  FixCrib(problems[0], f, "HARBOUR");
  size_t which = 9;
  ClimbResult r = SolvePlacements(problems, 1, RunAll, PlatformCoreCount(), &which);
  EXPECT_EQ(which, 0u);
  EXPECT_GE(ShareRight(f, r.key), 0.95);
  EXPECT_EQ(r.score, ScoreKeyWithWords(problems[0], r.key.data()));
}

// Counts the restarts and polishes a solve hands out.
unsigned jobsRun = 0;

void RunCounting(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult*) {
  jobsRun += jobs;
  PlatformRunParallel(threads, jobs, job, context);
}

// Each window of the text where a key of kind can spell crib.
std::vector<ClimbProblem> CribPlacements(const Fixture& f, const std::string& crib,
                                         KeyKind kind = KeyKind::Homophonic) {
  std::vector<ClimbProblem> placements;
  for (size_t at = 0; at + crib.size() <= f.plain.size(); ++at) {
    ClimbProblem p = FreeProblem(f, kind);
    bool fits = true;
    for (size_t j = 0; j < crib.size() && fits; ++j) {
      fits = FixPair(p.fixed, p.kind, f.text.text[at + j], static_cast<int8_t>(crib[j] - 'A'));
    }
    if (fits) placements.push_back(std::move(p));
  }
  return placements;
}

// A crib that fits nearly everywhere costs no more climbs than none, when
// the text alone solves to it and when it does not spell it; the crib is
// honoured either way.
TEST(Climb, ACribOfManyPlacementsCostsNoMoreThanNone) {
  Fixture f = MakeFixture(300, 40, 5);
  const ClimbProblem free = FreeProblem(f, KeyKind::Homophonic);
  size_t which = 0;
  jobsRun = 0;
  ClimbResult alone = SolvePlacements({free}, 3, RunCounting, PlatformCoreCount(), &which);
  const unsigned aloneJobs = jobsRun;
  ASSERT_GE(ShareRight(f, alone.key), 0.98);
  for (const char* crib : {"HARBOUR", "QUIZ"}) {
    std::vector<ClimbProblem> placements = CribPlacements(f, crib);
    ASSERT_GT(placements.size(), kSolvedPlacements) << crib;
    jobsRun = 0;
    ClimbResult r = SolveWithCribs(placements, free, 3, RunCounting, PlatformCoreCount(), &which);
    ASSERT_LT(which, placements.size());
    size_t kept = placements.size();
    EXPECT_TRUE(KeyKeepsAPlacement({placements[which]}, r.key, &kept)) << crib;
    EXPECT_LE(jobsRun, aloneJobs) << crib;
    if (std::string(crib) == "HARBOUR") {
      EXPECT_EQ(r.key, alone.key);
    } else {
      EXPECT_NE(r.key, alone.key) << "the text has no QUIZ";
    }
  }
}

// A short simple cipher's key from nothing is too often a few letters off:
// its cribs' placements are climbed as well and give the same answer as
// solving them alone, for fewer climbs; a crib the text lacks is still
// honoured.
TEST(Climb, AShortSimpleCipherSolvesFromItsCribs) {
  Fixture f = MakeFixture(60, 26, 17);
  const ClimbProblem free = FreeProblem(f, KeyKind::Simple);
  size_t which = 0;
  for (const char* crib : {"HARBOUR", "QUIZ"}) {
    std::vector<ClimbProblem> placements = CribPlacements(f, crib, KeyKind::Simple);
    ASSERT_GT(placements.size(), 1u) << crib;
    jobsRun = 0;
    ClimbResult placed = SolvePlacements(placements, 2, RunCounting, PlatformCoreCount(), &which);
    const unsigned placedJobs = jobsRun;
    size_t whichWithCribs = placements.size();
    jobsRun = 0;
    ClimbResult r = SolveWithCribs(placements, free, 2, RunCounting, PlatformCoreCount(), &whichWithCribs);
    ASSERT_LT(whichWithCribs, placements.size());
    size_t kept = placements.size();
    EXPECT_TRUE(KeyKeepsAPlacement({placements[whichWithCribs]}, r.key, &kept)) << crib;
    EXPECT_LT(jobsRun, placedJobs) << crib;
    if (std::string(crib) == "HARBOUR") {
      EXPECT_EQ(r.key, placed.key);
      EXPECT_EQ(whichWithCribs, which);
    }
  }
}

// A right crib never reads fewer letters right than the text alone: in a
// text of 30 or 36 letters the reading from nothing misses a letter of
// RAIN, whose true placement ranks below others of its 18 and 21.
TEST(Climb, ARightCribReadsAtLeastAsWellAsNone) {
  const struct {
    size_t letters;
    const char* crib;
  } cases[] = {{30, "RAIN"}, {36, "RAIN"}, {60, "HARBOUR"}, {100, "WALKED"}};
  for (const auto& k : cases) {
    Fixture f = MakeFixture(k.letters, 26, 17);
    const ClimbProblem free = FreeProblem(f, KeyKind::Simple);
    size_t which = 0;
    const double alone = ShareRight(f, SolvePlacements({free}, 2, RunCounting, PlatformCoreCount(), &which).key);
    std::vector<ClimbProblem> placements = CribPlacements(f, k.crib, KeyKind::Simple);
    ClimbResult r = SolveWithCribs(placements, free, 2, RunCounting, PlatformCoreCount(), &which);
    EXPECT_GE(ShareRight(f, r.key), alone) << k.letters << " " << k.crib;
  }
}

}  // namespace
