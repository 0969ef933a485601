#pragma once
// One text's span as the searcher holds it, shared by the search of a whole
// text block by block and by the search of its chunks side by side.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "pattern/SymbolMarks.h"
#include "print/HitView.h"
#include "search/SearchPlan.h"
#include "symbols/SymbolReader.h"

// A hit of a shape group, before it is a hit of each of the group's tips.
struct PendingHit {
  uint64_t position;  // 0-based among the text's symbols
  uint32_t group;
  uint32_t at;  // where the window starts in the span
};

/// The reader's span, and what the search keeps about it.
template <typename Sym>
struct Scan : SymbolReader<Sym> {
  const SearchPlan& plan;
  std::string name;
  PrintSettings print;  // the plan's, or a chunk's with its own output
  int64_t maxCount;     // -m, or what is left of it for a chunk searched again
  size_t carried = 0;   // symbols of the span kept from the span before
  uint64_t base = 0;    // symbols of the text before the span
  uint64_t hits = 0;
  uint64_t searchEnd = UINT64_MAX;  // -d --first=N: the text is read whole, its first N symbols searched
  bool done = false;                // nothing more to report from this text
  bool hitsKnown = false;           // a text kept whole has all the hits it reports
  /// Chunks searched side by side: this one is the index-th, and it ends as
  /// soon as an earlier one has done all the work (-m, -q, a failed write).
  const std::atomic<unsigned>* enoughAt = nullptr;
  unsigned index = 0;
  typename MarksFor<Sym>::Type marks;
  std::vector<PendingHit> pending;
  std::vector<uint32_t> tipsAt;  // the tips of the hits at one position
  std::vector<uint32_t> back;    // with the index: each symbol's distance back to its last equal one
  std::vector<uint32_t> lastSeen;
  WholeText<Sym> whole;

  Scan(const SearchPlan& p, const std::string& n) : plan(p), name(n), print(p.print), maxCount(p.options->maxCount) {}
};

/// The reader's settings from the plan, and room for blocks of blockBytes.
template <typename Sym>
void StartScan(Scan<Sym>& scan, uint32_t blockBytes);

/// True when the search only counts whole vectors of window starts: then
/// a span counts the windows that end in its own part, where any other
/// search reports the windows that start before the part the next span
/// carries.
template <typename Sym>
bool CountsByVectors(const Scan<Sym>& scan);

/// Searches the windows of the span not searched before, and reports or
/// counts the hits whose order is settled.
template <typename Sym>
void SearchSpan(Scan<Sym>& scan, bool atEnd);

/// The symbols a span carries into the next: the longest tip's reach back.
size_t CarriedSymbols(const SearchPlan& plan);
