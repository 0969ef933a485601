#include "search/SearchChunks.h"

#include <algorithm>
#include <cstring>

#include "output/Errors.h"
#include "output/OutOfMemory.h"
#include "search/ChunkRun.h"

// A batch of chunks, one for each thread, is read side by side, each at its
// own offset, and its bytes become symbols there, as bytes need nothing
// from the chunk before; UTF-8 finds its characters' starts again at any
// byte (see Utf8Chunks.cpp), and tokens theirs at any gap between them
// (see TokenChunks.cpp). Each chunk then takes the last symbols before it,
// as many as the longest tip reaches back, is searched into its own held
// output, and the outputs are written in order. A chunk reports the
// windows that start before the part the next chunk carries, and the next
// reports the rest; a count by whole vectors counts each window in the
// chunk where it ends instead.

// What a chunk may take: large chunks share the work out with fewer
// threads started, and the room of each bounds the memory.
static constexpr uint32_t kChunkRoom = 8 << 20;
static constexpr uint32_t kWritingChunkBytes = 128 << 10;
// A chunk holds at most this much output; one with more is searched again
// in its turn, straight into the output, so memory stays bounded.
static constexpr size_t kHeldOutputBytes = 4 << 20;

// Each byte of a chunk may need its symbol, its offset, its word start and
// its distance back to an equal symbol.
static uint32_t ChunkBytes(const SearchPlan& plan) {
  const HitOptions& options = *plan.options;
  bool offsets = ShowsOffsets(plan.print) && !options.count;
  // UTF-8 widens its ASCII through a byte of its own.
  uint32_t symbol = static_cast<uint32_t>(plan.symbolBytes) + (plan.symbolBytes == 2 ? 1u : 0u);
  uint32_t perByte = 1u + symbol + (offsets ? 8u : 0u) + (options.words ? 1u : 0u) + (plan.walks ? 4u : 0u);
  // A word list's index is most of the memory already: its chunks take an
  // eighth of the room, so that all threads add only some 16 MiB to it.
  uint32_t chunkRoom = plan.walks ? kChunkRoom / 8 : kChunkRoom;
  uint32_t bytes = (chunkRoom / perByte) & ~uint32_t{4095};
  // Hits written may be many times a chunk's bytes, held until the chunks
  // before are out: smaller chunks hold less and share the work out finer.
  // A JSON hit is some five times a text line's bytes.
  bool writesHits = !options.count && !options.quiet;
  uint32_t writing = plan.print.json ? kWritingChunkBytes / 4 : kWritingChunkBytes;
  return writesHits ? std::min(bytes, writing) : bytes;
}

bool SearchesInChunks(const SearchPlan& plan, const InputFile& file) {
  const HitOptions& options = *plan.options;
  if (plan.threads < 2 || plan.keepsWholeText) return false;
  // A count under --decrypt reads on past its last hit, which only bytes
  // do here: code points and tokens need their reader for what ends them.
  if (plan.readsWholeText && plan.symbolBytes != 1) return false;
  if (options.first != 0 || options.at != 0) return false;
  return options.maxCount != 0 && !file.standardInput && PlatformIsRegularFile(file.handle);
}

uint32_t ReadFully(PlatformHandle handle, uint64_t offset, uint8_t* bytes, uint32_t want, uint32_t* got) {
  *got = 0;
  while (*got < want) {
    uint32_t n = 0;
    uint32_t code = PlatformReadAt(handle, offset + *got, bytes + *got, want - *got, &n);
    if (code != 0 || n == 0) return code;
    *got += n;
  }
  return 0;
}

template <typename Sym>
static Chunk<Sym>& ChunkAt(ChunkRun<Sym>& run, size_t i) {
  if (i == run.chunks.size()) {
    run.chunks.push_back(std::make_unique<Chunk<Sym>>(run.plan, run.name, kHeldOutputBytes));
    Scan<Sym>& scan = run.chunks.back()->scan;
    StartScan(scan, static_cast<uint32_t>(run.room));
    // Only the thread that owns the table numbers characters above U+FFFF.
    scan.astral = nullptr;
    scan.enoughAt = &run.enoughAt;
    scan.index = static_cast<unsigned>(i);
  }
  return *run.chunks[i];
}

