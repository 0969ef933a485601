#include "search/Search.h"

#include <algorithm>
#include <cstring>

#include "print/Errors.h"
#include "print/Layout.h"
#include "print/OutOfMemory.h"
#include "print/Output.h"
#include "search/InputFile.h"
#include "search/SearchChunks.h"
#include "search/SpanSearch.h"
#include "symbols/SymbolReader.h"

// A text is read a block at a time into one span (see SpanSearch.cpp).
static constexpr uint32_t kBlockBytes = 1 << 17;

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

// The bytes as read, for a layout: a solution's, and a ranking's text output.
static bool KeepsBytes(const SearchPlan& plan) {
  const HitOptions& options = *plan.options;
  return options.solve || (options.rank && !options.count && !plan.print.json);
}

// The room of a plain file's symbols, taken at once: growing to it would
// copy the text over and over. Untouched room costs no memory, but address
// room is scarce in a 32-bit process, so a large file grows as it is read.
static constexpr uint64_t kMostReserved = uint64_t{1} << 28;

template <typename Sym>
static void ReserveWhole(Scan<Sym>& scan, const InputFile& file) {
  uint64_t bytes = file.standardInput ? 0 : PlatformFileSize(file.handle);
  if (bytes == 0 || bytes * sizeof(Sym) > kMostReserved) return;
  scan.whole.symbols.reserve(static_cast<size_t>(bytes));
  if (KeepsBytes(scan.plan)) scan.whole.bytes.reserve(static_cast<size_t>(bytes));
}

// Keeps the symbols that windows not yet searched still need.
template <typename Sym>
static void CarryTail(Scan<Sym>& scan) {
  size_t keep = CarriedSymbols(scan.plan);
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

// A text read to its end though its hits are all found (-m, -q under
// --decrypt): what ends it is still reported. A failed write ends the run.
template <typename Sym>
static bool ReadsOn(const Scan<Sym>& scan) {
  return scan.plan.readsWholeText && scan.plan.options->maxCount != 0 && !scan.plan.print.out->failed;
}

// The rest of the text, its symbols found but not searched or kept.
template <typename Sym>
static uint32_t ReadRest(Scan<Sym>& scan, const InputFile& file, bool ended) {
  while (!ended && !ReaderStopped(scan)) {
    uint32_t got = 0;
    uint32_t code = ReadInput(file, scan.block.data(), kBlockBytes, &got);
    if (code != 0) return code;
    if (got == 0) break;
    size_t use = TextBytes(scan.block.data(), got, &ended);
    scan.size = 0;
    // Bytes end no text; code points and tokens may.
    if constexpr (sizeof(Sym) > 1) TakeSymbols(scan, use);
    scan.blockOffset += use;
  }
  FinishText(scan);
  return 0;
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
    if (KeepsBytes(scan.plan))
      scan.whole.bytes.insert(scan.whole.bytes.end(), scan.block.data(), scan.block.data() + use);
    ended = ended || ReaderStopped(scan);
    SearchSpan(scan, false);
    // The first write that failed ends the text, and with it the run.
    if (scan.plan.print.out->failed) scan.done = true;
    CarryTail(scan);
    scan.blockOffset += use;
  }
  if (scan.done) return ReadsOn(scan) ? ReadRest(scan, file, ended) : 0;
  size_t before = scan.size;
  FinishText(scan);
  KeepWhole(scan, before);
  SearchSpan(scan, true);
  return 0;
}

// A text kept whole is reported once it is read: ranked, solved, or as
// the aids report it (which also counts for -c under --rank).
template <typename Sym>
static void ReportWhole(const SearchPlan& plan, const std::string& name, const WholeText<Sym>& whole,
                        FileOutcome& outcome) {
  const HitOptions& options = *plan.options;
  if (plan.language != nullptr && (options.solve || !options.count)) {
    const LanguagePlan& language = PlanFor(*plan.language, whole, options.homophonic);
    LanguageOutcome done = options.solve ? SolveWholeText(plan, plan.rules, language, name, whole)
                                         : RankWholeText(plan, plan.rules, language, name, whole);
    outcome.hits = done.hits;
    outcome.failed = outcome.failed || done.failed;
    return;
  }
  outcome.hits = options.combine ? ReportCombinations(plan, name, whole) : ReportWholeHits(plan, name, whole);
}

