#include "search/SpanSearch.h"

#include <algorithm>

#include "pattern/VectorCode.h"
#include "print/Output.h"
#include "print/Printer.h"
#include "rank/Rank.h"

// A text streams through one span of symbols: the last symbols of the block
// before (as many as the longest tip needs to reach back) and then the
// symbols of the new block. Every window wholly inside the span that was
// not inside the span before is searched; so each window is searched once
// and memory stays the same whatever the length of the text. Under --words
// a window's end is known only once the next symbol is there, so the span
// holds one symbol more and its last window waits for the next block.

static bool WantsOffsets(const SearchPlan& plan) {
  // A ranking reads the layout of its text, and its marks, from the offsets.
  return (!plan.options->count && (ShowsOffsets(plan.print) || plan.options->rank)) || plan.options->solve;
}
static size_t Hold(const SearchPlan& plan) { return plan.options->words ? 1 : 0; }

// Under --words a window must be whole words of the group's word lengths.
template <typename Sym>
static bool WordsFit(const Scan<Sym>& scan, const ShapeGroup& group, size_t at, bool atEnd) {
  if (group.wordStarts.empty()) return true;
  size_t m = group.wordStarts.size();
  const uint8_t* starts = scan.starts.data() + at;
  for (size_t j = 0; j < m; ++j) {
    if (starts[j] != group.wordStarts[j]) return false;
  }
  return scan.base + at + m == scan.searchEnd || (at + m == scan.size ? atEnd : starts[m] != 0);
}

// The options' rules beyond the repeats, which depend on the tip's symbols.
template <typename Sym>
static bool RulesAllow(const Scan<Sym>& scan, uint32_t t, size_t at) {
  const SearchPlan& plan = scan.plan;
  if (!HasHitRules(plan.rules)) return true;
  const Tip<Sym>& tip = TipsOf<Sym>(plan)[t];
  return HitAllowed(plan.rules, plan.print.forms, tip.symbols.data(), scan.span.data() + at, tip.symbols.size());
}

// --at: a window that starts elsewhere is no hit.
template <typename Sym>
static bool AtWanted(const Scan<Sym>& scan, size_t at) {
  uint64_t wanted = scan.plan.options->at;
  return wanted == 0 || scan.base + at + 1 == wanted;
}

template <typename Sym>
static bool Overtaken(const Scan<Sym>& scan) {
  return scan.enoughAt != nullptr && scan.enoughAt->load(std::memory_order_relaxed) < scan.index;
}

// Nothing more to search in this text: it is done, or under -d the hits
// it reports are all found and it is only read on for the decryption.
template <typename Sym>
static bool Finished(const Scan<Sym>& scan) {
  return scan.done || scan.hitsKnown;
}

template <typename Sym>
static bool ReachedMax(const Scan<Sym>& scan) {
  int64_t max = scan.maxCount;
  return max >= 0 && scan.hits >= static_cast<uint64_t>(max);
}

// The starts of windows not searched yet in the span: [from, count).
struct StartRange {
  size_t from;
  size_t count;
};

template <typename Sym>
static StartRange NewStarts(const Scan<Sym>& scan, size_t m, bool atEnd) {
  size_t hold = Hold(scan.plan);
  size_t reach = m - 1 + hold;
  size_t from = scan.carried >= reach ? scan.carried - reach : 0;
  size_t last = scan.size + 1 - (atEnd ? 0 : hold);  // one past the last start, plus m
  size_t count = last > m ? last - m : 0;
  if (scan.searchEnd != UINT64_MAX) {
    uint64_t within = scan.searchEnd >= scan.base + m ? scan.searchEnd - scan.base - m + 1 : 0;
    count = static_cast<size_t>(std::min<uint64_t>(count, within));
  }
  return {from, count > from ? count : from};
}

// With the index every window of a start is searched at once, so a start
// waits until the longest tip's window from it is in the span.
template <typename Sym>
static StartRange WalkStarts(const Scan<Sym>& scan, bool atEnd) {
  size_t keep = scan.plan.longestTip - 1 + Hold(scan.plan);
  size_t from = scan.carried >= keep ? scan.carried - keep : 0;
  size_t count = atEnd ? scan.size : scan.size > keep ? scan.size - keep : 0;
  return {from, count > from ? count : from};
}

template <typename Sym>
static bool NeedsEachHit(const Scan<Sym>& scan) {
  return HasHitRules(scan.plan.rules) || scan.plan.options->words || scan.plan.options->at != 0;
}

// The search in the fastest copy this processor runs; onHit(start) for each hit.
template <typename Sym, typename OnHit>
static void ScanRange(Scan<Sym>& scan, StartRange range, const TipShape& shape, OnHit onHit) {
  // Without a start the scans would still read a window's length past from,
  // beyond the symbols a short span holds.
  if (range.count <= range.from) return;
  HitSink sink{[](void* context, size_t at) { (*static_cast<OnHit*>(context))(at); }, &onHit};
  ScanWindowsBy(FastestVectorCode(), scan.span.data(), range.from, range.count, shape, scan.marks, sink);
}

