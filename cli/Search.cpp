#include "cli/Search.h"

#include <algorithm>
#include <cstring>

#include "cli/ByteSymbols.h"
#include "cli/InputFile.h"
#include "pattern/WindowScan.h"

// A text streams through one span of symbols: the last symbols of the block
// before (as many as the longest tip needs to reach back) and then the
// symbols of the new block. Every window wholly inside the span that was
// not inside the span before is searched; so each window is searched once
// and memory stays the same whatever the length of the text.

static constexpr uint32_t kBlockBytes = 1 << 17;

namespace {

struct PendingHit {
  uint64_t position;  // 0-based among the text's symbols
  uint32_t tip;
  uint32_t at;  // where the window starts in the span
};

struct Scan {
  const SearchPlan& plan;
  std::string name;
  std::vector<uint8_t> block;
  std::vector<uint8_t> span;
  std::vector<uint64_t> offsets;  // byte offset of each symbol of the span
  size_t size = 0;                // symbols in the span
  size_t carried = 0;             // of them kept from the span before
  uint64_t base = 0;              // symbols of the text before the span
  uint64_t blockOffset = 0;       // bytes of the input before the block
  uint64_t symbolsLeft = UINT64_MAX;
  uint64_t hits = 0;
  bool done = false;  // nothing more to report from this text
  ByteMarks marks;
  std::vector<PendingHit> pending;
  WholeText whole;

  Scan(const SearchPlan& p, const std::string& n) : plan(p), name(n) {}
};

}  // namespace

static bool WantsOffsets(const SearchPlan& plan) { return plan.print.json && !plan.options->count; }

// Hits that break a rule beyond the repeats are no hits.
static bool Allowed(const Scan& scan, uint32_t tip, size_t at) {
  const SearchPlan& plan = scan.plan;
  if (!HasHitRules(plan.rules)) return true;
  const std::vector<uint8_t>& symbols = plan.tips[tip].symbols;
  return HitAllowed(plan.rules, symbols.data(), scan.span.data() + at, symbols.size());
}

// The symbols of bytes [0, n) of the block, appended to the span, as far
// as --first lets them.
static void TakeSymbols(Scan& scan, size_t n) {
  uint64_t* offsets = WantsOffsets(scan.plan) ? scan.offsets.data() + scan.size : nullptr;
  size_t room = scan.symbolsLeft < n ? static_cast<size_t>(scan.symbolsLeft) : n;
  size_t k = CopySymbolBytes(scan.block.data(), n, room, scan.plan.options->ignoreCase, scan.span.data() + scan.size,
                             offsets, scan.blockOffset);
  if (scan.plan.keepsWholeText) {
    std::vector<uint8_t>& symbols = scan.whole.symbols;
    symbols.insert(symbols.end(), scan.span.data() + scan.size, scan.span.data() + scan.size + k);
    if (offsets != nullptr) scan.whole.offsets.insert(scan.whole.offsets.end(), offsets, offsets + k);
  }
  scan.size += k;
  scan.symbolsLeft -= k;
}

static bool ReachedMax(const Scan& scan) {
  int64_t max = scan.plan.options->maxCount;
  return max >= 0 && scan.hits >= static_cast<uint64_t>(max);
}

// Where hits are only counted, their order does not matter.
static bool OnlyCounts(const Scan& scan) { return scan.plan.options->count || scan.plan.options->quiet; }

static void CountInSpan(Scan& scan) {
  for (uint32_t t = 0; t < scan.plan.tips.size(); ++t) {
    const TipShape& shape = scan.plan.tips[t].shape;
    size_t m = shape.length;
    if (scan.size < m) continue;
    size_t count = scan.size - m + 1;
    size_t from = scan.carried >= m - 1 ? scan.carried - (m - 1) : 0;
    uint64_t found = 0;
    if (HasHitRules(scan.plan.rules)) {
      ScanWindows(scan.span.data(), from, count, shape, scan.marks,
                  [&found, &scan, t](size_t at) { found += Allowed(scan, t, at) ? 1u : 0u; });
    } else {
      found = CountWindows(scan.span.data(), from, count, shape, scan.marks);
    }
    scan.hits += found;
  }
  int64_t max = scan.plan.options->maxCount;
  if (max >= 0 && scan.hits > static_cast<uint64_t>(max)) scan.hits = static_cast<uint64_t>(max);
  if (ReachedMax(scan) || (scan.plan.options->quiet && scan.hits > 0)) scan.done = true;
}

