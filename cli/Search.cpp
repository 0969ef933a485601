#include "cli/Search.h"

#include <algorithm>
#include <cstring>

#include "cli/ByteSymbols.h"
#include "cli/InputFile.h"
#include "cli/Messages.h"
#include "cli/OutOfMemory.h"
#include "cli/Output.h"
#include "cli/Utf8.h"
#include "pattern/WindowScan.h"
#include "textio/ByteScan.h"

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

template <typename Sym>
struct Scan {
  const SearchPlan& plan;
  std::string name;
  std::vector<uint8_t> block;
  std::vector<Sym> span;
  std::vector<uint64_t> offsets;  // byte offset of each symbol of the span
  std::vector<uint8_t> starts;    // under --words: 1 where a word begins
  size_t size = 0;                // symbols in the span
  size_t carried = 0;             // of them kept from the span before
  uint64_t base = 0;              // symbols of the text before the span
  uint64_t blockOffset = 0;       // bytes of the input before the block
  uint64_t symbolsLeft = UINT64_MAX;
  uint64_t hits = 0;
  bool done = false;           // nothing more to report from this text
  bool afterGap = true;        // the last byte or character read was no symbol
  bool invalid = false;        // --utf8: the text ended at a bad sequence
  bool tooManyAstral = false;  // --utf8: or at one code point above U+FFFF too many
  bool tokenTooLong = false;   // --tokens: or at a token longer than kLongestToken
  uint64_t invalidAt = 0;
  uint8_t partial[4] = {};  // --utf8: a sequence the block cut
  size_t partialLength = 0;
  std::string token;  // --tokens: a token the block cut
  uint64_t tokenOffset = 0;
  typename MarksFor<Sym>::Type marks;
  std::vector<uint8_t> narrow;  // --utf8: ASCII symbols before they widen
  std::vector<PendingHit> pending;
  WholeText<Sym> whole;

  Scan(const SearchPlan& p, const std::string& n) : plan(p), name(n) {}
};

}  // namespace

static bool WantsOffsets(const SearchPlan& plan) { return plan.print.json && !plan.options->count; }
static size_t Hold(const SearchPlan& plan) { return plan.options->words ? 1 : 0; }

// One symbol at the end of the span.
template <typename Sym>
static void Append(Scan<Sym>& scan, uint32_t symbol, uint64_t offset) {
  scan.span[scan.size] = static_cast<Sym>(symbol);
  if (!scan.offsets.empty()) scan.offsets[scan.size] = offset;
  if (!scan.starts.empty()) scan.starts[scan.size] = scan.afterGap ? 1 : 0;
  ++scan.size;
  --scan.symbolsLeft;
  scan.afterGap = false;
}

// Bytes above 64, 16 at a time where no word starts are needed.
static void TakeBytes(Scan<uint8_t>& scan, size_t n) {
  const bool fold = scan.plan.options->ignoreCase;
  if (scan.starts.empty()) {
    uint64_t* offsets = scan.offsets.empty() ? nullptr : scan.offsets.data() + scan.size;
    size_t room = scan.symbolsLeft < n ? static_cast<size_t>(scan.symbolsLeft) : n;
    size_t k =
        CopySymbolBytes(scan.block.data(), n, room, fold, scan.span.data() + scan.size, offsets, scan.blockOffset);
    scan.size += k;
    scan.symbolsLeft -= k;
    return;
  }
  for (size_t i = 0; i < n && scan.symbolsLeft > 0; ++i) {
    uint8_t c = scan.block[i];
    if (c <= 64) {
      scan.afterGap = true;
      continue;
    }
    Append(scan, FoldByte(c, fold), scan.blockOffset + i);
  }
}

// Could the bytes so far still begin a valid sequence? Then the next block
// may finish it.
static bool MayContinue(const uint8_t* s, size_t n) {
  uint8_t lead = s[0];
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4 || n >= length) return false;
  for (size_t k = 1; k < n; ++k) {
    if ((s[k] & 0xC0) != 0x80) return false;
  }
  if (n < 2) return true;
  uint8_t second = s[1];
  if (lead == 0xE0 && second < 0xA0) return false;  // overlong
  if (lead == 0xED && second > 0x9F) return false;  // surrogate
  if (lead == 0xF0 && second < 0x90) return false;  // overlong
  if (lead == 0xF4 && second > 0x8F) return false;  // above U+10FFFF
  return true;
}

