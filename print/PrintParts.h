#pragma once
// What the printers of every format share: how symbols, tips, windows and
// keys are written, and each format's entry for the sink in Printer.cpp.
#include <cstdint>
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

// The key of one hit: each distinct tip symbol with the cipher symbols it
// stands for in the window, in order of first appearance.
template <typename Sym>
inline std::vector<KeyEntry> KeyOf(const HitView<Sym>& hit) {
  const std::vector<uint32_t>& first = hit.tip->shape.first;
  std::vector<KeyEntry> key;
  std::vector<size_t> entryOf(first.size(), 0);
  for (uint32_t k = 0; k < first.size(); ++k) {
    if (first[k] == k) {
      entryOf[k] = key.size();
      key.push_back({hit.tip->symbols[k], {}});
    }
    std::vector<uint32_t>& ciphers = key[entryOf[first[k]]].ciphers;
    uint32_t c = hit.window[k];
    bool seen = false;
    for (uint32_t e : ciphers) seen = seen || e == c;
    if (!seen) ciphers.push_back(c);
  }
  return key;
}

inline void PutDecrypt(Output& out, const SymbolForms& forms, const std::vector<uint32_t>& plain, bool json) {
  for (uint32_t c : plain) {
    if (c == '.' || c == ' ') {
      PutByte(out, static_cast<uint8_t>(c));
    } else {
      PutPlain(out, forms, c, json);
    }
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
                          const std::vector<KeyEntry>& key, const std::vector<uint32_t>* decrypt,
                          const RankedView* ranked);
template <typename Sym>
void PrintJsonCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                          const std::vector<KeyEntry>& key, const std::vector<uint32_t>* decrypt,
                          const RankedView* ranked);
void PrintTextSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution);
void PrintJsonSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution);
