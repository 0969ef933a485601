#pragma once
#include <cstdint>
#include <vector>

#include "solve/Climb.h"

// Many problems (one a placement of a crib, or one with no crib) completed
// side by side: rounds of restarts handed to a parallel runner, reduced in a
// fixed order, so the answer does not depend on the number of threads.

/// Runs job(context, i) for each i below jobs on up to threads threads and
/// returns when all are done: PlatformRunParallel, or a test's stand-in.
using ParallelRunner = void (*)(unsigned threads, unsigned jobs, void (*job)(void* context, unsigned index),
                                void* context);

/// The best key of each problem (each of which CanComplete). Restart r of
/// problem p draws from MixSeed(MixSeed(seed, p), r); of equal scores the
/// lower restart wins.
std::vector<ClimbResult> CompleteEach(const std::vector<ClimbProblem>& problems, const ClimbEffort& effort,
                                      uint64_t seed, ParallelRunner run, unsigned threads);

/// How many of the best placements --rank climbs again, harder.
inline constexpr size_t kRefinedPlacements = 2;

/// Completes the key of each placement of a crib (each problem) with
/// RankEffort, then the best kRefinedPlacements again with
/// RankRefineEffort, each keeping the better result. Results are in the
/// problems' order.
std::vector<ClimbResult> RankPlacements(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                                        unsigned threads);

/// The index of the best result: the highest score, of equal ones the first.
size_t BestResult(const std::vector<ClimbResult>& results);
