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

/// --solve from the placements of cribs (or from one problem without fixed
/// pairs): with more than kSolvedPlacements, RankPlacements picks the best
/// few, and those are solved with SolveEffort. The best distinct keys of
/// each placement's restarts (kWordCandidates over a table with words,
/// else kRivalCandidates, or most if more) are the candidates: over a
/// table with words each is polished with PolishWithWords. A problem that
/// climbs on its words (ClimbsOnWords) adds the kBeamKeys best keys of a
/// search kBeamWidth wide through the word list (WordBeamKeys), polished
/// with PolishKey, with no restart agreeing on them. Returns the
/// candidates, one of each key, best first by ScoreKeyWithWords (of equal
/// scores, the earlier placement and restart): --top takes the first most.
/// The first does not depend on most while most is at most kWordCandidates.
std::vector<Solution> SolveTop(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                               unsigned threads, size_t most, const RoundReport& progress = {});

/// The best of SolveTop: its key, with *which set to its problem's index.
ClimbResult SolvePlacements(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                            unsigned threads, size_t* which, const RoundReport& progress = {});

/// The index of the best result: the highest score, of equal ones the first.
size_t BestResult(const std::vector<ClimbResult>& results);
