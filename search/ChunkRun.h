#pragma once
// The chunks of one file searched side by side (see SearchChunks.cpp), and
// what is settled in order between them.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "output/Output.h"
#include "search/SpanSearch.h"

/// One chunk: its bytes, its span, and the hits it holds until the chunks
/// before it are out.
template <typename Sym>
struct Chunk {
  Scan<Sym> scan;
  Output out;
  std::vector<uint8_t> held;
  size_t bytes = 0;   // of the block that belong to the text
  bool last = false;  // the text ends in this chunk
  uint32_t code = 0;  // its read failed
  // --utf8: its characters take the bytes [from, to) of the text. It skips
  // the continuation bytes it starts with, which end the character before,
  // and reads on past its end to finish its own last one.
  uint64_t from = 0;
  uint64_t to = 0;
  // --tokens: a worker numbers the chunk's tokens in a table of its own,
  // whose numbers become the shared table's in the chunks' order.
  TokenTable local;
  std::vector<uint32_t> shared;       // the shared number of each local one
  size_t sharedFrom = 0;              // own symbols from here on have theirs
  std::atomic<bool> searched{false};  // its hits may be written in their turn

  Chunk(const SearchPlan& plan, const std::string& name, size_t heldLimit) : scan(plan, name) {
    out.held = &held;
    out.heldLimit = heldLimit;
    // Room taken once for the hits of every batch: no copies as it grows.
    if (!plan.options->count && !plan.options->quiet) held.reserve(heldLimit);
    scan.print.out = &out;
  }
};

template <typename Sym>
struct ChunkRun {
  const SearchPlan& plan;
  const std::string& name;
  PlatformHandle handle;
  size_t reach;   // symbols each chunk carries from before it
  uint32_t room;  // bytes of a chunk
  // Under -m or -q the first chunk, read alone, may hold every hit wanted:
  // it is small, and no other chunk is read or given room before it is
  // searched.
  bool firstAlone;
  uint32_t firstRoom;
  std::vector<std::unique_ptr<Chunk<Sym>>> chunks;
  size_t used = 0;  // chunks of this batch
  // The last symbols of the text so far, for the next chunk's start.
  std::vector<Sym> tail;
  std::vector<uint64_t> tailOffsets;
  std::vector<uint8_t> tailStarts;
  uint64_t symbols = 0;  // symbols found so far
  uint64_t bytes = 0;    // bytes read so far
  uint64_t reached = 0;  // --utf8: where the characters settled so far end
  uint64_t hits = 0;
  // The first chunk of the batch after which no chunk is needed.
  std::atomic<unsigned> enoughAt{UINT_MAX};
  std::atomic<bool> writing{false};  // a thread has the turn to write
  std::atomic<size_t> written{0};    // the chunks of the batch written so far
  bool ended = false;                // the text ended
  bool done = false;                 // -m, -q or a failed write ended the search
  // A chunk's hits outgrew its hold: the hits are too many to hold, and
  // the rest of the text goes a chunk at a time, straight out.
  bool overflowed = false;
  uint32_t code = 0;  // a read failed
  std::string stop;   // why the text ended before its end (invalid UTF-8)

  ChunkRun(const SearchPlan& p, const std::string& n, PlatformHandle h, uint32_t bytesOfChunk, uint32_t firstBytes)
      : plan(p),
        name(n),
        handle(h),
        reach(CarriedSymbols(p)),
        room(bytesOfChunk),
        firstAlone(p.options->maxCount >= 0 || p.options->quiet),
        firstRoom(firstAlone ? std::min(bytesOfChunk, firstBytes) : bytesOfChunk) {}
};

/// Up to want bytes at offset, fewer only where the file ends.
uint32_t ReadFully(PlatformHandle handle, uint64_t offset, uint8_t* bytes, uint32_t want, uint32_t* got);

/// The chunk's own symbols from its bytes, on any thread: as bytes, or as
/// the characters whose first byte is among its bytes. A character above
/// U+FFFF stops it until its turn (see SettleUtf8Edge).
void FindSymbols(Chunk<uint16_t>& chunk, const ChunkRun<uint16_t>& run);

/// In the chunks' order, before any is searched: true when the text ends
/// in this chunk at invalid UTF-8 (here or where the chunk before left
/// off) or at a character above U+FFFF too many; it is then the last.
bool SettleUtf8Edge(ChunkRun<uint16_t>& run, Chunk<uint16_t>& chunk);

/// The tokens that start among the chunk's bytes, numbered in its own table.
void FindSymbols(Chunk<uint32_t>& chunk, const ChunkRun<uint32_t>& run);

/// In the chunks' order: the shared numbers of the chunk's tokens, given
/// to the new ones as one thread would.
void ShareTokens(ChunkRun<uint32_t>& run, Chunk<uint32_t>& chunk);
/// ShareTokens, and true when the text ends in the chunk at a token too long.
bool SettleTokenEdge(ChunkRun<uint32_t>& run, Chunk<uint32_t>& chunk);

/// The chunk's own symbols [from, to) of its span get their shared numbers.
void ShareTokenNumbers(Chunk<uint32_t>& chunk, size_t from, size_t to);
