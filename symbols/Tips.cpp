#include "symbols/Tips.h"

#include "symbols/Utf8.h"

bool PlainSymbols(const std::string& text, bool utf8, bool ignoreCase, std::vector<uint32_t>& symbols,
                  std::vector<uint8_t>* starts, AstralTable* astral, uint32_t above) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
  WordBreak words;
  size_t i = 0;
  while (i < text.size()) {
    uint32_t c = bytes[i];
    size_t length = 1;
    if (utf8) {
      length = DecodeUtf8(bytes + i, text.size() - i, &c);
      if (length == 0) return false;
    }
    i += length;
    if (c <= above) {
      PassNonSymbol(words, c);
      continue;
    }
    c = FoldSymbol(c, ignoreCase);
    if (astral != nullptr && !UnitOfCodePoint(*astral, c, &c)) return false;
    symbols.push_back(c);
    bool begins = PassSymbol(words);
    if (starts != nullptr) starts->push_back(begins ? 1 : 0);
  }
  return true;
}

bool OnePlainSymbol(const std::string& side, bool utf8, bool ignoreCase, AstralTable* astral, uint32_t* symbol,
                    uint32_t above) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(side.data());
  uint32_t c = side.empty() ? 0 : bytes[0];
  size_t length = side.empty() ? 0 : 1;
  if (utf8) length = DecodeUtf8(bytes, side.size(), &c);
  if (length == 0 || length != side.size() || c <= above) return false;
  c = FoldSymbol(c, ignoreCase);
  if (astral != nullptr && !UnitOfCodePoint(*astral, c, &c)) return false;
  *symbol = c;
  return true;
}

bool OneToken(const std::string& side, bool ignoreCase, TokenTable& tokens, uint32_t* symbol) {
  if (side.empty()) return false;
  std::string folded;
  for (char c : side) {
    if (static_cast<uint8_t>(c) <= 32) return false;
    folded += static_cast<char>(FoldByte(static_cast<uint8_t>(c), ignoreCase));
  }
  *symbol = TokenNumber(tokens, folded);
  return true;
}
