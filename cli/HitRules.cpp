#include "cli/HitRules.h"

#include <algorithm>

#include "cli/Messages.h"
#include "cli/Tips.h"
#include "cli/Utf8.h"

// A side of a pair is one symbol and nothing else.
static bool OnePlainSymbol(const std::string& side, const Options& options, AstralTable* astral, uint32_t* symbol) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(side.data());
  uint32_t c = side.empty() ? 0 : bytes[0];
  size_t length = side.empty() ? 0 : 1;
  if (options.utf8) length = DecodeUtf8(bytes, side.size(), &c);
  if (length == 0 || length != side.size() || c <= 64) return false;
  c = FoldSymbol(c, options.ignoreCase);
  if (astral != nullptr && !UnitOfCodePoint(*astral, c, &c)) return false;
  *symbol = c;
  return true;
}

static bool OneToken(const std::string& side, const Options& options, TokenTable& tokens, uint32_t* symbol) {
  if (side.empty()) return false;
  std::string folded;
  for (char c : side) {
    if (static_cast<uint8_t>(c) <= 32) return false;
    folded += static_cast<char>(FoldByte(static_cast<uint8_t>(c), options.ignoreCase));
  }
  *symbol = TokenNumber(tokens, folded);
  return true;
}

static bool ParsePairs(const std::string& text, const Options& options, TokenTable& tokens, AstralTable* astral,
                       std::vector<KnownPair>& pairs) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find(',', start);
    std::string pair = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t equals = pair.find('=');
    if (equals == std::string::npos) return false;
    KnownPair known{};
    if (!OnePlainSymbol(pair.substr(0, equals), options, astral, &known.plain)) return false;
    std::string cipher = pair.substr(equals + 1);
    bool ok = options.tokens ? OneToken(cipher, options, tokens, &known.cipher)
                             : OnePlainSymbol(cipher, options, astral, &known.cipher);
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

static uint32_t AsciiUpper(uint32_t c) { return FoldSymbol(c, true); }

static std::string AsciiUpperText(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(AsciiUpper(static_cast<uint8_t>(c))); });
  return text;
}

// A letter that stands for itself, ASCII letters compared without case.
static bool StandsForItself(const SymbolForms& forms, uint32_t plain, uint32_t cipher) {
  if (forms.cipher != SymbolKind::Token) return AsciiUpper(plain) == AsciiUpper(cipher);
  return AsciiUpperText(SymbolText(forms.plain, forms, plain)) == AsciiUpperText(forms.tokens->texts[cipher]);
}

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
