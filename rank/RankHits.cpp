/*
 * Climbs the key of each placement of a text and writes the best results with rank, score and
 * completed plain text. RankWholeText lists the placements, makes its checks before the first
 * climb, and hands Place to RankStretches as a callback that supplies each placement's fixed pairs
 * and bounds. WriteRanked then rebuilds the key and the plain text of each placement that was
 * kept, and PrintRanked passes them to the printers. RankSource carries the shared inputs through
 * all these steps.
 */
#include <algorithm>

#include "aids/Decrypt.h"
#include "output/Errors.h"
#include "output/Output.h"
#include "rank/Problems.h"
#include "rank/RankStretches.h"

// --rank: every hit (or combination) is climbed over its stretch of the
// text, then written best first; of equal scores the one the unranked
// search writes first comes first.

namespace {

// Holds pointers and owns nothing, so what they point to must outlive the ranking. RankWholeText
// sets it up while dense is still empty, and dense must be filled before Place is called.
struct RankSource {
  const HitPlan* plan;
  const HitRules* rules;
  const LanguagePlan* language;
  const DenseText* dense;
  const std::vector<Placement>* placements;
};

// The context must be a RankSource whose tips have the symbol type Sym, as the cast cannot check
// it. The bounds run from the first hit's start to just past the last hit's end: hits at 10 and 40
// with tips of 5 and 8 symbols give 10 and 48.
template <typename Sym>
void Place(const void* context, size_t index, std::vector<int8_t>& fixed, uint64_t* from, uint64_t* to) {
  const auto& source = *static_cast<const RankSource*>(context);
  const Placement& placement = (*source.placements)[index];
  // Only the fixed letters are kept here; WriteRanked fixes the placement again to get the
  // spellings in plainOf.
  fixed = FixPlacement<Sym>(*source.plan, *source.rules, *source.language, *source.dense, placement).fixed;
  const std::vector<Tip<Sym>>& tips = TipsOf<Sym>(*source.plan);
  *from = UINT64_MAX;
  *to = 0;
  for (const WholeHit& hit : placement) {
    *from = std::min(*from, hit.position);
    *to = std::max<uint64_t>(*to, hit.position + tips[hit.tip].symbols.size());
  }
}

// False, with the message written, when a placement cannot be completed:
// before any is climbed.
template <typename Sym>
bool AllCompletable(const RankSource& source, const std::string& name) {
  // The problem covers the whole text and not a placement's stretch, so the key must have room for
  // symbols the stretch lacks as well. The bounds from Place go unused.
  ClimbProblem problem{&source.language->scaled, &source.dense->keyed, KindOf(*source.plan), {}};
  for (size_t p = 0; p < source.placements->size(); ++p) {
    uint64_t from = 0;
    uint64_t to = 0;
    Place<Sym>(&source, p, problem.fixed, &from, &to);
    // One placement that cannot be completed refuses the whole text.
    if (!CheckCompletable(name, problem, *source.dense)) return false;
  }
  return true;
}

// Two plain texts meet here: ranked carries the one under the completed key, while decrypt is made
// from the pairs of the placement's own hits alone. The views point to locals of this function, so
// they serve only until it returns.
template <typename Sym>
void PrintRanked(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text, const Placement& placement,
                 const RankedView& ranked) {
  std::vector<HitView<Sym>> views;
  Key key;
  for (const WholeHit& hit : placement) {
    views.push_back(HitViewOf(plan, text, hit));
    AddToKey(key, views.back().tip->symbols.data(), views.back().window, views.back().tip->symbols.size());
  }
  DecryptView<Sym> decrypt = TextUnderKey(key, text.symbols, text.wordStarts);
  const DecryptView<Sym>* shown = plan.options->decrypt ? &decrypt : nullptr;
  if (plan.options->combine) return PrintCombination(plan.print, name, views, KeyOfHits(views), shown, &ranked);
  // Without --combine a placement is a single hit, so the first view is the whole of it.
  views.front().decrypt = shown;
  views.front().ranked = &ranked;
  PrintHit(plan.print, name, views.front());
}

// False, with the message written, when a text of symbols has more
// placements than a ranking takes.
bool FewEnough(size_t placements, const std::string& name, size_t symbols) {
  if (placements <= MostRankedPlacements(symbols)) return true;
  WriteError(name + ": more placements than --rank completes in a text of this length (at most " +
             std::to_string(MostRankedPlacements(symbols)) +
             "): use a longer tip, fewer tips, --known pairs or a shorter text");
  return false;
}

// The ranked placements, best first, each with the text under its key;
// returns how many were written.
template <typename Sym>
uint64_t WriteRanked(const RankSource& source, const PlacementSource& from, const ClimbProblem& whole,
                     const std::string& name, const WholeText<Sym>& text, const std::vector<RankedPlacement>& ranked) {
  const HitPlan& plan = *source.plan;
  const LanguagePlan& language = *source.language;
  // The score is a total over the climbed stretch, so its mean is taken over that length and not
  // the text's. The stretch length must be the one given to RankStretches.
  const size_t stretch = std::min(text.symbols.size(), kRankStretch);
  uint64_t written = 0;
  for (const RankedPlacement& r : ranked) {
    // Once the output has failed, the remaining keys are not worked out.
    if (plan.print.out->failed) break;
    const Placement& placement = (*source.placements)[r.index];
    FixedKey fixed = FixPlacement<Sym>(plan, *source.rules, language, *source.dense, placement);
    // Takes the same problem, source and stretch length as the ranking did, since r names its
    // placement only by an index into that source.
    std::vector<int8_t> key = StretchKey(whole, from, kRankStretch, r);
    std::vector<uint32_t> plain = PlainOfKey(language, fixed, key, source.dense->keyed, text.wordStarts);
    int64_t score = MeanScore(r.result.score, stretch, language.scaled.order);
    // Ranks begin at 1, and the last one given is also the count returned.
    RankedView view{++written, score, &plain};
    // The text output lays the text out as it came, from its bytes.
    std::vector<uint32_t> symbols;
    if (!text.bytes.empty() && text.offsets.size() == text.symbols.size()) {
      // The offsets match the text symbol by symbol, but plain has extra spaces under word starts.
      // The layout then gets a second copy without them, held outside this block because view
      // points to it until the printing is done.
      if (!text.wordStarts.empty()) symbols = PlainOfKey(language, fixed, key, source.dense->keyed, {});
      view.symbols = text.wordStarts.empty() ? &plain : &symbols;
      view.bytes = &text.bytes;
      view.offsets = &text.offsets;
    }
    PrintRanked(plan, name, text, placement, view);
  }
  return written;
}

}  // namespace

