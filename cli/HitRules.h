#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Symbols.h"

/// A plain symbol whose cipher symbol is known (--known).
struct KnownPair {
  uint32_t plain;
  uint32_t cipher;
};

/// What a hit must also satisfy beyond its repeats.
struct HitRules {
  bool noSelf = false;
  bool homophonic = false;
  std::vector<KnownPair> known;
};

/// The rules the options ask for; a token on the cipher side of --known is
/// numbered in tokens. False, with the message written, when a --known
/// value is not a list of p=c pairs of one symbol each.
/// With astral, code points become 16-bit symbols by it.
bool PrepareHitRules(const Options& options, TokenTable& tokens, AstralTable* astral, HitRules& rules);

/// True when the rules keep the hit of tip (m symbols) at window.
template <typename Sym>
bool HitAllowed(const HitRules& rules, const SymbolForms& forms, const Sym* tip, const Sym* window, size_t m);

/// True when some rule needs checking at all.
inline bool HasHitRules(const HitRules& rules) { return rules.noSelf || !rules.known.empty(); }
