#include "solve/Complete.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <numeric>

#include "climb/Random.h"
#include "dictionary/WordBeam.h"

namespace {

// One round's work: each job is one restart of one problem still running.
struct Round {
  const std::vector<ClimbProblem>* problems;
  const ClimbEffort* effort;
  uint64_t seed;
  std::vector<uint32_t> problemOf;  // of each job
  std::vector<uint32_t> restartOf;
  /// Of each problem: empty, or the key its restarts reheat (ReheatFrom).
  std::vector<std::vector<int8_t>> from;
  std::vector<ClimbResult> results;
};

void RunRestart(void* context, unsigned job) {
  auto* round = static_cast<Round*>(context);
  uint32_t p = round->problemOf[job];
  const ClimbProblem& problem = (*round->problems)[p];
  const uint64_t seed = MixSeed(round->seed, p);
  const uint32_t restart = round->restartOf[job];
  const std::vector<int8_t>& from = round->from[p];
  round->results[job] = from.empty() ? ClimbOnce(problem, *round->effort, seed, restart)
                                     : ReheatFrom(problem, *round->effort, seed, restart, from);
}

// The restarts among the kept keys whose plain texts read as the best key's.
uint32_t AgreeingOnReading(const RestartTally& tally, const ClimbEffort& effort, const KeyedText& text) {
  return std::accumulate(tally.top.begin(), tally.top.end(), 0u, [&](uint32_t sum, const Kept& k) {
    return DifferPerMille(text, k.result.key, tally.best.key) <= effort.sameReading ? sum + k.hits : sum;
  });
}

// After a round: whether the problem is done, or polishes its best key next.
void JudgeRound(RestartTally& t, const ClimbEffort& effort, const KeyedText& text) {
  if (t.polishing || (effort.agreeing > 0 && t.reached >= effort.agreeing)) {
    t.done = true;
  } else if (effort.readingAgreeing > 0 && AgreeingOnReading(t, effort, text) >= effort.readingAgreeing) {
    t.polishing = effort.polishRestarts > 0;
    t.done = !t.polishing;
  }
}

bool AnyPolishing(const std::vector<RestartTally>& tallies) {
  return std::any_of(tallies.begin(), tallies.end(), [](const RestartTally& t) { return t.polishing && !t.done; });
}

void Take(RestartTally& tally, ClimbResult&& result, size_t keep) {
  ++tally.restarts;
  if (keep > 0) KeepTop(tally.top, result, keep);
  if (tally.reached > 0 && result.score == tally.best.score) {
    ++tally.reached;
  } else if (tally.reached == 0 || result.score > tally.best.score) {
    tally.best = std::move(result);
    tally.reached = 1;
  }
}

// Candidate keys polished on the score with words, which then chooses.
struct WordPass {
  const std::vector<ClimbProblem>* problems;
  std::vector<Solution> candidates;   // problem: into *problems
  std::vector<bool> far;              // of each candidate: below LowestCandidate
  std::vector<ClimbResult> polished;  // of each candidate, as the runner hands results across
};

// The lowest score of a candidate that may win the word pass; the others
// come after all of those. A homophonic restart that misses the top ends
// tens of decades below it, where the words may still favour a wrong
// reading: on bench/homophonic.sh's cipher 10 a key 63 decades below the top
// polished into one that beat the top's on words and read 15 letters fewer
// right. So homophonic winners keep within kHomophonicCandidateMargin a
// letter of the best.
int64_t LowestCandidate(const ClimbProblem& problem, int64_t best) {
  if (problem.kind != KeyKind::Homophonic) return INT64_MIN;
  return best - kHomophonicCandidateMargin * static_cast<int64_t>(problem.text->text.size());
}

// Of each candidate, whether it is far below the best candidate of its problem.
std::vector<bool> FarCandidates(const std::vector<ClimbProblem>& problems, const std::vector<Solution>& candidates) {
  std::vector<int64_t> best(problems.size(), INT64_MIN);
  for (const Solution& c : candidates) best[c.problem] = std::max(best[c.problem], c.result.score);
  std::vector<bool> far(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    const Solution& c = candidates[i];
    far[i] = c.result.score < LowestCandidate(problems[c.problem], best[c.problem]);
  }
  return far;
}

void RunWordPass(void* context, unsigned job) {
  auto* pass = static_cast<WordPass*>(context);
  const Solution& c = pass->candidates[job];
  pass->polished[job] = PolishWithWords((*pass->problems)[c.problem], c.result.key);
}

// The word search's keys of each problem that reads by words, polished as
// a restart ends.
struct BeamPass {
  const std::vector<ClimbProblem>* problems;
  std::vector<uint32_t> problemOf;
  std::vector<std::vector<int8_t>> keys;
  std::vector<ClimbResult> polished;
};

void RunBeamPass(void* context, unsigned job) {
  auto* pass = static_cast<BeamPass*>(context);
  pass->polished[job] = PolishKey((*pass->problems)[pass->problemOf[job]], pass->keys[job]);
}

// Adds the word search's polished keys to the candidates, as restarts none
// of which agreed: the restarts alone vouch for a key.
void AddBeamKeys(const std::vector<ClimbProblem>& few, const std::vector<RestartTally>& solved, ParallelRunner run,
                 unsigned threads, std::vector<Solution>& candidates) {
  BeamPass pass{&few, {}, {}, {}};
  for (uint32_t p = 0; p < few.size(); ++p) {
    if (!ClimbsOnWords(few[p])) continue;
    for (std::vector<int8_t>& key : WordBeamKeys(few[p], kBeamWidth, kBeamKeys)) {
      pass.problemOf.push_back(p);
      pass.keys.push_back(std::move(key));
    }
  }
  if (pass.keys.empty()) return;
  pass.polished.resize(pass.keys.size());
  run(threads, static_cast<unsigned>(pass.keys.size()), RunBeamPass, &pass, pass.polished.data());
  for (size_t j = 0; j < pass.keys.size(); ++j) {
    const uint32_t p = pass.problemOf[j];
    candidates.push_back({std::move(pass.polished[j]), p, 0, solved[p].restarts});
  }
}

// The candidates best first (the far after the others), one of each key:
// a key that several polished into counts the restarts of all of them that
// share its problem.
std::vector<Solution> Distinct(std::vector<Solution>& candidates, const std::vector<bool>& far) {
  std::vector<size_t> order(candidates.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return far[a] != far[b] ? far[b] : candidates[a].result.score > candidates[b].result.score;
  });
  std::vector<Solution> distinct;
  for (size_t i : order) {
    Solution& c = candidates[i];
    auto same = std::find_if(distinct.begin(), distinct.end(),
                             [&c](const Solution& d) { return d.result.key == c.result.key; });
    if (same == distinct.end()) {
      distinct.push_back(std::move(c));
    } else if (same->problem == c.problem) {
      same->agreeing += c.agreeing;
    }
  }
  return distinct;
}

