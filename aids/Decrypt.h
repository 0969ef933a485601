#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "aids/HitRules.h"

/// Which plain symbol each cipher symbol stands for, as far as a key tells.
struct Key {
  std::unordered_map<uint32_t, uint32_t> plainOf;
};

/// Adds what tip (m symbols) standing at window says.
template <typename Sym>
void AddToKey(Key& key, const Sym* tip, const Sym* window, size_t m) {
  for (size_t j = 0; j < m; ++j) key.plainOf[window[j]] = tip[j];
}

/// Adds the --known pairs, which every hit kept agrees with.
inline void AddKnownToKey(Key& key, const std::vector<KnownPair>& known) {
  for (const KnownPair& pair : known) key.plainOf[pair.cipher] = pair.plain;
}

/// Stands in the decryption for a symbol the key does not cover.
inline constexpr uint32_t kUnknownPlain = '.';
/// Stands between two words under --words.
inline constexpr uint32_t kWordGap = ' ';

/// The text with each symbol the key covers replaced by its plain symbol
/// and every other one by kUnknownPlain; with word starts, kWordGap before
/// each word but the first.
template <typename Sym>
std::vector<uint32_t> DecryptText(const Key& key, const std::vector<Sym>& text, const std::vector<uint8_t>& starts) {
  std::vector<uint32_t> plain;
  plain.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    if (!starts.empty() && k > 0 && starts[k] != 0) plain.push_back(kWordGap);
    auto found = key.plainOf.find(text[k]);
    plain.push_back(found == key.plainOf.end() ? kUnknownPlain : found->second);
  }
  return plain;
}
