/*
 * Decides whether a hit may be kept, by pairing each tip symbol with the window symbol at the same
 * place and rejecting the hit at the first pair that breaks the no-self rule or a known pair.
 */
#include "aids/HitRules.h"

#include <algorithm>
#include <string>

static uint32_t AsciiUpper(uint32_t c) { return FoldSymbol(c, true); }

static std::string AsciiUpperText(std::string text) {
  // The cast to uint8_t keeps a byte above 127 from widening to a huge symbol number where char is
  // signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(AsciiUpper(static_cast<uint8_t>(c))); });
  return text;
}

// A letter that stands for itself, ASCII letters compared without case.
static bool StandsForItself(const SymbolForms& forms, uint32_t plain, uint32_t cipher) {
  if (forms.cipher != SymbolKind::Token) return AsciiUpper(plain) == AsciiUpper(cipher);
  return AsciiUpperText(SymbolText(forms.plain, forms, plain)) == AsciiUpperText(forms.tokens->texts[cipher]);
}

// Example with plain 5 known as cipher 9: plain 4 over cipher 9 is refused under either rule,
// plain 5 over cipher 3 only when homophonic is false.
static bool AgreesWithKnown(const KnownPair& known, bool homophonic, uint32_t plain, uint32_t cipher) {
  if (cipher == known.cipher && plain != known.plain) return false;
  // Under the homophonic rule a plain symbol may have other cipher symbols.
  return homophonic || plain != known.plain || cipher == known.cipher;
}

template <typename Sym>
bool HitAllowed(const HitRules& rules, const SymbolForms& forms, const Sym* tip, const Sym* window, size_t m) {
  for (size_t j = 0; j < m; ++j) {
    if (rules.noSelf && StandsForItself(forms, tip[j], window[j])) return false;
    bool clash = std::any_of(rules.known.begin(), rules.known.end(), [&](const KnownPair& known) {
      return !AgreesWithKnown(known, rules.homophonic, tip[j], window[j]);
    });
    if (clash) return false;
  }
  return true;
}

template bool HitAllowed(const HitRules&, const SymbolForms&, const uint8_t*, const uint8_t*, size_t);
template bool HitAllowed(const HitRules&, const SymbolForms&, const uint16_t*, const uint16_t*, size_t);
template bool HitAllowed(const HitRules&, const SymbolForms&, const uint32_t*, const uint32_t*, size_t);
