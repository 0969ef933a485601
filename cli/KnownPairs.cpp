#include <algorithm>

#include "cli/Prepare.h"
#include "print/Errors.h"

static bool ParsePairs(const std::string& text, const Options& options, TokenTable& tokens, AstralTable* astral,
                       std::vector<KnownPair>& pairs) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find(',', start);
    std::string pair = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t equals = pair.find('=');
    if (equals == std::string::npos) return false;
    KnownPair known{};
    if (!OnePlainSymbol(pair.substr(0, equals), options.utf8, options.ignoreCase, astral, &known.plain)) return false;
    std::string cipher = pair.substr(equals + 1);
    bool ok = options.tokens ? OneToken(cipher, options.ignoreCase, tokens, &known.cipher)
                             : OnePlainSymbol(cipher, options.utf8, options.ignoreCase, astral, &known.cipher);
    if (!ok) return false;
    pairs.push_back(known);
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool PrepareHitRules(const Options& options, TokenTable& tokens, AstralTable* astral, HitRules& rules) {
  rules.noSelf = options.noSelf;
  rules.homophonic = options.homophonic;
  auto bad = std::find_if(options.known.begin(), options.known.end(), [&](const std::string& text) {
    return !ParsePairs(text, options, tokens, astral, rules.known);
  });
  if (bad == options.known.end()) return true;
  WriteUsageError("invalid value '" + *bad + "' for --known: give p=c pairs of one symbol each, joined by commas");
  return false;
}