// Fills the chunk's block from its offset until it is full or the text
// ends. Bytes under --words need to know how the two bytes before the
// chunk leave the word break.
template <typename Sym>
static void ReadChunk(Chunk<Sym>& chunk, PlatformHandle handle, uint32_t room) {
  Scan<Sym>& scan = chunk.scan;
  uint8_t* block = scan.block.data();
  size_t got = 0;
  chunk.code = 0;
  chunk.last = false;
  scan.words = WordBreak{};
  if constexpr (sizeof(Sym) == 1) {
    if (!scan.starts.empty() && scan.blockOffset > 0) {
      uint8_t before[2] = {};
      uint32_t want = scan.blockOffset > 1 ? 2 : 1;
      uint32_t n = 0;
      chunk.code = PlatformReadAt(handle, scan.blockOffset - want, before, want, &n);
      TakeWordBreakBefore(scan, before, n);
    }
  }
  while (got < room && chunk.code == 0 && !chunk.last) {
    uint32_t n = 0;
    chunk.code = PlatformReadAt(handle, scan.blockOffset + got, block + got, room - static_cast<uint32_t>(got), &n);
    chunk.last = chunk.code == 0 && n == 0;
    got += TextBytes(block + got, n, &chunk.last);
  }
  chunk.bytes = got;
}

// The symbols of the chunk after the room for those it carries.
static void FindSymbols(Chunk<uint8_t>& chunk, const ChunkRun<uint8_t>& run) {
  chunk.scan.size = run.reach;
  TakeSymbols(chunk.scan, chunk.bytes);
  if (chunk.last) FinishText(chunk.scan);
}

// Each chunk is read at its place, and its symbols found there too.
template <typename Sym>
struct ReadJob {
  ChunkRun<Sym>* run;
  unsigned first;  // the chunk of job 0
  static void Run(void* context, unsigned job0) {
    ReadJob& job = *static_cast<ReadJob*>(context);
    unsigned i = job.first + job0;
    const ChunkRun<Sym>& r = *job.run;
    NoteFileInUse(&r.name);
    ReadChunk(*r.chunks[i], r.handle, r.bytes == 0 && i == 0 ? r.firstRoom : r.room);
    if (r.chunks[i]->code == 0) FindSymbols(*r.chunks[i], r);
  }
};

// Bytes need nothing from the chunk before.
static bool SettleEdge(ChunkRun<uint8_t>& /*run*/, Chunk<uint8_t>& /*chunk*/) { return false; }
static bool SettleEdge(ChunkRun<uint16_t>& run, Chunk<uint16_t>& chunk) {
  if (!SettleUtf8Edge(run, chunk)) return false;
  run.stop = StopReason(chunk.scan);
  return true;
}
static bool SettleEdge(ChunkRun<uint32_t>& run, Chunk<uint32_t>& chunk) {
  if (!SettleTokenEdge(run, chunk)) return false;
  run.stop = StopReason(chunk.scan);
  return true;
}

// Tokens are numbered in a chunk's own table until their turn.
template <typename Sym>
static void ShareNumbers(ChunkRun<Sym>& /*run*/, Chunk<Sym>& /*chunk*/) {}
static void ShareNumbers(ChunkRun<uint32_t>& run, Chunk<uint32_t>& chunk) { ShareTokens(run, chunk); }
template <typename Sym>
static void ShareSymbols(Chunk<Sym>& /*chunk*/, size_t /*from*/, size_t /*to*/) {}
static void ShareSymbols(Chunk<uint32_t>& chunk, size_t from, size_t to) { ShareTokenNumbers(chunk, from, to); }

// The chunks of the batch up to the one where the text ends or a read
// failed; a chunk with bytes before its failed read is searched.
template <typename Sym>
static void SettleBatchEnd(ChunkRun<Sym>& run) {
  for (size_t i = 0; i < run.used; ++i) {
    Chunk<Sym>& chunk = *run.chunks[i];
    if (chunk.code != 0) {
      run.code = chunk.code;
      if (chunk.bytes > 0) {
        FindSymbols(chunk, run);
        ShareNumbers(run, chunk);
      }
      run.used = chunk.bytes > 0 ? i + 1 : i;
      return;
    }
    if (SettleEdge(run, chunk) || chunk.last) {
      run.ended = true;
      run.used = i + 1;
      return;
    }
  }
}