// -c and -q without a rule to check per hit count whole vectors of starts,
// and a group's count is its tips' count.
template <typename Sym>
static void CountInSpan(Scan<Sym>& scan, bool atEnd) {
  for (const ShapeGroup& group : scan.plan.groups) {
    StartRange range = NewStarts(scan, group.shape.length, atEnd);
    if (range.count <= range.from) continue;
    uint64_t found =
        CountWindowsBy(FastestVectorCode(), scan.span.data(), range.from, range.count, group.shape, scan.marks);
    scan.hits += found * group.tips.size();
  }
  int64_t max = scan.maxCount;
  if (max >= 0 && scan.hits > static_cast<uint64_t>(max)) scan.hits = static_cast<uint64_t>(max);
  if (ReachedMax(scan) || (scan.plan.options->quiet && scan.hits > 0)) scan.done = true;
}

template <typename Sym>
static void Deliver(Scan<Sym>& scan, uint32_t t, uint64_t position, size_t at);

// Plain lines of one tip's hits, with no rule, word or place to check for
// each: printed a batch at a time, with what each would check done once.
static bool DeliversInBatches(const Scan<uint8_t>& scan, uint32_t t) {
  const SearchPlan& plan = scan.plan;
  const HitOptions& options = *plan.options;
  return !plan.keepsWholeText && !options.count && !options.quiet && !NeedsEachHit(scan) &&
         PrintsByteHits(scan.print, TipsOf<uint8_t>(plan)[t]);
}

static void DeliverBatch(Scan<uint8_t>& scan, uint32_t t, const size_t* starts, size_t n) {
  uint64_t left = scan.maxCount >= 0 ? static_cast<uint64_t>(scan.maxCount) - scan.hits : UINT64_MAX;
  if (left < n) n = static_cast<size_t>(left);
  PrintByteHits(scan.print, TipsOf<uint8_t>(scan.plan)[t], scan.span.data(), scan.base, starts, n);
  scan.hits += n;
  if (ReachedMax(scan) || scan.print.out->failed || Overtaken(scan)) scan.done = true;
}

static void DeliverInBatches(Scan<uint8_t>& scan, StartRange range, const TipShape& shape, uint32_t t) {
  constexpr size_t kBatch = 256;
  size_t starts[kBatch];
  size_t n = 0;
  ScanRange(scan, range, shape, [&](size_t at) {
    if (scan.done) return;
    starts[n++] = at;
    if (n < kBatch) return;
    DeliverBatch(scan, t, starts, n);
    n = 0;
  });
  if (n > 0 && !scan.done) DeliverBatch(scan, t, starts, n);
}

// One tip of one shape: its scan finds the hits in order, each settled once
// its window is in the span, so they need not wait to be put in order.
template <typename Sym>
static bool DeliversAtOnce(const Scan<Sym>& scan) {
  const std::vector<ShapeGroup>& groups = scan.plan.groups;
  return !scan.plan.walks && groups.size() == 1 && groups[0].tips.size() == 1;
}

