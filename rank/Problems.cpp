#include "rank/Problems.h"

#include <algorithm>
#include <string>

#include "print/Errors.h"

template <typename Sym>
bool MakeDenseText(const std::vector<Sym>& symbols, DenseText& dense) {
  std::vector<uint16_t> numbers;
  numbers.reserve(symbols.size());
  for (Sym symbol : symbols) {
    auto found = dense.numberOf.find(symbol);
    if (found == dense.numberOf.end()) {
      if (dense.symbolOf.size() > UINT16_MAX) return false;
      found = dense.numberOf.emplace(symbol, static_cast<uint16_t>(dense.symbolOf.size())).first;
      dense.symbolOf.push_back(symbol);
    }
    numbers.push_back(found->second);
  }
  dense.keyed = MakeKeyedText(numbers.data(), numbers.size(), static_cast<unsigned>(dense.symbolOf.size()));
  return true;
}

KeyKind KindOf(const HitPlan& plan) { return plan.options->homophonic ? KeyKind::Homophonic : KeyKind::Simple; }

template <typename Sym>
std::vector<Placement> PlacementsOf(const HitPlan& plan, const WholeText<Sym>& text) {
  if (plan.options->combine) return ListCombinations(plan, text);
  std::vector<WholeHit> hits = HitsInOrder(text.hits);
  std::vector<Placement> placements(hits.size());
  std::transform(hits.begin(), hits.end(), placements.begin(), [](const WholeHit& hit) { return Placement{hit}; });
  return placements;
}

static void Fix(FixedKey& key, KeyKind kind, const LanguagePlan& language, unsigned symbol, uint32_t plain) {
  int letter = LetterIndex(language.table, plain);
  int8_t fixed = letter == kNoLetter ? kNotLetter : static_cast<int8_t>(letter);
  if (FixPair(key.fixed, kind, symbol, fixed)) {
    if (key.plainOf[symbol] == kNoPlain) key.plainOf[symbol] = plain;
    return;
  }
  // A clash (a simple key's letter taken by another symbol): the symbol
  // keeps what it has, or stands for this plain symbol outside the climb.
  if (key.fixed[symbol] == kFreeSymbol) {
    key.fixed[symbol] = kNotLetter;
    key.plainOf[symbol] = plain;
  }
}

template <typename Sym>
FixedKey FixPlacement(const HitPlan& plan, const HitRules& rules, const LanguagePlan& language, const DenseText& dense,
                      const Placement& placement) {
  KeyKind kind = KindOf(plan);
  FixedKey key;
  key.fixed.assign(dense.symbolOf.size(), kFreeSymbol);
  key.plainOf.assign(dense.symbolOf.size(), kNoPlain);
  for (const KnownPair& pair : rules.known) {
    auto found = dense.numberOf.find(pair.cipher);
    if (found != dense.numberOf.end()) Fix(key, kind, language, found->second, pair.plain);
  }
  const std::vector<Tip<Sym>>& tips = TipsOf<Sym>(plan);
  for (const WholeHit& hit : placement) {
    const std::vector<Sym>& tip = tips[hit.tip].symbols;
    size_t start = static_cast<size_t>(hit.position);
    for (size_t j = 0; j < tip.size(); ++j) Fix(key, kind, language, dense.keyed.text[start + j], tip[j]);
  }
  for (size_t s = 0; s < dense.kept.size(); ++s) {
    if (dense.kept[s] == 0 || key.fixed[s] != kFreeSymbol) continue;
    key.fixed[s] = kNotLetter;
    key.plainOf[s] = dense.symbolOf[s];
  }
  return key;
}

bool StandsAsItself(const DenseText& dense, const FixedKey& fixed, unsigned s) {
  return dense.kept[s] != 0 && fixed.fixed[s] == kNotLetter && fixed.plainOf[s] == dense.symbolOf[s];
}

