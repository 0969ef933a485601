#include "lang/KeyedScore.h"

#include <cmath>

namespace {

// 10^(-1/1000) in units of 2^-30: with it the language's mean n-gram score
// is weighed by probabilities made in integers, the same on every build.
constexpr uint64_t kTenthMilliDecade = 1071272286;
constexpr uint64_t kOne = uint64_t{1} << 30;

// 10^(score / kScoreScale) in units of 2^-30, for score <= 0.
uint64_t ProbabilityOf(int32_t score, const std::vector<uint64_t>& fraction) {
  uint32_t down = static_cast<uint32_t>(-score);
  uint64_t p = fraction[down % kScoreScale];
  for (uint32_t decade = down / kScoreScale; decade > 0 && p > 0; --decade) p /= 10;
  return p;
}

// 10^(-k / kScoreScale) for k below kScoreScale, in units of 2^-30.
std::vector<uint64_t> DecadeFractions() {
  std::vector<uint64_t> fraction(kScoreScale);
  uint64_t p = kOne;
  for (auto& f : fraction) {
    f = p;
    p = p * kTenthMilliDecade >> 30;
  }
  return fraction;
}

// The mean n-gram score and the letter shares, weighed by the n-grams' probabilities.
void WeighScores(ScaledTable& scaled) {
  scaled.letterWeight.assign(scaled.letters, 0);
  if (scaled.letters == 0 || scaled.score.empty()) return;
  const std::vector<uint64_t> fraction = DecadeFractions();
  std::vector<uint64_t> share(scaled.letters, 0);
  size_t perLetter = scaled.score.size() / scaled.letters;
  int64_t weighted = 0;
  uint64_t weight = 0;
  for (size_t i = 0; i < scaled.score.size(); ++i) {
    uint64_t w = ProbabilityOf(scaled.score[i], fraction);
    weighted += static_cast<int64_t>(w) * scaled.score[i];
    weight += w;
    share[i / perLetter] += w;
  }
  scaled.neutral = weight == 0 ? 0 : static_cast<int32_t>(weighted / static_cast<int64_t>(weight));
  for (unsigned l = 0; l < scaled.letters; ++l) {
    scaled.letterWeight[l] = weight == 0 ? 1 : static_cast<uint32_t>((share[l] << 30) / weight);
  }
}

// The score of the n-gram whose letters letterAt(0..order-1) gives.
template <typename LetterAt>
int32_t GramScore(const ScaledTable& table, LetterAt letterAt) {
  uint32_t index = 0;
  for (unsigned j = 0; j < table.order; ++j) {
    int8_t letter = letterAt(j);
    if (letter < 0) return table.neutral;
    index = index * table.letters + static_cast<uint32_t>(letter);
  }
  return table.score[index];
}

// Calls onWindow(w, score) for the windows first to last (consecutive
// starts), where letterAt(i) is position i's letter: each window's index is
// rolled on from the one before, and a position that is not a letter makes
// every window through it neutral.
template <typename LetterAt, typename OnWindow>
void ScoreWindows(const ScaledTable& table, size_t first, size_t last, LetterAt letterAt, OnWindow onWindow) {
  const unsigned n = table.order;
  const uint32_t a = table.letters;
  uint32_t top = 1;  // the weight of a window's first letter
  for (unsigned j = 1; j < n; ++j) top *= a;
  const int16_t* scores = table.score.data();
  uint32_t index = 0;
  size_t gapEnd = first;  // windows starting below it hold a position that is not a letter
  for (size_t i = first; i + 1 < first + n; ++i) {
    int8_t l = letterAt(i);
    if (l < 0) gapEnd = i + 1;
    index = index * a + (l < 0 ? 0u : static_cast<uint32_t>(l));
  }
  for (size_t w = first; w <= last; ++w) {
    int8_t l = letterAt(w + n - 1);
    if (l < 0) gapEnd = w + n;
    index = index * a + (l < 0 ? 0u : static_cast<uint32_t>(l));
    onWindow(w, w >= gapEnd ? int32_t{scores[index]} : table.neutral);
    int8_t out = letterAt(w);
    index -= (out < 0 ? 0u : static_cast<uint32_t>(out)) * top;
  }
}

// Calls onRun(first, last) for the runs of windows that hold a position of
// a or of b, each window once: windows that overlap or touch make one run.
template <typename OnRun>
void ForEachTouchedRun(const KeyedScore& score, const uint32_t* a, const uint32_t* aEnd, const uint32_t* b,
                       const uint32_t* bEnd, OnRun onRun) {
  const unsigned n = score.table->order;
  const size_t length = score.plain.size();
  if (length < n) return;
  const size_t lastStart = length - n;
  size_t runFrom = 0;
  size_t runTo = 0;
  bool inRun = false;
  while (a != aEnd || b != bEnd) {
    size_t p = (b == bEnd || (a != aEnd && *a < *b)) ? *a++ : *b++;
    size_t from = p + 1 >= n ? p + 1 - n : 0;
    size_t to = p < lastStart ? p : lastStart;
    if (inRun && from <= runTo + 1) {
      if (to > runTo) runTo = to;
      continue;
    }
    if (inRun) onRun(runFrom, runTo);
    runFrom = from;
    runTo = to;
    inRun = true;
  }
  if (inRun) onRun(runFrom, runTo);
}

// The change over the windows that hold a position of a or of b, where
// newLetter(i) is position i's letter after the change; the scores before
// are the ones kept.
template <typename NewLetter>
int64_t DeltaOverTouched(const KeyedScore& score, const uint32_t* a, const uint32_t* aEnd, const uint32_t* b,
                         const uint32_t* bEnd, NewLetter newLetter) {
  const int16_t* kept = score.window.data();
  int64_t delta = 0;
  ForEachTouchedRun(score, a, aEnd, b, bEnd, [&](size_t first, size_t last) {
    ScoreWindows(*score.table, first, last, newLetter, [&](size_t w, int32_t s) { delta += s - kept[w]; });
  });
  return delta;
}

// Scores the windows through a's and b's positions again from plain.
void RescoreTouched(KeyedScore& score, unsigned a, unsigned b) {
  const KeyedText& t = *score.text;
  const uint32_t* p = t.positions.data();
  const int8_t* plain = score.plain.data();
  int16_t* kept = score.window.data();
  ForEachTouchedRun(score, p + t.firstPosition[a], p + t.firstPosition[a + 1], p + t.firstPosition[b],
                    p + t.firstPosition[b + 1], [&](size_t first, size_t last) {
                      ScoreWindows(
                          *score.table, first, last, [plain](size_t i) { return plain[i]; },
                          [kept](size_t w, int32_t s) { kept[w] = static_cast<int16_t>(s); });
                    });
}

}  // namespace

