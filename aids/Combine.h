#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "aids/HitPlan.h"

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
uint64_t ReportWholeHits(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text);

/// Lists the choices of one hit per tip whose keys join, up to --max-count;
/// returns how many there are (or how many were listed before the stop).
template <typename Sym>
uint64_t ReportCombinations(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text);