size_t MostRankedPlacements(uint64_t symbols) {
  // At least 1, so that an empty text does not divide by zero. A text of 1000 symbols, if
  // kRankStretch is no shorter, may have 30000000 / 1000 = 30000 placements; beyond kRankStretch
  // the limit stays the same.
  uint64_t stretch = std::max<uint64_t>(1, std::min<uint64_t>(symbols, kRankStretch));
  return static_cast<size_t>(kMostRankedSymbols / stretch);
}

template <typename Sym>
LanguageOutcome RankWholeText(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language,
                              const std::string& name, const WholeText<Sym>& text) {
  LanguageOutcome outcome;
  // Set beforehand so that the early return below reports a failure; a text without placements is
  // no failure and gives 0 hits.
  outcome.failed = true;
  // Refused before any climb (the search keeps at most one hit too many).
  if (!plan.options->combine && !FewEnough(text.hits.size(), name, text.symbols.size())) return outcome;
  std::vector<Placement> placements = PlacementsOf(plan, text);
  outcome.failed = false;
  if (placements.empty()) return outcome;
  DenseText dense;
  RankSource source{&plan, &rules, &language, &dense, &placements};
  // The order matters: PrepareDenseText fills the dense text that AllCompletable reads through
  // source, and the first step to fail ends the chain, so one message is written. Under --combine
  // the number of placements is known only now.
  outcome.failed = !FewEnough(placements.size(), name, text.symbols.size()) ||
                   !PrepareDenseText(plan, language, name, text, dense) || !AllCompletable<Sym>(source, name);
  if (outcome.failed) return outcome;
  // The fixed pairs stay empty here, since Place supplies them for each placement.
  const ClimbProblem whole{&language.scaled, &dense.keyed, KindOf(plan), {}};
  const PlacementSource from{placements.size(), Place<Sym>, &source};
  int64_t max = plan.options->maxCount;
  // A negative --max-count sets no limit, so all placements are kept.
  const size_t keep = max >= 0 ? static_cast<size_t>(max) : placements.size();
  const RoundReport& progress = language.ranking;
  if (progress.report != nullptr) progress.report(progress.context, 0, 0);
  std::vector<RankedPlacement> ranked =
      RankStretches(whole, from, kRankStretch, keep, language.seed, language.run, language.threads, progress);
  if (progress.report != nullptr) progress.report(progress.context, 0, 0);
  outcome.hits = WriteRanked(source, from, whole, name, text, ranked);
  return outcome;
}

template LanguageOutcome RankWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                       const WholeText<uint8_t>&);
template LanguageOutcome RankWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                       const WholeText<uint16_t>&);
template LanguageOutcome RankWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                       const WholeText<uint32_t>&);