// The hits of every group at the starts [from, to) of the span.
template <typename Sym>
static void FindInStarts(Scan<Sym>& scan, size_t from, size_t to, bool atEnd) {
  const std::vector<ShapeGroup>& groups = scan.plan.groups;
  if (scan.plan.walks) {
    // A count without rules adds up the tips of each group found.
    const HitOptions& options = *scan.plan.options;
    bool tally = (options.count || options.quiet) && !HasHitRules(scan.plan.rules) && !scan.plan.keepsWholeText;
    StartRange range = WalkStarts(scan, atEnd);
    size_t end = atEnd ? scan.size : scan.size - Hold(scan.plan);
    if (scan.searchEnd != UINT64_MAX) {
      uint64_t left = scan.searchEnd > scan.base ? scan.searchEnd - scan.base : 0;
      end = static_cast<size_t>(std::min<uint64_t>(end, left));
    }
    for (size_t at = std::max(from, range.from); at < std::min(to, range.count); ++at) {
      if (at >= end) break;
      WalkShapes(scan.plan.index, groups, scan.back.data() + at, end - at, [&](uint32_t g) {
        if (!AtWanted(scan, at) || !WordsFit(scan, groups[g], at, atEnd)) return;
        if (tally) {
          scan.hits += groups[g].tips.size();
        } else {
          scan.pending.push_back({scan.base + at, g, static_cast<uint32_t>(at)});
        }
      });
    }
    if (!tally) return;
    if (scan.maxCount >= 0 && scan.hits >= static_cast<uint64_t>(scan.maxCount)) {
      scan.hits = static_cast<uint64_t>(scan.maxCount);
      scan.done = true;
    }
    if (options.quiet && scan.hits > 0) scan.done = true;
    return;
  }
  if (DeliversAtOnce(scan)) {
    uint32_t t = groups[0].tips[0];
    StartRange range = NewStarts(scan, groups[0].shape.length, atEnd);
    range.from = std::max(range.from, from);
    range.count = std::max(range.from, std::min(range.count, to));
    if constexpr (sizeof(Sym) == 1) {
      if (DeliversInBatches(scan, t)) return DeliverInBatches(scan, range, groups[0].shape, t);
    }
    ScanRange(scan, range, groups[0].shape, [&](size_t at) {
      if (!Finished(scan) && AtWanted(scan, at) && WordsFit(scan, groups[0], at, atEnd) && RulesAllow(scan, t, at)) {
        Deliver(scan, t, scan.base + at, at);
      }
    });
    return;
  }
  for (uint32_t g = 0; g < groups.size(); ++g) {
    StartRange range = NewStarts(scan, groups[g].shape.length, atEnd);
    range.from = std::max(range.from, from);
    range.count = std::max(range.from, std::min(range.count, to));
    ScanRange(scan, range, groups[g].shape, [&](size_t at) {
      if (AtWanted(scan, at) && WordsFit(scan, groups[g], at, atEnd)) {
        scan.pending.push_back({scan.base + at, g, static_cast<uint32_t>(at)});
      }
    });
  }
}

// The first position at which a later span may still find a hit: a longer
// tip's window across the end of the span comes only with the next block,
// and must not come after the hits of shorter tips that follow it. A group
// whose next window would end past -d --first's symbols has no hit to come
// and holds back none: the hits held must not wait for a block that drops
// their windows.
template <typename Sym>
static uint64_t SettledBefore(const Scan<Sym>& scan, bool atEnd) {
  if (atEnd) return UINT64_MAX;
  if (scan.plan.walks) return scan.base + WalkStarts(scan, false).count;
  uint64_t settled = UINT64_MAX;
  for (const ShapeGroup& group : scan.plan.groups) {
    uint64_t next = scan.base + NewStarts(scan, group.shape.length, false).count;
    if (next + group.shape.length > scan.searchEnd) continue;
    settled = std::min(settled, next);
  }
  return settled;
}

// The hits -d reports, when they are the first few: -m, or -q's one. Only
// these are kept, and once they are found the text is read on for its
// decryption but not searched. Choices and solves need every hit; a
// ranking one past the most a text reaching past end may have, which it
// then refuses.
template <typename Sym>
static uint64_t WholeHitsWanted(const Scan<Sym>& scan, uint64_t end) {
  const HitOptions& options = *scan.plan.options;
  if (options.rank && !options.combine && !options.count) return MostRankedPlacements(end) + uint64_t{1};
  if (options.combine || options.rank || options.solve) return UINT64_MAX;
  if (options.quiet) return 1;
  return options.maxCount >= 0 ? static_cast<uint64_t>(options.maxCount) : UINT64_MAX;
}

// One hit of tip t: kept for a text read whole, counted, or written.
template <typename Sym>
static void Deliver(Scan<Sym>& scan, uint32_t t, uint64_t position, size_t at) {
  if (scan.plan.keepsWholeText) {
    // Hits come settled, in the order they are reported.
    if (!scan.hitsKnown) scan.whole.hits.push_back({position, t});
    uint64_t end = position + TipsOf<Sym>(scan.plan)[t].symbols.size();
    scan.hitsKnown = scan.whole.hits.size() >= WholeHitsWanted(scan, end);
    return;
  }
  ++scan.hits;
  const HitOptions& options = *scan.plan.options;
  if (!options.count && !options.quiet) {
    HitView<Sym> hit{&TipsOf<Sym>(scan.plan)[t], position + 1, scan.offsets.empty() ? 0 : scan.offsets[at],
                     scan.span.data() + at};
    if (!scan.starts.empty()) hit.windowStarts = scan.starts.data() + at;
    PrintHit(scan.print, scan.name, hit);
  }
  if (ReachedMax(scan) || (options.quiet && scan.hits > 0) || scan.print.out->failed || Overtaken(scan)) {
    scan.done = true;
  }
}

static bool ByPosition(const PendingHit& a, const PendingHit& b) { return a.position < b.position; }

