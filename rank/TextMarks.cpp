#include <algorithm>

#include "rank/Problems.h"
#include "symbols/Marks.h"

// Which of a text's symbols stand as they are in a solve or a ranking: the
// marks, unless the rule in use or the text makes them cipher symbols.

// Symbols k and k + 1 with no other byte between them.
template <typename Sym>
static bool Touch(SymbolKind kind, const WholeText<Sym>& text, size_t k) {
  return text.offsets[k] + SymbolByteLength(kind, text.symbols[k]) == text.offsets[k + 1];
}

// Whether the marks read as a cipher alphabet's symbols: one stands inside
// a word (letters right before and after it), or no two symbols of the
// text touch (a transcription with a space after each symbol), where
// punctuation would stand at the edge of a word.
template <typename Sym>
static bool MarksAsSymbols(SymbolKind kind, const WholeText<Sym>& text, const std::vector<uint8_t>& marks,
                           const DenseText& dense) {
  const size_t n = text.symbols.size();
  if (n < 2 || text.offsets.size() != n) return false;
  bool touch = false;
  for (size_t k = 0; k + 1 < n; ++k) {
    if (!Touch(kind, text, k)) continue;
    touch = true;
    if (k == 0 || marks[dense.keyed.text[k]] == 0 || !Touch(kind, text, k - 1)) continue;
    if (marks[dense.keyed.text[k - 1]] == 0 && marks[dense.keyed.text[k + 1]] == 0) return true;
  }
  return !touch;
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
    taken =
        (plan.options->homophonic || n <= language.table.letters.size()) && MarksAsSymbols(kind, text, marks, dense);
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
