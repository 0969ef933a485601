#include <algorithm>

#include "search/ChunkRun.h"
#include "symbols/Utf8.h"

// UTF-8 finds its characters' starts again at any byte, so each chunk
// decodes at its own offset: it owns the characters whose first byte is
// among its bytes. What joins the chunks is settled in order: the chunk
// must start where the characters before it ended (else the text has a
// continuation byte where a character starts), and characters above
// U+FFFF are numbered in order of first sight, by the thread that owns
// the table.

// Under --words: the word break the two characters before the chunk's
// first one leave, as the reader before would have left it. Eight bytes
// hold two whole characters after any cut one.
static void WordBreakAt(Chunk<uint16_t>& chunk, PlatformHandle handle) {
  uint8_t before[8];
  uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(chunk.from, 8));
  uint32_t got = 0;
  chunk.scan.words = WordBreak{};
  if (want == 0) return;
  chunk.code = ReadFully(handle, chunk.from - want, before, want, &got);
  if (got == want) TakeWordBreakBefore(chunk.scan, before, want);
}

// The last character runs on past the chunk's bytes: as the next block
// would, the bytes after them finish it (or show it invalid, or cut by the
// text's end).
static void ReadOn(Chunk<uint16_t>& chunk, PlatformHandle handle) {
  Scan<uint16_t>& scan = chunk.scan;
  uint8_t more[3];
  uint32_t got = 0;
  chunk.code = ReadFully(handle, chunk.to, more, static_cast<uint32_t>(4 - scan.partialLength), &got);
  if (chunk.code != 0) return;
  bool ended = false;
  size_t use = TextBytes(more, got, &ended);
  uint64_t start = scan.blockOffset;
  scan.blockOffset = chunk.to;
  chunk.to += FinishCutSequence(scan, more, use);
  scan.blockOffset = start;
  if (scan.partialLength > 0 && !scan.invalid) chunk.last = true;
}

static void ClearStop(Scan<uint16_t>& scan) {
  scan.invalid = scan.tooManyAstral = scan.needsAstralTable = false;
  scan.partialLength = 0;
  scan.symbolsLeft = UINT64_MAX;
  scan.words = WordBreak{};
}

void FindSymbols(Chunk<uint16_t>& chunk, const ChunkRun<uint16_t>& run) {
  Scan<uint16_t>& scan = chunk.scan;
  ClearStop(scan);
  scan.size = run.reach;
  size_t skip = ContinuationBytesAtStart(scan.block.data(), chunk.bytes);
  chunk.from = scan.blockOffset + skip;
  chunk.to = scan.blockOffset + chunk.bytes;
  if (!scan.starts.empty()) WordBreakAt(chunk, run.handle);
  if (chunk.code != 0) return;
  TakeCodePointsFrom(scan, skip, chunk.bytes);
  if (scan.partialLength > 0 && !chunk.last && !ReaderStopped(scan)) ReadOn(chunk, run.handle);
  if (!chunk.last || scan.needsAstralTable) return;
  uint64_t start = scan.blockOffset;
  scan.blockOffset = chunk.to;
  FinishText(scan);
  scan.blockOffset = start;
}

bool SettleUtf8Edge(ChunkRun<uint16_t>& run, Chunk<uint16_t>& chunk) {
  Scan<uint16_t>& scan = chunk.scan;
  if (chunk.from > run.reached) {
    // One reader would meet a continuation byte where a character starts.
    ClearStop(scan);
    scan.size = run.reach;
    scan.invalid = true;
    scan.invalidAt = run.reached;
    chunk.last = true;
    return true;
  }
  // Only what one reader would reach numbers its characters in the table.
  if (scan.needsAstralTable) {
    scan.astral = run.plan.astral;
    FindSymbols(chunk, run);
    scan.astral = nullptr;
  }
  // A chunk that starts before is wholly inside the last character.
  if (chunk.from == run.reached) run.reached = chunk.to;
  if (!scan.invalid && !scan.tooManyAstral) return false;
  chunk.last = true;
  return true;
}
