#include <algorithm>

#include "rank/Problems.h"
#include "symbols/Marks.h"

// Which of a text's symbols stand as they are in a solve or a ranking: the
// marks, unless the rule in use or the text makes them cipher symbols.

// A mark with symbols right before and after it, no other byte between:
// part of a word, as a cipher alphabet's symbol would be.
template <typename Sym>
static bool InsideWord(SymbolKind kind, const WholeText<Sym>& text, const std::vector<uint8_t>& marks,
                       const DenseText& dense, size_t k) {
  if (k == 0 || k + 1 >= text.symbols.size() || text.offsets.size() != text.symbols.size()) return false;
  if (marks[dense.keyed.text[k - 1]] != 0 || marks[dense.keyed.text[k + 1]] != 0) return false;
  return text.offsets[k - 1] + SymbolByteLength(kind, text.symbols[k - 1]) == text.offsets[k] &&
         text.offsets[k] + SymbolByteLength(kind, text.symbols[k]) == text.offsets[k + 1];
}

// The distinct letters of the text were a-z the same as A-Z.
static unsigned FoldedLetters(SymbolKind kind, const DenseText& dense, const std::vector<uint8_t>& marks) {
  std::vector<uint32_t> letters;
  bool folds = false;
  for (size_t s = 0; s < dense.symbolOf.size(); ++s) {
    if (marks[s] != 0) continue;
    uint32_t c = dense.symbolOf[s];
    folds = folds || (c >= 'a' && c <= 'z');
    letters.push_back(FoldSymbol(c, true));
  }
  std::sort(letters.begin(), letters.end());
  auto distinct = static_cast<unsigned>(std::unique(letters.begin(), letters.end()) - letters.begin());
  return folds && kind != SymbolKind::Token ? distinct : 0;
}

template <typename Sym>
void MarkKeptSymbols(const HitPlan& plan, const LanguagePlan& language, const WholeText<Sym>& text, DenseText& dense) {
  const SymbolKind kind = plan.print.forms.cipher;
  const size_t n = dense.symbolOf.size();
  std::vector<uint8_t> marks(n, 0);
  for (size_t s = 0; s < n; ++s) marks[s] = IsMark(kind, dense.symbolOf[s]) ? 1 : 0;
  dense.foldedLetters = plan.options->ignoreCase ? 0 : FoldedLetters(kind, dense, marks);
  bool taken = language.marks == MarkRule::All;
  dense.marksAsked = taken;
  if (language.marks == MarkRule::Auto) {
    bool inside = false;
    for (size_t k = 0; k < text.symbols.size() && !inside; ++k) {
      inside = marks[dense.keyed.text[k]] != 0 && InsideWord(kind, text, marks, dense, k);
    }
    taken = inside && (plan.options->homophonic || n <= language.table.letters.size());
  }
  dense.kept.assign(n, 0);
  for (size_t s = 0; s < n; ++s) {
    if (marks[s] == 0) continue;
    if (!taken) {
      dense.kept[s] = 1;
      continue;
    }
    if (dense.takenMarkCount++ > 0) dense.takenMarks += ' ';
    dense.takenMarks += SymbolText(kind, plan.print.forms, dense.symbolOf[s]);
  }
}

template void MarkKeptSymbols(const HitPlan&, const LanguagePlan&, const WholeText<uint8_t>&, DenseText&);
template void MarkKeptSymbols(const HitPlan&, const LanguagePlan&, const WholeText<uint16_t>&, DenseText&);
template void MarkKeptSymbols(const HitPlan&, const LanguagePlan&, const WholeText<uint32_t>&, DenseText&);
