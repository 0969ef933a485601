#include "cli/HitRules.h"

#include <algorithm>

#include "cli/Messages.h"
#include "cli/Tips.h"

// One symbol exactly: a side with anything else in it is a mistake.
static bool OneSymbol(const std::string& side, bool ignoreCase, uint8_t* symbol) {
  if (side.size() != 1 || static_cast<uint8_t>(side[0]) <= 64) return false;
  *symbol = FoldByte(static_cast<uint8_t>(side[0]), ignoreCase);
  return true;
}

static bool ParsePairs(const std::string& text, bool ignoreCase, std::vector<KnownPair>& pairs) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find(',', start);
    std::string pair = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t equals = pair.find('=');
    if (equals == std::string::npos) return false;
    KnownPair known{};
    if (!OneSymbol(pair.substr(0, equals), ignoreCase, &known.plain)) return false;
    if (!OneSymbol(pair.substr(equals + 1), ignoreCase, &known.cipher)) return false;
    pairs.push_back(known);
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool PrepareHitRules(const Options& options, HitRules& rules) {
  rules.noSelf = options.noSelf;
  rules.homophonic = options.homophonic;
  auto bad = std::find_if(options.known.begin(), options.known.end(),
                          [&](const std::string& text) { return !ParsePairs(text, options.ignoreCase, rules.known); });
  if (bad == options.known.end()) return true;
  WriteUsageError("invalid value '" + *bad + "' for --known: give p=c pairs of one symbol each, joined by commas");
  return false;
}

static uint8_t AsciiUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

static bool AgreesWithKnown(const KnownPair& known, bool homophonic, uint8_t plain, uint8_t cipher) {
  if (cipher == known.cipher && plain != known.plain) return false;
  // Under the homophonic rule a plain symbol may have other cipher symbols.
  return homophonic || plain != known.plain || cipher == known.cipher;
}

bool HitAllowed(const HitRules& rules, const uint8_t* tip, const uint8_t* window, size_t m) {
  for (size_t j = 0; j < m; ++j) {
    if (rules.noSelf && AsciiUpper(tip[j]) == AsciiUpper(window[j])) return false;
    bool clash = std::any_of(rules.known.begin(), rules.known.end(), [&](const KnownPair& known) {
      return !AgreesWithKnown(known, rules.homophonic, tip[j], window[j]);
    });
    if (clash) return false;
  }
  return true;
}
