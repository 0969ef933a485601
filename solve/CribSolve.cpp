#include "solve/CribSolve.h"

bool KeyKeepsAPlacement(const std::vector<ClimbProblem>& placements, const std::vector<int8_t>& key, size_t* which) {
  for (size_t i = 0; i < placements.size(); ++i) {
    const std::vector<int8_t>& fixed = placements[i].fixed;
    bool keeps = true;
    for (size_t s = 0; s < fixed.size() && keeps; ++s) keeps = fixed[s] == kFreeSymbol || fixed[s] == key[s];
    if (keeps) {
      *which = i;
      return true;
    }
  }
  return false;
}

namespace {

// Several placements cost a ranking of them all or several solves, the
// wrong ones each to the round limit, where the text alone costs one.
// A short text needs its crib: from nothing, the key of 2 in 120 simple
// ciphers of 60 letters spelt the crib with other letters wrong.
bool TriesAlone(const std::vector<ClimbProblem>& placements, const ClimbProblem& known) {
  const bool homophonic = known.kind == KeyKind::Homophonic;
  return placements.size() > 1 && (homophonic || known.text->text.size() >= kSolvedWithoutCrib);
}

}  // namespace

ClimbResult SolveWithCribs(const std::vector<ClimbProblem>& placements, const ClimbProblem& known, uint64_t seed,
                           ParallelRunner run, unsigned threads, size_t* which, const RoundReport& progress) {
  if (TriesAlone(placements, known)) {
    size_t none = 0;
    ClimbResult alone = SolvePlacements({known}, seed, run, threads, &none, progress);
    if (KeyKeepsAPlacement(placements, alone.key, which)) return alone;
  }
  return SolvePlacements(placements, seed, run, threads, which, progress);
}

std::vector<JudgedSolution> SolveAndJudgeWithCribs(const std::vector<ClimbProblem>& placements,
                                                   const ClimbProblem& known, const std::vector<uint8_t>& wordStarts,
                                                   uint64_t seed, ParallelRunner run, unsigned threads, size_t most,
                                                   const RoundReport& progress) {
  if (TriesAlone(placements, known)) {
    std::vector<JudgedSolution> alone = SolveAndJudge({known}, wordStarts, seed, run, threads, most, progress);
    // Each of several solutions must spell a crib, as from the placements.
    bool allKeep = !alone.empty();
    for (JudgedSolution& s : alone) {
      allKeep = allKeep && KeyKeepsAPlacement(placements, s.solution.result.key, &s.solution.problem);
    }
    if (allKeep) return alone;
  }
  return SolveAndJudge(placements, wordStarts, seed, run, threads, most, progress);
}
