#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/Options.h"

/// A plain symbol whose cipher symbol is known (--known).
struct KnownPair {
  uint8_t plain;
  uint8_t cipher;
};

/// What a hit must also satisfy beyond its repeats.
struct HitRules {
  bool noSelf = false;
  bool homophonic = false;
  std::vector<KnownPair> known;
};

/// The rules the options ask for. False, with the message written, when a
/// --known value is not a list of p=c pairs of one symbol each.
bool PrepareHitRules(const Options& options, HitRules& rules);

/// True when the rules keep the hit of tip (m symbols) at window.
bool HitAllowed(const HitRules& rules, const uint8_t* tip, const uint8_t* window, size_t m);

/// True when some rule needs checking at all.
inline bool HasHitRules(const HitRules& rules) { return rules.noSelf || !rules.known.empty(); }
