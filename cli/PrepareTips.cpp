/*
 * Turns the tip sources into symbols and shapes in the order given, and stops with a usage error
 * at the first bad one. File lines without a symbol are dropped, so an index into the result need
 * not match one into options.tips. On failure the tips already prepared stay in the vector.
 */
#include <utility>

#include "cli/Prepare.h"
#include "output/Errors.h"
#include "pattern/TipShape.h"

template <typename Sym>
bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<Sym>>& tips) {
  tips.reserve(options.tips.size());
  std::vector<uint32_t> symbols;  // reused: a word list is a hundred thousand tips
  for (const TipSource& source : options.tips) {
    symbols.clear();
    Tip<Sym> tip;
    // Tested before the empty case, so a tip that fails here ends the run even when it came from a
    // file.
    if (!PlainSymbols(source.text, options.utf8, options.ignoreCase, symbols, options.words ? &tip.wordStarts : nullptr,
                      astral, options.symbolsAbove)) {
      WriteUsageError("the tip '" + source.text + "' is no valid UTF-8");
      return false;
    }
    if (symbols.empty()) {
      if (source.fromFile) continue;
      WriteUsageError("the tip '" + source.text + "' has no symbol to search");
      return false;
    }
    tip.symbols.assign(symbols.begin(), symbols.end());
    MatchRule rule = options.homophonic ? MatchRule::Homophonic : MatchRule::Exact;
    // The pair tests are made once a shape, by the search's shape groups.
    tip.shape.rule = rule;
    tip.shape.length = static_cast<uint32_t>(tip.symbols.size());
    tip.shape.first = FirstOffsets(tip.symbols.data(), tip.symbols.size());
    tips.push_back(std::move(tip));
  }
  // --solve without a crib starts from nothing.
  if (tips.empty() && !(options.solve && options.tips.empty())) {
    // Under --solve, a tip file whose lines were all skipped still ends here, because options.tips
    // is not empty then.
    WriteUsageError("no tip with a symbol to search");
    return false;
  }
  return true;
}

// The template's body is in this source file, so a symbol type used elsewhere needs its own line
// here to link.
template bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<uint8_t>>& tips);
template bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<uint16_t>>& tips);
template bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<uint32_t>>& tips);
