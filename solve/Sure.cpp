#include "solve/Sure.h"

#include <algorithm>
#include <iterator>

namespace {

int64_t MarginOf(const KeyedText& text, const std::vector<Solution>& solutions, size_t index) {
  const Solution& own = solutions[index];
  int64_t best = kNoRival;
  for (size_t k = 0; k < solutions.size(); ++k) {
    if (k == index || DifferPerMille(text, own.result.key, solutions[k].result.key) <= kSureSameReading) continue;
    best = std::min(best, own.result.score - solutions[k].result.score);
  }
  return best;
}

// The plain text with a symbol that is no letter at each word division, so
// that no word of the split runs across one.
int64_t WordScoreOf(const ClimbProblem& problem, const std::vector<int8_t>& key,
                    const std::vector<uint8_t>& wordStarts) {
  const WordList& words = problem.table->words;
  if (words.Empty()) return kNoWordScore;
  const std::vector<uint16_t>& text = problem.text->text;
  std::vector<int8_t> plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && i < wordStarts.size() && wordStarts[i] != 0) plain.push_back(kNotLetter);
    plain.push_back(key[text[i]]);
  }
  std::vector<int64_t> scratch;
  const int64_t letters = text.empty() ? 1 : static_cast<int64_t>(text.size());
  return ScoreWords(words, plain.data(), plain.size(), scratch) / letters;
}

// Whether the letters of plain from begin to end spell a listed word.
bool IsListed(const WordList& words, const std::vector<int8_t>& plain, size_t begin, size_t end) {
  uint32_t node = 0;
  for (size_t i = begin; i < end; ++i) {
    if (plain[i] < 0) return false;
    node = WordChild(words, node, static_cast<uint8_t>(plain[i]));
    if (node == 0) return false;
  }
  return words.word[node] != kNoWord;
}

int64_t ListedOf(const ClimbProblem& problem, const std::vector<int8_t>& key, const std::vector<uint8_t>& wordStarts) {
  const WordList& words = problem.table->words;
  const std::vector<uint16_t>& text = problem.text->text;
  if (words.Empty() || wordStarts.size() < text.size() || text.empty()) return kNoListed;
  std::vector<int8_t> plain(text.size());
  for (size_t i = 0; i < text.size(); ++i) plain[i] = key[text[i]];
  int64_t count = 0;
  int64_t listed = 0;
  size_t begin = 0;
  for (size_t i = 1; i <= text.size(); ++i) {
    if (i < text.size() && wordStarts[i] == 0) continue;
    ++count;
    listed += IsListed(words, plain, begin, i) ? 1 : 0;
    begin = i;
  }
  return count == 0 ? kNoListed : listed * 1000 / count;
}

}  // namespace

SureEvidence MeasureSure(const std::vector<ClimbProblem>& problems, const std::vector<Solution>& solutions,
                         size_t index, const std::vector<uint8_t>& wordStarts) {
  const Solution& own = solutions[index];
  const ClimbProblem& problem = problems[own.problem];
  SureEvidence e;
  e.agreeing = own.agreeing;
  e.restarts = own.restarts;
  e.margin = MarginOf(*problem.text, solutions, index);
  e.words = WordScoreOf(problem, own.result.key, wordStarts);
  e.listed = ListedOf(problem, own.result.key, wordStarts);
  return e;
}

Doubt JudgeSure(const SureEvidence& evidence, const SureThresholds& thresholds) {
  if (evidence.agreeing < thresholds.agreeing) return Doubt::Restarts;
  if (evidence.margin < thresholds.margin) return Doubt::Margin;
  // A margin this wide is evidence enough: the words of a right answer
  // with names or rare words in it would miss the floors.
  if (evidence.margin / kSureWideMargin >= thresholds.margin) return Doubt::None;
  if (evidence.words != kNoWordScore && evidence.words < thresholds.words) return Doubt::Words;
  if (evidence.listed != kNoListed && evidence.listed < thresholds.listed) return Doubt::Words;
  return Doubt::None;
}

Doubt JudgeSure(const SureEvidence& evidence) {
  return JudgeSure(evidence, evidence.listed != kNoListed ? kSureDivided : kSureGroups);
}

std::vector<Solution> NeighboursOf(const ClimbProblem& problem, const Solution& own) {
  std::vector<Solution> near;
  if (problem.kind != KeyKind::Simple) return near;
  const std::vector<int8_t>& key = own.result.key;
  for (size_t s = 0; s < key.size(); ++s) {
    if (problem.fixed[s] != kFreeSymbol || key[s] < 0) continue;
    for (unsigned letter = 0; letter < problem.table->letters; ++letter) {
      const auto l = static_cast<int8_t>(letter);
      if (l == key[s]) continue;
      std::vector<int8_t> next = key;
      const auto holder = std::find(next.begin(), next.end(), l);
      const auto at = static_cast<size_t>(holder - next.begin());
      // A swap is taken once, from its lower symbol; a fixed pair stays.
      if (holder != next.end() && (at < s || problem.fixed[at] != kFreeSymbol)) continue;
      if (holder != next.end()) *holder = key[s];
      next[s] = l;
      const int64_t score = ScoreKeyWithWords(problem, next.data());
      near.push_back({ClimbResult{std::move(next), score}, own.problem, 0, own.restarts});
    }
  }
  return near;
}

