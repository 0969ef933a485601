#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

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

template <typename Lanes>
uint64_t SetBits(const Lanes& lanes) {
  uint64_t words[sizeof(Lanes) / 8];
  std::memcpy(words, &lanes, sizeof words);
  uint64_t bits = 0;
  for (uint64_t w : words) bits += static_cast<uint64_t>(__builtin_popcountll(w));
  return bits;
}

// Runs the pair tests on the lanes starts at, from; false when no lane passes.
template <typename Sym, typename Vec, typename Lanes>
bool PassPairTests(const Sym* from, const TipShape& tip, Lanes& pass) {
  size_t k = 0;
  for (const PairTest& t : tip.tests) {
    Vec a;
    Vec b;
    std::memcpy(&a, from + t.a, sizeof a);
    std::memcpy(&b, from + t.b, sizeof b);
    pass &= t.equal ? (a == b) : (a != b);
    // Most starts fail the first test or two; later ones are looked at in fours.
    ++k;
    if ((k <= 2 || (k & 3) == 0) && !AnyLane(pass)) return false;
  }
  return AnyLane(pass);
}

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
// Calls onVector(start, lanes) for every vector, the lanes that fit set;
// returns the first start not reached. Tips longer than
// kMostVectorDistinct are left to the scalar pass.
inline constexpr uint32_t kMostVectorDistinct = 48;
inline constexpr size_t kDistinctRound = 512;

template <size_t kBytes, typename OnVector>
size_t ForEachDistinctVector(const uint8_t* span, size_t from, size_t count, uint32_t length, OnVector&& onVector) {
  typedef int8_t Vec __attribute__((vector_size(kBytes)));
  if (length < 2 || length > kMostVectorDistinct) return from;
  // ahead is needed for the round's starts and length - 2 places more.
  const size_t places = (kDistinctRound + length - 2 + kBytes - 1) / kBytes * kBytes;
  int8_t ahead[kDistinctRound + kMostVectorDistinct + kWidestVectorBytes];
  const int8_t cap = static_cast<int8_t>(length);
  size_t p = from;
  for (; p + places <= count; p += kDistinctRound) {
    const uint8_t* at = span + p;
    for (size_t i = 0; i < places; i += kBytes) {
      Vec here;
      std::memcpy(&here, at + i, sizeof here);
      Vec next = Vec{} + cap;
      for (uint32_t d = length - 1; d > 0; --d) {
        Vec there;
        std::memcpy(&there, at + i + d, sizeof there);
        next = here == there ? Vec{} + static_cast<int8_t>(d) : next;
      }
      std::memcpy(ahead + i, &next, sizeof next);
    }
    for (size_t s = 0; s < kDistinctRound; s += kBytes) {
      Vec fits = Vec{} == Vec{};
      for (uint32_t a = 0; a + 1 < length; ++a) {
        Vec next;
        std::memcpy(&next, ahead + s + a, sizeof next);
        fits &= next > static_cast<int8_t>(length - 1 - a);
      }
      onVector(p + s, fits);
    }
  }
  return p;
}

// True when some start of the group of vectors at from passes the first
// pair test: a vector holds only 8 or 4 wide symbols, so they are ruled out
// 16 or 32 starts at a time, with one branch, as bytes are.
template <typename Sym, typename Vec, size_t kGroup, bool kEqual>
bool GroupMayPass(const Sym* a, const Sym* b) {
  using Lanes = decltype(Vec{} == Vec{});
  constexpr size_t kLanes = sizeof(Vec) / sizeof(Sym);
  Lanes any = Vec{} != Vec{};
  for (size_t g = 0; g < kGroup; ++g) {
    Vec x;
    Vec y;
    std::memcpy(&x, a + g * kLanes, sizeof x);
    std::memcpy(&y, b + g * kLanes, sizeof y);
    any |= kEqual ? (x == y) : (x != y);
  }
  return AnyLane(any);
}

// Runs the pair tests on [from, count) a vector of kBytes of starts at a
// time and calls onPass(start, lanes) for each vector in which some start
// passed. Returns the first start the vectors did not reach.
template <size_t kBytes, typename Sym, typename OnPass>
size_t ForEachPassingVector(const Sym* span, size_t from, size_t count, const TipShape& tip, OnPass&& onPass) {
  typedef Sym Vec __attribute__((vector_size(kBytes)));
  using Lanes = decltype(Vec{} == Vec{});
  constexpr size_t kLanes = kBytes / sizeof(Sym);
  constexpr size_t kGroup = sizeof(Sym);  // as many starts a branch as bytes in a vector
  const PairTest first = tip.tests[0];
  size_t p = from;
  for (; p + kGroup * kLanes <= count; p += kGroup * kLanes) {
    if (kGroup > 1) {
      const Sym* a = span + p + first.a;
      const Sym* b = span + p + first.b;
      bool may = first.equal ? GroupMayPass<Sym, Vec, kGroup, true>(a, b) : GroupMayPass<Sym, Vec, kGroup, false>(a, b);
      if (!may) continue;
    }
    for (size_t g = 0; g < kGroup; ++g) {
      Lanes pass = Vec{} == Vec{};
      if (PassPairTests<Sym, Vec>(span + p + g * kLanes, tip, pass)) onPass(p + g * kLanes, pass);
    }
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
    HitsOfLanes(span, at, pass, tip.testsDecide, tip, marks, onHit);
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
  uint64_t found = 0;
  // Each passing lane has all its bits set.
  auto countLanes = [&found](size_t, const auto& pass) { found += SetBits(pass) / (8 * sizeof(pass[0])); };
  if constexpr (sizeof(Sym) == 1) {
    if (tip.distinct && tip.rule == MatchRule::Exact && tip.length > 1) {
      size_t p = ForEachDistinctVector<kBytes>(span, from, count, tip.length, countLanes);
      return found + ScanDistinct(span, p, count, tip.length, [](size_t) {});
    }
  }
  if (!tip.testsDecide || tip.tests.empty()) {
    ScanWindowsIn<kBytes>(span, from, count, tip, marks, [&found](size_t) { ++found; });
    return found;
  }
  size_t p = ForEachPassingVector<kBytes>(span, from, count, tip, countLanes);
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