// A code point above 64 is a symbol: its 16-bit number. The text ends where
// the numbers for code points above U+FFFF run out.
static void TakeCodePoint(Scan<uint16_t>& scan, uint32_t c, uint64_t offset) {
  if (c <= 64) {
    scan.afterGap = true;
    return;
  }
  uint32_t unit = 0;
  if (!UnitOfCodePoint(*scan.plan.astral, FoldSymbol(c, scan.plan.options->ignoreCase), &unit)) {
    scan.tooManyAstral = true;
    scan.invalidAt = offset;
    scan.symbolsLeft = 0;
    return;
  }
  Append(scan, unit, offset);
}

// Finishes a sequence the last block cut, from the front of this one.
static size_t FinishPartial(Scan<uint16_t>& scan, size_t n) {
  size_t used = 0;
  uint64_t at = scan.blockOffset - scan.partialLength;
  while (scan.partialLength < 4 && used < n) {
    scan.partial[scan.partialLength++] = scan.block[used++];
    uint32_t c;
    if (DecodeUtf8(scan.partial, scan.partialLength, &c) != 0) {
      scan.partialLength = 0;
      TakeCodePoint(scan, c, at);
      return used;
    }
    if (!MayContinue(scan.partial, scan.partialLength)) break;
  }
  if (used == n && MayContinue(scan.partial, scan.partialLength)) return used;
  scan.invalid = true;
  scan.invalidAt = at;
  return used;
}

// A stretch of ASCII takes the bytes' own fast copy, then widens.
static size_t TakeAscii(Scan<uint16_t>& scan, size_t i, size_t n) {
  const uint8_t* bytes = scan.block.data() + i;
  size_t ascii = FindAboveOrEnd(bytes, n - i, 0x7F);
  size_t room = scan.symbolsLeft < ascii ? static_cast<size_t>(scan.symbolsLeft) : ascii;
  size_t k = CopySymbolBytes(bytes, ascii, room, scan.plan.options->ignoreCase, scan.narrow.data(), nullptr, 0);
  uint16_t* out = scan.span.data() + scan.size;
  for (size_t j = 0; j < k; ++j) out[j] = scan.narrow[j];
  scan.size += k;
  scan.symbolsLeft -= k;
  return i + ascii;
}

static void TakeCodePoints(Scan<uint16_t>& scan, size_t n) {
  size_t i = scan.partialLength > 0 ? FinishPartial(scan, n) : 0;
  const uint8_t* bytes = scan.block.data();
  // Offsets and word starts need each symbol on its own.
  const bool fast = scan.offsets.empty() && scan.starts.empty();
  while (i < n && !scan.invalid && scan.symbolsLeft > 0) {
    if (fast && bytes[i] < 0x80) {
      i = TakeAscii(scan, i, n);
      continue;
    }
    uint32_t c = bytes[i];
    size_t length = c < 0x80 ? 1 : DecodeUtf8(bytes + i, n - i, &c);
    if (length == 0) {
      if (MayContinue(bytes + i, n - i)) {
        std::memcpy(scan.partial, bytes + i, n - i);
        scan.partialLength = n - i;
        return;
      }
      scan.invalid = true;
      scan.invalidAt = scan.blockOffset + i;
      return;
    }
    TakeCodePoint(scan, c, scan.blockOffset + i);
    i += length;
  }
}

static void EndToken(Scan<uint32_t>& scan) {
  if (scan.token.empty()) return;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(scan.token.data());
  if (scan.symbolsLeft > 0) Append(scan, TokenNumber(*scan.plan.tokens, bytes, scan.token.size()), scan.tokenOffset);
  scan.token.clear();
}

static bool EndsToken(uint8_t c) { return c <= 32 || c == ','; }

// A token past the longest ends the text where it starts.
static bool TooLong(Scan<uint32_t>& scan, size_t length, uint64_t offset) {
  if (length <= kLongestToken) return false;
  scan.tokenTooLong = true;
  scan.invalidAt = offset;
  scan.symbolsLeft = 0;
  scan.token.clear();
  return true;
}

