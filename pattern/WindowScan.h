#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pattern/DistinctScan.h"
#include "pattern/Lanes.h"
#include "pattern/SymbolMarks.h"
#include "pattern/TipShape.h"

// The search of a span of symbols for the windows that fit a tip. Most
// windows fail a pair test (two offsets equal where the tip's symbols are,
// or different where they differ); the tests run on a vector of starts at
// once, and only the starts that pass them all get the exact check. Each
// search takes the vector's width in bytes, so that one copy of it can be
// built for wider vectors than the plain one (pattern/VectorCode.h).

/// True when the tip's length of symbols at window fit the tip.
template <typename Sym, typename Marks>
bool WindowFits(const Sym* window, const TipShape& tip, Marks& marks) {
  ClearMarks(marks);
  const bool exact = tip.rule == MatchRule::Exact;
  for (uint32_t j = 0; j < tip.length; ++j) {
    uint32_t f = tip.first[j];
    uint32_t seen;
    if (FindMark(marks, window[j], &seen)) {
      if (seen != f) return false;
    } else {
      if (exact && f != j) return false;
      PutMark(marks, window[j], f);
    }
  }
  return true;
}

// How many tests lead the list that ask for equal symbols.
inline size_t LeadingEqualities(const TipShape& tip) {
  size_t k = 0;
  while (k < tip.tests.size() && tip.tests[k].equal) ++k;
  return k;
}

// Vectors of starts the pair tests run on together: one test on all of
// them before the next, so that its offsets are read once and the lanes
// stay in registers.
inline constexpr size_t kRowVectors = 8;

// True when the lanes of the row worth looking at after test k (0-based)
// may all have failed. Few rows keep a lane through two equalities, but
// nearly all through one: the look then would be a branch as hard to
// foresee as a coin. The differences, which most windows pass, are looked
// at in fours.
inline bool LookAfter(size_t k, size_t equalities) {
  if (k < equalities) return k == 1 || (k + 1 == equalities && k > 0);
  return (k + 1 - equalities) % 4 == 0;
}

// Runs the pair tests on the row of vectors of starts at span; false when
// no lane of it passes.
template <size_t kBytes, typename Sym, typename Lanes>
bool PassRow(const Sym* span, const TipShape& tip, size_t equalities, Lanes* pass) {
  typedef Sym Vec __attribute__((vector_size(kBytes)));
  constexpr size_t kLanes = kBytes / sizeof(Sym);
  const PairTest* tests = tip.tests.data();
  for (size_t k = 0; k < tip.tests.size(); ++k) {
    const Sym* a = span + tests[k].a;
    const Sym* b = span + tests[k].b;
    const bool equal = tests[k].equal;
#pragma GCC unroll 8
    for (size_t v = 0; v < kRowVectors; ++v) {
      Vec x;
      Vec y;
      std::memcpy(&x, a + v * kLanes, sizeof x);
      std::memcpy(&y, b + v * kLanes, sizeof y);
      pass[v] &= equal ? x == y : x != y;
    }
    if (!LookAfter(k, equalities)) continue;
    Lanes any = pass[0];
#pragma GCC unroll 8
    for (size_t v = 1; v < kRowVectors; ++v) any |= pass[v];
    if (!AnyLane(any)) return false;
  }
  return true;
}

// Runs the pair tests on [from, count) a row of vectors of kBytes of starts
// at a time and calls onPass(start, lanes) for each vector of every row in
// which some start passed, its lanes clear or not. Returns the first start
// the rows did not reach.
template <size_t kBytes, typename Sym, typename OnPass>
size_t ForEachPassingVector(const Sym* span, size_t from, size_t count, const TipShape& tip, OnPass&& onPass) {
  typedef Sym Vec __attribute__((vector_size(kBytes)));
  using Lanes = decltype(Vec{} == Vec{});
  constexpr size_t kLanes = kBytes / sizeof(Sym);
  const size_t equalities = LeadingEqualities(tip);
  size_t p = from;
  for (; p + kRowVectors * kLanes <= count; p += kRowVectors * kLanes) {
    Lanes pass[kRowVectors];
#pragma GCC unroll 8
    for (Lanes& lanes : pass) lanes = Vec{} == Vec{};
    if (!PassRow<kBytes>(span + p, tip, equalities, pass)) continue;
    for (size_t v = 0; v < kRowVectors; ++v) onPass(p + v * kLanes, pass[v]);
  }
  return p;
}

