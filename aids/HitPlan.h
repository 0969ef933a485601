#pragma once
// What filters and joins hits: the rules a hit must also keep (no-self,
// known pairs), the choices of one hit per tip that share a key, and the
// decryption under a key. It reads hits and their symbols as numbers; how
// they were read and how they are written is not its business.
#include <cstdint>
#include <vector>

#include "aids/HitRules.h"
#include "print/Printer.h"
#include "symbols/Tips.h"

/// What the searcher and the aids read of the options.
struct HitOptions {
  bool ignoreCase = false;
  bool count = false;
  bool quiet = false;
  int64_t maxCount = -1;  // -1: no limit
  uint64_t first = 0;     // 0: every symbol
  uint64_t at = 0;        // --at: only windows starting at this symbol (from 1); 0: any
  bool decrypt = false;
  bool combine = false;
  bool homophonic = false;
  bool words = false;
  bool rank = false;   // --rank: hits best first, each key completed
  bool solve = false;  // --solve: each text's key, from its cribs or from nothing
};

/// The part of a search's plan that the aids read: the tips, of the symbol
/// width in use, and how hits are printed.
struct HitPlan {
  const HitOptions* options = nullptr;
  std::vector<Tip<uint8_t>> byteTips;
  std::vector<Tip<uint16_t>> unitTips;
  std::vector<Tip<uint32_t>> wideTips;
  PrintSettings print;
  /// --known, which the decryption shows beside each hit's own key.
  std::vector<KnownPair> known;
};

template <typename Sym>
const std::vector<Tip<Sym>>& TipsOf(const HitPlan& plan);
template <>
inline const std::vector<Tip<uint8_t>>& TipsOf(const HitPlan& plan) {
  return plan.byteTips;
}
template <>
inline const std::vector<Tip<uint16_t>>& TipsOf(const HitPlan& plan) {
  return plan.unitTips;
}
template <>
inline const std::vector<Tip<uint32_t>>& TipsOf(const HitPlan& plan) {
  return plan.wideTips;
}
