#pragma once
// From bytes to symbols: which bytes are symbols, folding, UTF-8, tokens and
// word starts, and the tables that number tokens and characters above U+FFFF.
// It knows nothing of output formats, of streams or of the search.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

/// A byte of a text or tip as the search sees it: -i folds a-z to A-Z.
inline uint8_t FoldByte(uint8_t c, bool ignoreCase) {
  return ignoreCase && c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c;
}
inline uint32_t FoldSymbol(uint32_t c, bool ignoreCase) { return ignoreCase && c >= 'a' && c <= 'z' ? c - 32 : c; }

/// The byte or code point every symbol is above: by default the letters
/// and what follows them; --symbols=all takes every printable character.
inline constexpr uint32_t kLettersAbove = 64;
inline constexpr uint32_t kPrintableAbove = 32;

/// Under --words, where the words of a text or a tip begin: at a symbol
/// after a character that is no symbol, except that one apostrophe or
/// hyphen between two symbols joins them (it's, O'Neil, well-known). The
/// reader of texts and the tips follow this one rule.
struct WordBreak {
  bool gap = true;      // the next symbol begins a word
  bool joiner = false;  // the last character was an apostrophe or a hyphen right after a symbol
};

/// Passes a character that is no symbol.
inline void PassNonSymbol(WordBreak& words, uint32_t c) {
  bool joins = !words.gap && !words.joiner && (c == '\'' || c == '-');
  words.gap = !joins;
  words.joiner = joins;
}

/// Passes a symbol; true when it begins a word.
inline bool PassSymbol(WordBreak& words) {
  bool starts = words.gap;
  words = WordBreak{false, false};
  return starts;
}

/// What a symbol's number stands for.
enum class SymbolKind {
  Byte,       // a byte above 64
  CodePoint,  // --utf8: a code point above 64
  Token,      // --tokens: a run of bytes, numbered in order of first sight
};

/// The tokens of the texts, each numbered once. It grows with the distinct
/// tokens, never with the length of a text.
struct TokenTable {
  std::vector<std::string> texts;
  std::unordered_map<std::string, uint32_t> numbers;
  // Tokens of up to 7 bytes, packed into one word, in an open hash table:
  // numbers and short codes, the common case, skip the strings.
  std::vector<uint64_t> shortKeys;  // 0: empty slot
  std::vector<uint32_t> shortNumbers;
  size_t shortCount = 0;
};

/// The longest token a text may hold: a longer run of bytes ends the text
/// with an error, so that a token's memory stays bounded.
inline constexpr size_t kLongestToken = 1024;

/// The number of token text, given it a new one the first time.
uint32_t TokenNumber(TokenTable& table, const std::string& text);
/// The same for the n bytes at bytes.
uint32_t TokenNumber(TokenTable& table, const uint8_t* bytes, size_t n);

/// Under --utf8 a symbol is a 16-bit number: below U+10000 the code point
/// itself (never a surrogate, which UTF-8 cannot hold), above it a number
/// of the surrogate range, given in order of first sight.
struct AstralTable {
  std::vector<uint32_t> codePoints;
  std::unordered_map<uint32_t, uint32_t> units;
};

inline constexpr uint32_t kFirstAstralUnit = 0xD800;
inline constexpr uint32_t kAstralRoom = 0x800;

/// The 16-bit symbol of a code point; false when the code point is above
/// U+FFFF and kAstralRoom others above it came first.
bool UnitOfCodePoint(AstralTable& table, uint32_t codePoint, uint32_t* unit);
/// The code point a 16-bit symbol stands for.
uint32_t CodePointOfUnit(const AstralTable* table, uint32_t unit);

/// How the printers write the symbols of tips (plain) and of texts (cipher).
struct SymbolForms {
  SymbolKind plain = SymbolKind::Byte;
  SymbolKind cipher = SymbolKind::Byte;
  const TokenTable* tokens = nullptr;
  const AstralTable* astral = nullptr;  // --utf8: code points above U+FFFF
  bool utf8 = false;                    // token bytes above 127 are UTF-8 as they stand
};

/// The symbol as the bytes it stands for (for comparing a plain symbol with
/// a cipher symbol).
std::string SymbolText(SymbolKind kind, const SymbolForms& forms, uint32_t symbol);