// The group hits before settled, as hits of their tips: by position, and
// at one position the tips in the order given. The rest wait for the next
// span; their windows stay in its carried part.
template <typename Sym>
static void ReportPending(Scan<Sym>& scan, uint64_t settled) {
  std::vector<PendingHit>& pending = scan.pending;
  // The index finds them in order of position already; at one position
  // the tips are put in order below.
  // One shape's scan finds them in order too: no sort then.
  if (!scan.plan.walks && !std::is_sorted(pending.begin(), pending.end(), ByPosition)) {
    std::sort(pending.begin(), pending.end(), ByPosition);
  }
  size_t k = 0;
  // A count without rules needs neither the tips' order nor each tip.
  const HitOptions& options = *scan.plan.options;
  if ((options.count || options.quiet) && !HasHitRules(scan.plan.rules) && !scan.plan.keepsWholeText) {
    for (; k < pending.size() && pending[k].position < settled && !scan.done; ++k) {
      scan.hits += scan.plan.groups[pending[k].group].tips.size();
      if (scan.maxCount >= 0 && scan.hits >= static_cast<uint64_t>(scan.maxCount)) {
        scan.hits = static_cast<uint64_t>(scan.maxCount);
        scan.done = true;
      }
      if (options.quiet) scan.done = true;
    }
  }
  while (k < pending.size() && pending[k].position < settled && !Finished(scan)) {
    size_t run = k;
    scan.tipsAt.clear();
    for (; run < pending.size() && pending[run].position == pending[k].position; ++run) {
      const std::vector<uint32_t>& tips = scan.plan.groups[pending[run].group].tips;
      scan.tipsAt.insert(scan.tipsAt.end(), tips.begin(), tips.end());
    }
    if (run - k > 1) std::sort(scan.tipsAt.begin(), scan.tipsAt.end());
    for (uint32_t t : scan.tipsAt) {
      if (Finished(scan)) break;
      if (RulesAllow(scan, t, pending[k].at)) Deliver(scan, t, pending[k].position, pending[k].at);
    }
    k = run;
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(k));
}

// Starts are searched a stretch at a time and their hits written before
// the next stretch, so the hits held stay few however many tips there are.
template <typename Sym>
static size_t StretchOfStarts(const SearchPlan& plan) {
  if (plan.walks) return 4096;
  // A solve from nothing has no tip and so no group.
  size_t groups = std::max<size_t>(plan.groups.size(), 1);
  return std::max<size_t>(256, ((size_t{1} << 18) / groups) & ~size_t{255});
}

template <typename Sym>
static void FindAndReport(Scan<Sym>& scan, bool atEnd) {
  if (scan.plan.walks) BackDistancesOf(scan.span.data(), scan.size, scan.back, scan.lastSeen);
  uint64_t settled = SettledBefore(scan, atEnd);
  size_t stretch = StretchOfStarts<Sym>(scan.plan);
  for (size_t from = 0; from < scan.size && !Finished(scan); from += stretch) {
    if (Overtaken(scan)) {
      scan.done = true;
      break;
    }
    FindInStarts(scan, from, from + stretch, atEnd);
    ReportPending(scan, std::min<uint64_t>(settled, scan.base + from + stretch));
  }
  if (!Finished(scan)) ReportPending(scan, settled);
}

template <typename Sym>
bool CountsByVectors(const Scan<Sym>& scan) {
  const HitOptions& options = *scan.plan.options;
  bool counts = options.count || options.quiet;
  return !scan.plan.keepsWholeText && counts && !NeedsEachHit(scan) && !scan.plan.walks;
}

template <typename Sym>
void SearchSpan(Scan<Sym>& scan, bool atEnd) {
  if (scan.hitsKnown) return;
  if (CountsByVectors(scan)) {
    CountInSpan(scan, atEnd);
  } else {
    FindAndReport(scan, atEnd);
  }
}

size_t CarriedSymbols(const SearchPlan& plan) { return plan.longestTip - 1 + Hold(plan); }

template <typename Sym>
void StartScan(Scan<Sym>& scan, uint32_t blockBytes) {
  const SearchPlan& plan = scan.plan;
  scan.fold = plan.options->ignoreCase;
  scan.above = plan.symbolsAbove;
  scan.astral = plan.astral;
  scan.tokens = plan.tokens;
  SizeReader(scan, blockBytes, plan.longestTip, WantsOffsets(plan), plan.options->words);
  if (plan.walks) scan.back.resize(scan.span.size());
  SizeMarks(scan.marks, static_cast<uint32_t>(plan.longestTip));
}

template void StartScan(Scan<uint8_t>&, uint32_t);
template void StartScan(Scan<uint16_t>&, uint32_t);
template void StartScan(Scan<uint32_t>&, uint32_t);
template bool CountsByVectors(const Scan<uint8_t>&);
template bool CountsByVectors(const Scan<uint16_t>&);
template bool CountsByVectors(const Scan<uint32_t>&);
template void SearchSpan(Scan<uint8_t>&, bool);
template void SearchSpan(Scan<uint16_t>&, bool);
template void SearchSpan(Scan<uint32_t>&, bool);
