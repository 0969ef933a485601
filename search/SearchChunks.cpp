#include "search/SearchChunks.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "print/Errors.h"
#include "print/Output.h"
#include "search/Scan.h"

// The calling thread reads a batch of chunks, one for each thread. Their
// symbols are found side by side for bytes, and in order for code points
// and tokens, whose numbers are given as they first appear and whose
// readers hand a cut character or token on to the next. Each chunk then
// takes the last symbols before it, as many as the longest tip reaches
// back, is searched into its own held output, and the outputs are written
// in order. A chunk reports the windows that start before the part the
// next chunk carries, and the next reports the rest; a count by whole
// vectors counts each window in the chunk where it ends instead.

namespace {

template <typename Sym>
struct Chunk {
  Scan<Sym> scan;
  Output out;
  std::vector<uint8_t> held;
  size_t bytes = 0;   // of the block that belong to the text
  bool last = false;  // the text ends in this chunk

  Chunk(const SearchPlan& plan, const std::string& name) : scan(plan, name) {
    out.held = &held;
    scan.print.out = &out;
  }
};

template <typename Sym>
struct ChunkRun {
  const SearchPlan& plan;
  const std::string& name;
  size_t reach;  // symbols each chunk carries from before it
  std::vector<std::unique_ptr<Chunk<Sym>>> chunks;
  size_t used = 0;  // chunks of this batch
  Chunk<Sym>* previous = nullptr;  // the last chunk whose symbols were found
  // The last symbols of the text so far, for the next chunk's start.
  std::vector<Sym> tail;
  std::vector<uint64_t> tailOffsets;
  std::vector<uint8_t> tailStarts;
  uint64_t symbols = 0;  // symbols found so far
  uint64_t bytes = 0;    // bytes read so far
  uint64_t hits = 0;
  bool afterGap = true;  // the last byte read was no symbol
  bool ended = false;    // the text ended, or its reader stopped
  bool done = false;     // -m, -q or a failed write ended the search
  uint32_t code = 0;     // a read failed

  ChunkRun(const SearchPlan& p, const std::string& n) : plan(p), name(n), reach(CarriedSymbols(p)) {}
};

}  // namespace

bool SearchesInChunks(const SearchPlan& plan, const InputFile& file) {
  const HitOptions& options = *plan.options;
  if (plan.threads < 2 || plan.keepsWholeText || options.first != 0 || options.at != 0) return false;
  return options.maxCount != 0 && !file.standardInput && PlatformIsRegularFile(file.handle);
}

template <typename Sym>
static Chunk<Sym>& ChunkAt(ChunkRun<Sym>& run, size_t i) {
  if (i == run.chunks.size()) {
    run.chunks.push_back(std::make_unique<Chunk<Sym>>(run.plan, run.name));
    StartScan(run.chunks.back()->scan, run.plan.chunkBytes);
  }
  return *run.chunks[i];
}

// Fills the chunk's block until it is full or the text ends; false when a
// read failed before any byte came.
template <typename Sym>
static bool ReadChunk(ChunkRun<Sym>& run, Chunk<Sym>& chunk, const InputFile& file) {
  uint32_t room = run.plan.chunkBytes;
  uint8_t* block = chunk.scan.block.data();
  size_t got = 0;
  while (got < room && !run.ended) {
    uint32_t n = 0;
    run.code = ReadInput(file, block + got, room - static_cast<uint32_t>(got), &n);
    if (run.code != 0) break;
    run.ended = n == 0;
    got += TextBytes(block + got, n, &run.ended);
  }
  chunk.bytes = got;
  chunk.last = run.ended;
  chunk.scan.blockOffset = run.bytes;
  run.bytes += got;
  return run.code == 0 || got > 0;
}

// A batch of chunks, one for each thread, read in turn.
template <typename Sym>
static void ReadBatch(ChunkRun<Sym>& run, const InputFile& file) {
  run.used = 0;
  while (run.used < run.plan.threads && !run.ended && run.code == 0) {
    if (!ReadChunk(run, ChunkAt(run, run.used), file)) break;
    ++run.used;
  }
}

// The symbols of the chunk after the room for those it carries.
template <typename Sym>
static void FindSymbols(Chunk<Sym>& chunk, size_t reach) {
  chunk.scan.size = reach;
  TakeSymbols(chunk.scan, chunk.bytes);
  if (chunk.last) FinishText(chunk.scan);
}

template <typename Sym>
struct BytesJob {
  ChunkRun<Sym>* run;
  static void Run(void* context, unsigned i) {
    ChunkRun<Sym>& r = *static_cast<BytesJob*>(context)->run;
    FindSymbols(*r.chunks[i], r.reach);
  }
};

// Bytes need nothing from the chunk before but whether its last byte was a
// symbol; a reader of code points or tokens hands on what its block cut,
// and the text stops in the chunk where a reader stopped.
template <typename Sym>
static void FindBatchSymbols(ChunkRun<Sym>& run) {
  if (sizeof(Sym) == 1) {
    for (size_t i = 0; i < run.used; ++i) {
      Chunk<Sym>& chunk = *run.chunks[i];
      chunk.scan.afterGap = run.afterGap;
      if (chunk.bytes > 0) run.afterGap = chunk.scan.block[chunk.bytes - 1] <= chunk.scan.above;
    }
    BytesJob<Sym> job{&run};
    PlatformRunParallel(run.plan.threads, static_cast<unsigned>(run.used), BytesJob<Sym>::Run, &job);
    run.previous = run.chunks[run.used - 1].get();
    return;
  }
  for (size_t i = 0; i < run.used; ++i) {
    Chunk<Sym>& chunk = *run.chunks[i];
    if (run.previous != nullptr) HandOverReader<Sym>(run.previous->scan, chunk.scan);
    FindSymbols(chunk, run.reach);
    run.previous = &chunk;
    if (ReaderStopped(chunk.scan) || chunk.scan.tooManyAstral || chunk.scan.tokenTooLong) {
      chunk.last = true;
      run.ended = true;
      run.code = 0;  // the reader stopped before the bytes whose read failed
      run.used = i + 1;
    }
  }
}

