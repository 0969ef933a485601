#include <algorithm>

#include "climb/Climb.h"
#include "score/Spread.h"

namespace {

// A change whose n-grams lose more than 30 decades is not worth splitting
// words for; skipping it keeps the polish cheap.
constexpr int64_t kHopeless = int64_t{30} * kScoreScale;

bool UsesWords(const ClimbProblem& p) { return !p.table->words.Empty(); }

int64_t Weighed(int64_t words) { return words * kWordWeight; }

struct WordClimb {
  const ClimbProblem* problem;
  KeyedScore score;
  std::vector<int64_t> scratch;
  int64_t words = 0;
  std::vector<int> owner;  // the symbol holding each letter, or -1
};

int64_t WordsNow(WordClimb& c) { return SplitScore(*c.problem, c.score.plain.data(), c.score.plain.size(), c.scratch); }

// Gives symbol a the letter (from its holder b, if any, which takes a's).
void Move(WordClimb& c, unsigned a, int8_t letter, int64_t delta) {
  const int b = c.owner[static_cast<uint8_t>(letter)];
  const int8_t old = c.score.key[a];
  if (b >= 0) {
    ApplySwap(c.score, a, static_cast<unsigned>(b), delta);
  } else {
    ApplyChange(c.score, a, letter, delta);
  }
  c.owner[static_cast<uint8_t>(letter)] = static_cast<int>(a);
  if (old >= 0) c.owner[static_cast<uint8_t>(old)] = b;
}

// What the combined score gains when symbol a takes letter, the key left as it was.
int64_t MeasureWithWords(WordClimb& c, unsigned a, int8_t letter) {
  const int b = c.owner[static_cast<uint8_t>(letter)];
  const int8_t old = c.score.key[a];
  const int64_t delta = b >= 0 ? SwapDelta(c.score, a, static_cast<unsigned>(b)) : ChangeDelta(c.score, a, letter);
  if (delta < -kHopeless) return delta;
  Move(c, a, letter, delta);
  const int64_t gain = delta + Weighed(WordsNow(c)) - Weighed(c.words);
  Move(c, a, old, -delta);
  return gain;
}

// The free symbols, and the letters a simple key's fixed pairs have taken.
std::vector<unsigned> FreeSymbols(const ClimbProblem& problem, std::vector<bool>& taken) {
  taken.assign(problem.table->letters, false);
  std::vector<unsigned> free;
  for (unsigned s = 0; s < problem.text->symbols; ++s) {
    if (problem.fixed[s] == kFreeSymbol)
      free.push_back(s);
    else if (problem.fixed[s] >= 0 && problem.kind == KeyKind::Simple)
      taken[static_cast<uint8_t>(problem.fixed[s])] = true;
  }
  return free;
}

// A homophonic key's word climb: a move gives one symbol another letter,
// and the spread of the letters counts as in the climb.
struct HomophonicWordClimb {
  WordClimb words;
  LetterSpread spread;
};

// A change of a step: symbol takes letter, for delta on the n-grams and the spread.
struct Trial {
  int64_t delta;
  unsigned symbol;
  int8_t letter;
};

// Of a step's changes only this many, the least costly on the n-grams and
// the spread, are split into words: the split is most of the pass's work,
// and a change the n-grams punish hard is seldom one the words repay.
constexpr size_t kWordTrials = 48;

int64_t HomophonicDelta(HomophonicWordClimb& c, unsigned a, int8_t letter) {
  const int8_t old = c.words.score.key[a];
  const int64_t count = c.words.score.text->Count(a);
  return ChangeDelta(c.words.score, a, letter) -
         (SpreadCost(CountLogsAfter(c.spread, old, letter, count)) - SpreadCost(c.spread.countLogs));
}

// The step's changes worth splitting, best first.
std::vector<Trial> StepTrials(HomophonicWordClimb& c, const std::vector<unsigned>& free) {
  std::vector<Trial> trials;
  for (unsigned a : free) {
    for (unsigned l = 0; l < c.words.problem->table->letters; ++l) {
      if (static_cast<int8_t>(l) == c.words.score.key[a]) continue;
      const int64_t delta = HomophonicDelta(c, a, static_cast<int8_t>(l));
      if (delta >= -kHopeless) trials.push_back({delta, a, static_cast<int8_t>(l)});
    }
  }
  auto better = [](const Trial& x, const Trial& y) {
    if (x.delta != y.delta) return x.delta > y.delta;
    return x.symbol != y.symbol ? x.symbol < y.symbol : x.letter < y.letter;
  };
  const size_t keep = std::min(trials.size(), kWordTrials);
  std::partial_sort(trials.begin(), trials.begin() + static_cast<std::ptrdiff_t>(keep), trials.end(), better);
  trials.resize(keep);
  return trials;
}

// What the combined score gains by the trial's change, the key left as it was.
int64_t MeasureTrial(HomophonicWordClimb& c, const Trial& t) {
  KeyedScore& score = c.words.score;
  const int8_t old = score.key[t.symbol];
  const int64_t ngrams = ChangeDelta(score, t.symbol, t.letter);
  ApplyChange(score, t.symbol, t.letter, ngrams);
  const int64_t gain = t.delta + Weighed(WordsNow(c.words)) - Weighed(c.words.words);
  ApplyChange(score, t.symbol, old, -ngrams);
  return gain;
}

ClimbResult PolishHomophonic(const ClimbProblem& problem, const std::vector<int8_t>& key) {
  HomophonicWordClimb c{{&problem, {}, {}, 0, {}}, {}};
  KeyedScore& score = c.words.score;
  StartKeyedScore(score, *problem.table, *problem.text, key.data());
  StartSpread(c.spread, problem.table->letters, *problem.text, key.data());
  std::vector<bool> unused;
  const std::vector<unsigned> free = FreeSymbols(problem, unused);
  c.words.words = WordsNow(c.words);
  for (;;) {
    int64_t bestGain = 0;
    const Trial* best = nullptr;
    const std::vector<Trial> trials = StepTrials(c, free);
    for (const Trial& t : trials) {
      const int64_t gain = MeasureTrial(c, t);
      if (gain <= bestGain) continue;
      bestGain = gain;
      best = &t;
    }
    if (best == nullptr) break;
    MoveSpread(c.spread, score.key[best->symbol], best->letter, problem.text->Count(best->symbol));
    ApplyChange(score, best->symbol, best->letter, ChangeDelta(score, best->symbol, best->letter));
    c.words.words = WordsNow(c.words);
  }
  return ClimbResult{score.key, score.total - SpreadCost(c.spread.countLogs) + Weighed(c.words.words)};
}

}  // namespace

