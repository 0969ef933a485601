#pragma once
// The glue's parts shared by --rank and --solve: a text's symbols numbered
// densely, a placement's fixed pairs, and a completed key as plain symbols.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "rank/Rank.h"
#include "solve/Climb.h"

/// A text's symbols numbered 0, 1, ... in order of first appearance.
struct DenseText {
  std::vector<uint32_t> symbolOf;  // the text's symbol of each number
  std::unordered_map<uint32_t, uint16_t> numberOf;
  KeyedText keyed;
};

/// False when the text has more distinct symbols than a key can hold.
template <typename Sym>
bool MakeDenseText(const std::vector<Sym>& symbols, DenseText& dense);

/// The hits whose pairs are fixed together: one, or a combination.
using Placement = std::vector<WholeHit>;

/// A placement's fixed pairs, and the plain symbol each fixed symbol was
/// given as its tip or --known spelled it.
struct FixedKey {
  std::vector<int8_t> fixed;
  std::vector<uint32_t> plainOf;  // kNoPlain where nothing was fixed
};
inline constexpr uint32_t kNoPlain = UINT32_MAX;

KeyKind KindOf(const HitPlan& plan);

/// The text's hits in the order the unranked search writes them, or its
/// combinations under --combine.
template <typename Sym>
std::vector<Placement> PlacementsOf(const HitPlan& plan, const WholeText<Sym>& text);

/// The --known pairs fixed, then each hit's tip over its window. A pair that
/// clashes with one fixed before leaves the symbol as it was, or, when it
/// was free, counts it as no letter.
template <typename Sym>
FixedKey FixPlacement(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language, const DenseText& dense,
                      const Placement& placement);

/// One plain symbol for each text symbol under key, fixed ones as spelled;
/// with word starts a gap before each word but the first.
std::vector<uint32_t> PlainOfKey(const LanguagePlan& language, const FixedKey& fixed, const std::vector<int8_t>& key,
                                 const KeyedText& keyed, const std::vector<uint8_t>& wordStarts);

/// A score as the mean per n-gram of the text, in thousandths of log10.
int64_t MeanScore(int64_t total, size_t symbols, unsigned order);

/// False, with the message naming the file written, when the problem's
/// free symbols outnumber the letters a simple key has left for them.
bool CheckCompletable(const std::string& name, const ClimbProblem& problem);

/// False, with the message written, when the text cannot be numbered.
template <typename Sym>
bool PrepareDenseText(const std::string& name, const WholeText<Sym>& text, DenseText& dense);
