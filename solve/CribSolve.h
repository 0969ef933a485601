#pragma once
#include <vector>

#include "solve/Complete.h"
#include "solve/Sure.h"

// --solve with cribs: the text is climbed from the known pairs alone, as
// without a crib but in smaller rounds at first, and the cribs' placements
// beside it with a quarter as many restarts (half in a short simple text,
// where a placement must agree on its own). A key of the text that spells
// a crib counts as the placement's; a key that spells a crib, agrees and
// is the text's best so far ends the solve; a placement far below the
// text's best key climbs no more. So a crib, right or wrong, costs about
// what the text alone costs or less.

/// The symbols from which the key from the known pairs alone is taken when
/// it spells a crib: a solve from nothing finds 95 % of the keys of
/// 100-letter English texts. Below, a simple key's placement is climbed
/// again as well, and many placements are ranked to choose the few climbed.
inline constexpr size_t kSolvedWithoutCrib = 100;

/// The first of placements whose fixed pairs key keeps; false when none.
bool KeyKeepsAPlacement(const std::vector<ClimbProblem>& placements, const std::vector<int8_t>& key, size_t* which);

/// The solve's restarts in rounds a quarter as large at first, doubling to
/// its own, as many restarts in all: a text whose first restarts agree
/// stops sooner, which pays for the cribs' placements.
ClimbEffort FineEffort(const ClimbEffort& solve);

/// SolveTop with cribs: known (the text with only the known pairs fixed)
/// climbed with FineEffort, and beside it up to kSolvedPlacements
/// placements, chosen (when more) by a ranking or by the pairs known's key
/// holds. The candidates, known's kept keys that spell a crib (each told by
/// the first placement it keeps) and the placements' kept keys, are
/// polished as SolveTop's; problems are indices into placements. Without a
/// crib (one placement whose pairs are known's), SolveTop.
std::vector<Solution> SolveTopWithCribs(const std::vector<ClimbProblem>& placements, const ClimbProblem& known,
                                        uint64_t seed, ParallelRunner run, unsigned threads, size_t most,
                                        const RoundReport& progress = {});

/// The best of SolveTopWithCribs, with *which set to its placement.
ClimbResult SolveWithCribs(const std::vector<ClimbProblem>& placements, const ClimbProblem& known, uint64_t seed,
                           ParallelRunner run, unsigned threads, size_t* which, const RoundReport& progress = {});

/// SolveTopWithCribs, judged as SolveAndJudge judges.
std::vector<JudgedSolution> SolveAndJudgeWithCribs(const std::vector<ClimbProblem>& placements,
                                                   const ClimbProblem& known, const std::vector<uint8_t>& wordStarts,
                                                   uint64_t seed, ParallelRunner run, unsigned threads, size_t most,
                                                   const RoundReport& progress = {});