// Calls onHit(start + lane) for each lane that passed, after the exact
// check where the tests do not decide.
template <typename Sym, typename Lanes, typename OnHit>
void HitsOfLanes(const Sym* span, size_t at, const Lanes& pass, bool decided, const TipShape& tip,
                 typename MarksFor<Sym>::Type& marks, OnHit& onHit) {
  constexpr size_t kLanes = sizeof(Lanes) / sizeof(pass[0]);
  for (size_t lane = 0; lane < kLanes; ++lane) {
    if (pass[lane] == 0) continue;
    if (decided || WindowFits(span + at + lane, tip, marks)) onHit(at + lane);
  }
}

/// Calls onHit(start) in increasing order for every start in [from, count)
/// whose window of tip.length symbols fits the tip, kBytes of starts at a
/// time. The span holds at least count + tip.length - 1 symbols.
template <size_t kBytes, typename Sym, typename OnHit>
void ScanWindowsIn(const Sym* span, size_t from, size_t count, const TipShape& tip, typename MarksFor<Sym>::Type& marks,
                   OnHit&& onHit) {
  if (tip.tests.empty() && tip.testsDecide) {
    for (size_t p = from; p < count; ++p) onHit(p);
    return;
  }
  size_t p = from;
  if constexpr (sizeof(Sym) == 1) {
    if (tip.distinct && tip.rule == MatchRule::Exact) {
      p = ForEachDistinctVector<kBytes>(span, from, count, tip.length, [&](size_t at, const auto& fits) {
        if (AnyLane(fits)) HitsOfLanes(span, at, fits, true, tip, marks, onHit);
      });
      ScanDistinct(span, p, count, tip.length, onHit);
      return;
    }
  }
  p = ForEachPassingVector<kBytes>(span, from, count, tip, [&](size_t at, const auto& pass) {
    if (AnyLane(pass)) HitsOfLanes(span, at, pass, tip.testsDecide, tip, marks, onHit);
  });
  for (; p < count; ++p) {
    if (WindowFits(span + p, tip, marks)) onHit(p);
  }
}

/// The number of starts in [from, count) whose window fits the tip: the
/// same as counting ScanWindowsIn's hits, but where the tests decide, a
/// whole vector of starts is counted at once.
template <size_t kBytes, typename Sym>
uint64_t CountWindowsIn(const Sym* span, size_t from, size_t count, const TipShape& tip,
                        typename MarksFor<Sym>::Type& marks) {
  using Tally = LaneTally<Sym, kBytes>;
  Tally tally;
  auto countLanes = [&tally](size_t, const typename Tally::Lanes& pass) { tally.Add(pass); };
  if constexpr (sizeof(Sym) == 1) {
    if (tip.distinct && tip.rule == MatchRule::Exact && tip.length > 1) {
      size_t p = ForEachDistinctVector<kBytes>(span, from, count, tip.length, countLanes);
      tally.Flush();
      return tally.total + ScanDistinct(span, p, count, tip.length, [](size_t) {});
    }
  }
  if (!tip.testsDecide || tip.tests.empty()) {
    uint64_t found = 0;
    ScanWindowsIn<kBytes>(span, from, count, tip, marks, [&found](size_t) { ++found; });
    return found;
  }
  size_t p = ForEachPassingVector<kBytes>(span, from, count, tip, countLanes);
  tally.Flush();
  uint64_t found = tally.total;
  for (; p < count; ++p) found += WindowFits(span + p, tip, marks) ? 1u : 0u;
  return found;
}

/// ScanWindowsIn with the plain copy's vectors.
template <typename Sym, typename OnHit>
void ScanWindows(const Sym* span, size_t from, size_t count, const TipShape& tip, typename MarksFor<Sym>::Type& marks,
                 OnHit&& onHit) {
  ScanWindowsIn<kPlainVectorBytes>(span, from, count, tip, marks, onHit);
}

/// CountWindowsIn with the plain copy's vectors.
template <typename Sym>
uint64_t CountWindows(const Sym* span, size_t from, size_t count, const TipShape& tip,
                      typename MarksFor<Sym>::Type& marks) {
  return CountWindowsIn<kPlainVectorBytes>(span, from, count, tip, marks);
}
