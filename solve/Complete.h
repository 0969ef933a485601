#pragma once
#include <cstdint>
#include <vector>

#include "climb/Climb.h"

// Many problems (one a placement of a crib, or one with no crib) completed
// side by side: rounds of restarts handed to a parallel runner, reduced in a
// fixed order, so the answer does not depend on the number of threads.

/// Runs job(context, i) for each i below jobs on up to threads threads and
/// returns when all are done: PlatformRunParallel, or a test's stand-in.
/// Job i sets results[i] and nothing else, so a runner may run some jobs
/// in other copies of the program and copy their results in.
using ParallelRunner = void (*)(unsigned threads, unsigned jobs, void (*job)(void* context, unsigned index),
                                void* context, ClimbResult* results);

/// Told after each round of restarts, on the calling thread: how many
/// rounds have run and the most there can be (a solve may end sooner);
/// and, where best is set, the best key so far and its problem's index
/// (under SolvePlacements, an index into its problems).
struct RoundReport {
  void (*report)(void* context, uint32_t rounds, uint32_t most) = nullptr;
  void* context = nullptr;
  void (*best)(void* context, const ClimbResult& best, size_t problem) = nullptr;
};

/// The best key of each problem (each of which CanComplete). Restart r of
/// problem p draws from MixSeed(MixSeed(seed, p), r); of equal scores the
/// lower restart wins.
std::vector<ClimbResult> CompleteEach(const std::vector<ClimbProblem>& problems, const ClimbEffort& effort,
                                      uint64_t seed, ParallelRunner run, unsigned threads,
                                      const RoundReport& progress = {});

/// How many of the best placements --rank climbs again, harder.
inline constexpr size_t kRefinedPlacements = 2;

/// Completes the key of each placement of a crib (each problem) with
/// RankEffort, then the best kRefinedPlacements again with
/// RankRefineEffort, each keeping the better result. Results are in the
/// problems' order.
std::vector<ClimbResult> RankPlacements(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                                        unsigned threads);

/// How many placements --solve solves in full: the best of a ranking.
inline constexpr size_t kSolvedPlacements = 4;

/// How many of the best distinct keys of each solved placement's restarts
/// the word pass of a --solve polishes.
inline constexpr size_t kWordCandidates = 8;

/// How wide the search through the word list is for a text with word
/// divisions, and how many of its best keys join the candidates
/// (bench/quality.sh, 40 letters with word divisions, three sets of 100:
/// without it 87, 92, 89 % solved; 128 wide 88, 93, 93 %; 1,024 wide 89,
/// 94, 93 %, as 4,096 wide; 16 keys as 32).
inline constexpr size_t kBeamWidth = 1024;
inline constexpr size_t kBeamKeys = 16;

/// The most solutions --top may ask for: each placement keeps that many keys.
inline constexpr size_t kMostSolutions = 100;

/// How far below its placement's best key (on the n-grams and the spread),
/// in thousandths of log10 a letter, a homophonic solve's candidate may win
/// the word pass; those further below come after the others.
inline constexpr int64_t kHomophonicCandidateMargin = 100;

/// How many of the best distinct keys of each solved placement a --solve
/// keeps at least, so that the best has rivals to be measured against.
inline constexpr size_t kRivalCandidates = 4;

/// One solution a --solve offers, with what its restarts said of it.
struct Solution {
  ClimbResult result;     // score: ScoreKeyWithWords
  size_t problem = 0;     // the index of its problem (its crib placement)
  uint32_t agreeing = 0;  // restarts of that problem whose key ended as this one
  uint32_t restarts = 0;  // restarts that problem ran
};

/// A distinct key the restarts found, and how many of them found it.
struct Kept {
  ClimbResult result;
  uint32_t hits = 1;
};