void TellBest(const std::vector<RestartTally>& tallies, const RoundReport& progress) {
  size_t best = 0;
  for (size_t p = 1; p < tallies.size(); ++p) {
    if (tallies[p].best.score > tallies[best].best.score) best = p;
  }
  progress.best(progress.context, tallies[best].best, best);
}

// Whether the best of all problems has been reached by effort's agreeing restarts.
bool LeaderAgrees(const std::vector<RestartTally>& tallies, const ClimbEffort& effort) {
  size_t best = 0;
  for (size_t p = 1; p < tallies.size(); ++p) {
    if (tallies[p].best.score > tallies[best].best.score) best = p;
  }
  return effort.agreeing > 0 && tallies[best].reached >= effort.agreeing;
}

uint64_t FreeSymbols(const ClimbProblem& problem) {
  return static_cast<uint64_t>(std::count(problem.fixed.begin(), problem.fixed.end(), kFreeSymbol));
}

// The best of the chosen placements, told by its index among all of them.
struct ChosenReport {
  RoundReport outer;
  const std::vector<size_t>* chosen;
};

void ReportChosen(void* context, uint32_t rounds, uint32_t most) {
  const RoundReport& outer = static_cast<ChosenReport*>(context)->outer;
  if (outer.report != nullptr) outer.report(outer.context, rounds, most);
}

void TellChosen(void* context, const ClimbResult& best, size_t problem) {
  auto* report = static_cast<ChosenReport*>(context);
  report->outer.best(report->outer.context, best, (*report->chosen)[problem]);
}

}  // namespace

std::vector<ClimbResult> CompleteEach(const std::vector<ClimbProblem>& problems, const ClimbEffort& effort,
                                      uint64_t seed, ParallelRunner run, unsigned threads,
                                      const RoundReport& progress) {
  std::vector<RestartTally> tallies = CompleteKept(problems, effort, seed, run, threads, progress, {});
  std::vector<ClimbResult> best(tallies.size());
  std::transform(tallies.begin(), tallies.end(), best.begin(), [](RestartTally& t) { return std::move(t.best); });
  return best;
}

