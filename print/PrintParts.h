#pragma once
// What the printers of every format share: how symbols, tips, windows and
// keys are written, and each format's entry for the sink in Printer.cpp.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "print/HitView.h"
#include "print/Output.h"
#include "print/PutSymbol.h"

inline void PutPlain(Output& out, const SymbolForms& forms, uint32_t symbol, bool json) {
  PutSymbolAs(out, forms.plain, forms, symbol, json);
}

inline void PutCipher(Output& out, const SymbolForms& forms, uint32_t symbol, bool json) {
  PutSymbolAs(out, forms.cipher, forms, symbol, json);
}

// A tip's symbols, a space between words under --words.
template <typename Sym>
inline void PutTip(Output& out, const SymbolForms& forms, const Tip<Sym>& tip, bool json) {
  for (size_t k = 0; k < tip.symbols.size(); ++k) {
    if (k > 0 && !tip.wordStarts.empty() && tip.wordStarts[k] != 0) PutByte(out, ' ');
    PutPlain(out, forms, tip.symbols[k], json);
  }
}

// A window's symbols: tokens and words apart by one space.
template <typename Sym>
inline void PutWindow(Output& out, const SymbolForms& forms, const HitView<Sym>& hit, bool json) {
  size_t m = hit.tip->symbols.size();
  for (size_t k = 0; k < m; ++k) {
    bool gap = forms.cipher == SymbolKind::Token || (hit.windowStarts != nullptr && hit.windowStarts[k] != 0);
    if (k > 0 && gap) PutByte(out, ' ');
    PutCipher(out, forms, hit.window[k], json);
  }
}

// Calls onPlain(plain) for each distinct tip symbol and then onCipher(cipher,
// firstOfEntry) for each cipher symbol it stands for in the window: the key
// of one hit, both in order of first appearance; nothing is allocated.
template <typename Sym, typename OnPlain, typename OnCipher>
inline void ForEachKeyEntry(const HitView<Sym>& hit, OnPlain onPlain, OnCipher onCipher) {
  const std::vector<uint32_t>& first = hit.tip->shape.first;
  size_t m = first.size();
  bool exact = hit.tip->shape.rule == MatchRule::Exact;
  for (size_t k = 0; k < m; ++k) {
    if (first[k] != k) continue;
    onPlain(static_cast<uint32_t>(hit.tip->symbols[k]));
    onCipher(static_cast<uint32_t>(hit.window[k]), true);
    // An exact match gives each plain symbol one cipher symbol.
    for (size_t j = k + 1; j < m && !exact; ++j) {
      if (first[j] != k) continue;
      bool seen = false;
      for (size_t i = k; i < j && !seen; ++i) seen = first[i] == k && hit.window[i] == hit.window[j];
      if (!seen) onCipher(static_cast<uint32_t>(hit.window[j]), false);
    }
  }
}

// n bytes, most often a few: in two overlapping moves where they fit.
inline void CopyFew(uint8_t* to, const uint8_t* from, size_t n) {
  uint32_t a = 0;
  uint32_t b = 0;
  if (n >= 4 && n <= 8) {
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n >= 2 && n < 4) {
    std::memcpy(&a, from, 2);
    std::memcpy(&b, from + n - 2, 2);
    std::memcpy(to, &a, 2);
    std::memcpy(to + n - 2, &b, 2);
  } else {
    std::memcpy(to, from, n);
  }
}

/// A symbol, or a '.' or ' ' that a text under a key stands in with.
inline void PutPlainOrMark(Output& out, const SymbolForms& forms, uint32_t c, bool json) {
  if (c == '.' || c == ' ') return PutByte(out, static_cast<uint8_t>(c));
  PutPlain(out, forms, c, json);
}

inline void PutDecrypt(Output& out, const SymbolForms& forms, const std::vector<uint32_t>& plain, bool json) {
  for (uint32_t c : plain) PutPlainOrMark(out, forms, c, json);
}

// Byte symbols through a table of the bytes they are written as, straight
// into the buffer.
// A decryption ends no line: its plain symbols and dots are all above 32.
inline void PutBytesThrough(Output& out, const uint8_t* symbols, size_t n, const uint8_t* table) {
  size_t lineFree = out.used;
  while (n > 0) {
    size_t room = MakeRoomInLine(out, &lineFree);
    size_t take = room < n ? room : n;
    uint8_t* to = out.buffer + out.used;
    for (size_t k = 0; k < take; ++k) to[k] = table[symbols[k]];
    out.used += take;
    symbols += take;
    n -= take;
  }
}

// The table for PutBytesThrough when every plain symbol of the key is one
// byte written as itself; false when some needs more.
inline bool PlainByteTable(const SymbolForms& forms, const uint32_t* plainOf, size_t count, bool json, uint8_t* table) {
  if (forms.plain != SymbolKind::Byte) return false;
  for (size_t c = 0; c < 256; ++c) {
    uint32_t p = c < count ? plainOf[c] : kKeySilent;
    if (p == kKeySilent) p = '.';
    if (p > 255 || (json && (p >= 0x80 || p == '"' || p == '\\'))) return false;
    table[c] = static_cast<uint8_t>(p);
  }
  return true;
}

// The cipher bytes a key names, few enough to be looked for one by one.
struct FewByteEntries {
  uint8_t cipher[16];
  uint8_t plain[16];
  size_t count = 0;
};

