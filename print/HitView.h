#pragma once
#include <cstdint>
#include <vector>

#include "symbols/Symbols.h"
#include "symbols/Tips.h"

/// How hits are printed.
struct PrintSettings {
  bool json = false;
  bool key = false;
  bool showName = false;
  bool severalTips = false;
  SymbolForms forms;
};

/// One hit: the tip, where its window starts, and the window's symbols.
template <typename Sym>
struct HitView {
  const Tip<Sym>* tip;
  uint64_t position;
  uint64_t offset;
  const Sym* window;
  const uint8_t* windowStarts = nullptr;           // under --words: which symbols begin a word
  const std::vector<uint32_t>* decrypt = nullptr;  // with -d: the text under the key
};

/// A key as printed: each plain symbol, in order of first appearance, with
/// the cipher symbols it stands for, in order of first appearance.
struct KeyEntry {
  uint32_t plain;
  std::vector<uint32_t> ciphers;
};
