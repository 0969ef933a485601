#pragma once
#include <cstdint>
#include <string>

#include "cli/Output.h"
#include "cli/Symbols.h"
#include "cli/Tips.h"

// The printers: a line a hit for people, JSON Lines for programs, and counts.
//
// Text: [FILE:]POSITION:[TIP:]WINDOW, and with -k two spaces and the key as
// PLAIN=CIPHER pairs joined by spaces (several tokens joined by commas);
// with -d the decryption on a line of
// its own under it.
//
// JSON, one object a line:
//   {"file": NAME, "tip": TIP, "position": N, "offset": N, "window": W,
//    "key": {PLAIN: CIPHER, ...}}
// position counts symbols from 1, offset bytes from 0; the key has one entry
// for each distinct symbol of the tip, in the tip's order. Bytes 128 to 255
// are the code points U+0080 to U+00FF, written as UTF-8. With -d the field
// "decrypt" holds the whole text under the hit's key, '.' where it is silent.
// Under --tokens, windows and key strings join tokens with one space; under
// --words, tips, windows and decryptions put one space between words.
// Counts: [FILE:]N, or {"file": NAME, "count": N}.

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

template <typename Sym>
void PrintHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit);

/// One choice of a hit per tip that share one key (--combine). Text:
/// [FILE:]POS,POS,...:WINDOW,WINDOW,... and the key under -k. JSON:
/// {"file", "hits": [{"tip", "position", "offset", "window"}, ...], "key"},
/// and "decrypt" under -d.
template <typename Sym>
void PrintCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                      const std::vector<KeyEntry>& key, const std::vector<uint32_t>* decrypt);
void PrintCount(const PrintSettings& settings, const std::string& file, uint64_t count);

/// A JSON string of bytes: UTF-8 kept when valid, else each byte as Latin-1.
void PutJsonName(Output& out, const std::string& name);