// Tokens wholly inside the block are numbered from the block itself; only
// one cut by the block's end waits in scan.token.
static void TakeTokens(Scan<uint32_t>& scan, size_t n) {
  const bool fold = scan.plan.options->ignoreCase;
  uint8_t* bytes = scan.block.data();
  size_t i = 0;
  if (!scan.token.empty()) {
    size_t rest = 0;
    while (rest < n && !EndsToken(bytes[rest])) ++rest;
    if (TooLong(scan, scan.token.size() + rest, scan.tokenOffset)) return;
    for (; i < rest; ++i) scan.token += static_cast<char>(FoldByte(bytes[i], fold));
    if (i == n) return;
    EndToken(scan);
  }
  while (i < n && scan.symbolsLeft > 0) {
    if (EndsToken(bytes[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    for (; i < n && !EndsToken(bytes[i]); ++i) bytes[i] = FoldByte(bytes[i], fold);
    if (TooLong(scan, i - start, scan.blockOffset + start)) return;
    if (i == n) {
      scan.tokenOffset = scan.blockOffset + start;
      scan.token.assign(reinterpret_cast<const char*>(bytes + start), n - start);
      return;
    }
    Append(scan, TokenNumber(*scan.plan.tokens, bytes + start, i - start), scan.blockOffset + start);
  }
}

static void TakeSymbols(Scan<uint8_t>& scan, size_t n) { TakeBytes(scan, n); }
static void TakeSymbols(Scan<uint16_t>& scan, size_t n) { TakeCodePoints(scan, n); }
static void TakeSymbols(Scan<uint32_t>& scan, size_t n) { TakeTokens(scan, n); }

// What the text holds at its end that no block finished.
static void FinishText(Scan<uint8_t>& /*scan*/) {}
static void FinishText(Scan<uint32_t>& scan) { EndToken(scan); }
static void FinishText(Scan<uint16_t>& scan) {
  if (scan.partialLength > 0 && !scan.invalid && !scan.tooManyAstral) {
    scan.invalid = true;
    scan.invalidAt = scan.blockOffset - scan.partialLength;
  }
}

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
    bool ends = at + m == scan.size ? atEnd : starts[m] != 0;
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
  return {from, count > from ? count : from};
}

template <typename Sym>
static bool NeedsEachHit(const Scan<Sym>& scan) {
  return HasHitRules(scan.plan.rules) || scan.plan.options->words;
}

template <typename Sym>
static void CountInSpan(Scan<Sym>& scan, bool atEnd) {
  const std::vector<Tip<Sym>>& tips = TipsOf<Sym>(scan.plan);
  for (uint32_t t = 0; t < tips.size(); ++t) {
    const TipShape& shape = tips[t].shape;
    StartRange range = NewStarts(scan, shape.length, atEnd);
    uint64_t found = 0;
    if (NeedsEachHit(scan)) {
      ScanWindows(scan.span.data(), range.from, range.count, shape, scan.marks,
                  [&](size_t at) { found += Allowed(scan, t, at, atEnd) ? 1u : 0u; });
    } else {
      found = CountWindows(scan.span.data(), range.from, range.count, shape, scan.marks);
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
    ScanWindows(scan.span.data(), range.from, range.count, tips[t].shape, scan.marks, [&](size_t at) {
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
    // A byte 26 ends the text.
    const void* end = std::memchr(scan.block.data(), 26, got);
    size_t use = end == nullptr ? got : static_cast<size_t>(static_cast<const uint8_t*>(end) - scan.block.data());
    size_t before = scan.size;
    TakeSymbols(scan, use);
    KeepWhole(scan, before);
    ended = end != nullptr || scan.symbolsLeft == 0 || scan.invalid;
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
  const Options& options = *plan.options;
  if (options.first != 0) scan.symbolsLeft = options.first;
  if (options.maxCount == 0) scan.done = true;
  scan.block.resize(kBlockBytes);
  scan.span.resize(plan.longestTip + kBlockBytes);
  if (WantsOffsets(plan)) scan.offsets.resize(scan.span.size());
  if (options.words) scan.starts.resize(scan.span.size());
  SizeMarks(scan.marks, static_cast<uint32_t>(plan.longestTip));
  if (sizeof(Sym) == 2) scan.narrow.resize(kBlockBytes);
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
  if (scan.invalid) {
    WriteError(name + ": invalid UTF-8 at byte " + std::to_string(scan.invalidAt));
    outcome.failed = true;
  }
  if (scan.tooManyAstral) {
    WriteError(name + ": more than " + std::to_string(kAstralRoom) + " different characters above U+FFFF, at byte " +
               std::to_string(scan.invalidAt));
    outcome.failed = true;
  }
  if (scan.tokenTooLong) {
    WriteError(name + ": a token longer than " + std::to_string(kLongestToken) + " bytes at byte " +
               std::to_string(scan.invalidAt));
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
