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
  /// 1 for a symbol that is no letter and stands as it is, with no key
  /// entry, unless a tip or --known pair gives it a plain symbol.
  std::vector<uint8_t> kept;
  /// The marks that are cipher symbols all the same, for the messages.
  std::string takenMarks;
  unsigned takenMarkCount = 0;
  bool marksAsked = false;  // --symbols=all took them
  /// The distinct letters were a-z read as A-Z (-i); 0 when that changes nothing.
  unsigned foldedLetters = 0;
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

/// The --known pairs fixed, then each hit's tip over its window, then each
/// kept symbol still free as itself. A pair that clashes with one fixed
/// before leaves the symbol as it was, or, when it was free, counts it as
/// no letter.
template <typename Sym>
FixedKey FixPlacement(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language, const DenseText& dense,
                      const Placement& placement);

/// One plain symbol for each text symbol under key, fixed ones as spelled;
/// with word starts a gap before each word but the first.
std::vector<uint32_t> PlainOfKey(const LanguagePlan& language, const FixedKey& fixed, const std::vector<int8_t>& key,
                                 const KeyedText& keyed, const std::vector<uint8_t>& wordStarts);

/// A score as the mean per n-gram of the text, in thousandths of log10.
int64_t MeanScore(int64_t total, size_t symbols, unsigned order);

/// True when symbol s stands as it is under fixed: a kept symbol no tip or
/// --known pair gave a plain symbol.
bool StandsAsItself(const DenseText& dense, const FixedKey& fixed, unsigned s);

/// False, with the message naming the file written, when the problem's
/// free symbols outnumber the letters a simple key has left for them; the
/// message says why where it can (marks taken as symbols, both cases).
bool CheckCompletable(const std::string& name, const ClimbProblem& problem, const DenseText& dense);

/// Sets dense's kept symbols and the figures for the messages (rank/TextMarks.cpp).
template <typename Sym>
void MarkKeptSymbols(const HitPlan& plan, const LanguagePlan& language, const WholeText<Sym>& text, DenseText& dense);

/// False, with the message written, when the text cannot be numbered.
/// Otherwise marks which symbols stand as they are: under MarkRule::Auto
/// every mark, unless one stands inside a word (symbols on both sides with
/// no other byte between, as in a cipher alphabet that uses them) or no
/// two symbols touch, and the key has room for them all.
template <typename Sym>
bool PrepareDenseText(const HitPlan& plan, const LanguagePlan& language, const std::string& name,
                      const WholeText<Sym>& text, DenseText& dense);
