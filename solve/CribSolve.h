#pragma once
#include <vector>

#include "solve/Complete.h"
#include "solve/Sure.h"

// --solve with cribs of several placements: the text is solved from the
// known pairs alone first, and when that key spells a crib at one of its
// placements it is the answer, so that such cribs do not make a solve
// slower. Else the placements are solved as SolvePlacements does.

/// The symbols from which a simple key is tried without its cribs first: a
/// solve from nothing finds 95 % of the keys of 100-letter English texts.
inline constexpr size_t kSolvedWithoutCrib = 100;

/// The first of placements whose fixed pairs key keeps; false when none.
bool KeyKeepsAPlacement(const std::vector<ClimbProblem>& placements, const std::vector<int8_t>& key, size_t* which);

/// SolvePlacements over the placements; with more than one placement,
/// under a homophonic key or over kSolvedWithoutCrib symbols or more, first
/// SolvePlacements over known alone (the text with only the known pairs
/// fixed), taken when it keeps a placement. Sets *which to the placement
/// the answer keeps.
ClimbResult SolveWithCribs(const std::vector<ClimbProblem>& placements, const ClimbProblem& known, uint64_t seed,
                           ParallelRunner run, unsigned threads, size_t* which, const RoundReport& progress = {});

/// SolveAndJudge as SolveWithCribs chooses: when every one of known's
/// solutions keeps a placement, those, each told by the first placement it
/// keeps; else SolveAndJudge over the placements.
std::vector<JudgedSolution> SolveAndJudgeWithCribs(const std::vector<ClimbProblem>& placements,
                                                   const ClimbProblem& known, const std::vector<uint8_t>& wordStarts,
                                                   uint64_t seed, ParallelRunner run, unsigned threads, size_t most,
                                                   const RoundReport& progress = {});
