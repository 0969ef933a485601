#include "solve/CribSolve.h"

#include <algorithm>
#include <iterator>
#include <numeric>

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

ClimbEffort FineEffort(const ClimbEffort& solve) {
  ClimbEffort fine = solve;
  fine.firstRoundRestarts = std::max(1u, RestartsInRound(solve, 0) / 2);
  uint64_t most = 0;
  for (uint32_t r = 0; r < std::max(1u, solve.maxRounds); ++r) most += RestartsInRound(solve, r);
  fine.maxRounds = 0;
  for (uint64_t n = 0; n < most; ++fine.maxRounds) n += RestartsInRound(fine, fine.maxRounds);
  return fine;
}

namespace {

// The restarts that must agree before a homophonic key from the known
// pairs alone counts as found.
constexpr uint32_t kHomophonicAgreeing = 2;

// Once the known problem's key is found and spells no crib, the placements
// climb until they have cost this part of what it cost (bench/quality.sh
// --part=cribs: with all of it a crib at a wrong place cost more than none).
constexpr uint64_t kShareOfKnown = 2;

// Before the text's reading is found, the placements climb beside it with
// this part of its restarts: most of a wrong crib's are dropped at once.
constexpr uint64_t kPlacedShare = 4;
// A short text's placements must agree on their own (see MayStop): half.
constexpr uint64_t kPlacedShareShort = 2;

// How far below the text's best key, in thousandths of log10 a letter, a
// placement's best drops it (bench/quality.sh --part=cribs: a true one
// ended at most 45 below, a wrong one 228 or more, simple ones 695); in a
// short simple text, where one restart of a true one ended 521 below and
// wrong ones 1,474 or more, kFarBelowShort.
constexpr int64_t kFarBelow = 200;
constexpr int64_t kFarBelowShort = 1000;

// The candidates polished past a short text when its own reading spells no crib.
constexpr size_t kPolishedUnspelt = 2;

// A crib adds pairs to the known ones; a placement that adds none is no crib.
bool HasCrib(const std::vector<ClimbProblem>& placements, const ClimbProblem& known) {
  return placements.size() > 1 || placements[0].fixed != known.fixed;
}

bool ShortSimple(const ClimbProblem& known) {
  return known.kind == KeyKind::Simple && known.text->text.size() < kSolvedWithoutCrib;
}

uint64_t FreeOf(const ClimbProblem& problem) {
  return static_cast<uint64_t>(std::count(problem.fixed.begin(), problem.fixed.end(), kFreeSymbol));
}

// How many of a placement's own pairs key holds.
int64_t PairsHeld(const ClimbProblem& placement, const ClimbProblem& known, const std::vector<int8_t>& key) {
  int64_t held = 0;
  for (size_t s = 0; s < key.size(); ++s) {
    const int8_t f = placement.fixed[s];
    if (f != kFreeSymbol && known.fixed[s] == kFreeSymbol && f == key[s]) ++held;
  }
  return held;
}

// A solve with cribs: the known problem first among its problems (so that
// its restarts are those of a solve without a crib), then the placements
// climbed, in the same rounds.
struct CribRun {
  const std::vector<ClimbProblem>* placements;
  const ClimbProblem* known;
  ClimbEffort effort;
  size_t keep;
  std::vector<ClimbProblem> problems;
  std::vector<size_t> chosen;         // of problems[1 + i], its index in placements
  std::vector<RestartTally> tallies;  // of problems
  uint64_t knownCost = 0;             // free symbols climbed, as CompleteKept counts them
  uint64_t placedCost = 0;
  bool choosing = true;     // the placements are not chosen yet
  bool firstFound = false;  // the known problem's key agreed in the first round
};

void Climb(CribRun& c, size_t placement) {
  c.chosen.push_back(placement);
  c.problems.push_back((*c.placements)[placement]);
  c.tallies.emplace_back();
}

// The placements climbed of many. In a short simple text, after the first
// round, the one the known problem's best key that spells a crib spells
// (which), else the best of a ranking, cheap beside the climbs, with the
// one of whose pairs that key holds most. Past it, once the text's own
// reading is found and spells none: when found in the first round or
// homophonic, that one alone (a reading that clear is mostly right, so a
// true crib it does not spell is most often one a rarer letter of it got
// wrong); else the best of a ranking, with that one.
void ChooseClimbed(CribRun& c, bool spelt, size_t which, uint64_t seed, ParallelRunner run, unsigned threads) {
  c.choosing = false;
  const std::vector<ClimbProblem>& placements = *c.placements;
  if (spelt) return Climb(c, which);
  const bool byReading = !ShortSimple(*c.known) && (c.firstFound || c.known->kind == KeyKind::Homophonic);
  std::vector<int64_t> merit(placements.size());
  if (byReading) {
    for (size_t i = 0; i < merit.size(); ++i) merit[i] = PairsHeld(placements[i], *c.known, c.tallies[0].best.key);
  } else {
    std::vector<ClimbResult> ranked = RankPlacements(placements, seed, run, threads);
    for (size_t i = 0; i < merit.size(); ++i) merit[i] = ranked[i].score;
  }
  std::vector<size_t> order(placements.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&merit](size_t a, size_t b) { return merit[a] > merit[b]; });
  order.resize(std::min(order.size(), byReading ? size_t{1} : kSolvedPlacements));
  // Beside a ranking, the placement the reading holds most of: a short
  // crib's true placement may rank low while the reading holds all of it
  // but a letter.
  if (!byReading) {
    for (size_t i = 0; i < merit.size(); ++i) merit[i] = PairsHeld(placements[i], *c.known, c.tallies[0].best.key);
    const auto held = static_cast<size_t>(std::max_element(merit.begin(), merit.end()) - merit.begin());
    if (std::find(order.begin(), order.end(), held) == order.end()) order.back() = held;
  }
  std::sort(order.begin(), order.end());
  for (size_t i : order) Climb(c, i);
}