template <typename Sym>
static FileOutcome SearchOpenFile(const SearchPlan& plan, const std::string& name, const InputFile& file) {
  FileOutcome outcome;
  Scan<Sym> scan(plan, name);
  const HitOptions& options = *plan.options;
  // The decryption shows the whole text, though only its start is searched.
  if (options.first != 0 && options.decrypt) scan.searchEnd = options.first;
  if (options.first != 0 && !options.decrypt) scan.symbolsLeft = options.first;
  // No window past --at's needs reading, unless the whole text is shown.
  if (options.at != 0 && !plan.readsWholeText) {
    uint64_t reach = options.at + CarriedSymbols(plan);
    if (reach < scan.symbolsLeft) scan.symbolsLeft = reach;
  }
  if (options.maxCount == 0) scan.done = true;
  StartScan(scan, kBlockBytes);
  if (plan.keepsWholeText) ReserveWhole(scan, file);
  uint32_t code = SearchInput(scan, file);
  // -m or -q stopped the text at a hit. What ends a text (a bad sequence,
  // a token too long) comes after all its hits, so it lies beyond the stop
  // and is not reported, whether the block of that hit held it or not.
  if (scan.done && !ReadsOn(scan)) scan.invalid = scan.tooManyAstral = scan.tokenTooLong = false;
  if (code != 0) {
    ReportInputFailure(name, code);
    outcome.failed = true;
  }
  outcome.counted = code == 0;
  outcome.hits = scan.hits;
  // The rest of a text cut short is not laid out under its key.
  if (ReaderStopped(scan) && !scan.whole.bytes.empty()) {
    scan.whole.bytes.resize(EndOfLastSymbol(plan.print.forms, scan.whole.bytes, scan.whole.offsets));
  }
  if (plan.keepsWholeText && options.maxCount != 0) ReportWhole(plan, name, scan.whole, outcome);
  std::string stop = StopReason(scan);
  if (!stop.empty()) {
    WriteError(name + ": " + stop);
    outcome.failed = true;
  }
  return outcome;
}

void PrepareShapes(SearchPlan& plan) {
  MatchRule rule = plan.options->homophonic ? MatchRule::Homophonic : MatchRule::Exact;
  bool words = plan.options->words;
  plan.groups = plan.symbolBytes == 4   ? GroupShapes(plan.wideTips, words)
                : plan.symbolBytes == 2 ? GroupShapes(plan.unitTips, words)
                                        : GroupShapes(plan.byteTips, words);
  plan.walks = rule == MatchRule::Exact && plan.groups.size() > kFewShapes;
  if (plan.walks) {
    plan.index = IndexShapes(plan.groups);
    return;
  }
  // The pair tests only the scan of each shape needs; with many shapes
  // they would be most of the memory.
  for (ShapeGroup& group : plan.groups) {
    group.shape = ShapeFromFirsts(group.shape.first, rule);
    std::vector<uint32_t>().swap(group.code);  // only the index reads it
  }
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
  if (plan.keepsWholeText && !file.standardInput && PlatformIsRegularFile(file.handle) &&
      PlatformFileSize(file.handle) > plan.mostKeptBytes) {
    CloseInput(file);
    FileOutcome outcome;
    outcome.deferred = true;
    return outcome;
  }
  NoteFileInUse(&name);
  FileOutcome outcome = SearchesInChunks(plan, file) ? SearchInChunks(plan, name, file)
                        : plan.symbolBytes == 4      ? SearchOpenFile<uint32_t>(plan, name, file)
                        : plan.symbolBytes == 2      ? SearchOpenFile<uint16_t>(plan, name, file)
                                                     : SearchOpenFile<uint8_t>(plan, name, file);
  NoteFileInUse(nullptr);
  CloseInput(file);
  return outcome;
}
