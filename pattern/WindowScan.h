#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

// The plain copy works on 16 bytes, the widest vector every target of ours
// has: wider ones the compiler splits there into single lanes, which costs
// more than it saves. The copy for AVX2 (pattern/VectorCode.h) takes 32.
inline constexpr size_t kPlainVectorBytes = 16;
inline constexpr size_t kWidestVectorBytes = 32;

template <typename Lanes>
bool AnyLane(const Lanes& lanes) {
  uint64_t words[sizeof(Lanes) / 8];
  std::memcpy(words, &lanes, sizeof words);
  uint64_t any = 0;
  for (uint64_t w : words) any |= w;
  return any != 0;
}

// How many tests lead the list that ask for equal symbols.
inline size_t LeadingEqualities(const TipShape& tip) {
  size_t k = 0;
  while (k < tip.tests.size() && tip.tests[k].equal) ++k;
  return k;
}

// Counts the lanes that pass (all bits set) in a counter for each lane,
// summed before one of them could overflow.
template <typename Sym, size_t kBytes>
struct LaneTally {
  typedef Sym Vec __attribute__((vector_size(kBytes)));
  using Lanes = decltype(Vec{} == Vec{});
  using Lane = std::make_signed_t<Sym>;
  static constexpr size_t kLanes = kBytes / sizeof(Sym);
  Lanes counts{};
  uint32_t added = 0;
  uint64_t total = 0;

  void Add(const Lanes& pass) {
    counts -= pass;
    if (++added == 255) Flush();
  }
  void Flush() {
    for (size_t i = 0; i < kLanes; ++i) total += static_cast<std::make_unsigned_t<Lane>>(counts[i]);
    counts = Lanes{};
    added = 0;
  }
};

// No symbol of the tip repeats: a window fits when none of its symbols
// occurred before within it, which one pass with the last place of each
// byte tells for all windows.
template <typename OnHit>
size_t ScanDistinct(const uint8_t* span, size_t from, size_t count, uint32_t length, OnHit&& onHit) {
  size_t lastAt[256];  // 1-based place of each byte's last occurrence
  std::memset(lastAt, 0, sizeof lastAt);
  size_t latest = 0;  // the latest such place of any symbol so far
  size_t hits = 0;    // counted here, in a register, for the counting caller
  size_t end = count + length - 1;
  for (size_t i = from; i < end; ++i) {
    uint8_t c = span[i];
    latest = lastAt[c] > latest ? lastAt[c] : latest;
    lastAt[c] = i + 1;
    if (i + 1 < from + length) continue;
    size_t start = i + 1 - length;
    if (latest <= start) {
      ++hits;
      onHit(start);
    }
  }
  return hits;
}

// The same for a vector of kBytes of starts at a time, while whole rounds
// of starts fit in [from, count). For each place, ahead is how far on the
// same symbol comes next (up to the tip's length); a window fits when no
// symbol of it comes again inside it: ahead > length - 1 - a at offset a.
// Both steps take rows of vectors, so that each compare needs one load.
// Calls onVector(start, lanes) for every vector, the lanes that fit set;
// returns the first start not reached. Tips longer than
// kMostVectorDistinct are left to the scalar pass.
inline constexpr uint32_t kMostVectorDistinct = 48;
inline constexpr size_t kDistinctRound = 512;
inline constexpr size_t kDistinctRow = 4;

// ahead for the row of vectors of places at `at`, into out.
template <size_t kBytes>
void AheadOfRow(const uint8_t* at, uint32_t length, int8_t* out) {
  typedef int8_t Vec __attribute__((vector_size(kBytes)));
  Vec here[kDistinctRow];
  Vec next[kDistinctRow];
#pragma GCC unroll 4
  for (size_t v = 0; v < kDistinctRow; ++v) {
    std::memcpy(&here[v], at + v * kBytes, kBytes);
    next[v] = Vec{} + static_cast<int8_t>(length);
  }
  Vec distance = Vec{} + static_cast<int8_t>(length - 1);
  for (uint32_t d = length - 1; d > 0; --d) {
#pragma GCC unroll 4
    for (size_t v = 0; v < kDistinctRow; ++v) {
      Vec there;
      std::memcpy(&there, at + v * kBytes + d, kBytes);
      next[v] = here[v] == there ? distance : next[v];
    }
    distance -= 1;
  }
  std::memcpy(out, next, sizeof next);
}

// The lanes of the row of vectors of starts at ahead that fit, into fits.
template <size_t kBytes, typename Vec>
void FitsOfRow(const int8_t* ahead, uint32_t length, Vec* fits) {
#pragma GCC unroll 4
  for (size_t v = 0; v < kDistinctRow; ++v) fits[v] = Vec{} == Vec{};
  Vec most = Vec{} + static_cast<int8_t>(length - 1);  // the farthest a repeat may be at offset a
  for (uint32_t a = 0; a + 1 < length; ++a) {
#pragma GCC unroll 4
    for (size_t v = 0; v < kDistinctRow; ++v) {
      Vec next;
      std::memcpy(&next, ahead + v * kBytes + a, kBytes);
      fits[v] &= next > most;
    }
    most -= 1;
  }
}

template <size_t kBytes, typename OnVector>
size_t ForEachDistinctVector(const uint8_t* span, size_t from, size_t count, uint32_t length, OnVector&& onVector) {
  typedef int8_t Vec __attribute__((vector_size(kBytes)));
  constexpr size_t kRowBytes = kDistinctRow * kBytes;
  if (length < 2 || length > kMostVectorDistinct) return from;
  // ahead is needed for the round's starts and length - 2 places more.
  const size_t places = (kDistinctRound + length - 2 + kRowBytes - 1) / kRowBytes * kRowBytes;
  int8_t ahead[kDistinctRound + kMostVectorDistinct + kDistinctRow * kWidestVectorBytes];
  size_t p = from;
  for (; p + places <= count; p += kDistinctRound) {
    for (size_t i = 0; i < places; i += kRowBytes) AheadOfRow<kBytes>(span + p + i, length, ahead + i);
    for (size_t s = 0; s < kDistinctRound; s += kRowBytes) {
      Vec fits[kDistinctRow];
      FitsOfRow<kBytes>(ahead + s, length, fits);
      for (size_t v = 0; v < kDistinctRow; ++v) onVector(p + s + v * kBytes, fits[v]);
    }
  }
  return p;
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
void ScanWindowsIn(const Sym* span, size_t from, size_t count, const TipShape& tip,
                   typename MarksFor<Sym>::Type& marks, OnHit&& onHit) {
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
