// How the cost of a pattern word and of the window search grows with the
// length of the text and of the tip.
#include <benchmark/benchmark.h>

#include "pattern/PatternWord.h"
#include "pattern/RepeatMatch.h"

namespace {

// No byte repeats within 191 positions: bytes 65 to 255, then 65 on.
Str255 WorstText(int length) {
  Str255 s{};
  for (int i = 0; i < length; ++i) s.chars[i] = static_cast<uint8_t>(65 + i % 191);
  s.length = static_cast<uint8_t>(length);
  return s;
}

// First and last byte equal, the rest distinct.
Str255 EndsAlikeTip(int length) {
  Str255 s{};
  for (int i = 0; i < length; ++i) s.chars[i] = static_cast<uint8_t>(i + 1);
  s.chars[length - 1] = s.chars[0];
  s.length = static_cast<uint8_t>(length);
  return s;
}

void PatternWordOfLength(benchmark::State& state) {
  Str255 s = WorstText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(PatternWord(s));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(PatternWordOfLength)->DenseRange(15, 255, 30)->Complexity();

void SearchOverTipLength(benchmark::State& state) {
  Str255 text = WorstText(255);
  Str255 tip = EndsAlikeTip(static_cast<int>(state.range(0)));
  int16_t positions[kMaxMatches];
  for (auto _ : state) benchmark::DoNotOptimize(FindRepeatMatches(text, tip, positions));
}
BENCHMARK(SearchOverTipLength)->Arg(2)->Arg(50)->Arg(100)->Arg(170)->Arg(191)->Arg(192)->Arg(230)->Arg(255);

void SearchOverTextLength(benchmark::State& state) {
  Str255 text = WorstText(static_cast<int>(state.range(0)));
  Str255 tip = EndsAlikeTip(2);
  tip.chars[1] = 2;  // a 2-byte tip that matches every window: the scan's full cost
  int16_t positions[kMaxMatches];
  for (auto _ : state) benchmark::DoNotOptimize(FindRepeatMatches(text, tip, positions));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SearchOverTextLength)->DenseRange(15, 255, 30)->Complexity();

}  // namespace

BENCHMARK_MAIN();
