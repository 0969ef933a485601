// How well the key completion ranks crib placements and solves ciphers:
// ciphers made from fixed seeds out of English text that the built-in tables
// were not made from, each scored against its own plaintext.
//   quality_benchmark [--quick] [--show]
//   [--part=moves|rank|rank-long|solve|cribs|homophonic|homophonic-rank|sure|words]
//   [--ngrams=FILE]
//     [--ciphers=FOLDER] [--seed-set=N] [--rows=w40,g50,...] TEXTFILE...
//   quality_benchmark --part=spanish [--quick] [--show] SPANISH-TEXTFILE...   (bench/QualitySpanish.cpp)
// Prints markdown tables on standard output.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchRun.h"
#include "bench/QualityCiphers.h"
#include "bench/QualityCribs.h"
#include "bench/QualitySpanish.h"
#include "bench/QualitySure.h"
#include "bench/QualityWords.h"
#include "pattern/RepeatMatch.h"
#include "pattern/WindowScan.h"
#include "rank/RankStretches.h"
#include "solve/Complete.h"
#include "solve/CribSolve.h"
#include "textio/Platform.h"

/// The short ciphers' table: with word divisions and in groups of five;
/// with a folder, the ciphers and their solutions written there; seedSet
/// draws another set of ciphers (1 the usual); rows, when not empty, names
/// the rows to run ("w40,g50": w with divisions, g in groups, and the letters).
void WordsTable(const BenchSetup& setup, int ciphers, bool show, const std::string& folder, int seedSet,
                const std::string& rows);