/// How a problem's restarts have done.
struct RestartTally {
  ClimbResult best;
  uint32_t reached = 0;    // restarts that reached best.score
  uint32_t restarts = 0;   // restarts run
  bool done = false;       // reached the effort's agreeing restarts, or polished
  bool polishing = false;  // its next round reheats its best key, and ends it
  /// The best distinct keys the restarts found, best first, when kept.
  std::vector<Kept> top;
};

/// Keeps result among the keep best distinct keys of top, best first (of
/// equal scores the earlier first); a key already there gains a hit.
void KeepTop(std::vector<Kept>& top, const ClimbResult& result, size_t keep);

/// A restart's result taken into its problem's tally: its count, its best
/// and how many reached it, and its keep best distinct keys.
void TakeRestart(RestartTally& tally, ClimbResult&& result, size_t keep);

/// One restart to run: restart of problems[problem], drawn as CompleteEach draws it.
struct RestartJob {
  uint32_t problem = 0;
  uint32_t restart = 0;
};

/// ClimbOnce of each job with effort, on the runner; results in the jobs' order.
std::vector<ClimbResult> RunRestarts(const std::vector<ClimbProblem>& problems, const ClimbEffort& effort,
                                     uint64_t seed, const std::vector<RestartJob>& jobs, ParallelRunner run,
                                     unsigned threads);

/// What CompleteKept keeps, and when it stops besides each problem's
/// agreeing restarts and the round limit.
struct KeepingLimits {
  size_t keep = 0;        // the best distinct keys each tally keeps
  bool together = false;  // after a round: stop once the best of all problems has its agreeing restarts
  /// No round after the first starts that would take the climbs' cost
  /// (see spent) past this; 0: no bound.
  uint64_t budget = 0;
};

/// CompleteEach's rounds, each problem's tally returned, within limits.
/// spent, unless null, is set to what the climbs cost: each restart counts
/// its problem's free symbols, which its moves grow with.
std::vector<RestartTally> CompleteKept(const std::vector<ClimbProblem>& problems, const ClimbEffort& effort,
                                       uint64_t seed, ParallelRunner run, unsigned threads, const RoundReport& progress,
                                       const KeepingLimits& limits, uint64_t* spent = nullptr);

/// The word pass of a --solve: each candidate polished with PolishWithWords
/// on its problem (an index into problems), then the candidates best first,
/// one of each key (of equal scores, the earlier; in a homophonic key those
/// past kHomophonicCandidateMargin below their problem's best after the
/// others), a key several polished into counting the agreeing restarts of
/// those of its problem.
std::vector<Solution> PolishCandidates(const std::vector<ClimbProblem>& problems, std::vector<Solution> candidates,
                                       ParallelRunner run, unsigned threads);

/// --solve from the placements of cribs (or from one problem without fixed
/// pairs): with more than kSolvedPlacements, RankPlacements picks the best
/// few, and those are solved with SolveEffort (a single problem in rounds
/// of kSplitRestartsPerRound where SplitsWords). The best distinct keys of
/// each placement's restarts (kWordCandidates over a table with words,
/// else kRivalCandidates, or most if more) are the candidates: over a
/// table with words each is polished with PolishWithWords. A problem that
/// climbs on its words (ClimbsOnWords) adds the kBeamKeys best keys of a
/// search kBeamWidth wide through the word list (WordBeamKeys), polished
/// with PolishKey, with no restart agreeing on them. Returns the
/// candidates, one of each key, best first by ScoreKeyWithWords (of equal
/// scores, the earlier placement and restart; in a homophonic key those
/// past kHomophonicCandidateMargin after the others): --top takes the first most.
/// The first does not depend on most while most is at most kWordCandidates.
std::vector<Solution> SolveTop(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                               unsigned threads, size_t most, const RoundReport& progress = {});

/// The best of SolveTop: its key, with *which set to its problem's index.
ClimbResult SolvePlacements(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                            unsigned threads, size_t* which, const RoundReport& progress = {});

/// The index of the best result: the highest score, of equal ones the first.
size_t BestResult(const std::vector<ClimbResult>& results);
