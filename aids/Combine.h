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
  std::vector<uint8_t> bytes;  // under --solve: the text as read, for its layout
};

/// Reports the hits of a text read whole, each with its decryption, up to
/// --max-count; returns how many it reported.
template <typename Sym>
uint64_t ReportWholeHits(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text);

/// Lists the choices of one hit per tip whose keys join, up to --max-count;
/// returns how many there are (or how many were listed before the stop).
template <typename Sym>
uint64_t ReportCombinations(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text);

/// How a hit of a text kept whole is shown.
template <typename Sym>
HitView<Sym> HitViewOf(const HitPlan& plan, const WholeText<Sym>& text, const WholeHit& hit);

/// The hits in the order ReportWholeHits writes them: by position, and at
/// one position in the tips' order.
std::vector<WholeHit> HitsInOrder(const std::vector<WholeHit>& hits);

/// The joined key of a combination, as printed: plain symbols in order of
/// first appearance over the tips, each with its cipher symbols.
template <typename Sym>
std::vector<KeyEntry> KeyOfHits(const std::vector<HitView<Sym>>& hits);

/// Every choice of one hit per tip whose keys join, in the order
/// ReportCombinations lists them, each as its hits in the tips' order.
template <typename Sym>
std::vector<std::vector<WholeHit>> ListCombinations(const HitPlan& plan, const WholeText<Sym>& text);
