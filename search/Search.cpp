#include "search/Search.h"

#include <algorithm>
#include <cstring>

#include "pattern/VectorCode.h"
#include "print/Errors.h"
#include "print/OutOfMemory.h"
#include "print/Output.h"
#include "search/InputFile.h"
#include "symbols/SymbolReader.h"

// A text streams through one span of symbols: the last symbols of the block
// before (as many as the longest tip needs to reach back) and then the
// symbols of the new block. Every window wholly inside the span that was
// not inside the span before is searched; so each window is searched once
// and memory stays the same whatever the length of the text. Under --words
// a window's end is known only once the next symbol is there, so the span
// holds one symbol more and its last window waits for the next block.

static constexpr uint32_t kBlockBytes = 1 << 17;

namespace {

struct PendingHit {
  uint64_t position;  // 0-based among the text's symbols
  uint32_t tip;
  uint32_t at;  // where the window starts in the span
};

// The reader's span, and what the search keeps about it.
template <typename Sym>
struct Scan : SymbolReader<Sym> {
  const SearchPlan& plan;
  std::string name;
  size_t carried = 0;  // symbols of the span kept from the span before
  uint64_t base = 0;   // symbols of the text before the span
  uint64_t hits = 0;
  uint64_t searchEnd = UINT64_MAX;  // -d --first=N: the text is read whole, its first N symbols searched
  bool done = false;                // nothing more to report from this text
  typename MarksFor<Sym>::Type marks;
  std::vector<PendingHit> pending;
  WholeText<Sym> whole;

  Scan(const SearchPlan& p, const std::string& n) : plan(p), name(n) {}
};

}  // namespace

static bool WantsOffsets(const SearchPlan& plan) { return ShowsOffsets(plan.print) && !plan.options->count; }
static size_t Hold(const SearchPlan& plan) { return plan.options->words ? 1 : 0; }

// Hits that break a rule beyond the repeats are no hits: the options' rules
// and, under --words, the word boundaries.
template <typename Sym>
static bool Allowed(const Scan<Sym>& scan, uint32_t t, size_t at, bool atEnd) {
  const SearchPlan& plan = scan.plan;
  const Tip<Sym>& tip = TipsOf<Sym>(plan)[t];
  size_t m = tip.symbols.size();
  if (!tip.wordStarts.empty()) {
    const uint8_t* starts = scan.starts.data() + at;
    for (size_t j = 0; j < m; ++j) {
      if (starts[j] != tip.wordStarts[j]) return false;
    }
    bool ends = scan.base + at + m == scan.searchEnd || (at + m == scan.size ? atEnd : starts[m] != 0);
    if (!ends) return false;
  }
  if (!HasHitRules(plan.rules)) return true;
  return HitAllowed(plan.rules, plan.print.forms, tip.symbols.data(), scan.span.data() + at, m);
}

