#include "cli/Tips.h"

#include "cli/Messages.h"
#include "cli/Utf8.h"

bool PlainSymbols(const std::string& text, const Options& options, std::vector<uint32_t>& symbols,
                  std::vector<uint8_t>* starts, AstralTable* astral) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
  bool afterGap = true;
  size_t i = 0;
  while (i < text.size()) {
    uint32_t c = bytes[i];
    size_t length = 1;
    if (options.utf8) {
      length = DecodeUtf8(bytes + i, text.size() - i, &c);
      if (length == 0) return false;
    }
    i += length;
    if (c <= 64) {
      afterGap = true;
      continue;
    }
    c = FoldSymbol(c, options.ignoreCase);
    if (astral != nullptr && !UnitOfCodePoint(*astral, c, &c)) return false;
    symbols.push_back(c);
    if (starts != nullptr) starts->push_back(afterGap ? 1 : 0);
    afterGap = false;
  }
  return true;
}

template <typename Sym>
bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<Sym>>& tips) {
  for (const TipSource& source : options.tips) {
    std::vector<uint32_t> symbols;
    Tip<Sym> tip;
    if (!PlainSymbols(source.text, options, symbols, options.words ? &tip.wordStarts : nullptr, astral)) {
      WriteUsageError("the tip '" + source.text + "' is no valid UTF-8");
      return false;
    }
    if (symbols.empty()) {
      if (source.fromFile) continue;
      WriteUsageError("the tip '" + source.text + "' has no symbol to search");
      return false;
    }
    for (uint32_t c : symbols) tip.symbols.push_back(static_cast<Sym>(c));
    MatchRule rule = options.homophonic ? MatchRule::Homophonic : MatchRule::Exact;
    tip.shape = ShapeFromFirsts(FirstOffsets(tip.symbols.data(), tip.symbols.size()), rule);
    tips.push_back(std::move(tip));
  }
  if (tips.empty()) {
    WriteUsageError("no tip with a symbol to search");
    return false;
  }
  return true;
}

template bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<uint8_t>>& tips);
template bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<uint16_t>>& tips);
template bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<uint32_t>>& tips);