// From a table as PlainByteTable makes it: false when the key names more.
inline bool FewEntriesOf(const uint8_t* table, FewByteEntries& entries) {
  for (size_t c = 0; c < 256; ++c) {
    if (table[c] == '.') continue;
    if (entries.count == sizeof entries.cipher) return false;
    entries.cipher[entries.count] = static_cast<uint8_t>(c);
    entries.plain[entries.count++] = table[c];
  }
  return true;
}

inline constexpr size_t kEntryStretch = 4096;

// Byte symbols of a key with few entries: dots, then each entry's plain
// byte where its cipher byte stands. Each pass is a compare and a blend the
// compiler does many bytes at a time, where a table takes one.
inline void PutBytesByEntries(Output& out, const uint8_t* symbols, size_t n, const FewByteEntries& entries) {
  size_t lineFree = out.used;
  while (n > 0) {
    size_t room = MakeRoomInLine(out, &lineFree);
    size_t take = room < n ? room : n;
    uint8_t* to = out.buffer + out.used;
    // A stretch at a time, whose every pass stays in the nearest cache.
    for (size_t at = 0; at < take; at += kEntryStretch) {
      size_t m = take - at < kEntryStretch ? take - at : kEntryStretch;
      std::memset(to + at, '.', m);
      for (size_t e = 0; e < entries.count; ++e) {
        uint8_t c = entries.cipher[e];
        uint8_t p = entries.plain[e];
        for (size_t k = at; k < at + m; ++k) to[k] = symbols[k] == c ? p : to[k];
      }
    }
    out.used += take;
    symbols += take;
    n -= take;
  }
}

/// The text under a key: byte symbols whose plain symbols are written as
/// themselves go through a table, or for a key of few entries by them; the
/// rest symbol by symbol.
template <typename Sym>
inline void PutDecrypt(Output& out, const SymbolForms& forms, const DecryptView<Sym>& text, bool json) {
  if constexpr (sizeof(Sym) == 1) {
    uint8_t table[256];
    if (text.wordStarts == nullptr && PlainByteTable(forms, text.plainOf, text.plainCount, json, table)) {
      FewByteEntries entries;
      if (FewEntriesOf(table, entries)) return PutBytesByEntries(out, text.symbols, text.size, entries);
      return PutBytesThrough(out, text.symbols, text.size, table);
    }
  }
  for (size_t k = 0; k < text.size; ++k) {
    if (text.wordStarts != nullptr && k > 0 && text.wordStarts[k] != 0) PutByte(out, ' ');
    Sym c = text.symbols[k];
    uint32_t p = c < text.plainCount ? text.plainOf[c] : kKeySilent;
    PutPlainOrMark(out, forms, p == kKeySilent ? '.' : p, json);
  }
}

/// A score in thousandths as a decimal with three places: -2.481.
inline void PutScore(Output& out, int64_t score) {
  if (score < 0) PutByte(out, '-');
  uint64_t magnitude = score < 0 ? 0 - static_cast<uint64_t>(score) : static_cast<uint64_t>(score);
  PutNumber(out, magnitude / 1000);
  PutByte(out, '.');
  uint64_t rest = magnitude % 1000;
  PutByte(out, static_cast<uint8_t>('0' + rest / 100));
  PutByte(out, static_cast<uint8_t>('0' + rest / 10 % 10));
  PutByte(out, static_cast<uint8_t>('0' + rest % 10));
}

inline void PutName(const PrintSettings& settings, Output& out, const std::string& file) {
  if (!settings.showName) return;
  Put(out, file);
  PutByte(out, ':');
}

/// The key of one hit as ForEachKeyEntry gives it.
template <typename Sym>
std::vector<KeyEntry> KeyOfHit(const HitView<Sym>& hit) {
  std::vector<KeyEntry> key;
  ForEachKeyEntry(
      hit,
      [&](uint32_t plain) {
        key.push_back({plain, {}});
      },
      [&](uint32_t cipher, bool) { key.back().ciphers.push_back(cipher); });
  return key;
}

/// A key on a hit's text line, after two spaces: PLAIN=CIPHER pairs (several
/// tokens joined by commas) in the key's order, or under KeyForm::Cipher
/// CIPHER=PLAIN pairs in the cipher symbols' order.
void PutTextKey(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key, KeyForm form);

/// A key in rows of columns: under KeyForm::Plain the plain symbols in order
/// above their cipher symbols, under KeyForm::Cipher the cipher symbols in
/// order above their plain ones, and under KeyForm::Both first the plain
/// alphabet above each letter's cipher symbols (a row more for each further
/// symbol of a letter), then the cipher alphabet above each symbol's plain
/// letter, '.' marking what the key leaves unused. An alphabet is A to Z
/// when every symbol of its side is one of them, else the symbols used.
void PutKeyRows(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key, KeyForm form);

/// A key as a JSON object: {PLAIN: CIPHERS, ...}.
void PutJsonKey(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key);

/// A JSON string of bytes: UTF-8 kept when valid, else each byte as Latin-1.
void PutJsonName(Output& out, const std::string& name);

template <typename Sym>
void PrintTextHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit);
template <typename Sym>
void PrintJsonHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit);
template <typename Sym>
void PrintTextCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                          const std::vector<KeyEntry>& key, const DecryptView<Sym>* decrypt, const RankedView* ranked);
template <typename Sym>
void PrintJsonCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                          const std::vector<KeyEntry>& key, const DecryptView<Sym>* decrypt, const RankedView* ranked);
void PrintTextSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution);
void PrintJsonSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution);
