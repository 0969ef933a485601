#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rank/Stretch.h"
#include "solve/Complete.h"

// --rank over many placements: each is made when its climb starts and
// climbed over its stretch of the text, in batches that report progress,
// and only the keys that will be written are kept.

/// A ranking's placements, each made when its climb needs it.
struct PlacementSource {
  size_t count = 0;
  /// The fixed pairs of placement index over the whole text, and the
  /// symbols [*from, *to) its hits cover. Called on any thread.
  void (*place)(const void* context, size_t index, std::vector<int8_t>& fixed, uint64_t* from, uint64_t* to);
  const void* context = nullptr;
};

/// One placement as ranked: its score over its stretch, and its key over
/// the stretch's own symbols (StretchKey gives it over the whole text).
struct RankedPlacement {
  size_t index = 0;
  ClimbResult result;
};

/// RankPlacements, each placement climbed over its stretch of length
/// symbols of whole's text (whole's fixed pairs are not used): the same
/// results where the stretch is the whole text. Returns the best keep
/// placements, best first (of equal scores the lower index first).
/// progress is told, after each batch, how many placements are done and
/// how many there are.
std::vector<RankedPlacement> RankStretches(const ClimbProblem& whole, const PlacementSource& source, size_t length,
                                           size_t keep, uint64_t seed, ParallelRunner run, unsigned threads,
                                           const RoundReport& progress = {});

/// A ranked placement's key over the whole text (see WholeKey).
std::vector<int8_t> StretchKey(const ClimbProblem& whole, const PlacementSource& source, size_t length,
                               const RankedPlacement& ranked);
