#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "print/Output.h"
#include "symbols/Symbols.h"
#include "symbols/Tips.h"

/// How the text output shows a key (--key-form): plain symbols with their
/// cipher symbols, cipher symbols with their plain ones, or both as full
/// alphabets with the unused letters shown.
enum class KeyForm : uint8_t { Plain, Cipher, Both };

/// How hits are printed.
struct PrintSettings {
  bool json = false;
  bool key = false;
  KeyForm keyForm = KeyForm::Plain;
  bool showName = false;
  bool severalTips = false;
  SymbolForms forms;
  /// Where the lines go: standard output, or a part's own held output when
  /// parts are worked on side by side and written in order.
  Output* out = &StandardOut;
};

/// What --rank adds to a hit: its place, its score (thousandths of the
/// mean log10 probability of an n-gram) and the text under its whole key.
struct RankedView {
  uint64_t rank = 0;  // from 1
  int64_t score = 0;
  const std::vector<uint32_t>* plain = nullptr;
  /// When the text output lays the text out as it came: one plain symbol a
  /// text symbol, and the text's bytes and each symbol's offset.
  const std::vector<uint32_t>* symbols = nullptr;
  const std::vector<uint8_t>* bytes = nullptr;
  const std::vector<uint64_t>* offsets = nullptr;
};

/// Stands in a key for a cipher symbol it says nothing of.
inline constexpr uint32_t kKeySilent = UINT32_MAX;

/// A text as written under a key (-d): each symbol through plainOf, '.'
/// where the key is silent, a space before each word but the first when
/// wordStarts is there. It points into the text and the key: nothing is
/// copied per hit.
template <typename Sym>
struct DecryptView {
  const Sym* symbols = nullptr;
  size_t size = 0;
  const uint8_t* wordStarts = nullptr;
  const uint32_t* plainOf = nullptr;  // by cipher symbol; kKeySilent for none
  size_t plainCount = 0;              // symbols from here on have none
};

/// One hit: the tip, where its window starts, and the window's symbols.
template <typename Sym>
struct HitView {
  const Tip<Sym>* tip;
  uint64_t position;
  uint64_t offset;
  const Sym* window;
  const uint8_t* windowStarts = nullptr;      // under --words: which symbols begin a word
  const DecryptView<Sym>* decrypt = nullptr;  // with -d: the text under the key
  const RankedView* ranked = nullptr;         // under --rank
};

/// A key as printed: each plain symbol, in order of first appearance, with
/// the cipher symbols it stands for, in order of first appearance.
struct KeyEntry {
  uint32_t plain;
  std::vector<uint32_t> ciphers;
};

/// One crib of the placement a solution was found from: the tip's plain
/// symbols (with its word starts under --words) and where its window starts.
struct PlacedCrib {
  std::vector<uint32_t> tip;
  std::vector<uint8_t> wordStarts;
  uint64_t position = 0;  // from 1, as hits are numbered
};

/// A solved text: the score, the key, the text under it and, for the layout
/// of the text output, the text's bytes and where each symbol starts.
struct SolutionView {
  uint64_t rank = 1;  // from 1: its place among the solutions of --top
  int64_t score = 0;
  std::vector<KeyEntry> key;                       // plain symbols in order of first appearance
  const std::vector<uint32_t>* plain = nullptr;    // as JSON shows it: word gaps under --words
  const std::vector<uint32_t>* symbols = nullptr;  // one plain symbol a text symbol
  const std::vector<uint8_t>* bytes = nullptr;
  const std::vector<uint64_t>* offsets = nullptr;
  bool sure = false;
  std::string doubt;                  // when not sure: why, in words
  std::vector<PlacedCrib> placement;  // with cribs: the placement it came from
  bool words = false;  // the solve read the text's word divisions as words
};
