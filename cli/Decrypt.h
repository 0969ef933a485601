#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Which plain symbol each cipher byte stands for, as far as a key tells.
struct ByteKey {
  bool known[256] = {};
  uint8_t plain[256] = {};
};

/// Adds what tip (m symbols) standing at window says.
void AddToKey(ByteKey& key, const uint8_t* tip, const uint8_t* window, size_t m);

/// The text with each symbol the key covers replaced by its plain symbol
/// and every other one by '.'.
std::string DecryptText(const ByteKey& key, const std::vector<uint8_t>& text);
