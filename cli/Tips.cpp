#include "cli/Tips.h"

#include "cli/Messages.h"

static std::vector<uint8_t> ByteSymbols(const std::string& text, bool ignoreCase) {
  std::vector<uint8_t> symbols;
  for (char ch : text) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (c > 64) symbols.push_back(FoldByte(c, ignoreCase));
  }
  return symbols;
}

bool PrepareByteTips(const Options& options, std::vector<Tip<uint8_t>>& tips) {
  for (const TipSource& source : options.tips) {
    Tip<uint8_t> tip;
    tip.symbols = ByteSymbols(source.text, options.ignoreCase);
    if (tip.symbols.empty()) {
      if (source.fromFile) continue;
      WriteUsageError("the tip '" + source.text + "' has no symbol to search");
      return false;
    }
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