static void FindInSpan(Scan& scan) {
  for (uint32_t t = 0; t < scan.plan.tips.size(); ++t) {
    const TipShape& shape = scan.plan.tips[t].shape;
    size_t m = shape.length;
    if (scan.size < m) continue;
    size_t count = scan.size - m + 1;
    size_t from = scan.carried >= m - 1 ? scan.carried - (m - 1) : 0;
    ScanWindows(scan.span.data(), from, count, shape, scan.marks, [&scan, t](size_t at) {
      if (Allowed(scan, t, at)) scan.pending.push_back({scan.base + at, t, static_cast<uint32_t>(at)});
    });
  }
  // At one position the tips keep their order: the sort is stable.
  if (scan.plan.tips.size() > 1) {
    std::stable_sort(scan.pending.begin(), scan.pending.end(),
                     [](const PendingHit& a, const PendingHit& b) { return a.position < b.position; });
  }
}

// A text kept whole reports its hits at its end.
static void KeepPending(Scan& scan) {
  for (const PendingHit& p : scan.pending) scan.whole.hits.push_back({p.position, p.tip});
  scan.pending.clear();
}

static void ReportPending(Scan& scan) {
  const Options& options = *scan.plan.options;
  for (const PendingHit& p : scan.pending) {
    if (ReachedMax(scan)) break;
    ++scan.hits;
    HitView<uint8_t> hit{&scan.plan.tips[p.tip], p.position + 1, WantsOffsets(scan.plan) ? scan.offsets[p.at] : 0,
                         scan.span.data() + p.at};
    PrintHit(scan.plan.print, scan.name, hit);
  }
  scan.pending.clear();
  if (ReachedMax(scan) || (options.quiet && scan.hits > 0)) scan.done = true;
}

// Keeps the symbols that windows not yet searched still need.
static void CarryTail(Scan& scan) {
  size_t keep = scan.plan.longestTip - 1;
  if (keep > scan.size) keep = scan.size;
  size_t drop = scan.size - keep;
  std::memmove(scan.span.data(), scan.span.data() + drop, keep);
  if (WantsOffsets(scan.plan)) std::memmove(scan.offsets.data(), scan.offsets.data() + drop, keep * sizeof(uint64_t));
  scan.base += drop;
  scan.size = keep;
  scan.carried = keep;
}

static uint32_t SearchInput(Scan& scan, const InputFile& file) {
  bool ended = false;
  while (!ended && !scan.done) {
    uint32_t got = 0;
    uint32_t code = ReadInput(file, scan.block.data(), kBlockBytes, &got);
    if (code != 0) return code;
    if (got == 0) break;
    // A byte 26 ends the text.
    const void* end = std::memchr(scan.block.data(), 26, got);
    size_t use = end == nullptr ? got : static_cast<size_t>(static_cast<const uint8_t*>(end) - scan.block.data());
    TakeSymbols(scan, use);
    ended = end != nullptr || scan.symbolsLeft == 0;
    if (scan.plan.keepsWholeText) {
      FindInSpan(scan);
      KeepPending(scan);
    } else if (OnlyCounts(scan)) {
      CountInSpan(scan);
    } else {
      FindInSpan(scan);
      ReportPending(scan);
    }
    CarryTail(scan);
    scan.blockOffset += got;
  }
  return 0;
}

FileOutcome SearchFile(const SearchPlan& plan, const std::string& name) {
  FileOutcome outcome;
  InputFile file;
  uint32_t code = OpenInput(name, &file);
  if (code != 0) {
    ReportInputFailure(name, code);
    outcome.failed = true;
    return outcome;
  }
  Scan scan(plan, name);
  if (plan.options->first != 0) scan.symbolsLeft = plan.options->first;
  if (plan.options->maxCount == 0) scan.done = true;
  scan.block.resize(kBlockBytes);
  scan.span.resize(plan.longestTip + kBlockBytes);
  if (WantsOffsets(plan)) scan.offsets.resize(scan.span.size());
  code = SearchInput(scan, file);
  CloseInput(file);
  if (code != 0) {
    ReportInputFailure(name, code);
    outcome.failed = true;
  }
  outcome.hits = scan.hits;
  if (plan.keepsWholeText && plan.options->maxCount != 0) {
    outcome.hits =
        plan.options->combine ? ReportCombinations(plan, name, scan.whole) : ReportWholeHits(plan, name, scan.whole);
  }
  return outcome;
}