// A batch of chunks, one for each thread, read side by side. The first
// chunk of a text is read alone: a text that it holds whole takes the room
// of one chunk, and no thread is started for it.
template <typename Sym>
static void ReadBatch(ChunkRun<Sym>& run) {
  ReadJob<Sym> job{&run, 0};
  run.used = run.overflowed ? 1 : run.plan.threads;
  if (run.bytes == 0) {
    ChunkAt(run, 0).scan.blockOffset = 0;
    ReadJob<Sym>::Run(&job, 0);
    job.first = 1;
    if (run.chunks[0]->last || run.chunks[0]->code != 0 || run.firstAlone) run.used = 1;
  }
  uint64_t at = run.bytes == 0 ? run.firstRoom : run.bytes;
  for (size_t i = job.first; i < run.used; ++i) {
    ChunkAt(run, i).scan.blockOffset = at + (i - job.first) * uint64_t{run.room};
  }
  if (run.used > job.first) {
    PlatformRunParallel(run.plan.threads, static_cast<unsigned>(run.used - job.first), ReadJob<Sym>::Run, &job);
  }
  SettleBatchEnd(run);
  run.bytes = at + (run.used - job.first) * uint64_t{run.room};
}

// Puts the text's last symbols before the chunk's own, and keeps the last
// of them all for the next chunk.
template <typename Sym>
static void TakeTail(ChunkRun<Sym>& run, Chunk<Sym>& chunk) {
  Scan<Sym>& scan = chunk.scan;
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
  // The next chunk carries these with their shared numbers; the chunk's
  // own thread gives the rest theirs.
  chunk.sharedFrom = std::max(from, k);
  ShareSymbols(chunk, chunk.sharedFrom, scan.size);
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
  chunk.out.used = 0;
  chunk.out.failed = false;
  chunk.out.heldFull = false;
  size_t carried = scan.carried;
  if (!CountsByVectors(scan)) scan.carried = 0;
  SearchSpan(scan, chunk.last);
  scan.carried = carried;
  if (scan.print.out == &chunk.out) FlushOutput(chunk.out);
}

// Did the chunk end the search, so that no later chunk is needed?
template <typename Sym>
static bool EndsSearch(const Scan<Sym>& scan) {
  bool atMax = scan.maxCount >= 0 && scan.hits >= static_cast<uint64_t>(scan.maxCount);
  bool writeFailed = scan.print.out->failed && !scan.print.out->heldFull;
  return atMax || (scan.plan.options->quiet && scan.hits > 0) || writeFailed;
}

// The chunk's hits in their turn, up to -m's: one that would pass it is
// searched again for what is left, and one whose hits did not fit its hold
// is searched again straight into the output. The first chunk of a batch
// wrote its own already.
template <typename Sym>
static void WriteChunk(ChunkRun<Sym>& run, Chunk<Sym>& chunk) {
  const HitOptions& options = *run.plan.options;
  bool pastMax = options.maxCount >= 0 && run.hits + chunk.scan.hits > static_cast<uint64_t>(options.maxCount);
  if (chunk.out.heldFull || pastMax) {
    run.overflowed = run.overflowed || chunk.out.heldFull;
    if (chunk.out.heldFull) chunk.scan.print.out = run.plan.print.out;
    SearchChunk(chunk, options.maxCount >= 0 ? options.maxCount - static_cast<int64_t>(run.hits) : -1);
    chunk.scan.print.out = &chunk.out;
  }
  PutHeld(*run.plan.print.out, chunk.held);
  run.hits += chunk.scan.hits;
  bool atMax = options.maxCount >= 0 && run.hits >= static_cast<uint64_t>(options.maxCount);
  run.done = atMax || (options.quiet && run.hits > 0) || run.plan.print.out->failed;
}

// Whichever thread finds the next chunk searched writes it, and those
// after it that are searched too, so that hits go out while later chunks
// are still searched. Only the thread holding the turn touches the output
// and what is settled between the chunks.
template <typename Sym>
static void WriteInTurn(ChunkRun<Sym>& run) {
  for (;;) {
    if (run.writing.exchange(true)) return;
    size_t next = run.written.load(std::memory_order_relaxed);
    for (; next < run.used && run.chunks[next]->searched.load(); ++next) {
      if (!run.done) WriteChunk(run, *run.chunks[next]);
    }
    run.written.store(next, std::memory_order_relaxed);
    run.writing.store(false);
    // A chunk searched just now found the turn taken: look once more.
    if (next >= run.used || !run.chunks[next]->searched.load()) return;
  }
}

