#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "aids/HitRules.h"
#include "print/HitView.h"

/// Which plain symbol each cipher symbol stands for, as far as a key tells:
/// a table by cipher symbol, kept from hit to hit and cleared through the
/// list of the entries set, so that a hit costs the length of its tips.
struct Key {
  std::vector<uint32_t> plainOf;  // kKeySilent where the key is silent
  std::vector<uint32_t> set;      // cipher symbols with an entry
};

inline void SetPlain(Key& key, uint32_t cipher, uint32_t plain) {
  if (cipher >= key.plainOf.size()) key.plainOf.resize(static_cast<size_t>(cipher) + 1, kKeySilent);
  if (key.plainOf[cipher] == kKeySilent) key.set.push_back(cipher);
  key.plainOf[cipher] = plain;
}

/// Adds what tip (m symbols) standing at window says.
template <typename Sym>
void AddToKey(Key& key, const Sym* tip, const Sym* window, size_t m) {
  for (size_t j = 0; j < m; ++j) SetPlain(key, window[j], tip[j]);
}

/// Adds the --known pairs, which every hit kept agrees with.
inline void AddKnownToKey(Key& key, const std::vector<KnownPair>& known) {
  for (const KnownPair& pair : known) SetPlain(key, pair.cipher, pair.plain);
}

/// Empties the key for the next hit.
inline void ClearKey(Key& key) {
  for (uint32_t c : key.set) key.plainOf[c] = kKeySilent;
  key.set.clear();
}

/// The text under the key, for the printers; it points into both, which
/// must outlive it.
template <typename Sym>
DecryptView<Sym> TextUnderKey(const Key& key, const std::vector<Sym>& symbols, const std::vector<uint8_t>& wordStarts) {
  DecryptView<Sym> keyed;
  keyed.symbols = symbols.data();
  keyed.size = symbols.size();
  keyed.wordStarts = wordStarts.empty() ? nullptr : wordStarts.data();
  keyed.plainOf = key.plainOf.data();
  keyed.plainCount = key.plainOf.size();
  return keyed;
}
