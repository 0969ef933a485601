#include "solve/Complete.h"

#include <algorithm>

#include "climb/Random.h"
#include "climb/WordBeam.h"

namespace {

// One round's work: each job is one restart of one problem still running.
struct Round {
  const std::vector<ClimbProblem>* problems;
  const ClimbEffort* effort;
  uint64_t seed;
  std::vector<uint32_t> problemOf;  // of each job
  std::vector<uint32_t> restartOf;
  std::vector<ClimbResult> results;
};

void RunRestart(void* context, unsigned job) {
  auto* round = static_cast<Round*>(context);
  uint32_t p = round->problemOf[job];
  round->results[job] =
      ClimbOnce((*round->problems)[p], *round->effort, MixSeed(round->seed, p), round->restartOf[job]);
}

// A distinct key the restarts found, and how many of them found it.
struct Kept {
  ClimbResult result;
  uint32_t hits = 1;
};

// How a problem has done so far.
struct Tally {
  ClimbResult best;
  uint32_t reached = 0;   // restarts that reached best.score
  uint32_t restarts = 0;  // restarts run
  bool done = false;
  /// The best distinct keys the restarts found, best first, when kept.
  std::vector<Kept> top;
};

// Keeps result among the keep best distinct keys; of equal scores the earlier stays first.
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

void Take(Tally& tally, ClimbResult&& result, size_t keep) {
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
  std::vector<ClimbResult> polished;  // of each candidate, as the runner hands results across
};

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
void AddBeamKeys(const std::vector<ClimbProblem>& few, const std::vector<Tally>& solved, ParallelRunner run,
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

// The candidates best first, one of each key: a key that several polished
// into counts the restarts of all of them that share its problem.
std::vector<Solution> Distinct(std::vector<Solution>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Solution& a, const Solution& b) { return a.result.score > b.result.score; });
  std::vector<Solution> distinct;
  for (Solution& c : candidates) {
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

void TellBest(const std::vector<Tally>& tallies, const RoundReport& progress) {
  size_t best = 0;
  for (size_t p = 1; p < tallies.size(); ++p) {
    if (tallies[p].best.score > tallies[best].best.score) best = p;
  }
  progress.best(progress.context, tallies[best].best, best);
}

// CompleteEach, keeping each problem's keep best distinct keys as well.
std::vector<Tally> CompleteKeeping(const std::vector<ClimbProblem>& problems, const ClimbEffort& effort, uint64_t seed,
                                   ParallelRunner run, unsigned threads, const RoundReport& progress, size_t keep) {
  std::vector<Tally> tallies(problems.size());
  const uint32_t rounds = effort.maxRounds == 0 ? 1 : effort.maxRounds;
  uint32_t firstOfRound = effort.firstRestart;
  for (uint32_t r = 0; r < rounds; ++r) {
    const uint32_t perRound = RestartsInRound(effort, r);
    Round round{&problems, &effort, seed, {}, {}, {}};
    for (uint32_t p = 0; p < problems.size(); ++p) {
      if (tallies[p].done) continue;
      for (uint32_t k = 0; k < perRound; ++k) {
        round.problemOf.push_back(p);
        round.restartOf.push_back(firstOfRound + k);
      }
    }
    firstOfRound += perRound;
    if (round.problemOf.empty()) break;
    round.results.resize(round.problemOf.size());
    run(threads, static_cast<unsigned>(round.problemOf.size()), RunRestart, &round, round.results.data());
    // In job order, which is restart order within each problem.
    for (size_t j = 0; j < round.results.size(); ++j)
      Take(tallies[round.problemOf[j]], std::move(round.results[j]), keep);
    for (Tally& t : tallies) {
      if (effort.agreeing > 0 && t.reached >= effort.agreeing) t.done = true;
    }
    if (progress.report != nullptr) progress.report(progress.context, r + 1, rounds);
    if (progress.best != nullptr) TellBest(tallies, progress);
  }
  return tallies;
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
  std::vector<Tally> tallies = CompleteKeeping(problems, effort, seed, run, threads, progress, 0);
  std::vector<ClimbResult> best(tallies.size());
  std::transform(tallies.begin(), tallies.end(), best.begin(), [](Tally& t) { return std::move(t.best); });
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
  std::vector<Tally> solved =
      CompleteKeeping(few, SolveEffort(few[0].kind, ClimbsOnWords(few[0])), seed, run, threads, told, keep);
  WordPass pass{&few, {}, {}};
  for (uint32_t p = 0; p < solved.size(); ++p) {
    for (Kept& k : solved[p].top) pass.candidates.push_back({std::move(k.result), p, k.hits, solved[p].restarts});
  }
  pass.polished.resize(pass.candidates.size());
  run(threads, static_cast<unsigned>(pass.candidates.size()), RunWordPass, &pass, pass.polished.data());
  for (size_t j = 0; j < pass.candidates.size(); ++j) pass.candidates[j].result = std::move(pass.polished[j]);
  AddBeamKeys(few, solved, run, threads, pass.candidates);
  std::vector<Solution> top = Distinct(pass.candidates);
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

size_t BestResult(const std::vector<ClimbResult>& results) {
  size_t best = 0;
  for (size_t i = 1; i < results.size(); ++i) {
    if (results[i].score > results[best].score) best = i;
  }
  return best;
}
