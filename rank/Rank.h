#pragma once
// Hits and texts handed to the climbers: each hit (or combination) of a text
// kept whole becomes a problem with the pairs it implies fixed, and each
// completed key becomes plain symbols and a key for the printers. Beside the
// aids, over solve/ and lang/; how output looks is print/'s business.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aids/Combine.h"
#include "aids/HitPlan.h"
#include "aids/HitRules.h"
#include "lang/NgramTable.h"
#include "score/KeyedScore.h"
#include "solve/Complete.h"

/// Hears the plain text of a solve's best key so far (symbols as the
/// answer's, a space at each word start under --words).
struct BestText {
  void (*tell)(void* context, const std::vector<uint32_t>& plain) = nullptr;
  void* context = nullptr;
};

/// What --solve and --rank make of the symbols that are no letters
/// (symbols/Marks.h).
enum class MarkRule : uint8_t {
  Auto,     // they stand as they are, unless some stand inside words and the key has room for them
  Letters,  // --symbols=letters: they always stand as they are
  All,      // --symbols=all: every symbol is a cipher symbol
};

/// The statistics and the climbs' settings of one run.
struct LanguagePlan {
  NgramTable table;  // under byte symbols reduced to A-Z
  ScaledTable scaled;
  uint64_t seed = 1;
  size_t top = 1;  // --top: the solutions --solve writes at most
  unsigned threads = 1;
  MarkRule marks = MarkRule::Auto;
  ParallelRunner run = nullptr;
  /// --solve: told (0, 0) as a solve starts and ends, and after each round
  /// of restarts how many have run and the most there can be.
  RoundReport progress;
  /// --rank: told (0, 0) as a ranking starts and ends, and after each batch
  /// of placements how many are done and how many there are.
  RoundReport ranking;
  /// --solve: told after each round of restarts.
  BestText bestText;
  /// Spanish that the cipher chooses: the plan with the accented vowels, for
  /// a simple cipher of more distinct symbols than this plan has letters.
  std::shared_ptr<const LanguagePlan> accented;
};

/// The plan a text is ranked or solved under: language, or its accented
/// form where the text's distinct symbols outnumber language's letters.
template <typename Sym>
const LanguagePlan& PlanFor(const LanguagePlan& language, const WholeText<Sym>& text, bool homophonic) {
  if (language.accented == nullptr || homophonic) return language;
  std::vector<Sym> distinct(text.symbols);
  std::sort(distinct.begin(), distinct.end());
  const auto count = static_cast<size_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
  return count > language.table.letters.size() ? *language.accented : language;
}

/// What ranking or solving one text came to.
struct LanguageOutcome {
  uint64_t hits = 0;    // hits written (--rank) or 1 for a solved text
  bool failed = false;  // the message is written
};

/// --rank: completes the key of each hit (each combination under --combine)
/// and writes them best first, up to --max-count.
template <typename Sym>
LanguageOutcome RankWholeText(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language,
                              const std::string& name, const WholeText<Sym>& text);

/// --rank climbs at most this many symbols in all over a text's
/// placements, each placement's stretch of the text (rank/Stretch.h): its
/// time is bounded, whatever the text's length.
inline constexpr uint64_t kMostRankedSymbols = 30000000;

/// The most placements --rank takes in a text of this many symbols; a
/// text with more is refused before any is climbed.
size_t MostRankedPlacements(uint64_t symbols);

/// --solve: the key of the whole text, from its crib placements (the hits)
/// when there are tips, else from nothing, and writes it: up to
/// LanguagePlan::top solutions, best first, each judged sure or not.
template <typename Sym>
LanguageOutcome SolveWholeText(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language,
                               const std::string& name, const WholeText<Sym>& text);

/// --solve --homophonic takes a text of at most this many symbols: its
/// time grows with the length, and a text whose restarts never agree runs
/// all their rounds (10,000 random symbols: under a minute on 15 cores).
inline constexpr size_t kMostHomophonicSymbols = 10000;
