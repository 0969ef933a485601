#include <algorithm>

#include "cli/Prepare.h"
#include "output/Errors.h"

static bool ParsePairs(const std::string& text, const Options& options, TokenTable& tokens, AstralTable* astral,
                       std::vector<KnownPair>& pairs, std::vector<std::string>& texts) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find(',', start);
    std::string pair = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t equals = pair.find('=');
    if (equals == std::string::npos) return false;
    KnownPair known{};
    if (!OnePlainSymbol(pair.substr(0, equals), options.utf8, options.ignoreCase, astral, &known.plain,
                        options.symbolsAbove))
      return false;
    std::string cipher = pair.substr(equals + 1);
    bool ok = options.tokens ? OneToken(cipher, options.ignoreCase, tokens, &known.cipher)
                             : OnePlainSymbol(cipher, options.utf8, options.ignoreCase, astral, &known.cipher,
                                              options.symbolsAbove);
    if (!ok) return false;
    pairs.push_back(known);
    texts.push_back(pair);
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Two pairs that no key can keep would silently drop every hit that holds
// their symbols: a cipher symbol stands for one plain symbol and, but under
// --homophonic, a plain symbol has one cipher symbol.
static bool PairsAgree(const std::vector<KnownPair>& pairs, const std::vector<std::string>& texts, bool homophonic) {
  for (size_t a = 0; a < pairs.size(); ++a) {
    for (size_t b = 0; b < a; ++b) {
      bool twoPlains = pairs[a].cipher == pairs[b].cipher && pairs[a].plain != pairs[b].plain;
      bool twoCiphers = !homophonic && pairs[a].plain == pairs[b].plain && pairs[a].cipher != pairs[b].cipher;
      if (!twoPlains && !twoCiphers) continue;
      WriteUsageError("the --known pairs '" + texts[b] + "' and '" + texts[a] + "' contradict each other: " +
                      (twoPlains ? "a cipher symbol stands for one plain symbol"
                                 : "a plain symbol has one cipher symbol without --homophonic"));
      return false;
    }
  }
  return true;
}

bool PrepareHitRules(const Options& options, TokenTable& tokens, AstralTable* astral, HitRules& rules) {
  rules.noSelf = options.noSelf;
  rules.homophonic = options.homophonic;
  std::vector<std::string> texts;
  auto bad = std::find_if(options.known.begin(), options.known.end(), [&](const std::string& text) {
    return !ParsePairs(text, options, tokens, astral, rules.known, texts);
  });
  if (bad == options.known.end()) return PairsAgree(rules.known, texts, options.homophonic);
  WriteUsageError("invalid value '" + *bad + "' for --known: give p=c pairs of one symbol each, joined by commas");
  return false;
}

// The ASCII letter of the other case, or c itself when it is no letter.
static uint32_t OtherCase(uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  return c;
}

template <typename Sym>
static bool InSomeTip(const std::vector<Tip<Sym>>& tips, uint32_t c) {
  return std::any_of(tips.begin(), tips.end(), [&](const Tip<Sym>& tip) {
    return std::find(tip.symbols.begin(), tip.symbols.end(), static_cast<Sym>(c)) != tip.symbols.end();
  });
}

// Without -i a pair's plain symbol compares with the tips' symbols as they
// are. A plain symbol in no tip is still a filter (its cipher symbol then
// stands for it alone, so a window that needs that symbol for another
// letter goes), but a letter in no tip whose other case is in one, 'a'
// against the tip ATTACK, is a slip of case.
template <typename Sym>
bool KnownPlainsInTips(const Options& options, const HitRules& rules, const SymbolForms& forms,
                       const std::vector<Tip<Sym>>& tips) {
  if (options.ignoreCase) return true;
  auto slip = std::find_if(rules.known.begin(), rules.known.end(), [&](const KnownPair& known) {
    uint32_t other = OtherCase(known.plain);
    return other != known.plain && !InSomeTip(tips, known.plain) && InSomeTip(tips, other);
  });
  if (slip == rules.known.end()) return true;
  WriteUsageError("the plain symbol '" + SymbolText(forms.plain, forms, slip->plain) +
                  "' of --known is in no tip, but '" + SymbolText(forms.plain, forms, OtherCase(slip->plain)) +
                  "' is (case matters; -i folds a-z to A-Z)");
  return false;
}

template bool KnownPlainsInTips(const Options&, const HitRules&, const SymbolForms&, const std::vector<Tip<uint8_t>>&);
template bool KnownPlainsInTips(const Options&, const HitRules&, const SymbolForms&, const std::vector<Tip<uint16_t>>&);
template bool KnownPlainsInTips(const Options&, const HitRules&, const SymbolForms&, const std::vector<Tip<uint32_t>>&);
