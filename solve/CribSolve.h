#pragma once
#include <vector>

#include "solve/Complete.h"

// --solve with cribs whose placements are many: the text is solved from the
// known pairs alone first, and when that key spells a crib at one of its
// placements it is the answer, so that such cribs never make a solve
// slower. Else the placements are solved as SolvePlacements does.

/// The first of placements whose fixed pairs key keeps; false when none.
bool KeyKeepsAPlacement(const std::vector<ClimbProblem>& placements, const std::vector<int8_t>& key, size_t* which);

/// SolvePlacements over the placements, or, when there are more than
/// kSolvedPlacements, first SolvePlacements over known alone (the text with
/// only the known pairs fixed), taken when it keeps a placement. Sets
/// *which to the placement the answer keeps.
ClimbResult SolveWithCribs(const std::vector<ClimbProblem>& placements, const ClimbProblem& known, uint64_t seed,
                           ParallelRunner run, unsigned threads, size_t* which, const RoundReport& progress = {});
