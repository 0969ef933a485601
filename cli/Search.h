#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/HitRules.h"
#include "cli/Options.h"
#include "cli/Printer.h"
#include "cli/Symbols.h"
#include "cli/Tips.h"

/// Everything a search of one file needs besides the file.
struct SearchPlan {
  const Options* options = nullptr;
  /// Bytes are searched as bytes, code points as 16-bit numbers (see
  /// AstralTable), tokens as 32-bit numbers.
  size_t symbolBytes = 1;
  std::vector<Tip<uint8_t>> byteTips;
  std::vector<Tip<uint16_t>> unitTips;
  std::vector<Tip<uint32_t>> wideTips;
  size_t longestTip = 0;
  PrintSettings print;
  HitRules rules;
  /// Grow as the texts show new tokens and code points above U+FFFF.
  TokenTable* tokens = nullptr;
  AstralTable* astral = nullptr;
  /// --decrypt and --combine need the whole text once it is read.
  bool keepsWholeText = false;
};

template <typename Sym>
const std::vector<Tip<Sym>>& TipsOf(const SearchPlan& plan);
template <>
inline const std::vector<Tip<uint8_t>>& TipsOf(const SearchPlan& plan) {
  return plan.byteTips;
}
template <>
inline const std::vector<Tip<uint16_t>>& TipsOf(const SearchPlan& plan) {
  return plan.unitTips;
}
template <>
inline const std::vector<Tip<uint32_t>>& TipsOf(const SearchPlan& plan) {
  return plan.wideTips;
}

/// A hit found in a text that is kept whole.
struct WholeHit {
  uint64_t position;  // 0-based among the text's symbols
  uint32_t tip;
};

/// A text read whole, with its hits in order.
template <typename Sym>
struct WholeText {
  std::vector<Sym> symbols;
  std::vector<uint64_t> offsets;    // of each symbol, when the output shows them
  std::vector<uint8_t> wordStarts;  // under --words
  std::vector<WholeHit> hits;
};

/// Reports the hits of a text read whole, each with its decryption, up to
/// --max-count; returns how many it reported.
template <typename Sym>
uint64_t ReportWholeHits(const SearchPlan& plan, const std::string& name, const WholeText<Sym>& text);

/// Lists the choices of one hit per tip whose keys join, up to --max-count;
/// returns how many there are (or how many were listed before the stop).
template <typename Sym>
uint64_t ReportCombinations(const SearchPlan& plan, const std::string& name, const WholeText<Sym>& text);

struct FileOutcome {
  uint64_t hits = 0;
  bool failed = false;   // the message is written
  bool counted = false;  // read to its end or to a bad sequence: its count stands
};

/// Reads the file once, in blocks, and reports its hits as they are found.
FileOutcome SearchFile(const SearchPlan& plan, const std::string& name);
