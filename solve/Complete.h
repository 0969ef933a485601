#pragma once
#include <cstdint>
#include <vector>

#include "solve/Climb.h"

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

/// --solve from the placements of cribs (or from one problem without fixed
/// pairs): with more than kSolvedPlacements, RankPlacements picks the best
/// few, and those are solved with SolveEffort. A key over a table with
/// words then takes its word pass: the kWordCandidates best distinct
/// keys of each placement are polished with PolishWithWords, and the best
/// of ScoreKeyWithWords wins (its score is that one). Returns the best key
/// and sets *which to its problem's index.
ClimbResult SolvePlacements(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                            unsigned threads, size_t* which, const RoundReport& progress = {});

/// The index of the best result: the highest score, of equal ones the first.
size_t BestResult(const std::vector<ClimbResult>& results);