int64_t ScoreKeyWithWords(const ClimbProblem& problem, const int8_t* key) {
  const int64_t ngrams = ScoreKey(problem, key);
  if (UsesDivisions(problem)) {
    return ngrams + kDividedWeight * ScoreCipherWords(problem.table->words, *problem.words, *problem.text, key);
  }
  if (!UsesWords(problem)) return ngrams;
  std::vector<int8_t> plain(problem.text->text.size());
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = key[problem.text->text[i]];
  std::vector<int64_t> scratch;
  return ngrams + Weighed(SplitScore(problem, plain.data(), plain.size(), scratch));
}

ClimbResult PolishWithWords(const ClimbProblem& problem, const std::vector<int8_t>& key) {
  if (!UsesWords(problem)) return ClimbResult{key, ScoreKey(problem, key.data())};
  // The climb's own score holds a divided text's words already.
  if (UsesDivisions(problem)) return ClimbResult{key, ScoreKeyWithWords(problem, key.data())};
  if (problem.kind == KeyKind::Homophonic) return PolishHomophonic(problem, key);
  WordClimb c{&problem, {}, {}, 0, std::vector<int>(problem.table->letters, -1)};
  StartKeyedScore(c.score, *problem.table, *problem.text, key.data());
  std::vector<bool> taken;
  const std::vector<unsigned> free = FreeSymbols(problem, taken);
  for (unsigned s = 0; s < problem.text->symbols; ++s) {
    if (key[s] >= 0) c.owner[static_cast<uint8_t>(key[s])] = static_cast<int>(s);
  }
  c.words = WordsNow(c);
  // Steepest ascent: the first gain found is often a wrong letter that
  // blocks the right one.
  for (;;) {
    int64_t bestGain = 0;
    unsigned bestSymbol = 0;
    int8_t bestLetter = 0;
    for (unsigned a : free) {
      for (unsigned l = 0; l < problem.table->letters; ++l) {
        if (taken[l] || static_cast<int8_t>(l) == c.score.key[a]) continue;
        const int64_t gain = MeasureWithWords(c, a, static_cast<int8_t>(l));
        if (gain <= bestGain) continue;
        bestGain = gain;
        bestSymbol = a;
        bestLetter = static_cast<int8_t>(l);
      }
    }
    if (bestGain == 0) break;
    const int64_t delta =
        c.owner[static_cast<uint8_t>(bestLetter)] >= 0
            ? SwapDelta(c.score, bestSymbol, static_cast<unsigned>(c.owner[static_cast<uint8_t>(bestLetter)]))
            : ChangeDelta(c.score, bestSymbol, bestLetter);
    Move(c, bestSymbol, bestLetter, delta);
    c.words = WordsNow(c);
  }
  return ClimbResult{c.score.key, c.score.total + Weighed(c.words)};
}