// Each chunk is searched, the batch's first straight into the output and
// the others into their holds; a chunk that ends the search ends the later
// ones' work.
template <typename Sym>
struct SearchJob {
  ChunkRun<Sym>* run;
  static void Run(void* context, unsigned i) {
    ChunkRun<Sym>& r = *static_cast<SearchJob*>(context)->run;
    NoteFileInUse(&r.name);  // for the message if memory fails on this thread
    Chunk<Sym>& chunk = *r.chunks[i];
    int64_t max = r.plan.options->maxCount;
    if (i == 0 && max >= 0) max -= static_cast<int64_t>(r.hits);
    chunk.scan.print.out = i == 0 ? r.plan.print.out : &chunk.out;
    ShareSymbols(chunk, chunk.scan.carried, chunk.sharedFrom);
    SearchChunk(chunk, max);
    if (EndsSearch(chunk.scan)) {
      unsigned enough = r.enoughAt.load();
      while (i < enough && !r.enoughAt.compare_exchange_weak(enough, i)) {
      }
    }
    chunk.searched.store(true);
    WriteInTurn(r);
  }
};

// Under --decrypt the text is read to its end, though not searched, so
// that a failed read after the last hit wanted is still reported. Bytes
// need nothing else: one block read over and over, as a plain read does.
template <typename Sym>
static uint32_t ReadRest(ChunkRun<Sym>& run) {
  uint8_t* block = run.chunks[0]->scan.block.data();
  uint32_t piece = std::min<uint32_t>(run.room, kWritingChunkBytes);
  for (uint64_t at = run.bytes;;) {
    uint32_t n = 0;
    uint32_t code = PlatformReadAt(run.handle, at, block, piece, &n);
    if (code != 0 || n == 0) return code;
    bool ended = false;
    TextBytes(block, n, &ended);
    if (ended) return 0;
    at += n;
  }
}

template <typename Sym>
static FileOutcome SearchChunksOf(const SearchPlan& plan, const std::string& name, const InputFile& file) {
  ChunkRun<Sym> run(plan, name, file.handle, plan.chunkBytes != 0 ? plan.chunkBytes : ChunkBytes(plan),
                    kWritingChunkBytes);
  while (!run.ended && !run.done && run.code == 0) {
    ReadBatch(run);
    if (run.used == 0) break;
    for (size_t i = 0; i < run.used; ++i) TakeTail(run, *run.chunks[i]);
    run.enoughAt = UINT_MAX;
    run.written = 0;
    for (size_t i = 0; i < run.used; ++i) run.chunks[i]->searched = false;
    SearchJob<Sym> job{&run};
    PlatformRunParallel(plan.threads, static_cast<unsigned>(run.used), SearchJob<Sym>::Run, &job);
  }
  bool readsOn = run.done && plan.readsWholeText && !plan.print.out->failed;
  if (readsOn && !run.ended && run.code == 0) run.code = ReadRest(run);
  FileOutcome outcome;
  // What -m or -q stopped at comes before a failed read (unless the text
  // is read on), and before what ended the text.
  if (run.done) {
    if (!readsOn) run.code = 0;
    run.stop.clear();
  }
  if (run.code != 0) {
    ReportInputFailure(name, run.code);
    outcome.failed = true;
  }
  if (!run.stop.empty()) {
    WriteError(name + ": " + run.stop);
    outcome.failed = true;
  }
  outcome.counted = run.code == 0;
  outcome.hits = run.hits;
  return outcome;
}

FileOutcome SearchInChunks(const SearchPlan& plan, const std::string& name, const InputFile& file) {
  return plan.symbolBytes == 4   ? SearchChunksOf<uint32_t>(plan, name, file)
         : plan.symbolBytes == 2 ? SearchChunksOf<uint16_t>(plan, name, file)
                                 : SearchChunksOf<uint8_t>(plan, name, file);
}
