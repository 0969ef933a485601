#include <algorithm>

#include "print/Errors.h"
#include "rank/Problems.h"
#include "solve/CribSolve.h"

// --solve: one problem with only the --known pairs fixed, or one a crib
// placement; SolvePlacements picks the best and the text is written under
// its key.

// Fewer symbols than this give the n-grams too little to go on.
static constexpr size_t kFewestToSolve = 8;

template <typename Sym>
static std::vector<Placement> StartsOf(const HitPlan& plan, const WholeText<Sym>& text) {
  if (TipsOf<Sym>(plan).empty()) return {Placement{}};
  return PlacementsOf(plan, text);
}

// The key as the hits' keys are printed: plain symbols in order of first
// appearance, each with its cipher symbols in order of first appearance.
template <typename Sym>
static std::vector<KeyEntry> KeyOfText(const std::vector<uint32_t>& plain, const std::vector<Sym>& cipher) {
  std::vector<KeyEntry> key;
  for (size_t k = 0; k < plain.size(); ++k) {
    uint32_t p = plain[k];
    auto entry = std::find_if(key.begin(), key.end(), [p](const KeyEntry& e) { return e.plain == p; });
    if (entry == key.end()) entry = key.insert(key.end(), KeyEntry{p, {}});
    if (std::find(entry->ciphers.begin(), entry->ciphers.end(), cipher[k]) == entry->ciphers.end()) {
      entry->ciphers.push_back(cipher[k]);
    }
  }
  return key;
}

template <typename Sym>
static bool CanTry(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text) {
  if (plan.options->homophonic && text.symbols.size() > kMostHomophonicSymbols) {
    WriteError(name + ": more than " + std::to_string(kMostHomophonicSymbols) +
               " symbols, too long to solve under --homophonic");
    return false;
  }
  if (text.symbols.size() >= kFewestToSolve) return true;
  WriteError(name + ": " + std::to_string(text.symbols.size()) + " symbols, too few to solve (at least " +
             std::to_string(kFewestToSolve) + ")");
  return false;
}

// Each round's best key decrypted as the answer will be, for the one who
// hears the best text so far; the rounds go on to the progress line.
namespace {
struct BestSoFar {
  const HitPlan* plan;
  const HitRules* rules;
  const LanguagePlan* language;
  const DenseText* dense;
  const std::vector<uint8_t>* wordStarts;
  const std::vector<Placement>* starts;
};
}  // namespace

static void ReportRoundOn(void* context, uint32_t rounds, uint32_t most) {
  const RoundReport& progress = static_cast<BestSoFar*>(context)->language->progress;
  if (progress.report != nullptr) progress.report(progress.context, rounds, most);
}

template <typename Sym>
static void TellBestText(void* context, const ClimbResult& best, size_t problem) {
  auto* so = static_cast<BestSoFar*>(context);
  FixedKey fixed = FixPlacement<Sym>(*so->plan, *so->rules, *so->language, *so->dense, (*so->starts)[problem]);
  std::vector<uint32_t> plain = PlainOfKey(*so->language, fixed, best.key, so->dense->keyed, *so->wordStarts);
  so->language->bestText.tell(so->language->bestText.context, plain);
}

template <typename Sym>
LanguageOutcome SolveWholeText(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language,
                               const std::string& name, const WholeText<Sym>& text) {
  LanguageOutcome outcome;
  std::vector<Placement> starts = StartsOf(plan, text);
  if (starts.empty()) {
    WriteError(name + ": no crib fits the text");
    return outcome;
  }
  DenseText dense;
  outcome.failed = true;
  if (!CanTry(plan, name, text) || !PrepareDenseText(name, text, dense)) return outcome;
  std::vector<ClimbProblem> problems;
  for (const Placement& placement : starts) {
    problems.push_back({&language.scaled, &dense.keyed, KindOf(plan), {}});
    problems.back().fixed = FixPlacement<Sym>(plan, rules, language, dense, placement).fixed;
    if (!CheckCompletable(name, problems.back())) return outcome;
  }
  size_t which = 0;
  RoundReport progress = language.progress;
  BestSoFar soFar{&plan, &rules, &language, &dense, &text.wordStarts, &starts};
  if (language.bestText.tell != nullptr) progress = {ReportRoundOn, &soFar, TellBestText<Sym>};
  if (progress.report != nullptr) progress.report(progress.context, 0, 0);
  ClimbProblem known{&language.scaled, &dense.keyed, KindOf(plan), {}};
  known.fixed = FixPlacement<Sym>(plan, rules, language, dense, Placement{}).fixed;
  ClimbResult best = SolveWithCribs(problems, known, language.seed, language.run, language.threads, &which, progress);
  if (progress.report != nullptr) progress.report(progress.context, 0, 0);
  FixedKey fixed = FixPlacement<Sym>(plan, rules, language, dense, starts[which]);
  std::vector<uint32_t> symbols = PlainOfKey(language, fixed, best.key, dense.keyed, {});
  std::vector<uint32_t> plain =
      text.wordStarts.empty() ? symbols : PlainOfKey(language, fixed, best.key, dense.keyed, text.wordStarts);
  SolutionView solution;
  // The language score alone, as --rank writes it: the word pass only
  // chooses among keys, and its bonus would make the figure read otherwise.
  solution.score = MeanScore(ScoreKey(problems[which], best.key.data()), text.symbols.size(), language.scaled.order);
  solution.key = KeyOfText(symbols, text.symbols);
  solution.plain = &plain;
  solution.symbols = &symbols;
  solution.bytes = &text.bytes;
  solution.offsets = &text.offsets;
  PrintSolution(plan.print, name, solution);
  outcome.failed = false;
  outcome.hits = 1;
  return outcome;
}

template LanguageOutcome SolveWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                        const WholeText<uint8_t>&);
template LanguageOutcome SolveWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                        const WholeText<uint16_t>&);
template LanguageOutcome SolveWholeText(const HitPlan&, const HitRules&, const LanguagePlan&, const std::string&,
                                        const WholeText<uint32_t>&);
