/*
 * Each placement becomes a climb problem over one shared dense text, all problems are scored in a
 * single RankPlacements call, and printing starts only after that. Placements, problems and
 * results match by index, so one sorted index finds a placement and its result. The problems hold
 * pointers to language.scaled and dense.keyed, which must outlive the climb. If preparing any
 * problem fails, the run ends before anything is ranked.
 */
#include <algorithm>
#include <numeric>

#include "aids/Decrypt.h"
#include "print/Output.h"
#include "rank/Problems.h"

// --rank: every hit (or combination) is climbed, then written best first;
// of equal scores the one the unranked search writes first comes first.

// One problem a placement; false, with the message written, when one
// cannot be completed.
template <typename Sym>
static bool ProblemsOf(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language,
                       const std::string& name, const DenseText& dense, const std::vector<Placement>& placements,
                       std::vector<ClimbProblem>& problems) {
  for (const Placement& placement : placements) {
    ClimbProblem problem{&language.scaled, &dense.keyed, KindOf(plan), {}};
    problem.fixed = FixPlacement<Sym>(plan, rules, language, dense, placement).fixed;
    if (!CheckCompletable(name, problem)) return false;
    problems.push_back(std::move(problem));
  }
  return true;
}

// Sorts indices and leaves the results in place: scores 5, 9, 5 give 1, 0, 2. The comparison must
// stay strict, or the two 5s would lose their order.
static std::vector<size_t> BestFirst(const std::vector<ClimbResult>& results) {
  std::vector<size_t> order(results.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return results[a].score > results[b].score; });
  return order;
}

template <typename Sym>
static void PrintRanked(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text,
                        const Placement& placement, const RankedView& ranked) {
  std::vector<HitView<Sym>> views;
  Key key;
  for (const WholeHit& hit : placement) {
    views.push_back(HitViewOf(plan, text, hit));
    // The key gathers the pairs of all hits in the placement, so it must be complete before the
    // text is decrypted under it.
    AddToKey(key, views.back().tip->symbols.data(), views.back().window, views.back().tip->symbols.size());
  }
  DecryptView<Sym> decrypt = TextUnderKey(key, text.symbols, text.wordStarts);
  const DecryptView<Sym>* shown = plan.options->decrypt ? &decrypt : nullptr;
  if (plan.options->combine) return PrintCombination(plan.print, name, views, KeyOfHits(views), shown, &ranked);
  // Without combine only the first view is printed, so the placement must hold at least one hit.
  views.front().decrypt = shown;
  views.front().ranked = &ranked;
  PrintHit(plan.print, name, views.front());
}

template <typename Sym>
LanguageOutcome RankWholeText(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language,
                              const std::string& name, const WholeText<Sym>& text) {
  LanguageOutcome outcome;
  std::vector<Placement> placements = PlacementsOf(plan, text);
  if (placements.empty()) return outcome;
  DenseText dense;
  std::vector<ClimbProblem> problems;
  if (!PrepareDenseText(plan, name, text, dense) ||
      !ProblemsOf<Sym>(plan, rules, language, name, dense, placements, problems)) {
    outcome.failed = true;
    return outcome;
  }
  std::vector<ClimbResult> results = RankPlacements(problems, language.seed, language.run, language.threads);
  int64_t max = plan.options->maxCount;
  for (size_t p : BestFirst(results)) {
    // A negative maxCount sets no limit; with 2, the third pass stops here. Every placement is
    // climbed by then, so the limit shortens the output but not the work.
    if ((max >= 0 && outcome.hits >= static_cast<uint64_t>(max)) || plan.print.out->failed) break;
    // Worked out again because the problem kept only the fixed member, while PlainOfKey takes the
    // whole FixedKey.
    FixedKey fixed = FixPlacement<Sym>(plan, rules, language, dense, placements[p]);
    std::vector<uint32_t> plain = PlainOfKey(language, fixed, results[p].key, dense.keyed, text.wordStarts);
    int64_t score = MeanScore(results[p].score, text.symbols.size(), language.scaled.order);
    // Counted before printing, so the best hit gets rank 1.
    ++outcome.hits;
    PrintRanked(plan, name, text, placements[p], RankedView{outcome.hits, score, &plain});
  }
  return outcome;
}

// The template's body is visible only here, so callers in other files link to these
// instantiations, and another symbol width would need its own.
template LanguageOutcome RankWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                       const WholeText<uint8_t>&);
template LanguageOutcome RankWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                       const WholeText<uint16_t>&);
template LanguageOutcome RankWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                       const WholeText<uint32_t>&);