// Whether a key the known problem kept spells a crib; which is the
// placement of the best that does.
bool Spelt(const CribRun& c, size_t* which) {
  const std::vector<Kept>& top = c.tallies[0].top;
  return std::any_of(top.begin(), top.end(),
                     [&](const Kept& k) { return KeyKeepsAPlacement(*c.placements, k.result.key, which); });
}

// The keys that spell a crib, each told by its placement: the known
// problem's by the first it keeps.
std::vector<Solution> Candidates(CribRun& c) {
  std::vector<Solution> candidates;
  for (const Kept& k : c.tallies[0].top) {
    size_t which = 0;
    if (KeyKeepsAPlacement(*c.placements, k.result.key, &which)) {
      candidates.push_back({k.result, which, k.hits, c.tallies[0].restarts});
    }
  }
  for (size_t p = 1; p < c.tallies.size(); ++p) {
    std::transform(c.tallies[p].top.begin(), c.tallies[p].top.end(), std::back_inserter(candidates),
                   [&](const Kept& k) {
                     return Solution{k.result, c.chosen[p - 1], k.hits, c.tallies[p].restarts};
                   });
  }
  return candidates;
}

// The best key that spells a crib and how many restarts of all reached it.
uint32_t LeaderHits(const std::vector<Solution>& candidates, size_t* leader) {
  if (candidates.empty()) return 0;
  size_t best = 0;
  for (size_t i = 1; i < candidates.size(); ++i) {
    if (candidates[i].result.score > candidates[best].result.score) best = i;
  }
  // Restarts agree on a score, as a tally's reached counts them: a
  // homophonic key may differ from another of its score and read the same.
  const int64_t score = candidates[best].result.score;
  const uint32_t hits = std::accumulate(
      candidates.begin(), candidates.end(), 0u,
      [score](uint32_t sum, const Solution& s) { return s.result.score == score ? sum + s.agreeing : sum; });
  *leader = best;
  return hits;
}