namespace {

bool ByScore(const Solution& a, const Solution& b) { return a.result.score > b.result.score; }

// The climbs of NearRival: each from one start, by the best single change
// that raises the score and keeps the reading other than own's. Climb i
// sets results[i] alone, as a ParallelRunner's job must.
struct RivalClimbs {
  const ClimbProblem* problem;
  const Solution* own;
  std::vector<Solution> starts;
  std::vector<ClimbResult> results;
};

void ClimbRival(void* context, unsigned index) {
  auto* c = static_cast<RivalClimbs*>(context);
  const KeyedText& text = *c->problem->text;
  Solution at = c->starts[index];
  for (;;) {
    const Solution* up = nullptr;
    const std::vector<Solution> near = NeighboursOf(*c->problem, at);
    for (const Solution& n : near) {
      if (n.result.score <= (up == nullptr ? at.result.score : up->result.score)) continue;
      if (DifferPerMille(text, c->own->result.key, n.result.key) > kSureSameReading) up = &n;
    }
    if (up == nullptr) break;
    at = *up;
  }
  c->results[index] = std::move(at.result);
}

}  // namespace

Solution NearRival(const ClimbProblem& problem, const Solution& own, ParallelRunner run, unsigned threads) {
  Solution none{ClimbResult{own.result.key, INT64_MIN}, own.problem, 0, own.restarts};
  if (problem.text->text.size() > kMostRivalLetters) return none;
  const KeyedText& text = *problem.text;
  auto otherwise = [&](const Solution& s) {
    return DifferPerMille(text, own.result.key, s.result.key) > kSureSameReading;
  };
  std::vector<Solution> near = NeighboursOf(problem, own);
  std::stable_sort(near.begin(), near.end(), ByScore);
  std::vector<Solution> pool;
  std::copy_if(near.begin(), near.end(), std::back_inserter(pool), otherwise);
  for (size_t k = 0; k < near.size() && k < kRivalBeam; ++k) {
    std::vector<Solution> two = NeighboursOf(problem, near[k]);
    std::copy_if(std::make_move_iterator(two.begin()), std::make_move_iterator(two.end()), std::back_inserter(pool),
                 otherwise);
  }
  std::stable_sort(pool.begin(), pool.end(), ByScore);
  RivalClimbs r{&problem, &own, {}, {}};
  for (Solution& p : pool) {
    if (r.starts.size() >= kRivalClimbs) break;
    const bool seen =
        std::any_of(r.starts.begin(), r.starts.end(), [&p](const Solution& s) { return s.result.key == p.result.key; });
    if (!seen) r.starts.push_back(std::move(p));
  }
  if (r.starts.empty()) return none;
  r.results.resize(r.starts.size());
  run(threads, static_cast<unsigned>(r.results.size()), ClimbRival, &r, r.results.data());
  // Of equal scores the earlier start's wins, on any number of threads.
  size_t best = 0;
  for (size_t k = 1; k < r.results.size(); ++k) {
    if (r.results[k].score > r.results[best].score) best = k;
  }
  return Solution{std::move(r.results[best]), own.problem, 0, own.restarts};
}

std::vector<JudgedSolution> SolveAndJudge(const std::vector<ClimbProblem>& problems,
                                          const std::vector<uint8_t>& wordStarts, uint64_t seed, ParallelRunner run,
                                          unsigned threads, size_t most, const RoundReport& progress) {
  return JudgeSolutions(problems, SolveTop(problems, seed, run, threads, most, progress), wordStarts, most, run,
                        threads);
}

std::vector<JudgedSolution> JudgeSolutions(const std::vector<ClimbProblem>& problems, std::vector<Solution> all,
                                           const std::vector<uint8_t>& wordStarts, size_t most, ParallelRunner run,
                                           unsigned threads) {
  if (all.empty()) return {};
  // The first is judged against SolveTop's solutions and its near rival,
  // as without --top.
  std::vector<Solution> rivals = all;
  rivals.push_back(NearRival(problems[all[0].problem], all[0], run, threads));
  if (rivals.back().result.score == INT64_MIN) rivals.pop_back();
  SureEvidence first = MeasureSure(problems, rivals, 0, wordStarts);
  std::vector<JudgedSolution> judged{{all[0], first, JudgeSure(first)}};
  if (most < 2) return judged;
  // The others come from SolveTop's and from the first's neighbours, best
  // first: a near miss is most often one letter of its key away.
  std::vector<Solution> near = NeighboursOf(problems[all[0].problem], all[0]);
  all.insert(all.end(), std::make_move_iterator(near.begin()), std::make_move_iterator(near.end()));
  std::stable_sort(all.begin() + 1, all.end(), ByScore);
  std::vector<size_t> taken{0};
  for (size_t k = 1; k < all.size() && judged.size() < most; ++k) {
    // A near copy of a better one would waste a place; it still counts as a rival.
    const KeyedText& text = *problems[all[k].problem].text;
    const bool copy = std::any_of(taken.begin(), taken.end(), [&](size_t t) {
      return DifferPerMille(text, all[t].result.key, all[k].result.key) <= kTopSameReading;
    });
    if (copy) continue;
    taken.push_back(k);
    SureEvidence evidence = MeasureSure(problems, all, k, wordStarts);
    judged.push_back({all[k], evidence, JudgeSure(evidence)});
  }
  return judged;
}
