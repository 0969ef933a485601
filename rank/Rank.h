#pragma once
// Hits and texts handed to the climbers: each hit (or combination) of a text
// kept whole becomes a problem with the pairs it implies fixed, and each
// completed key becomes plain symbols and a key for the printers. Beside the
// aids, over solve/ and lang/; how output looks is print/'s business.
#include <cstdint>
#include <string>
#include <vector>

#include "aids/Combine.h"
#include "aids/HitPlan.h"
#include "aids/HitRules.h"
#include "lang/KeyedScore.h"
#include "lang/NgramTable.h"
#include "solve/Complete.h"

/// Hears the plain text of a solve's best key so far (symbols as the
/// answer's, a space at each word start under --words).
struct BestText {
  void (*tell)(void* context, const std::vector<uint32_t>& plain) = nullptr;
  void* context = nullptr;
};

/// The statistics and the climbs' settings of one run.
struct LanguagePlan {
  NgramTable table;  // under byte symbols reduced to A-Z
  ScaledTable scaled;
  uint64_t seed = 1;
  unsigned threads = 1;
  ParallelRunner run = nullptr;
  /// --solve: told (0, 0) as a solve starts and ends, and after each round
  /// of restarts how many have run and the most there can be.
  RoundReport progress;
  /// --rank: told (0, 0) as a ranking starts and ends, and after each batch
  /// of placements how many are done and how many there are.
  RoundReport ranking;
  /// --solve: told after each round of restarts.
  BestText bestText;
};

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
/// placements, each placement's stretch of the text (solve/Stretch.h): its
/// time is bounded, whatever the text's length.
inline constexpr uint64_t kMostRankedSymbols = 30000000;

/// The most placements --rank takes in a text of this many symbols; a
/// text with more is refused before any is climbed.
size_t MostRankedPlacements(uint64_t symbols);

/// --solve: the key of the whole text, from its crib placements (the hits)
/// when there are tips, else from nothing, and writes it.
template <typename Sym>
LanguageOutcome SolveWholeText(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language,
                               const std::string& name, const WholeText<Sym>& text);

/// --solve --homophonic takes a text of at most this many symbols: its
/// time grows with the length, and a text whose restarts never agree runs
/// all their rounds (10,000 random symbols: under a minute on 15 cores).
inline constexpr size_t kMostHomophonicSymbols = 10000;