// One round's jobs: the known problem's fine round until it agrees, and
// the placements' restarts beside it, about half as many in all; once it
// agrees, the rest of the placements' share in one round.
std::vector<RestartJob> RoundJobs(const CribRun& c, uint32_t own, uint32_t firstRestart, uint32_t* placedRestart) {
  std::vector<RestartJob> jobs;
  const bool found = c.tallies[0].reached >= c.effort.agreeing;
  if (!found) {
    for (uint32_t k = 0; k < own; ++k) jobs.push_back({0, firstRestart + k});
  }
  uint64_t free = 0;
  size_t live = 0;
  for (size_t p = 1; p < c.problems.size(); ++p) {
    if (c.tallies[p].done) continue;
    free += FreeOf(c.problems[p]);
    ++live;
  }
  if (live == 0) return jobs;
  const uint64_t part = ShortSimple(*c.known) ? kPlacedShareShort : kPlacedShare;
  uint64_t each = std::max<uint64_t>(1, own / (part * live));
  const uint64_t share = c.knownCost / kShareOfKnown;
  if (found) each = c.placedCost >= share ? 0 : std::max<uint64_t>(1, (share - c.placedCost + free - 1) / free);
  // Placements chosen after the reading climb once first: most end far below.
  if (found && each > 0 && c.tallies.back().restarts == 0) each = 1;
  for (uint32_t p = 1; p < c.problems.size(); ++p) {
    if (c.tallies[p].done) continue;
    for (uint64_t k = 0; k < each; ++k) jobs.push_back({p, *placedRestart + static_cast<uint32_t>(k)});
  }
  *placedRestart += static_cast<uint32_t>(each);
  return jobs;
}

// Takes a round's results in job order.
void TakeRound(CribRun& c, const std::vector<RestartJob>& jobs, std::vector<ClimbResult>& results) {
  for (size_t j = 0; j < jobs.size(); ++j) {
    const uint64_t cost = FreeOf(c.problems[jobs[j].problem]);
    (jobs[j].problem == 0 ? c.knownCost : c.placedCost) += cost;
    TakeRestart(c.tallies[jobs[j].problem], std::move(results[j]), c.keep);
  }
  const int64_t below = ShortSimple(*c.known) ? kFarBelowShort : kFarBelow;
  const int64_t far = c.tallies[0].best.score - below * static_cast<int64_t>(c.known->text->text.size());
  for (size_t p = 1; p < c.tallies.size(); ++p) {
    // A placement that agrees within its first few restarts has too few
    // keys for the word pass to choose among: it climbs a fine round's worth.
    const RestartTally& t = c.tallies[p];
    if (t.reached >= c.effort.agreeing && t.restarts >= RestartsInRound(c.effort, 0)) c.tallies[p].done = true;
    if (t.restarts > 0 && c.tallies[0].restarts > 0 && t.best.score < far) c.tallies[p].done = true;
  }
}

// After a round: whether the best key that spells a crib has its agreeing
// restarts while the text's own reading is found (or every placement
// climbed has agreed on its own best), or that reading is found and the
// placements have had their share.
bool MayStop(CribRun& c) {
  const bool found = c.tallies[0].reached >= c.effort.agreeing;
  bool allDone = c.tallies.size() > 1;
  for (size_t p = 1; p < c.tallies.size(); ++p) allDone = allDone && c.tallies[p].done;
  size_t leader = 0;
  std::vector<Solution> candidates = Candidates(c);
  if (LeaderHits(candidates, &leader) >= c.effort.agreeing) {
    // A key that spells a crib and scores as well as any of the text's is
    // its best so far too, and its restarts, of either, agree on it; a
    // short text's best is too often not its reading, and the word pass
    // needs the keys of more restarts to choose among.
    const bool best = !ShortSimple(*c.known) && candidates[leader].result.score >= c.tallies[0].best.score;
    if (found || allDone || best) return true;
  }
  return found && !c.choosing && (allDone || c.placedCost >= c.knownCost / kShareOfKnown);
}

void TellRound(const RoundReport& progress, CribRun& c, uint32_t round) {
  if (progress.report != nullptr) progress.report(progress.context, round + 1, c.effort.maxRounds);
  if (progress.best == nullptr) return;
  std::vector<Solution> candidates = Candidates(c);
  size_t leader = 0;
  if (LeaderHits(candidates, &leader) > 0) {
    progress.best(progress.context, candidates[leader].result, candidates[leader].problem);
  }
}

}  // namespace

