#include "rank/RankStretches.h"

#include <algorithm>

#include "climb/Random.h"

namespace {

// Placements a batch holds for each thread: enough that the threads seldom
// wait for the batch's last one, few enough that progress is told often.
constexpr size_t kPlacementsPerThread = 8;

struct Batch {
  const ClimbProblem* whole;
  const PlacementSource* source;
  size_t length;
  const ClimbEffort* effort;
  uint64_t seed;
  std::vector<size_t> indices;  // placement of each job
  std::vector<uint64_t> seeds;  // and the seed its problem draws from
  std::vector<ClimbResult> results;
};

// Placement index over the whole text, and cut to its stretch.
void CutPlacement(const ClimbProblem& whole, const PlacementSource& source, size_t length, size_t index,
                  ClimbProblem& placed, StretchProblem& cut) {
  placed = ClimbProblem{whole.table, whole.text, whole.kind, {}};
  uint64_t from = 0;
  uint64_t to = 0;
  source.place(source.context, index, placed.fixed, &from, &to);
  CutStretch(placed, StretchStart(whole.text->text.size(), length, from, to), length, cut);
}

// The effort's restarts in order; of equal scores the first stays, as in
// CompleteEach (a ranking's effort runs one round and needs no agreement).
void ClimbPlacement(void* context, unsigned job) {
  auto* batch = static_cast<Batch*>(context);
  ClimbProblem placed;
  StretchProblem cut;
  CutPlacement(*batch->whole, *batch->source, batch->length, batch->indices[job], placed, cut);
  const ClimbEffort& effort = *batch->effort;
  const uint32_t restarts = std::max(1u, effort.restartsPerRound) * std::max(1u, effort.maxRounds);
  ClimbResult& best = batch->results[job];
  for (uint32_t r = 0; r < restarts; ++r) {
    ClimbResult result = ClimbOnce(cut.problem, effort, batch->seeds[job], effort.firstRestart + r);
    if (r == 0 || result.score > best.score) best = std::move(result);
  }
}

bool Better(const RankedPlacement& a, const RankedPlacement& b) {
  return a.result.score != b.result.score ? a.result.score > b.result.score : a.index < b.index;
}

// The best keep of kept, best first.
void KeepBest(std::vector<RankedPlacement>& kept, size_t keep) {
  if (kept.size() > keep) {
    std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(keep), kept.end(), Better);
    kept.resize(keep);
  }
  std::sort(kept.begin(), kept.end(), Better);
}

void RunBatch(Batch& batch, ParallelRunner run, unsigned threads) {
  batch.results.assign(batch.indices.size(), ClimbResult{});
  run(threads, static_cast<unsigned>(batch.indices.size()), ClimbPlacement, &batch, batch.results.data());
}

// The first look at every placement; what may be written is kept.
std::vector<RankedPlacement> FirstLook(Batch& batch, size_t keep, ParallelRunner run, unsigned threads,
                                       const RoundReport& progress) {
  const size_t count = batch.source->count;
  const size_t perBatch = std::max<size_t>(1, threads) * kPlacementsPerThread;
  std::vector<RankedPlacement> kept;
  for (size_t first = 0; first < count; first += perBatch) {
    batch.indices.clear();
    batch.seeds.clear();
    for (size_t i = first; i < std::min(count, first + perBatch); ++i) {
      batch.indices.push_back(i);
      batch.seeds.push_back(MixSeed(batch.seed, i));
    }
    RunBatch(batch, run, threads);
    for (size_t j = 0; j < batch.indices.size(); ++j) kept.push_back({batch.indices[j], std::move(batch.results[j])});
    // Sorted now and then, so that what is kept stays near keep.
    if (keep < count && kept.size() >= 2 * keep + perBatch) KeepBest(kept, keep);
    if (progress.report != nullptr) {
      progress.report(progress.context, static_cast<uint32_t>(first + batch.indices.size()),
                      static_cast<uint32_t>(count));
    }
  }
  KeepBest(kept, keep);
  return kept;
}

}  // namespace

std::vector<RankedPlacement> RankStretches(const ClimbProblem& whole, const PlacementSource& source, size_t length,
                                           size_t keep, uint64_t seed, ParallelRunner run, unsigned threads,
                                           const RoundReport& progress) {
  if (source.count == 0 || keep == 0) return {};
  // The refined placements must be among those kept: only they may rise.
  const size_t held = std::max(keep, kRefinedPlacements);
  const ClimbEffort first = RankEffort(whole.kind);
  Batch batch{&whole, &source, length, &first, seed, {}, {}, {}};
  std::vector<RankedPlacement> kept = FirstLook(batch, held, run, threads, progress);
  // The best few again, harder, as RankPlacements does: the k-th best
  // draws from MixSeed(seed, k).
  const ClimbEffort again = RankRefineEffort(whole.kind);
  batch.effort = &again;
  batch.indices.clear();
  batch.seeds.clear();
  for (size_t k = 0; k < std::min(kept.size(), kRefinedPlacements); ++k) {
    batch.indices.push_back(kept[k].index);
    batch.seeds.push_back(MixSeed(seed, k));
  }
  RunBatch(batch, run, threads);
  for (size_t k = 0; k < batch.indices.size(); ++k) {
    if (batch.results[k].score > kept[k].result.score) kept[k].result = std::move(batch.results[k]);
  }
  KeepBest(kept, keep);
  return kept;
}

std::vector<int8_t> StretchKey(const ClimbProblem& whole, const PlacementSource& source, size_t length,
                               const RankedPlacement& ranked) {
  ClimbProblem placed;
  StretchProblem cut;
  CutPlacement(whole, source, length, ranked.index, placed, cut);
  return WholeKey(placed, cut, ranked.result.key);
}