// Puts the text's last symbols before the chunk's own, and keeps the last
// of them all for the next chunk.
template <typename Sym>
static void TakeTail(ChunkRun<Sym>& run, Scan<Sym>& scan) {
  size_t own = scan.size - run.reach;
  size_t k = run.tail.size();
  size_t gap = run.reach - k;
  std::copy(run.tail.begin(), run.tail.end(), scan.span.data() + gap);
  if (!scan.offsets.empty()) std::copy(run.tailOffsets.begin(), run.tailOffsets.end(), scan.offsets.data() + gap);
  if (!scan.starts.empty()) std::copy(run.tailStarts.begin(), run.tailStarts.end(), scan.starts.data() + gap);
  // Near the text's start there are fewer: the span then starts at 0.
  if (gap > 0) {
    std::memmove(scan.span.data(), scan.span.data() + gap, (k + own) * sizeof(Sym));
    if (!scan.offsets.empty()) std::memmove(scan.offsets.data(), scan.offsets.data() + gap, (k + own) * 8);
    if (!scan.starts.empty()) std::memmove(scan.starts.data(), scan.starts.data() + gap, k + own);
  }
  scan.size = k + own;
  scan.carried = k;
  scan.base = run.symbols - k;
  run.symbols += own;
  size_t keep = std::min(run.reach, scan.size);
  size_t from = scan.size - keep;
  run.tail.assign(scan.span.data() + from, scan.span.data() + scan.size);
  if (!scan.offsets.empty()) run.tailOffsets.assign(scan.offsets.data() + from, scan.offsets.data() + scan.size);
  if (!scan.starts.empty()) run.tailStarts.assign(scan.starts.data() + from, scan.starts.data() + scan.size);
}

// Searches the chunk into its held output, stopping at max hits.
template <typename Sym>
static void SearchChunk(Chunk<Sym>& chunk, int64_t max) {
  Scan<Sym>& scan = chunk.scan;
  scan.hits = 0;
  scan.done = false;
  scan.maxCount = max;
  scan.pending.clear();
  chunk.held.clear();
  size_t carried = scan.carried;
  if (!CountsByVectors(scan)) scan.carried = 0;
  SearchSpan(scan, chunk.last);
  scan.carried = carried;
  FlushOutput(chunk.out);
}

template <typename Sym>
struct SearchJob {
  ChunkRun<Sym>* run;
  static void Run(void* context, unsigned i) {
    ChunkRun<Sym>& r = *static_cast<SearchJob*>(context)->run;
    SearchChunk(*r.chunks[i], r.plan.options->maxCount);
  }
};

// The chunks' hits in order, up to -m's: the chunk that would pass it is
// searched again for what is left.
template <typename Sym>
static void WriteBatch(ChunkRun<Sym>& run) {
  const HitOptions& options = *run.plan.options;
  for (size_t i = 0; i < run.used && !run.done; ++i) {
    Chunk<Sym>& chunk = *run.chunks[i];
    if (options.maxCount >= 0 && run.hits + chunk.scan.hits > static_cast<uint64_t>(options.maxCount)) {
      SearchChunk(chunk, options.maxCount - static_cast<int64_t>(run.hits));
    }
    PutHeld(*run.plan.print.out, chunk.held);
    run.hits += chunk.scan.hits;
    bool atMax = options.maxCount >= 0 && run.hits >= static_cast<uint64_t>(options.maxCount);
    run.done = atMax || (options.quiet && run.hits > 0) || run.plan.print.out->failed;
  }
}

template <typename Sym>
static FileOutcome SearchChunksOf(const SearchPlan& plan, const std::string& name, const InputFile& file) {
  ChunkRun<Sym> run(plan, name);
  while (!run.ended && !run.done && run.code == 0) {
    ReadBatch(run, file);
    if (run.used == 0) break;
    FindBatchSymbols(run);
    for (size_t i = 0; i < run.used; ++i) TakeTail(run, run.chunks[i]->scan);
    SearchJob<Sym> job{&run};
    PlatformRunParallel(plan.threads, static_cast<unsigned>(run.used), SearchJob<Sym>::Run, &job);
    WriteBatch(run);
  }
  FileOutcome outcome;
  // What -m or -q stopped at comes before a failed read or a stop.
  if (run.done) run.code = 0;
  if (run.code != 0) {
    ReportInputFailure(name, run.code);
    outcome.failed = true;
  }
  outcome.counted = run.code == 0;
  outcome.hits = run.hits;
  std::string stop = run.done || run.previous == nullptr ? std::string() : StopReason(run.previous->scan);
  if (!stop.empty()) {
    WriteError(name + ": " + stop);
    outcome.failed = true;
  }
  return outcome;
}

FileOutcome SearchInChunks(const SearchPlan& plan, const std::string& name, const InputFile& file) {
  return plan.symbolBytes == 4   ? SearchChunksOf<uint32_t>(plan, name, file)
         : plan.symbolBytes == 2 ? SearchChunksOf<uint16_t>(plan, name, file)
                                 : SearchChunksOf<uint8_t>(plan, name, file);
}
