#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/HitRules.h"
#include "cli/Options.h"
#include "cli/Printer.h"
#include "cli/Tips.h"

/// Everything a search of one file needs besides the file.
struct SearchPlan {
  const Options* options = nullptr;
  std::vector<Tip<uint8_t>> tips;
  size_t longestTip = 0;
  PrintSettings print;
  HitRules rules;
  /// --decrypt and --combine need the whole text once it is read.
  bool keepsWholeText = false;
};

/// A hit found in a text that is kept whole.
struct WholeHit {
  uint64_t position;  // 0-based among the text's symbols
  uint32_t tip;
};

/// A text read whole, with its hits in order.
struct WholeText {
  std::vector<uint8_t> symbols;
  std::vector<uint64_t> offsets;  // of each symbol, when the output shows them
  std::vector<WholeHit> hits;
};

struct FileOutcome {
  uint64_t hits = 0;
  bool failed = false;  // could not be opened or read; the message is written
};

/// Reports the hits of a text read whole, each with its decryption, up to
/// --max-count; returns how many it reported.
uint64_t ReportWholeHits(const SearchPlan& plan, const std::string& name, const WholeText& text);

/// Lists the choices of one hit per tip whose keys join, up to --max-count;
/// returns how many there are (or how many were listed before the stop).
uint64_t ReportCombinations(const SearchPlan& plan, const std::string& name, const WholeText& text);

/// Reads the file once, in blocks, and reports its hits as they are found.
FileOutcome SearchFile(const SearchPlan& plan, const std::string& name);
