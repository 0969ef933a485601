#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "symbols/Symbols.h"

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

/// True when the rules keep the hit of tip (m symbols) at window.
template <typename Sym>
bool HitAllowed(const HitRules& rules, const SymbolForms& forms, const Sym* tip, const Sym* window, size_t m);

/// True when some rule needs checking at all.
inline bool HasHitRules(const HitRules& rules) { return rules.noSelf || !rules.known.empty(); }