std::vector<ClimbResult> RankPlacements(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                                        unsigned threads) {
  if (problems.empty()) return {};
  const KeyKind kind = problems[0].kind;
  std::vector<ClimbResult> results = CompleteEach(problems, RankEffort(kind), seed, run, threads);
  // The first few again, harder: a short climb that missed the true
  // placement's top most often still leaves it near the head of the list.
  std::vector<size_t> order(results.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto better = [&results](size_t a, size_t b) {
    return results[a].score != results[b].score ? results[a].score > results[b].score : a < b;
  };
  size_t head = std::min(order.size(), kRefinedPlacements);
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(head), order.end(), better);
  std::vector<ClimbProblem> again;
  for (size_t i = 0; i < head; ++i) again.push_back(problems[order[i]]);
  std::vector<ClimbResult> refined = CompleteEach(again, RankRefineEffort(kind), seed, run, threads);
  for (size_t i = 0; i < head; ++i) {
    if (refined[i].score > results[order[i]].score) results[order[i]] = std::move(refined[i]);
  }
  return results;
}

std::vector<Solution> SolveTop(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                               unsigned threads, size_t most, const RoundReport& progress) {
  if (problems.empty() || most == 0) return {};
  std::vector<size_t> chosen(problems.size());
  for (size_t i = 0; i < chosen.size(); ++i) chosen[i] = i;
  if (problems.size() > kSolvedPlacements) {
    std::vector<ClimbResult> ranked = RankPlacements(problems, seed, run, threads);
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&ranked](size_t a, size_t b) { return ranked[a].score > ranked[b].score; });
    chosen.resize(kSolvedPlacements);
    std::sort(chosen.begin(), chosen.end());
  }
  std::vector<ClimbProblem> few(chosen.size());
  std::transform(chosen.begin(), chosen.end(), few.begin(), [&problems](size_t i) { return problems[i]; });
  // The best distinct keys of each placement's restarts are the word pass's
  // candidates: a short text's true key is most often among them, a few
  // n-gram points below the best.
  const bool words = !few[0].table->words.Empty();
  const size_t keep = std::max(most, words ? kWordCandidates : kRivalCandidates);
  ChosenReport chosenReport{progress, &chosen};
  RoundReport told{ReportChosen, &chosenReport, progress.best != nullptr ? TellChosen : nullptr};
  ClimbEffort effort = SolveEffort(few[0].kind, ClimbsOnWords(few[0]));
  // Placements of a crib that are wrong seldom agree and run every round:
  // more restarts a round would cost them most.
  if (few.size() == 1 && SplitsWords(few[0], effort)) effort.restartsPerRound = kSplitRestartsPerRound;
  std::vector<RestartTally> solved = CompleteKept(few, effort, seed, run, threads, told, {keep});
  std::vector<Solution> candidates;
  for (uint32_t p = 0; p < solved.size(); ++p) {
    std::transform(solved[p].top.begin(), solved[p].top.end(), std::back_inserter(candidates), [&](Kept& k) {
      return Solution{std::move(k.result), p, k.hits, solved[p].restarts};
    });
  }
  AddBeamKeys(few, solved, run, threads, candidates);
  std::vector<Solution> top = PolishCandidates(few, std::move(candidates), run, threads);
  for (Solution& s : top) s.problem = chosen[s.problem];
  return top;
}

ClimbResult SolvePlacements(const std::vector<ClimbProblem>& problems, uint64_t seed, ParallelRunner run,
                            unsigned threads, size_t* which, const RoundReport& progress) {
  *which = 0;
  std::vector<Solution> top = SolveTop(problems, seed, run, threads, 1, progress);
  if (top.empty()) return {};
  *which = top[0].problem;
  return std::move(top[0].result);
}

void KeepTop(std::vector<Kept>& top, const ClimbResult& result, size_t keep) {
  auto same = std::find_if(top.begin(), top.end(), [&result](const Kept& t) { return t.result.key == result.key; });
  if (same != top.end()) {
    ++same->hits;
    return;
  }
  auto at = std::find_if(top.begin(), top.end(), [&result](const Kept& t) { return t.result.score < result.score; });
  if (static_cast<size_t>(at - top.begin()) >= keep) return;
  top.insert(at, Kept{result, 1});
  if (top.size() > keep) top.pop_back();
}