namespace {

// --show: each unsolved cipher's plaintext and what the solver made of it, on standard error.
bool gShow = false;

// The 0-based starts of the windows of cipher that fit the crib.
std::vector<uint32_t> Placements(const std::vector<uint8_t>& cipher, const std::string& crib) {
  size_t n = cipher.size();
  size_t m = crib.size();
  // The matcher works in these buffers and allocates none of its own here. starts has room for n +
  // 1 entries and is then cut to the number of matches found.
  std::vector<uint32_t> textBack(n), tipBack(m), border(m + 1), starts(n + 1);
  size_t found = FindRepeatMatchesInSpan(cipher.data(), n, reinterpret_cast<const uint8_t*>(crib.data()), m,
                                         RepeatScratch{textBack.data(), tipBack.data(), border.data()}, starts.data());
  starts.resize(found);
  return starts;
}

// Each symbol starts free, then the crib fixes those it covers: THE at start 5 gives the symbols
// at 5, 6 and 7 the letters 19, 7 and 4. The crib must be in capitals A to Z and end within the
// text. The problem points into c and setup, so both must outlive it and stay where they are.
ClimbProblem PlacedProblem(const Cipher& c, const BenchSetup& setup, const std::string& crib, uint32_t start) {
  ClimbProblem p{&setup.table, &c.keyed, c.kind, std::vector<int8_t>(c.keyed.symbols, kFreeSymbol)};
  for (size_t j = 0; j < crib.size(); ++j) {
    FixPair(p.fixed, c.kind, c.keyed.text[start + j], static_cast<int8_t>(crib[j] - 'A'));
  }
  return p;
}

// --- ranking -------------------------------------------------------------------

struct RankCase {
  const BenchSetup* setup;
  Cipher cipher;
  std::string crib;
  std::vector<uint32_t> placements;
  bool wholeText = false;  // each placement climbed over the whole text, not its stretch
  bool truthFirst = false;
  bool missed = false;  // ranked wrong, and the truth scores above the winner
  // The share of the letters that the winner's key gets right.
  double right = 0;
  // RankOne adds a single value: the time of the whole ranking divided by the number of
  // placements.
  std::vector<double> placementSeconds;
};

// Compares with the plaintext, not with the place the crib was picked from, so a word that occurs
// twice has two true placements.
bool IsTrue(const RankCase& r, uint32_t start) { return r.cipher.plain.compare(start, r.crib.size(), r.crib) == 0; }

// The callback through which RankStretches asks for a placement; context is the RankCase. The
// range is half open: an 8-letter crib at 50 gives from 50 and to 58.
void PlaceCrib(const void* context, size_t index, std::vector<int8_t>& fixed, uint64_t* from, uint64_t* to) {
  const auto& r = *static_cast<const RankCase*>(context);
  fixed = PlacedProblem(r.cipher, *r.setup, r.crib, r.placements[index]).fixed;
  *from = r.placements[index];
  *to = *from + r.crib.size();
}

// The best placement's index, its score and its key over the whole text.
struct RankWinner {
  // An index into the case's placements, not a position in the text.
  size_t index;
  ClimbResult result;
};

// Needs at least one placement, since both ways read a first or best result without a check. Both
// climb on the calling thread alone: RankRow already runs one case per job over the cores, and
// RankOne measures only its own thread's time.
RankWinner RankCrib(const RankCase& r) {
  if (r.wholeText) {
    std::vector<ClimbProblem> problems;
    for (uint32_t start : r.placements) problems.push_back(PlacedProblem(r.cipher, *r.setup, r.crib, start));
    std::vector<ClimbResult> results = RankPlacements(problems, 1, RunInOrder, 1);
    size_t best = BestResult(results);
    return {best, std::move(results[best])};
  }
  // As the program ranks: each placement over its stretch of the text.
  const ClimbProblem whole{&r.setup->table, &r.cipher.keyed, r.cipher.kind, {}};
  // The source holds a pointer to r and builds each placement when asked, so no list of problems
  // is made on this path.
  const PlacementSource source{r.placements.size(), PlaceCrib, &r};
  std::vector<RankedPlacement> ranked = RankStretches(whole, source, kRankStretch, 1, 1, RunInOrder, 1);
  // The two halves differ in reach: the key is carried over to the whole text for ShareRight,
  // while the score remains that of the stretch. RankOne must therefore score the true key over
  // the same stretch before it compares them.
  ClimbResult result{StretchKey(whole, source, kRankStretch, ranked[0]), ranked[0].result.score};
  return {ranked[0].index, std::move(result)};
}

// A job for PlatformRunParallel: it writes to its own case alone, so the jobs need no lock.
void RankOne(void* context, unsigned index) {
  RankCase& r = (*static_cast<std::vector<RankCase>*>(context))[index];
  double t0 = ThreadSeconds();
  RankWinner best = RankCrib(r);
  r.placementSeconds.push_back((ThreadSeconds() - t0) / static_cast<double>(r.placements.size()));
  r.truthFirst = IsTrue(r, r.placements[best.index]);
  // The score over the same text the winner's was: its stretch, or the whole.
  ClimbProblem any = PlacedProblem(r.cipher, *r.setup, r.crib, r.placements[best.index]);
  // In whole-text mode the length asked for is that of the full text; otherwise the cut is the
  // stretch around the winning placement.
  StretchProblem cut;
  size_t length = r.wholeText ? r.cipher.keyed.text.size() : kRankStretch;
  CutStretch(any,
             StretchStart(r.cipher.keyed.text.size(), length, r.placements[best.index],
                          r.placements[best.index] + r.crib.size()),
             length, cut);
  std::vector<int8_t> truth(cut.problem.fixed.size());
  // A cut may number its symbols afresh, and wholeSymbol leads back to the cipher's own numbers:
  // if wholeSymbol[3] is 17, the true letter of the cut's symbol 3 is truth[17]. An empty
  // wholeSymbol means the numbers are unchanged.
  for (size_t s = 0; s < truth.size(); ++s) truth[s] = r.cipher.truth[cut.wholeSymbol.empty() ? s : cut.wholeSymbol[s]];
  // Tells two kinds of failure apart. When the true key scores higher, the climb stopped short of
  // a better key; otherwise the score itself does not favour the truth.
  r.missed = !r.truthFirst && ScoreKey(cut.problem, truth.data()) > best.result.score;
  r.right = ShareRight(r.cipher, best.result.key);
}

// A long text's placements are many, and each costs its whole text where
// the whole text is climbed: the true ones and others spread over the text,
// kLongPlacements in all, ranked both ways.
constexpr size_t kLongPlacements = 24;

// Keeps every true placement, even when there are more than kLongPlacements, and fills the
// remaining room with false ones.
std::vector<uint32_t> SomePlacements(const RankCase& r) {
  std::vector<uint32_t> some;
  std::vector<uint32_t> others;
  for (uint32_t start : r.placements) (IsTrue(r, start) ? some : others).push_back(start);
  size_t wanted = kLongPlacements > some.size() ? kLongPlacements - some.size() : 0;
  if (others.size() <= wanted) wanted = others.size();
  // Even steps through the others: with 100 of them and 22 wanted, the indices run 0, 4, 9, 13 and
  // so on up to 95. When all are wanted, the index is just k. When none is, the loop does not run,
  // so nothing is divided by zero.
  for (size_t k = 0; k < wanted; ++k) some.push_back(others[k * others.size() / wanted]);
  // Back to text order, as the true ones were put in first.
  std::sort(some.begin(), some.end());
  return some;
}

void RankRow(const BenchSetup& setup, size_t length, int ciphers, bool wholeText) {
  std::vector<RankCase> cases;
  // Counts the cases kept, not the tries: a cipher without a usable crib is skipped and the next
  // seed takes its place. The seeds depend on length and i only, so for 40 letters they are 40000,
  // 40001 and so on, and two calls with the same length draw the same ciphers whatever wholeText
  // is.
  for (int i = 0; static_cast<int>(cases.size()) < ciphers; ++i) {
    RankCase r{&setup,    MakeSimpleCipher(setup, length, 1000 * length + static_cast<uint64_t>(i)),
               {},        {},
               wholeText, false,
               false,     0,
               {}};
    r.crib = PickCrib(r.cipher, 6, 10);
    if (r.crib.empty()) continue;
    r.placements = Placements(r.cipher.bytes, r.crib);
    // The choice does not look at wholeText, so both ways of ranking a long text get the same
    // placements.
    if (length > kRankStretch) r.placements = SomePlacements(r);
    cases.push_back(std::move(r));
  }
  // All cases are in place before the jobs start. The problems point into the ciphers, so the
  // vector must not grow while they run.
  PlatformRunParallel(PlatformCoreCount(), static_cast<unsigned>(cases.size()), RankOne, &cases);
  int many = 0, first = 0, good = 0, missed = 0;
  std::vector<double> seconds, counts;
  for (const RankCase& r : cases) {
    counts.push_back(static_cast<double>(r.placements.size()));
    seconds.insert(seconds.end(), r.placementSeconds.begin(), r.placementSeconds.end());
    // Taken before the skip below, because the share of good first hits is over all the ciphers,
    // also those with one placement.
    good += r.right >= 0.95 ? 1 : 0;
    // With a single placement the truth comes first without any ranking, which would flatter the
    // rate.
    if (r.placements.size() < 2) continue;
    ++many;
    first += r.truthFirst ? 1 : 0;
    missed += r.missed ? 1 : 0;
  }
  // The maximum keeps the division defined when no cipher has more than one placement. The seconds
  // are multiplied by 1000 for the column in milliseconds.
  std::printf("| %zu%s | %zu, %d | %.1f %% (%d) | %.1f %% | %.0f | %.2f |\n", length,
              length <= kRankStretch ? ""
              : wholeText            ? ", whole text"
                                     : ", stretches",
              cases.size(), many, 100.0 * first / std::max(1, many), missed,
              100.0 * good / static_cast<double>(cases.size()), MedianOf(counts), 1000 * MedianOf(seconds));
}

void RankHeader(const char* what, int ciphers) {
  std::printf(
      "\n--rank, simple substitution, one 6-10-letter word of the plaintext as the crib, %s (%d ciphers a "
      "length)\n\n",
      what, ciphers);
  // Six columns, in the order in which RankRow prints its values; a change to one needs the same
  // change in the other.
  std::printf(
      "| letters | ciphers, of them with more than one placement | true placement first (of the others, "
      "where the true key scores above the first) | first hit >= 95%% right "
      "| placements a cipher (median) | ms a placement, one core (median of the ciphers' means) "
      "|\n|---|---|---|---|---|---|\n");
}

void RankTable(const BenchSetup& setup, int ciphers) {
  RankHeader("as the program ranks", ciphers);
  for (size_t length : {size_t{40}, size_t{60}, size_t{100}, size_t{200}, size_t{400}}) {
    RankRow(setup, length, ciphers, false);
  }
}

// Texts longer than a stretch: each placement over its stretch, as the
// program ranks, against the whole text, over the same placements.
void RankLongTable(const BenchSetup& setup, int ciphers) {
  RankHeader("texts longer than a stretch, the true placements and others to 24 a cipher", ciphers);
  for (size_t length : {size_t{2000}, size_t{10000}}) {
    // These two calls differ in the last argument alone, so the two lines of a length can be
    // compared directly.
    RankRow(setup, length, ciphers, true);
    RankRow(setup, length, ciphers, false);
  }
}

// --- solving -------------------------------------------------------------------

struct SolveCase {
  const BenchSetup* setup;
  Cipher cipher;
  std::string crib;  // empty: no crib
  // Seeds the solver's climb; the seed that makes the cipher is chosen in SolveRow.
  uint64_t seed = 1;
  double right = 0;
  double seconds = 0;
  bool missed = false;  // the true key scores higher than the one found
};

// One problem for each place where the crib fits, or a single problem with every symbol free when
// there is no crib. SolveOne reads the first entry, so the list must not be empty.
std::vector<ClimbProblem> SolveProblems(const SolveCase& s) {
  if (s.crib.empty()) {
    return {ClimbProblem{&s.setup->table, &s.cipher.keyed, s.cipher.kind,
                         std::vector<int8_t>(s.cipher.keyed.symbols, kFreeSymbol)}};
  }
  std::vector<ClimbProblem> problems;
  for (uint32_t start : Placements(s.cipher.bytes, s.crib)) {
    problems.push_back(PlacedProblem(s.cipher, *s.setup, s.crib, start));
  }
  return problems;
}

void SolveOne(void* context, unsigned index) {
  SolveCase& s = (*static_cast<std::vector<SolveCase>*>(context))[index];
  std::vector<ClimbProblem> problems = SolveProblems(s);
  // The clock starts after the placements are found and the problems built, so the time covers the
  // solving alone.
  double t0 = ThreadSeconds();
  size_t which = 0;
  // As the program solves: with a crib of several placements the key from
  // nothing comes first.
  const ClimbProblem free{&s.setup->table, &s.cipher.keyed, s.cipher.kind,
                          std::vector<int8_t>(s.cipher.keyed.symbols, kFreeSymbol)};
  ClimbResult best = SolveWithCribs(problems, free, s.seed, RunInOrder, 1, &which);
  s.seconds = ThreadSeconds() - t0;
  s.right = ShareRight(s.cipher, best.key);
  // The first problem serves here whichever one won: all of them share the table and the text, and
  // differ only in the symbols they fix. The flag is set for solved ciphers too, and SolveRow
  // sorts those out.
  s.missed = ScoreKeyWithWords(problems[0], s.cipher.truth.data()) > best.score;
  if (gShow && s.right < 0.95) {
    std::string found;
    // Turns the key back into text: a symbol whose key entry is 4 is shown as E.
    for (uint16_t sym : s.cipher.keyed.text) found += static_cast<char>('A' + best.key[sym]);
    std::fprintf(stderr, "%s\n%s  %lld vs true %lld crib %s\n\n", s.cipher.plain.c_str(), found.c_str(),
                 static_cast<long long>(best.score),
                 static_cast<long long>(ScoreKeyWithWords(problems[0], s.cipher.truth.data())), s.crib.c_str());
  }
}

// goal is only printed beside the result; falling short of it changes neither the row nor the exit
// status.
void SolveRow(const BenchSetup& setup, const char* label, size_t length, bool crib, int ciphers, double goal) {
  std::vector<SolveCase> cases;
  // As in RankRow, the loop runs until enough ciphers are kept. Seeds begin at 7000000 + 1000 *
  // length, so 7060000 for 60 letters, and the rows with and without a crib differ in their
  // ciphers wherever their lengths differ.
  for (int i = 0; static_cast<int>(cases.size()) < ciphers; ++i) {
    SolveCase s{&setup, MakeSimpleCipher(setup, length, 7000000 + 1000 * length + static_cast<uint64_t>(i)), {}, 1, 0,
                0};
    if (crib) {
      s.crib = PickCrib(s.cipher, 6, 10);
      if (s.crib.empty()) continue;
    }
    cases.push_back(std::move(s));
  }
  PlatformRunParallel(PlatformCoreCount(), static_cast<unsigned>(cases.size()), SolveOne, &cases);
  int solved = 0, missed = 0;
  std::vector<double> seconds;
  for (const SolveCase& s : cases) {
    solved += s.right >= 0.95 ? 1 : 0;
    // Only unsolved ciphers count: a key that is 97 % right may also score below the true one, and
    // that is no failure.
    missed += s.right < 0.95 && s.missed ? 1 : 0;
    seconds.push_back(s.seconds);
  }
  std::printf("| %s | %zu | %zu | %.1f %% (goal %.0f %%) | %d | %.3f |\n", label, length, cases.size(),
              100.0 * solved / static_cast<double>(cases.size()), goal, missed, MedianOf(seconds));
}

void SolveTable(const BenchSetup& setup, int ciphers) {
  std::printf("\n--solve, simple substitution (solved: >= 95 %% of the letters right)\n\n");
  std::printf(
      "| crib | letters | ciphers | solved | unsolved where the true key scores higher | s a cipher, one core (median) "
      "|\n|---|---|---|---|---|---|\n");
  SolveRow(setup, "one 6-10-letter word", 60, true, ciphers, 85);
  SolveRow(setup, "one 6-10-letter word", 100, true, ciphers, 85);
  SolveRow(setup, "one 6-10-letter word", 200, true, ciphers, 85);
  SolveRow(setup, "none", 100, false, ciphers, 65);
  SolveRow(setup, "none", 300, false, ciphers, 99);
}

// Each cipher solved on every core, restarts shared out, word pass and all, as the program does.
void HomophonicTable(const BenchSetup& setup, int ciphers, int seeds) {
  std::printf("\n--solve --homophonic, no crib: %d ciphers of 408 letters and 54 symbols, %d seeds each\n\n", ciphers,
              seeds);
  std::printf(
      "| cipher | letters right, by seed | seeds >= 98 %% | wall s a solve, %u threads (median) |\n"
      "|---|---|---|---|\n",
      PlatformCoreCount());
  int passed = 0;
  // One cipher and one seed at a time, since each solve spreads over all the cores. For the same
  // reason the time is wall time: the calling thread's processor time would leave out the work of
  // the other threads.
  for (int i = 0; i < ciphers; ++i) {
    // HomophonicRankTable uses the same sizes and seeds, so row 1 there is about the same cipher
    // as row 1 here.
    Cipher c = MakeHomophonicCipher(setup, 408, 54, 9000 + static_cast<uint64_t>(i));
    std::vector<ClimbProblem> problems{
        ClimbProblem{&setup.table, &c.keyed, c.kind, std::vector<int8_t>(c.keyed.symbols, kFreeSymbol)}};
    std::string rights;
    int good = 0;
    std::vector<double> walls;
    for (int seed = 1; seed <= seeds; ++seed) {
      double t0 = WallSeconds();
      size_t which = 0;
      std::vector<ClimbResult> r{
          SolvePlacements(problems, static_cast<uint64_t>(seed), RunOnCores, PlatformCoreCount(), &which)};
      walls.push_back(WallSeconds() - t0);
      double right = ShareRight(c, r[0].key);
      // Marks a seed whose solve fell short although the true key scores higher, so the search and
      // not the score is to blame.
      bool missed = right < 0.98 && ScoreKeyWithWords(problems[0], c.truth.data()) > r[0].score;
      if (gShow && right < 0.98) {
        std::string found;
        for (uint16_t sym : c.keyed.text) found += static_cast<char>('A' + r[0].key[sym]);
        std::fprintf(stderr, "%s\n%s\n\n", c.plain.c_str(), found.c_str());
      }
      good += right >= 0.98 ? 1 : 0;
      char cell[16];
      std::snprintf(cell, sizeof cell, "%s%.1f", seed == 1 ? "" : " ", 100 * right);
      rights += cell;
      if (missed) rights += " (missed)";
    }
    // Four in five, checked in whole numbers: with 5 seeds, 4 good ones give 20 >= 20 and pass,
    // while 3 give 15 and do not.
    passed += good * 5 >= seeds * 4 ? 1 : 0;
    std::printf("| %d | %s | %d of %d | %.2f |\n", i + 1, rights.c_str(), good, seeds, MedianOf(walls));
  }
  std::printf("\nciphers with >= 98 %% right for at least 4 in 5 seeds: %d of %d\n", passed, ciphers);
}

// The starts of the windows of a homophonic cipher that fit the crib.
std::vector<uint32_t> HomophonicPlacements(const std::vector<uint8_t>& cipher, const std::string& crib) {
  // The crib's pattern of repeats is matched under the homophonic rule, in place of the plain
  // repeat matching that Placements does.
  TipShape shape = ShapeFromFirsts(FirstOffsets(crib.data(), crib.size()), MatchRule::Homophonic);
  ByteMarks marks;
  std::vector<uint32_t> starts;
  // Must come before the subtraction below, which is unsigned and would wrap round to a huge
  // window count. With 408 letters and an 8-letter crib there are 401 windows, starting at 0 to
  // 400.
  if (cipher.size() < crib.size()) return starts;
  ScanWindows(cipher.data(), 0, cipher.size() - crib.size() + 1, shape, marks,
              [&starts](size_t at) { starts.push_back(static_cast<uint32_t>(at)); });
  return starts;
}

// --rank --homophonic: six words of each cipher's plaintext as cribs, each
// ranked over all its placements on every core.
void HomophonicRankTable(const BenchSetup& setup, int ciphers) {
  std::printf(
      "\n--rank --homophonic: %d ciphers of 408 letters and 54 symbols, six words of 6 to 10 letters of each "
      "as cribs\n\n",
      ciphers);
  std::printf(
      "| cipher | crib: placements, rank of the first true one | wall s a crib, %u threads (median) |\n"
      "|---|---|---|\n",
      PlatformCoreCount());
  int first = 0, cribs = 0;
  for (int i = 0; i < ciphers; ++i) {
    Cipher c = MakeHomophonicCipher(setup, 408, 54, 9000 + static_cast<uint64_t>(i));
    // Holds indices into wordStart and wordLength, not positions in the text.
    std::vector<size_t> words;
    // Takes the first six words of fitting length that differ as text. A repeat is passed over, as
    // it would rank the same crib over the same placements again.
    for (size_t k = 0; k < c.wordStart.size() && words.size() < 6; ++k) {
      if (c.wordLength[k] < 6 || c.wordLength[k] > 10) continue;
      std::string w = c.plain.substr(c.wordStart[k], c.wordLength[k]);
      bool again = false;
      for (size_t j : words) again = again || c.plain.substr(c.wordStart[j], c.wordLength[j]) == w;
      if (!again) words.push_back(k);
    }
    std::string cells;
    std::vector<double> walls;
    for (size_t k : words) {
      std::string crib = c.plain.substr(c.wordStart[k], c.wordLength[k]);
      std::vector<uint32_t> starts = HomophonicPlacements(c.bytes, crib);
      std::vector<ClimbProblem> problems;
      for (uint32_t start : starts) problems.push_back(PlacedProblem(c, setup, crib, start));
      // Finding the placements and building the problems stay outside the time.
      double t0 = WallSeconds();
      std::vector<ClimbResult> results = RankPlacements(problems, 1, RunOnCores, PlatformCoreCount());
      walls.push_back(WallSeconds() - t0);
      std::vector<size_t> order(results.size());
      for (size_t j = 0; j < order.size(); ++j) order[j] = j;
      // Sorts indices, so that each score still leads to its start. Being stable, the sort leaves
      // equal scores in the order of the scan.
      std::stable_sort(order.begin(), order.end(),
                       [&results](size_t a, size_t b) { return results[a].score > results[b].score; });
      // Counts the placements ahead of the first true one. It starts from 0, so the cell prints
      // one more: a true placement behind two false ones is shown as 3.
      size_t rank = 0;
      while (rank < order.size() && c.plain.compare(starts[order[rank]], crib.size(), crib) != 0) ++rank;
      ++cribs;
      first += rank == 0 ? 1 : 0;
      cells +=
          (cells.empty() ? "" : ", ") + crib + ": " + std::to_string(starts.size()) + ", " + std::to_string(rank + 1);
    }
    std::printf("| %d | %s | %.2f |\n", i + 1, cells.c_str(), MedianOf(walls));
  }
  std::printf("\ncribs whose true placement came first: %d of %d\n", first, cribs);
}

// Moves a second of one core: one restart's annealing, timed.
void MovesTable(const BenchSetup& setup) {
  std::printf("\nmoves a second, one core (one restart of the solve effort, its greedy finish included)\n\n");
  std::printf("| cipher | moves | s | moves a second |\n|---|---|---|---|\n");
  struct Row {
    const char* label;
    Cipher cipher;
  };
  // The array keeps the ciphers alive for the whole loop, as each problem points into its row.
  Row rows[] = {{"simple, 200 letters", MakeSimpleCipher(setup, 200, 1)},
                {"simple, 400 letters", MakeSimpleCipher(setup, 400, 2)},
                {"homophonic, 408 letters, 54 symbols", MakeHomophonicCipher(setup, 408, 54, 3)}};
  for (const Row& row : rows) {
    ClimbProblem p{&setup.table, &row.cipher.keyed, row.cipher.kind,
                   std::vector<int8_t>(row.cipher.keyed.symbols, kFreeSymbol)};
    ClimbEffort e = SolveEffort(row.cipher.kind);
    double t0 = ThreadSeconds();
    // Runs restarts 0 to 3 of seed 5 and drops their keys, since only the time matters here.
    for (uint32_t r = 0; r < 4; ++r) ClimbOnce(p, e, 5, r);
    double s = ThreadSeconds() - t0;
    // The 4 is the number of restarts in the loop above and must change with it. At 1000 moves a
    // symbol, a cipher of 54 symbols would come to 216000 moves. The count is worked out from the
    // effort, not measured.
    double moves = 4.0 * e.movesPerSymbol * row.cipher.keyed.symbols;
    std::printf("| %s | %.0f | %.3f | %.2f million |\n", row.label, moves, s, moves / s / 1e6);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Looked for among all the arguments before anything else is read, because the Spanish part goes
  // through its own arguments.
  if (std::find_if(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--part=spanish") == 0; }) !=
      argv + argc)
    return SpanishQuality(argc, argv);
  bool quick = false;
  std::string part;
  std::string tableFile;
  std::string cipherFolder;
  std::string wordRows;
  int seedSet = 1;
  uint64_t sureSeeds = 8000000;
  int a = 1;
  // Options must come before the files: the loop ends at the first argument without a leading
  // dash, and the rest are taken as file names, even a later --quick.
  for (; a < argc && argv[a][0] == '-'; ++a) {
    if (std::strcmp(argv[a], "--quick") == 0) quick = true;
    if (std::strncmp(argv[a], "--part=", 7) == 0) part = argv[a] + 7;
    // Set before any table runs, because SolveOne reads it from the worker threads.
    if (std::strcmp(argv[a], "--show") == 0) gShow = true;
    if (std::strncmp(argv[a], "--ngrams=", 9) == 0) tableFile = argv[a] + 9;
    if (std::strncmp(argv[a], "--ciphers=", 10) == 0) cipherFolder = argv[a] + 10;
    if (std::strncmp(argv[a], "--seed-set=", 11) == 0) seedSet = std::atoi(argv[a] + 11);
    if (std::strncmp(argv[a], "--rows=", 7) == 0) wordRows = argv[a] + 7;
    if (std::strncmp(argv[a], "--seeds=", 8) == 0) sureSeeds = std::strtoull(argv[a] + 8, nullptr, 10);
  }
  std::vector<std::string> files(argv + a, argv + argc);
  BenchSetup setup;
  // An empty tableFile is passed on when --ngrams is not given. Without text files, or when the
  // setup does not load, nothing is measured and the status is 2.
  if (files.empty() || !LoadSetup(files, tableFile, setup)) {
    std::fprintf(stderr, "usage: quality_benchmark [--quick] [--show] [--part=PART] [--ngrams=FILE] TEXTFILE...\n");
    return 2;
  }
  std::printf("plaintext: %zu letters from %zu files; machine: %u cores\n", setup.letters.size(), files.size(),
              PlatformCoreCount());
  // The number of ciphers in each row of the rank and solve tables; the slower tables below set
  // smaller numbers of their own.
  int n = quick ? 30 : 120;
  // An empty part runs every table from here down, in this order; a named one runs only its own.
  if (part.empty() || part == "moves") MovesTable(setup);
  if (part.empty() || part == "rank") RankTable(setup, n);
  if (part.empty() || part == "rank-long") RankLongTable(setup, quick ? 10 : 40);
  if (part.empty() || part == "solve") SolveTable(setup, n);
  if (part.empty() || part == "cribs") CribTable(setup, quick ? 24 : 96, seedSet);
  if (part.empty() || part == "homophonic") HomophonicTable(setup, quick ? 2 : 5, 5);
  if (part.empty() || part == "homophonic-rank") HomophonicRankTable(setup, quick ? 2 : 5);
  if (part.empty() || part == "sure") SureTable(setup, quick ? 30 : 100, gShow, sureSeeds);
  if (part.empty() || part == "words") WordsTable(setup, quick ? 30 : 100, gShow, cipherFolder, seedSet, wordRows);
  return 0;
}
