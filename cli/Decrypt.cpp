#include "cli/Decrypt.h"

void AddToKey(ByteKey& key, const uint8_t* tip, const uint8_t* window, size_t m) {
  for (size_t j = 0; j < m; ++j) {
    key.known[window[j]] = true;
    key.plain[window[j]] = tip[j];
  }
}

std::string DecryptText(const ByteKey& key, const std::vector<uint8_t>& text) {
  std::string plain(text.size(), '.');
  for (size_t k = 0; k < text.size(); ++k) {
    if (key.known[text[k]]) plain[k] = static_cast<char>(key.plain[text[k]]);
  }
  return plain;
}
