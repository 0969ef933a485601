#include "score/KeyedScore.h"

#include <algorithm>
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

// The index and score of the n-gram starting at w, where letterAt(i) is
// position i's letter.
template <typename LetterAt>
KeptWindow WindowAt(const ScaledTable& table, size_t w, LetterAt letterAt) {
  uint32_t index = 0;
  for (unsigned j = 0; j < table.order; ++j) {
    int8_t letter = letterAt(w + j);
    if (letter < 0) return KeptWindow{kGapWindow, table.neutral};
    index = index * table.letters + static_cast<uint32_t>(letter);
  }
  return KeptWindow{index, table.score[index]};
}

// Lists the n-grams each symbol stands in, by start, with its place values in them summed.
void StartTouches(KeyedScore& score) {
  const KeyedText& t = *score.text;
  const unsigned n = score.table->order;
  std::vector<uint32_t> place(n, 1);  // of a window's position j
  for (unsigned j = n - 1; j-- > 0;) place[j] = place[j + 1] * score.table->letters;
  score.touchStart.assign(t.symbols + 1, 0);
  score.touches.clear();
  const size_t windows = score.window.size();
  for (unsigned s = 0; s < t.symbols; ++s) {
    const size_t first = score.touches.size();
    score.touchStart[s] = static_cast<uint32_t>(first);
    for (uint32_t k = t.firstPosition[s]; k < t.firstPosition[s + 1] && windows > 0; ++k) {
      const size_t p = t.positions[k];
      const size_t from = p + 1 >= n ? p + 1 - n : 0;
      const size_t to = std::min(p, windows - 1);
      // The symbol's positions before p share its first windows: they end the list.
      size_t at = score.touches.size();
      while (at > first && score.touches[at - 1].window >= from) --at;
      for (size_t w = from; w <= to; ++w) {
        if (at < score.touches.size() && score.touches[at].window == w) {
          score.touches[at++].weight += place[p - w];
        } else {
          score.touches.push_back(WindowTouch{static_cast<uint32_t>(w), place[p - w]});
          at = score.touches.size();
        }
      }
    }
  }
  score.touchStart[t.symbols] = static_cast<uint32_t>(score.touches.size());
}

// Calls onWindow(w, weightA, weightB) for each n-gram a or b stands in,
// once each and by start, with the symbols' weights in it (0 for one that
// is not in it, and for b when it is a).
template <typename OnWindow>
void ForEachTouched(const KeyedScore& score, unsigned a, unsigned b, OnWindow onWindow) {
  const WindowTouch* x = score.touches.data() + score.touchStart[a];
  const WindowTouch* xEnd = score.touches.data() + score.touchStart[a + 1];
  const WindowTouch* y = score.touches.data() + score.touchStart[b];
  const WindowTouch* yEnd = a == b ? y : score.touches.data() + score.touchStart[b + 1];
  while (x != xEnd || y != yEnd) {
    if (y == yEnd || (x != xEnd && x->window < y->window)) {
      onWindow(x->window, x->weight, 0u);
      ++x;
    } else if (x == xEnd || y->window < x->window) {
      onWindow(y->window, 0u, y->weight);
      ++y;
    } else {
      onWindow(x->window, x->weight, y->weight);
      ++x;
      ++y;
    }
  }
}

// The change over the n-grams a or b stands in, where newLetter(i) is
// position i's letter after it: the slow way, read letter by letter, for
// a change to or from a symbol that is not a letter.
template <typename NewLetter>
int64_t DeltaReadingLetters(const KeyedScore& score, unsigned a, unsigned b, NewLetter newLetter) {
  int64_t delta = 0;
  ForEachTouched(score, a, b, [&](uint32_t w, uint32_t, uint32_t) {
    delta += WindowAt(*score.table, w, newLetter).score - score.window[w].score;
  });
  return delta;
}

size_t CountGaps(const std::vector<KeptWindow>& window) {
  return static_cast<size_t>(
      std::count_if(window.begin(), window.end(), [](const KeptWindow& k) { return k.index == kGapWindow; }));
}

