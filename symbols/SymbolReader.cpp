#include "symbols/SymbolReader.h"

#include <cstring>

#include "symbols/ByteSymbols.h"
#include "symbols/Utf8.h"
#include "textio/ByteScan.h"

// One symbol at the end of the span.
template <typename Sym>
static void Append(SymbolReader<Sym>& reader, uint32_t symbol, uint64_t offset) {
  reader.span[reader.size] = static_cast<Sym>(symbol);
  if (!reader.offsets.empty()) reader.offsets[reader.size] = offset;
  bool begins = PassSymbol(reader.words);
  if (!reader.starts.empty()) reader.starts[reader.size] = begins ? 1 : 0;
  ++reader.size;
  --reader.symbolsLeft;
}

// Bytes above 64, 16 at a time where no word starts are needed; all
// printable bytes one by one.
static void TakeBytes(SymbolReader<uint8_t>& reader, size_t n) {
  const bool fold = reader.fold;
  if (reader.starts.empty()) {
    uint64_t* offsets = reader.offsets.empty() ? nullptr : reader.offsets.data() + reader.size;
    size_t room = reader.symbolsLeft < n ? static_cast<size_t>(reader.symbolsLeft) : n;
    uint8_t* out = reader.span.data() + reader.size;
    size_t k = reader.above == kLettersAbove
                   ? CopySymbolBytes(reader.block.data(), n, room, fold, out, offsets, reader.blockOffset)
                   : CopySymbolBytesAbove(static_cast<uint8_t>(reader.above), reader.block.data(), n, room, fold, out,
                                          offsets, reader.blockOffset);
    reader.size += k;
    reader.symbolsLeft -= k;
    return;
  }
  for (size_t i = 0; i < n && reader.symbolsLeft > 0; ++i) {
    uint8_t c = reader.block[i];
    if (c <= reader.above) {
      PassNonSymbol(reader.words, c);
      continue;
    }
    Append(reader, FoldByte(c, fold), reader.blockOffset + i);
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
static void TakeCodePoint(SymbolReader<uint16_t>& reader, uint32_t c, uint64_t offset) {
  if (c <= reader.above) {
    PassNonSymbol(reader.words, c);
    return;
  }
  c = FoldSymbol(c, reader.fold);
  if (c < 0x10000) {
    Append(reader, c, offset);
    return;
  }
  // A chunk's worker thread may not number it: it stops, to be read again.
  if (reader.astral == nullptr) {
    reader.needsAstralTable = true;
    reader.symbolsLeft = 0;
    return;
  }
  uint32_t unit = 0;
  if (!UnitOfCodePoint(*reader.astral, c, &unit)) {
    reader.tooManyAstral = true;
    reader.invalidAt = offset;
    reader.symbolsLeft = 0;
    return;
  }
  Append(reader, unit, offset);
}

// Finishes a sequence the last block cut, from the n bytes that follow it.
static size_t FinishPartial(SymbolReader<uint16_t>& reader, const uint8_t* bytes, size_t n) {
  size_t used = 0;
  uint64_t at = reader.blockOffset - reader.partialLength;
  while (reader.partialLength < 4 && used < n) {
    reader.partial[reader.partialLength++] = bytes[used++];
    uint32_t c;
    if (DecodeUtf8(reader.partial, reader.partialLength, &c) != 0) {
      reader.partialLength = 0;
      TakeCodePoint(reader, c, at);
      return used;
    }
    if (!MayContinue(reader.partial, reader.partialLength)) break;
  }
  if (used == n && MayContinue(reader.partial, reader.partialLength)) return used;
  reader.invalid = true;
  reader.invalidAt = at;
  return used;
}

// A stretch of ASCII takes the bytes' own fast copy, then widens.
static size_t TakeAscii(SymbolReader<uint16_t>& reader, size_t i, size_t n) {
  const uint8_t* bytes = reader.block.data() + i;
  size_t ascii = FindAboveOrEnd(bytes, n - i, 0x7F);
  size_t room = reader.symbolsLeft < ascii ? static_cast<size_t>(reader.symbolsLeft) : ascii;
  size_t k = CopySymbolBytes(bytes, ascii, room, reader.fold, reader.narrow.data(), nullptr, 0);
  uint16_t* out = reader.span.data() + reader.size;
  for (size_t j = 0; j < k; ++j) out[j] = reader.narrow[j];
  reader.size += k;
  reader.symbolsLeft -= k;
  return i + ascii;
}

void TakeCodePointsFrom(SymbolReader<uint16_t>& reader, size_t from, size_t n) {
  size_t i = from;
  const uint8_t* bytes = reader.block.data();
  // Offsets and word starts need each symbol on its own.
  const bool fast = reader.offsets.empty() && reader.starts.empty() && reader.above == kLettersAbove;
  while (i < n && !reader.invalid && reader.symbolsLeft > 0) {
    if (fast && bytes[i] < 0x80) {
      i = TakeAscii(reader, i, n);
      continue;
    }
    uint32_t c = bytes[i];
    size_t length = c < 0x80 ? 1 : DecodeUtf8(bytes + i, n - i, &c);
    if (length == 0) {
      if (MayContinue(bytes + i, n - i)) {
        std::memcpy(reader.partial, bytes + i, n - i);
        reader.partialLength = n - i;
        return;
      }
      reader.invalid = true;
      reader.invalidAt = reader.blockOffset + i;
      return;
    }
    TakeCodePoint(reader, c, reader.blockOffset + i);
    i += length;
  }
}

static void TakeCodePoints(SymbolReader<uint16_t>& reader, size_t n) {
  size_t i = reader.partialLength > 0 ? FinishPartial(reader, reader.block.data(), n) : 0;
  TakeCodePointsFrom(reader, i, n);
}

size_t FinishCutSequence(SymbolReader<uint16_t>& reader, const uint8_t* bytes, size_t n) {
  return FinishPartial(reader, bytes, n);
}

static void EndToken(SymbolReader<uint32_t>& reader) {
  if (reader.token.empty()) return;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(reader.token.data());
  if (reader.symbolsLeft > 0)
    Append(reader, TokenNumber(*reader.tokens, bytes, reader.token.size()), reader.tokenOffset);
  reader.token.clear();
}

// A token past the longest ends the text where it starts.
static bool TooLong(SymbolReader<uint32_t>& reader, size_t length, uint64_t offset) {
  if (length <= kLongestToken) return false;
  reader.tokenTooLong = true;
  reader.invalidAt = offset;
  reader.symbolsLeft = 0;
  reader.token.clear();
  return true;
}

// The bytes that go on with a token the block before cut; returns how many
// it used.
static size_t ContinueToken(SymbolReader<uint32_t>& reader, const uint8_t* bytes, size_t n) {
  if (reader.token.empty()) return 0;
  size_t rest = 0;
  while (rest < n && !EndsToken(bytes[rest])) ++rest;
  if (TooLong(reader, reader.token.size() + rest, reader.tokenOffset)) return rest;
  for (size_t i = 0; i < rest; ++i) reader.token += static_cast<char>(FoldByte(bytes[i], reader.fold));
  if (rest < n) EndToken(reader);
  return rest;
}

// Tokens wholly inside the block are numbered from the block itself; only
// one cut by the block's end waits in reader.token.
void TakeTokensFrom(SymbolReader<uint32_t>& reader, size_t from, size_t n) {
  const bool fold = reader.fold;
  uint8_t* bytes = reader.block.data();
  size_t i = from;
  while (i < n && reader.symbolsLeft > 0) {
    if (EndsToken(bytes[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    for (; i < n && !EndsToken(bytes[i]); ++i) bytes[i] = FoldByte(bytes[i], fold);
    if (TooLong(reader, i - start, reader.blockOffset + start)) return;
    if (i == n) {
      reader.tokenOffset = reader.blockOffset + start;
      reader.token.assign(reinterpret_cast<const char*>(bytes + start), n - start);
      return;
    }
    Append(reader, TokenNumber(*reader.tokens, bytes + start, i - start), reader.blockOffset + start);
  }
}

static void TakeTokens(SymbolReader<uint32_t>& reader, size_t n) {
  TakeTokensFrom(reader, ContinueToken(reader, reader.block.data(), n), n);
}

size_t FinishCutToken(SymbolReader<uint32_t>& reader, const uint8_t* bytes, size_t n) {
  return ContinueToken(reader, bytes, n);
}

void TakeSymbols(SymbolReader<uint8_t>& reader, size_t n) { TakeBytes(reader, n); }
void TakeSymbols(SymbolReader<uint16_t>& reader, size_t n) { TakeCodePoints(reader, n); }
void TakeSymbols(SymbolReader<uint32_t>& reader, size_t n) { TakeTokens(reader, n); }

void TakeWordBreakBefore(SymbolReader<uint8_t>& reader, const uint8_t* bytes, size_t n) {
  reader.words = WordBreak{};
  for (size_t i = 0; i < n; ++i) {
    if (bytes[i] <= reader.above) {
      PassNonSymbol(reader.words, bytes[i]);
    } else {
      PassSymbol(reader.words);
    }
  }
}

void TakeWordBreakBefore(SymbolReader<uint16_t>& reader, const uint8_t* bytes, size_t n) {
  reader.words = WordBreak{};
  for (size_t i = ContinuationBytesAtStart(bytes, n); i < n;) {
    uint32_t c = 0;
    size_t length = DecodeUtf8(bytes + i, n - i, &c);
    // Bytes that are no UTF-8 end the text before the chunk: it has no word.
    if (length == 0) {
      reader.words = WordBreak{};
      return;
    }
    if (c <= reader.above) {
      PassNonSymbol(reader.words, c);
    } else {
      PassSymbol(reader.words);
    }
    i += length;
  }
}

// What the text holds at its end that no block finished.
void FinishText(SymbolReader<uint8_t>& /*reader*/) {}
void FinishText(SymbolReader<uint32_t>& reader) { EndToken(reader); }
void FinishText(SymbolReader<uint16_t>& reader) {
  if (reader.partialLength > 0 && !reader.invalid && !reader.tooManyAstral) {
    reader.invalid = true;
    reader.invalidAt = reader.blockOffset - reader.partialLength;
  }
}

template <typename Sym>
void SizeReader(SymbolReader<Sym>& reader, size_t blockBytes, size_t carry, bool offsets, bool starts) {
  reader.block.Make(blockBytes);
  reader.span.Make(carry + blockBytes);
  if (offsets) reader.offsets.resize(reader.span.size());
  if (starts) reader.starts.resize(reader.span.size());
  if (sizeof(Sym) == 2) reader.narrow.resize(blockBytes);
}

template void SizeReader(SymbolReader<uint8_t>&, size_t, size_t, bool, bool);
template void SizeReader(SymbolReader<uint16_t>&, size_t, size_t, bool, bool);
template void SizeReader(SymbolReader<uint32_t>&, size_t, size_t, bool, bool);

size_t TextBytes(const uint8_t* block, size_t got, bool* ended) {
  const void* end = std::memchr(block, 26, got);
  if (end == nullptr) return got;
  *ended = true;
  return static_cast<size_t>(static_cast<const uint8_t*>(end) - block);
}

template <typename Sym>
std::string StopReason(const SymbolReader<Sym>& reader) {
  std::string reason;
  if (reader.invalid) {
    reason = "invalid UTF-8 at byte ";
  } else if (reader.tooManyAstral) {
    reason = "more than ";
    reason += std::to_string(kAstralRoom);
    reason += " different characters above U+FFFF, at byte ";
  } else if (reader.tokenTooLong) {
    reason = "a token longer than ";
    reason += std::to_string(kLongestToken);
    reason += " bytes at byte ";
  } else {
    return reason;
  }
  reason += std::to_string(reader.invalidAt);
  return reason;
}

template std::string StopReason(const SymbolReader<uint8_t>&);
template std::string StopReason(const SymbolReader<uint16_t>&);
template std::string StopReason(const SymbolReader<uint32_t>&);
