#include <algorithm>

#include "output/Errors.h"
#include "rank/Problems.h"
#include "solve/CribSolve.h"
#include "solve/Sure.h"

// --solve: one problem with only the --known pairs fixed, or one a crib
// placement; SolveAndJudge picks the best few and the text is written under
// each of their keys, with whether it is sure and the placement it came from.

// Fewer symbols than this give the n-grams too little to go on.
static constexpr size_t kFewestToSolve = 8;

template <typename Sym>
static std::vector<Placement> StartsOf(const HitPlan& plan, const WholeText<Sym>& text) {
  if (TipsOf<Sym>(plan).empty()) return {Placement{}};
  return PlacementsOf(plan, text);
}

// The key as the hits' keys are printed: plain symbols in order of first
// appearance, each with its cipher symbols in order of first appearance;
// a symbol that stands as it is has no entry.
template <typename Sym>
static std::vector<KeyEntry> KeyOfText(const std::vector<uint32_t>& plain, const std::vector<Sym>& cipher,
                                       const DenseText& dense, const FixedKey& fixed) {
  std::vector<KeyEntry> key;
  for (size_t k = 0; k < plain.size(); ++k) {
    if (StandsAsItself(dense, fixed, dense.keyed.text[k])) continue;
    uint32_t p = plain[k];
    auto entry = std::find_if(key.begin(), key.end(), [p](const KeyEntry& e) { return e.plain == p; });
    if (entry == key.end()) entry = key.insert(key.end(), KeyEntry{p, {}});
    if (std::find(entry->ciphers.begin(), entry->ciphers.end(), cipher[k]) == entry->ciphers.end()) {
      entry->ciphers.push_back(cipher[k]);
    }
  }
  return key;
}

static size_t Utf8Bytes(uint8_t lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// Where the text's words begin when the solve reads it by words: under
// --words always, else when the layout divides it into words that are not
// groups of one length. Empty: by letters alone. Tokens are divided by
// their own separators, so only --words gives them words.
template <typename Sym>
static std::vector<uint8_t> DivisionsOf(const HitPlan& plan, const WholeText<Sym>& text) {
  const SymbolKind kind = plan.print.forms.cipher;
  if (kind == SymbolKind::Token) return plan.options->words ? text.wordStarts : std::vector<uint8_t>{};
  std::vector<uint64_t> ends(text.offsets.size());
  for (size_t k = 0; k < ends.size(); ++k) {
    const auto at = static_cast<size_t>(text.offsets[k]);
    ends[k] = text.offsets[k] + (kind == SymbolKind::Byte || at >= text.bytes.size() ? 1 : Utf8Bytes(text.bytes[at]));
  }
  std::vector<uint8_t> starts = StartsOfLayout(text.bytes, text.offsets, ends);
  return plan.options->words || HasWordDivisions(starts) ? starts : std::vector<uint8_t>{};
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

// Why a solution is not sure, in words.
static std::string DoubtText(const JudgedSolution& judged) {
  const SureEvidence& e = judged.evidence;
  switch (judged.doubt) {
    case Doubt::Restarts:
      return std::to_string(e.agreeing) + " of " + std::to_string(e.restarts) + " restarts reached this key";
    case Doubt::Margin:
      return "another reading scores nearly as well";
    case Doubt::Words:
      return "too few of its words are words of the language";
    case Doubt::None:
      break;
  }
  return "";
}

template <typename Sym>
static std::vector<PlacedCrib> CribsOf(const HitPlan& plan, const Placement& placement) {
  std::vector<PlacedCrib> cribs;
  for (const WholeHit& hit : placement) {
    const Tip<Sym>& tip = TipsOf<Sym>(plan)[hit.tip];
    cribs.push_back({std::vector<uint32_t>(tip.symbols.begin(), tip.symbols.end()), tip.wordStarts, hit.position + 1});
  }
  return cribs;
}

// The text under one solution's key, as the printers take it.
struct Written {
  std::vector<uint32_t> symbols;
  std::vector<uint32_t> plain;
  SolutionView view;
};

template <typename Sym>
static void WriteSolution(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language,
                          const std::string& name, const WholeText<Sym>& text, const DenseText& dense,
                          const std::vector<ClimbProblem>& problems, const Placement& placement,
                          const JudgedSolution& judged, uint64_t rank) {
  const ClimbResult& best = judged.solution.result;
  FixedKey fixed = FixPlacement<Sym>(plan, rules, language, dense, placement);
  Written w;
  w.symbols = PlainOfKey(language, fixed, best.key, dense.keyed, {});
  w.plain = text.wordStarts.empty() ? w.symbols : PlainOfKey(language, fixed, best.key, dense.keyed, text.wordStarts);
  SolutionView& solution = w.view;
  solution.rank = rank;
  // The language score alone, as --rank writes it: the word pass only
  // chooses among keys, and its bonus would make the figure read otherwise.
  solution.score = MeanScore(ScoreKey(problems[judged.solution.problem], best.key.data()), text.symbols.size(),
                             language.scaled.order);
  solution.key = KeyOfText(w.symbols, text.symbols, dense, fixed);
  solution.words = UsesDivisions(problems[judged.solution.problem]);
  solution.plain = &w.plain;
  solution.symbols = &w.symbols;
  solution.bytes = &text.bytes;
  solution.offsets = &text.offsets;
  solution.sure = judged.doubt == Doubt::None;
  solution.doubt = DoubtText(judged);
  solution.placement = CribsOf<Sym>(plan, placement);
  PrintSolution(plan.print, name, solution);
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
  if (!CanTry(plan, name, text) || !PrepareDenseText(plan, language, name, text, dense)) return outcome;
  const std::vector<uint8_t> divisions = DivisionsOf(plan, text);
  const CipherWords words = MakeCipherWords(divisions, dense.keyed);
  std::vector<ClimbProblem> problems;
  for (const Placement& placement : starts) {
    problems.push_back({&language.scaled, &dense.keyed, KindOf(plan), {}, divisions.empty() ? nullptr : &words});
    problems.back().fixed = FixPlacement<Sym>(plan, rules, language, dense, placement).fixed;
    if (!CheckCompletable(name, problems.back(), dense)) return outcome;
  }
  RoundReport progress = language.progress;
  BestSoFar soFar{&plan, &rules, &language, &dense, &text.wordStarts, &starts};
  if (language.bestText.tell != nullptr) progress = {ReportRoundOn, &soFar, TellBestText<Sym>};
  if (progress.report != nullptr) progress.report(progress.context, 0, 0);
  ClimbProblem known{&language.scaled, &dense.keyed, KindOf(plan), {}, divisions.empty() ? nullptr : &words};
  known.fixed = FixPlacement<Sym>(plan, rules, language, dense, Placement{}).fixed;
  std::vector<JudgedSolution> solutions = SolveAndJudgeWithCribs(
      problems, known, divisions, language.seed, language.run, language.threads, language.top, progress);
  if (progress.report != nullptr) progress.report(progress.context, 0, 0);
  for (size_t k = 0; k < solutions.size(); ++k) {
    const Placement& placement = starts[solutions[k].solution.problem];
    WriteSolution(plan, rules, language, name, text, dense, problems, placement, solutions[k], k + 1);
  }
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