std::vector<uint32_t> PlainOfKey(const LanguagePlan& language, const FixedKey& fixed, const std::vector<int8_t>& key,
                                 const KeyedText& keyed, const std::vector<uint8_t>& wordStarts) {
  std::vector<uint32_t> plain;
  plain.reserve(keyed.text.size());
  for (size_t k = 0; k < keyed.text.size(); ++k) {
    if (!wordStarts.empty() && k > 0 && wordStarts[k] != 0) plain.push_back(' ');
    unsigned s = keyed.text[k];
    if (fixed.plainOf[s] != kNoPlain) {
      plain.push_back(fixed.plainOf[s]);
    } else {
      // kNotLetter for a free symbol: a ranking's stretch of the text lacks it.
      plain.push_back(key[s] >= 0 ? language.table.letters[static_cast<size_t>(key[s])] : '?');
    }
  }
  return plain;
}

int64_t MeanScore(int64_t total, size_t symbols, unsigned order) {
  if (symbols < order) return 0;
  int64_t grams = static_cast<int64_t>(symbols - order + 1);
  // Rounded half away from zero, in integers, for the same bytes everywhere.
  int64_t half = grams / 2;
  return total >= 0 ? (total + half) / grams : -((-total + half) / grams);
}

// What would let the key hold the text's symbols, by the reason it cannot.
static std::string AdviceFor(const DenseText& dense, size_t symbols, unsigned letters) {
  if (dense.takenMarkCount > 0 && symbols - dense.takenMarkCount <= letters) {
    return ": " + std::to_string(dense.takenMarkCount) + " of them are no letters (" + dense.takenMarks + ")" +
           (dense.marksAsked ? ", which stand as they are without --symbols=all"
                             : " but stand inside words; --symbols=letters leaves them as they stand");
  }
  if (dense.foldedLetters > 0 && dense.foldedLetters + dense.takenMarkCount <= letters) {
    return " (small and capital letters are different symbols: try -i)";
  }
  return " (try --homophonic)";
}

bool CheckCompletable(const std::string& name, const ClimbProblem& problem, const DenseText& dense) {
  if (CanComplete(problem)) return true;
  size_t symbols = static_cast<size_t>(problem.text->symbols) -
                   static_cast<size_t>(std::count(dense.kept.begin(), dense.kept.end(), uint8_t{1}));
  WriteError(name + ": " + std::to_string(symbols) + " different symbols, more than a simple key over the language's " +
             std::to_string(problem.table->letters) + " letters allows" +
             AdviceFor(dense, symbols, problem.table->letters));
  return false;
}

template <typename Sym>
bool PrepareDenseText(const HitPlan& plan, const LanguagePlan& language, const std::string& name,
                      const WholeText<Sym>& text, DenseText& dense) {
  if (!MakeDenseText(text.symbols, dense)) {
    WriteError(name + ": more than 65536 different symbols, too many for a key");
    return false;
  }
  MarkKeptSymbols(plan, language, text, dense);
  return true;
}

template FixedKey FixPlacement<uint8_t>(const HitPlan&, const HitRules&, const LanguagePlan&, const DenseText&,
                                        const Placement&);
template FixedKey FixPlacement<uint16_t>(const HitPlan&, const HitRules&, const LanguagePlan&, const DenseText&,
                                         const Placement&);
template FixedKey FixPlacement<uint32_t>(const HitPlan&, const HitRules&, const LanguagePlan&, const DenseText&,
                                         const Placement&);
template std::vector<Placement> PlacementsOf(const HitPlan&, const WholeText<uint8_t>&);
template std::vector<Placement> PlacementsOf(const HitPlan&, const WholeText<uint16_t>&);
template std::vector<Placement> PlacementsOf(const HitPlan&, const WholeText<uint32_t>&);
template bool PrepareDenseText(const HitPlan&, const LanguagePlan&, const std::string&, const WholeText<uint8_t>&,
                               DenseText&);
template bool PrepareDenseText(const HitPlan&, const LanguagePlan&, const std::string&, const WholeText<uint16_t>&,
                               DenseText&);
template bool PrepareDenseText(const HitPlan&, const LanguagePlan&, const std::string&, const WholeText<uint32_t>&,
                               DenseText&);