std::vector<Solution> SolveTopWithCribs(const std::vector<ClimbProblem>& placements, const ClimbProblem& known,
                                        uint64_t seed, ParallelRunner run, unsigned threads, size_t most,
                                        const RoundReport& progress) {
  if (placements.empty() || most == 0) return {};
  if (!HasCrib(placements, known)) return SolveTop(placements, seed, run, threads, most, progress);
  CribRun c{&placements,
            &known,
            FineEffort(SolveEffort(known.kind, ClimbsOnWords(known))),
            0,
            {known},
            {},
            std::vector<RestartTally>(1)};
  // A homophonic restart finds the top or ends far below it: two that
  // agree have found it, and the restarts saved pay for the placements.
  if (known.kind == KeyKind::Homophonic) c.effort.agreeing = std::min(c.effort.agreeing, kHomophonicAgreeing);
  c.keep = std::max(most, known.table->words.Empty() ? kRivalCandidates : kWordCandidates);
  if (placements.size() <= kSolvedPlacements) {
    for (size_t i = 0; i < placements.size(); ++i) Climb(c, i);
    c.choosing = false;
  }
  uint32_t firstRestart = 0;
  uint32_t placedRestart = 0;
  size_t which = 0;
  for (uint32_t r = 0; r < c.effort.maxRounds; ++r) {
    std::vector<RestartJob> jobs = RoundJobs(c, RestartsInRound(c.effort, r), firstRestart, &placedRestart);
    firstRestart += RestartsInRound(c.effort, r);
    if (jobs.empty()) break;
    std::vector<ClimbResult> results = RunRestarts(c.problems, c.effort, seed, jobs, run, threads);
    TakeRound(c, jobs, results);
    TellRound(progress, c, r);
    const bool spelt = Spelt(c, &which);
    const bool found = c.tallies[0].reached >= c.effort.agreeing;
    c.firstFound = c.firstFound || (r == 0 && found);
    if (MayStop(c)) break;
    if (c.choosing && ShortSimple(known)) ChooseClimbed(c, spelt, which, seed, run, threads);
    if (c.choosing && found) ChooseClimbed(c, false, 0, seed, run, threads);
  }
  if (Candidates(c).empty()) {
    // The text's own reading never agreed: the placements' share in one round.
    if (c.choosing) ChooseClimbed(c, false, 0, seed, run, threads);
    c.tallies[0].reached = std::max(c.tallies[0].reached, c.effort.agreeing);
    std::vector<RestartJob> jobs = RoundJobs(c, 0, firstRestart, &placedRestart);
    std::vector<ClimbResult> results = RunRestarts(c.problems, c.effort, seed, jobs, run, threads);
    TakeRound(c, jobs, results);
  }
  std::vector<Solution> candidates = Candidates(c);
  // Polishing costs most where the climbs ended far from a reading: past
  // a short text the best few are enough to choose among, and two where
  // the text's own reading spelt no crib.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Solution& a, const Solution& b) { return a.result.score > b.result.score; });
  const size_t polished = ShortSimple(known) ? c.keep : Spelt(c, &which) ? kRivalCandidates : kPolishedUnspelt;
  candidates.resize(std::min(candidates.size(), std::max(most, polished)));
  return PolishCandidates(placements, std::move(candidates), run, threads);
}

ClimbResult SolveWithCribs(const std::vector<ClimbProblem>& placements, const ClimbProblem& known, uint64_t seed,
                           ParallelRunner run, unsigned threads, size_t* which, const RoundReport& progress) {
  *which = 0;
  std::vector<Solution> top = SolveTopWithCribs(placements, known, seed, run, threads, 1, progress);
  if (top.empty()) return {};
  *which = top[0].problem;
  return std::move(top[0].result);
}

std::vector<JudgedSolution> SolveAndJudgeWithCribs(const std::vector<ClimbProblem>& placements,
                                                   const ClimbProblem& known, const std::vector<uint8_t>& wordStarts,
                                                   uint64_t seed, ParallelRunner run, unsigned threads, size_t most,
                                                   const RoundReport& progress) {
  std::vector<Solution> top = SolveTopWithCribs(placements, known, seed, run, threads, most, progress);
  return JudgeSolutions(placements, std::move(top), wordStarts, most, run, threads);
}