std::vector<ClimbResult> RunRestarts(const std::vector<ClimbProblem>& problems, const ClimbEffort& effort,
                                     uint64_t seed, const std::vector<RestartJob>& jobs, ParallelRunner run,
                                     unsigned threads) {
  Round round{&problems, &effort, seed, {}, {}, std::vector<std::vector<int8_t>>(problems.size()), {}};
  for (const RestartJob& job : jobs) {
    round.problemOf.push_back(job.problem);
    round.restartOf.push_back(job.restart);
  }
  round.results.resize(jobs.size());
  run(threads, static_cast<unsigned>(jobs.size()), RunRestart, &round, round.results.data());
  return std::move(round.results);
}

void TakeRestart(RestartTally& tally, ClimbResult&& result, size_t keep) { Take(tally, std::move(result), keep); }

std::vector<RestartTally> CompleteKept(const std::vector<ClimbProblem>& problems, const ClimbEffort& effort,
                                       uint64_t seed, ParallelRunner run, unsigned threads, const RoundReport& progress,
                                       const KeepingLimits& limits, uint64_t* spent) {
  std::vector<RestartTally> tallies(problems.size());
  // Agreement on a reading is counted among the kept keys.
  const size_t keep = effort.readingAgreeing > 0 ? std::max(limits.keep, kRivalCandidates) : limits.keep;
  const uint32_t rounds = effort.maxRounds == 0 ? 1 : effort.maxRounds;
  uint32_t firstOfRound = effort.firstRestart;
  uint64_t climbed = 0;
  // A polishing round may follow the last.
  for (uint32_t r = 0; r < rounds || AnyPolishing(tallies); ++r) {
    const uint32_t perRound = RestartsInRound(effort, r);
    Round round{&problems, &effort, seed, {}, {}, std::vector<std::vector<int8_t>>(problems.size()), {}};
    uint64_t cost = 0;
    for (uint32_t p = 0; p < problems.size(); ++p) {
      const RestartTally& t = tallies[p];
      if (t.done) continue;
      if (t.polishing) round.from[p] = t.best.key;
      const uint32_t restarts = t.polishing ? effort.polishRestarts : perRound;
      for (uint32_t k = 0; k < restarts; ++k) {
        round.problemOf.push_back(p);
        round.restartOf.push_back(firstOfRound + k);
      }
      cost += restarts * FreeSymbols(problems[p]);
    }
    firstOfRound += std::max(perRound, effort.polishRestarts);
    if (round.problemOf.empty() || (r > 0 && limits.budget > 0 && climbed + cost > limits.budget)) break;
    climbed += cost;
    round.results.resize(round.problemOf.size());
    run(threads, static_cast<unsigned>(round.problemOf.size()), RunRestart, &round, round.results.data());
    // In job order, which is restart order within each problem.
    for (size_t j = 0; j < round.results.size(); ++j)
      Take(tallies[round.problemOf[j]], std::move(round.results[j]), keep);
    for (size_t p = 0; p < tallies.size(); ++p) JudgeRound(tallies[p], effort, *problems[p].text);
    if (progress.report != nullptr) progress.report(progress.context, std::min(r + 1, rounds), rounds);
    if (progress.best != nullptr) TellBest(tallies, progress);
    if (limits.together && LeaderAgrees(tallies, effort)) break;
  }
  if (spent != nullptr) *spent = climbed;
  return tallies;
}

std::vector<Solution> PolishCandidates(const std::vector<ClimbProblem>& problems, std::vector<Solution> candidates,
                                       ParallelRunner run, unsigned threads) {
  std::vector<bool> far = FarCandidates(problems, candidates);
  WordPass pass{&problems, std::move(candidates), std::move(far), {}};
  pass.polished.resize(pass.candidates.size());
  run(threads, static_cast<unsigned>(pass.candidates.size()), RunWordPass, &pass, pass.polished.data());
  for (size_t j = 0; j < pass.candidates.size(); ++j) pass.candidates[j].result = std::move(pass.polished[j]);
  return Distinct(pass.candidates, pass.far);
}

size_t BestResult(const std::vector<ClimbResult>& results) {
  size_t best = 0;
  for (size_t i = 1; i < results.size(); ++i) {
    if (results[i].score > results[best].score) best = i;
  }
  return best;
}
