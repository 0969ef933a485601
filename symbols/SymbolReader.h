#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "symbols/Symbols.h"

/// Room for the block and the span, which are written before they are read
/// and so are not zeroed: zeroing them was most of the start's work. It
/// starts on a page, where the system's copy into the block is fastest.
template <typename T>
struct Room {
  static constexpr std::align_val_t kPage{4096};
  T* start = nullptr;
  size_t count = 0;

  Room() = default;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  ~Room() { ::operator delete(start, kPage); }
  void Make(size_t n) {
    start = static_cast<T*>(::operator new(n * sizeof(T), kPage));
    count = n;
  }
  T* data() const { return start; }
  size_t size() const { return count; }
  T* begin() const { return start; }
  T& operator[](size_t i) const { return start[i]; }
};

/// A text's bytes, one block at a time, turned into a span of symbols: bytes
/// above 64, code points under --utf8 or tokens under --tokens, with each
/// symbol's byte offset and word start where they are asked for. What a
/// block cuts off (a UTF-8 sequence, a token) waits here for the next one.
template <typename Sym>
struct SymbolReader {
  bool fold = false;               // -i: a-z read as A-Z
  uint32_t above = kLettersAbove;  // a symbol is a byte or code point above this
  AstralTable* astral = nullptr;   // --utf8: numbers for code points above U+FFFF
  TokenTable* tokens = nullptr;    // --tokens
  Room<uint8_t> block;
  uint64_t blockOffset = 0;  // bytes of the input before the block
  Room<Sym> span;
  std::vector<uint64_t> offsets;  // byte offset of each symbol of the span
  std::vector<uint8_t> starts;    // under --words: 1 where a word begins
  size_t size = 0;                // symbols in the span
  uint64_t symbolsLeft = UINT64_MAX;
  WordBreak words;             // under --words: whether the next symbol begins a word
  bool invalid = false;        // --utf8: the text ended at a bad sequence
  bool tooManyAstral = false;  // --utf8: or at one code point above U+FFFF too many
  bool tokenTooLong = false;   // --tokens: or at a token longer than kLongestToken
  // --utf8 without a table (a chunk read on a worker thread): it stopped
  // at a code point above U+FFFF, which only the table's owner may number.
  bool needsAstralTable = false;
  uint64_t invalidAt = 0;
  uint8_t partial[4] = {};  // --utf8: a sequence the block cut
  size_t partialLength = 0;
  std::string token;  // --tokens: a token the block cut
  uint64_t tokenOffset = 0;
  std::vector<uint8_t> narrow;  // --utf8: ASCII symbols before they widen
};

/// Room for blocks of blockBytes after up to carry symbols kept from the
/// span before; offsets and word starts only when they are asked for.
template <typename Sym>
void SizeReader(SymbolReader<Sym>& reader, size_t blockBytes, size_t carry, bool offsets, bool starts);

/// How many of the got bytes of the block belong to the text: a byte 26
/// ends it, and then *ended is set.
size_t TextBytes(const uint8_t* block, size_t got, bool* ended);

/// Adds the symbols of the first n bytes of the block to the span.
void TakeSymbols(SymbolReader<uint8_t>& reader, size_t n);
void TakeSymbols(SymbolReader<uint16_t>& reader, size_t n);
void TakeSymbols(SymbolReader<uint32_t>& reader, size_t n);

/// --utf8 in chunks: the symbols of the first n bytes of the block from
/// byte from on, where the chunk's own first character starts.
void TakeCodePointsFrom(SymbolReader<uint16_t>& reader, size_t from, size_t n);
/// Finishes the sequence the block's end cut from the n bytes that follow
/// it, as the next block would; blockOffset is theirs. Returns the bytes used.
size_t FinishCutSequence(SymbolReader<uint16_t>& reader, const uint8_t* bytes, size_t n);

/// --tokens in chunks: the tokens of the first n bytes of the block from
/// byte from on, where the chunk's own first token starts.
void TakeTokensFrom(SymbolReader<uint32_t>& reader, size_t from, size_t n);
/// Goes on with the token the block's end cut through the n bytes that
/// follow it, as the next block would; returns the bytes used.
size_t FinishCutToken(SymbolReader<uint32_t>& reader, const uint8_t* bytes, size_t n);
/// True for the bytes between tokens: spaces, tabs, line ends and commas.
inline bool EndsToken(uint8_t c) { return c <= 32 || c == ','; }

/// Under --words, a chunk read at its own place: the word break left by the
/// n bytes before it (under --utf8 at least two characters' worth, or all
/// the text before it), as a reader of the text up to there leaves it.
void TakeWordBreakBefore(SymbolReader<uint8_t>& reader, const uint8_t* bytes, size_t n);
void TakeWordBreakBefore(SymbolReader<uint16_t>& reader, const uint8_t* bytes, size_t n);

/// Adds what the text holds at its end that no block finished.
void FinishText(SymbolReader<uint8_t>& reader);
void FinishText(SymbolReader<uint16_t>& reader);
void FinishText(SymbolReader<uint32_t>& reader);

/// True when no further byte can add a symbol: --first is used up, or the
/// text stopped at a bad sequence.
template <typename Sym>
bool ReaderStopped(const SymbolReader<Sym>& reader) {
  return reader.symbolsLeft == 0 || reader.invalid;
}

/// Why the text stopped before its end, in words, or "" when it did not.
template <typename Sym>
std::string StopReason(const SymbolReader<Sym>& reader);
