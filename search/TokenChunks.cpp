#include "search/ChunkRun.h"

// Tokens are numbered in order of first sight in a table shared by the
// run, which a worker thread must not grow. So each chunk numbers its
// tokens in a table of its own; in the chunks' order its tokens then take
// their shared numbers, in its own order of first sight, which is the
// order one thread would number them in. A chunk owns the tokens whose
// first byte lies in its bytes, and reads on past its end to finish its
// last one.

// Does the chunk start inside a token that began before it?
static bool StartsInsideToken(Chunk<uint32_t>& chunk, PlatformHandle handle) {
  uint64_t offset = chunk.scan.blockOffset;
  if (offset == 0) return false;
  uint8_t before = 0;
  uint32_t got = 0;
  chunk.code = ReadFully(handle, offset - 1, &before, 1, &got);
  return got == 1 && !EndsToken(before);
}

// The last token runs on past the chunk's bytes: the bytes after them
// finish it, as the next block would, unless it grows too long first.
static void ReadOn(Chunk<uint32_t>& chunk, PlatformHandle handle) {
  Scan<uint32_t>& scan = chunk.scan;
  uint8_t more[kLongestToken + 1];
  uint32_t got = 0;
  chunk.code = ReadFully(handle, scan.blockOffset + chunk.bytes, more, sizeof more, &got);
  if (chunk.code != 0) return;
  bool ended = false;
  size_t use = TextBytes(more, got, &ended);
  size_t used = FinishCutToken(scan, more, use);
  // No byte after it ends it within the longest token: the text ends.
  if (!scan.token.empty() && used == use) chunk.last = true;
}

void FindSymbols(Chunk<uint32_t>& chunk, const ChunkRun<uint32_t>& run) {
  Scan<uint32_t>& scan = chunk.scan;
  scan.tokenTooLong = false;
  scan.token.clear();
  scan.symbolsLeft = UINT64_MAX;
  chunk.local = TokenTable{};
  scan.tokens = &chunk.local;
  scan.size = run.reach;
  size_t from = 0;
  if (StartsInsideToken(chunk, run.handle)) {
    while (from < chunk.bytes && !EndsToken(scan.block[from])) ++from;
  }
  if (chunk.code != 0) return;
  TakeTokensFrom(scan, from, chunk.bytes);
  if (!scan.token.empty() && !chunk.last) ReadOn(chunk, run.handle);
  if (chunk.last) FinishText(scan);
}

void ShareTokens(ChunkRun<uint32_t>& run, Chunk<uint32_t>& chunk) {
  const std::vector<std::string>& texts = chunk.local.texts;
  chunk.shared.resize(texts.size());
  for (size_t k = 0; k < texts.size(); ++k) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(texts[k].data());
    chunk.shared[k] = TokenNumber(*run.plan.tokens, bytes, texts[k].size());
  }
}

bool SettleTokenEdge(ChunkRun<uint32_t>& run, Chunk<uint32_t>& chunk) {
  ShareTokens(run, chunk);
  return chunk.scan.tokenTooLong;
}

void ShareTokenNumbers(Chunk<uint32_t>& chunk, size_t from, size_t to) {
  uint32_t* symbols = chunk.scan.span.data();
  const uint32_t* shared = chunk.shared.data();
  for (size_t j = from; j < to; ++j) symbols[j] = shared[symbols[j]];
}