ScaledTable ScaleTable(const NgramTable& table) {
  ScaledTable scaled = ScaleTableWithoutWords(table);
  BuiltinWords(table, scaled.words);
  return scaled;
}

ScaledTable ScaleTableWithoutWords(const NgramTable& table) {
  ScaledTable scaled;
  scaled.order = table.order;
  scaled.letters = static_cast<unsigned>(table.letters.size());
  scaled.score.resize(table.logProb.size());
  for (size_t i = 0; i < table.logProb.size(); ++i) {
    // A float times 1000 is exact in a double, so the rounding is the same everywhere.
    double s = std::round(static_cast<double>(table.logProb[i]) * kScoreScale);
    scaled.score[i] = static_cast<int16_t>(s < -32000.0 ? -32000.0 : (s > 0.0 ? 0.0 : s));
  }
  WeighScores(scaled);
  return scaled;
}

KeyedText MakeKeyedText(const uint16_t* text, size_t count, unsigned symbols) {
  KeyedText keyed;
  keyed.text.assign(text, text + count);
  keyed.symbols = symbols;
  keyed.firstPosition.assign(symbols + 1, 0);
  for (size_t i = 0; i < count; ++i) ++keyed.firstPosition[text[i] + 1u];
  for (unsigned s = 0; s < symbols; ++s) keyed.firstPosition[s + 1] += keyed.firstPosition[s];
  keyed.positions.resize(count);
  std::vector<uint32_t> fill(keyed.firstPosition.begin(), keyed.firstPosition.end() - 1);
  for (size_t i = 0; i < count; ++i) keyed.positions[fill[text[i]]++] = static_cast<uint32_t>(i);
  return keyed;
}