template <typename Sym>
static bool ReachedMax(const Scan<Sym>& scan) {
  int64_t max = scan.plan.options->maxCount;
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

template <typename Sym>
static bool NeedsEachHit(const Scan<Sym>& scan) {
  return HasHitRules(scan.plan.rules) || scan.plan.options->words;
}

// The search in the fastest copy this processor runs; onHit(start) for each hit.
template <typename Sym, typename OnHit>
static void ScanRange(Scan<Sym>& scan, StartRange range, const TipShape& shape, OnHit onHit) {
  HitSink sink{[](void* context, size_t at) { (*static_cast<OnHit*>(context))(at); }, &onHit};
  ScanWindowsBy(FastestVectorCode(), scan.span.data(), range.from, range.count, shape, scan.marks, sink);
}

template <typename Sym>
static void CountInSpan(Scan<Sym>& scan, bool atEnd) {
  const std::vector<Tip<Sym>>& tips = TipsOf<Sym>(scan.plan);
  for (uint32_t t = 0; t < tips.size(); ++t) {
    const TipShape& shape = tips[t].shape;
    StartRange range = NewStarts(scan, shape.length, atEnd);
    uint64_t found = 0;
    if (NeedsEachHit(scan)) {
      ScanRange(scan, range, shape, [&](size_t at) { found += Allowed(scan, t, at, atEnd) ? 1u : 0u; });
    } else {
      found = CountWindowsBy(FastestVectorCode(), scan.span.data(), range.from, range.count, shape, scan.marks);
    }
    scan.hits += found;
  }
  int64_t max = scan.plan.options->maxCount;
  if (max >= 0 && scan.hits > static_cast<uint64_t>(max)) scan.hits = static_cast<uint64_t>(max);
  if (ReachedMax(scan) || (scan.plan.options->quiet && scan.hits > 0)) scan.done = true;
}

template <typename Sym>
static void FindInSpan(Scan<Sym>& scan, bool atEnd) {
  const std::vector<Tip<Sym>>& tips = TipsOf<Sym>(scan.plan);
  for (uint32_t t = 0; t < tips.size(); ++t) {
    StartRange range = NewStarts(scan, tips[t].shape.length, atEnd);
    ScanRange(scan, range, tips[t].shape, [&](size_t at) {
      if (Allowed(scan, t, at, atEnd)) scan.pending.push_back({scan.base + at, t, static_cast<uint32_t>(at)});
    });
  }
  if (tips.size() > 1) {
    std::sort(scan.pending.begin(), scan.pending.end(), [](const PendingHit& a, const PendingHit& b) {
      return a.position != b.position ? a.position < b.position : a.tip < b.tip;
    });
  }
}

// The first position at which a later span may still find a hit: a longer
// tip's window across the end of the span comes only with the next block,
// and must not come after the hits of shorter tips that follow it.
template <typename Sym>
static uint64_t SettledBefore(const Scan<Sym>& scan, bool atEnd) {
  if (atEnd) return UINT64_MAX;
  uint64_t settled = UINT64_MAX;
  for (const Tip<Sym>& tip : TipsOf<Sym>(scan.plan)) {
    settled = std::min(settled, scan.base + NewStarts(scan, tip.shape.length, false).count);
  }
  return settled;
}

// A text kept whole reports its hits at its end.
template <typename Sym>
static void KeepPending(Scan<Sym>& scan) {
  for (const PendingHit& p : scan.pending) scan.whole.hits.push_back({p.position, p.tip});
  scan.pending.clear();
}

template <typename Sym>
static void ReportPending(Scan<Sym>& scan, bool atEnd) {
  const std::vector<Tip<Sym>>& tips = TipsOf<Sym>(scan.plan);
  uint64_t settled = SettledBefore(scan, atEnd);
  size_t reported = 0;
  for (const PendingHit& p : scan.pending) {
    if (ReachedMax(scan) || p.position >= settled) break;
    ++reported;
    ++scan.hits;
    HitView<Sym> hit{&tips[p.tip], p.position + 1, scan.offsets.empty() ? 0 : scan.offsets[p.at],
                     scan.span.data() + p.at};
    if (!scan.starts.empty()) hit.windowStarts = scan.starts.data() + p.at;
    PrintHit(scan.plan.print, scan.name, hit);
  }
  // The rest wait for the next span; their windows stay in its carried part.
  scan.pending.erase(scan.pending.begin(), scan.pending.begin() + static_cast<ptrdiff_t>(reported));
  if (ReachedMax(scan) || (scan.plan.options->quiet && scan.hits > 0)) scan.done = true;
}

template <typename Sym>
static void SearchSpan(Scan<Sym>& scan, bool atEnd) {
  if (scan.plan.keepsWholeText) {
    FindInSpan(scan, atEnd);
    KeepPending(scan);
  } else if (scan.plan.options->count || scan.plan.options->quiet) {
    CountInSpan(scan, atEnd);
  } else {
    FindInSpan(scan, atEnd);
    ReportPending(scan, atEnd);
  }
}

// A text kept whole keeps each new symbol.
template <typename Sym>
static void KeepWhole(Scan<Sym>& scan, size_t from) {
  if (!scan.plan.keepsWholeText) return;
  WholeText<Sym>& whole = scan.whole;
  whole.symbols.insert(whole.symbols.end(), scan.span.begin() + static_cast<ptrdiff_t>(from),
                       scan.span.begin() + static_cast<ptrdiff_t>(scan.size));
  if (!scan.offsets.empty()) {
    whole.offsets.insert(whole.offsets.end(), scan.offsets.begin() + static_cast<ptrdiff_t>(from),
                         scan.offsets.begin() + static_cast<ptrdiff_t>(scan.size));
  }
  if (!scan.starts.empty()) {
    whole.wordStarts.insert(whole.wordStarts.end(), scan.starts.begin() + static_cast<ptrdiff_t>(from),
                            scan.starts.begin() + static_cast<ptrdiff_t>(scan.size));
  }
}

// Keeps the symbols that windows not yet searched still need.
template <typename Sym>
static void CarryTail(Scan<Sym>& scan) {
  size_t keep = scan.plan.longestTip - 1 + Hold(scan.plan);
  if (keep > scan.size) keep = scan.size;
  size_t drop = scan.size - keep;
  std::memmove(scan.span.data(), scan.span.data() + drop, keep * sizeof(Sym));
  if (!scan.offsets.empty()) std::memmove(scan.offsets.data(), scan.offsets.data() + drop, keep * sizeof(uint64_t));
  if (!scan.starts.empty()) std::memmove(scan.starts.data(), scan.starts.data() + drop, keep);
  for (PendingHit& p : scan.pending) p.at -= static_cast<uint32_t>(drop);
  scan.base += drop;
  scan.size = keep;
  scan.carried = keep;
}

template <typename Sym>
static uint32_t SearchInput(Scan<Sym>& scan, const InputFile& file) {
  bool ended = false;
  while (!ended && !scan.done) {
    uint32_t got = 0;
    uint32_t code = ReadInput(file, scan.block.data(), kBlockBytes, &got);
    if (code != 0) return code;
    if (got == 0) break;
    size_t use = TextBytes(scan.block.data(), got, &ended);
    size_t before = scan.size;
    TakeSymbols(scan, use);
    KeepWhole(scan, before);
    ended = ended || ReaderStopped(scan);
    SearchSpan(scan, false);
    // The first write that failed ends the text, and with it the run.
    if (StandardOut.failed) scan.done = true;
    CarryTail(scan);
    scan.blockOffset += use;
  }
  if (scan.done) return 0;
  size_t before = scan.size;
  FinishText(scan);
  KeepWhole(scan, before);
  SearchSpan(scan, true);
  return 0;
}

template <typename Sym>
static FileOutcome SearchOpenFile(const SearchPlan& plan, const std::string& name, const InputFile& file) {
  FileOutcome outcome;
  Scan<Sym> scan(plan, name);
  const HitOptions& options = *plan.options;
  // The decryption shows the whole text, though only its start is searched.
  if (options.first != 0 && options.decrypt) scan.searchEnd = options.first;
  if (options.first != 0 && !options.decrypt) scan.symbolsLeft = options.first;
  if (options.maxCount == 0) scan.done = true;
  scan.fold = options.ignoreCase;
  scan.above = plan.symbolsAbove;
  scan.astral = plan.astral;
  scan.tokens = plan.tokens;
  SizeReader(scan, kBlockBytes, plan.longestTip, WantsOffsets(plan), options.words);
  SizeMarks(scan.marks, static_cast<uint32_t>(plan.longestTip));
  uint32_t code = SearchInput(scan, file);
  // -m or -q stopped the text at a hit. What ends a text (a bad sequence,
  // a token too long) comes after all its hits, so it lies beyond the stop
  // and is not reported, whether the block of that hit held it or not.
  if (scan.done) scan.invalid = scan.tooManyAstral = scan.tokenTooLong = false;
  if (code != 0) {
    ReportInputFailure(name, code);
    outcome.failed = true;
  }
  outcome.counted = code == 0;
  outcome.hits = scan.hits;
  if (plan.keepsWholeText && options.maxCount != 0) {
    outcome.hits =
        options.combine ? ReportCombinations(plan, name, scan.whole) : ReportWholeHits(plan, name, scan.whole);
  }
  std::string stop = StopReason(scan);
  if (!stop.empty()) {
    WriteError(name + ": " + stop);
    outcome.failed = true;
  }
  return outcome;
}

FileOutcome SearchFile(const SearchPlan& plan, const std::string& name) {
  InputFile file;
  uint32_t code = OpenInput(name, &file);
  if (code != 0) {
    ReportInputFailure(name, code);
    FileOutcome outcome;
    outcome.failed = true;
    return outcome;
  }
  NoteFileInUse(&name);
  FileOutcome outcome = plan.symbolBytes == 4   ? SearchOpenFile<uint32_t>(plan, name, file)
                        : plan.symbolBytes == 2 ? SearchOpenFile<uint16_t>(plan, name, file)
                                                : SearchOpenFile<uint8_t>(plan, name, file);
  NoteFileInUse(nullptr);
  CloseInput(file);
  return outcome;
}