// Scores the n-grams a or b stands in again once a has gained step on its
// letter and b lost as much: each index moved by its step, or read anew
// from plain where a letter was or became no letter.
void RescoreTouched(KeyedScore& score, unsigned a, unsigned b, bool letters, uint32_t step) {
  const int8_t* plain = score.plain.data();
  const int16_t* table = score.table->score.data();
  KeptWindow* kept = score.window.data();
  ForEachTouched(score, a, b, [&](uint32_t w, uint32_t weightA, uint32_t weightB) {
    KeptWindow& k = kept[w];
    if (!letters) {
      k = WindowAt(*score.table, w, [plain](size_t i) { return plain[i]; });
    } else if (k.index != kGapWindow) {
      k.index += step * (weightA - weightB);
      k.score = table[k.index];
    }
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
  scaled.name = table.name;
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

int64_t DifferPerMille(const KeyedText& text, const std::vector<int8_t>& a, const std::vector<int8_t>& b) {
  uint64_t differ = 0;
  for (unsigned s = 0; s < text.symbols; ++s) differ += a[s] != b[s] ? text.Count(s) : 0;
  return text.text.empty() ? 0 : static_cast<int64_t>(differ * 1000 / text.text.size());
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
  const uint16_t* symbols = text.text.data();
  for (size_t w = 0; w + table.order <= text.text.size(); ++w) {
    total += WindowAt(table, w, [&](size_t i) { return key[symbols[i]]; }).score;
  }
  return total;
}

void StartKeyedScore(KeyedScore& score, const ScaledTable& table, const KeyedText& text, const int8_t* key) {
  score.table = &table;
  score.text = &text;
  score.key.assign(key, key + text.symbols);
  score.plain.resize(text.text.size());
  for (size_t i = 0; i < text.text.size(); ++i) score.plain[i] = key[text.text[i]];
  size_t windows = text.text.size() >= table.order ? text.text.size() - table.order + 1 : 0;
  score.window.resize(windows);
  score.total = 0;
  const int8_t* plain = score.plain.data();
  for (size_t w = 0; w < windows; ++w) {
    score.window[w] = WindowAt(table, w, [plain](size_t i) { return plain[i]; });
    score.total += score.window[w].score;
  }
  score.gapWindows = CountGaps(score.window);
  StartTouches(score);
}

int64_t ChangeDelta(KeyedScore& score, unsigned symbol, int8_t letter) {
  const int8_t old = score.key[symbol];
  if (old < 0 || letter < 0) {
    const uint16_t* text = score.text->text.data();
    const int8_t* plain = score.plain.data();
    return DeltaReadingLetters(score, symbol, symbol, [&](size_t i) { return text[i] == symbol ? letter : plain[i]; });
  }
  // Each index moves by the step times the symbol's weight in it; in
  // unsigned arithmetic a step down wraps to the same index.
  const uint32_t step = static_cast<uint32_t>(letter - old);
  const int16_t* table = score.table->score.data();
  const KeptWindow* kept = score.window.data();
  const WindowTouch* t = score.touches.data() + score.touchStart[symbol];
  const WindowTouch* end = score.touches.data() + score.touchStart[symbol + 1];
  int64_t delta = 0;
  if (score.gapWindows == 0) {
    // The climb's hottest loop: without the test, a homophonic solve takes a sixteenth less time.
    for (; t != end; ++t) delta += table[kept[t->window].index + step * t->weight] - kept[t->window].score;
    return delta;
  }
  for (; t != end; ++t) {
    const KeptWindow& k = kept[t->window];
    if (k.index != kGapWindow) delta += table[k.index + step * t->weight] - k.score;
  }
  return delta;
}

int64_t SwapDelta(KeyedScore& score, unsigned a, unsigned b) {
  const int8_t la = score.key[a];
  const int8_t lb = score.key[b];
  if (la < 0 || lb < 0) {
    const uint16_t* text = score.text->text.data();
    const int8_t* plain = score.plain.data();
    return DeltaReadingLetters(score, a, b, [&](size_t i) {
      uint16_t s = text[i];
      return s == a ? lb : (s == b ? la : plain[i]);
    });
  }
  // a gains lb - la, b loses as much.
  const uint32_t step = static_cast<uint32_t>(lb - la);
  const int16_t* table = score.table->score.data();
  const KeptWindow* kept = score.window.data();
  int64_t delta = 0;
  ForEachTouched(score, a, b, [&](uint32_t w, uint32_t weightA, uint32_t weightB) {
    const KeptWindow& k = kept[w];
    if (k.index != kGapWindow) delta += table[k.index + step * (weightA - weightB)] - k.score;
  });
  return delta;
}

namespace {

void SetLetter(KeyedScore& score, unsigned symbol, int8_t letter) {
  const KeyedText& t = *score.text;
  for (uint32_t k = t.firstPosition[symbol]; k < t.firstPosition[symbol + 1]; ++k) score.plain[t.positions[k]] = letter;
  score.key[symbol] = letter;
}

}  // namespace

void ApplyChange(KeyedScore& score, unsigned symbol, int8_t letter, int64_t delta) {
  const int8_t old = score.key[symbol];
  SetLetter(score, symbol, letter);
  const bool letters = old >= 0 && letter >= 0;
  RescoreTouched(score, symbol, symbol, letters, static_cast<uint32_t>(letter - old));
  if (!letters) score.gapWindows = CountGaps(score.window);
  score.total += delta;
}

void ApplySwap(KeyedScore& score, unsigned a, unsigned b, int64_t delta) {
  const int8_t la = score.key[a];
  const int8_t lb = score.key[b];
  SetLetter(score, a, lb);
  SetLetter(score, b, la);
  const bool letters = la >= 0 && lb >= 0;
  RescoreTouched(score, a, b, letters, static_cast<uint32_t>(lb - la));
  if (!letters) score.gapWindows = CountGaps(score.window);
  score.total += delta;
}