int64_t ScoreWholeText(const ScaledTable& table, const KeyedText& text, const int8_t* key) {
  int64_t total = 0;
  const size_t length = text.text.size();
  for (size_t w = 0; w + table.order <= length; ++w) {
    total += GramScore(table, [&](unsigned j) { return key[text.text[w + j]]; });
  }
  return total;
}

void StartKeyedScore(KeyedScore& score, const ScaledTable& table, const KeyedText& text, const int8_t* key) {
  score.table = &table;
  score.text = &text;
  score.key.assign(key, key + text.symbols);
  score.plain.resize(text.text.size());
  for (size_t i = 0; i < text.text.size(); ++i) score.plain[i] = key[text.text[i]];
  score.total = ScoreWholeText(table, text, key);
  size_t windows = text.text.size() >= table.order ? text.text.size() - table.order + 1 : 0;
  score.window.resize(windows);
  if (windows == 0) return;
  ScoreWindows(
      table, 0, windows - 1, [&](size_t i) { return score.plain[i]; },
      [&](size_t w, int32_t s) { score.window[w] = static_cast<int16_t>(s); });
}

int64_t ChangeDelta(KeyedScore& score, unsigned symbol, int8_t letter) {
  const KeyedText& t = *score.text;
  const uint32_t* at = t.positions.data() + t.firstPosition[symbol];
  const uint32_t* end = t.positions.data() + t.firstPosition[symbol + 1];
  const uint16_t* text = t.text.data();
  const int8_t* plain = score.plain.data();
  return DeltaOverTouched(score, at, end, end, end, [&](size_t i) { return text[i] == symbol ? letter : plain[i]; });
}

int64_t SwapDelta(KeyedScore& score, unsigned a, unsigned b) {
  const KeyedText& t = *score.text;
  const uint32_t* p = t.positions.data();
  const uint16_t* text = t.text.data();
  const int8_t* plain = score.plain.data();
  const int8_t la = score.key[a];
  const int8_t lb = score.key[b];
  return DeltaOverTouched(score, p + t.firstPosition[a], p + t.firstPosition[a + 1], p + t.firstPosition[b],
                          p + t.firstPosition[b + 1], [&](size_t i) {
                            uint16_t s = text[i];
                            return s == a ? lb : (s == b ? la : plain[i]);
                          });
}

namespace {

void SetLetter(KeyedScore& score, unsigned symbol, int8_t letter) {
  const KeyedText& t = *score.text;
  for (uint32_t k = t.firstPosition[symbol]; k < t.firstPosition[symbol + 1]; ++k) score.plain[t.positions[k]] = letter;
  score.key[symbol] = letter;
}

}  // namespace

void ApplyChange(KeyedScore& score, unsigned symbol, int8_t letter, int64_t delta) {
  SetLetter(score, symbol, letter);
  RescoreTouched(score, symbol, symbol);
  score.total += delta;
}

void ApplySwap(KeyedScore& score, unsigned a, unsigned b, int64_t delta) {
  int8_t la = score.key[a];
  SetLetter(score, a, score.key[b]);
  SetLetter(score, b, la);
  RescoreTouched(score, a, b);
  score.total += delta;
}
