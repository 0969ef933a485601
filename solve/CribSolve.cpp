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

ClimbResult SolveWithCribs(const std::vector<ClimbProblem>& placements, const ClimbProblem& known, uint64_t seed,
                           ParallelRunner run, unsigned threads, size_t* which, const RoundReport& progress) {
  // Several placements cost a ranking of them all or several solves, the
  // wrong ones each to the round limit, where the text alone costs one.
  // A short text needs its crib: from nothing, the key of 2 in 120 simple
  // ciphers of 60 letters spelt the crib with other letters wrong.
  const bool tryAlone = known.kind == KeyKind::Homophonic || known.text->text.size() >= kSolvedWithoutCrib;
  if (placements.size() > 1 && tryAlone) {
    size_t none = 0;
    ClimbResult alone = SolvePlacements({known}, seed, run, threads, &none, progress);
    if (KeyKeepsAPlacement(placements, alone.key, which)) return alone;
  }
  return SolvePlacements(placements, seed, run, threads, which, progress);
}
