#include "cli/Symbols.h"

#include "cli/Utf8.h"

uint32_t TokenNumber(TokenTable& table, const std::string& text) {
  auto found = table.numbers.find(text);
  if (found != table.numbers.end()) return found->second;
  uint32_t number = static_cast<uint32_t>(table.texts.size());
  table.texts.push_back(text);
  table.numbers.emplace(text, number);
  return number;
}

static void PutCodePoint(Output& out, uint32_t c, bool json) {
  if (json && (c == '\\' || c == '"')) {
    PutByte(out, '\\');
    PutByte(out, static_cast<uint8_t>(c));
    return;
  }
  uint8_t bytes[4];
  size_t n = EncodeUtf8(c, bytes);
  for (size_t k = 0; k < n; ++k) PutByte(out, bytes[k]);
}

static void PutByteSymbol(Output& out, uint8_t c, bool json) {
  if (!json) return PutByte(out, c);
  PutCodePoint(out, c, true);
}

static void PutToken(Output& out, const SymbolForms& forms, uint32_t number, bool json) {
  const std::string& text = forms.tokens->texts[number];
  bool raw = !json || (forms.utf8 && IsValidUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  for (char c : text) {
    if (raw && c != '\\' && c != '"') {
      PutByte(out, static_cast<uint8_t>(c));
    } else {
      PutByteSymbol(out, static_cast<uint8_t>(c), json);
    }
  }
}

void PutSymbolAs(Output& out, SymbolKind kind, const SymbolForms& forms, uint32_t symbol, bool json) {
  switch (kind) {
    case SymbolKind::Byte:
      return PutByteSymbol(out, static_cast<uint8_t>(symbol), json);
    case SymbolKind::CodePoint:
      return PutCodePoint(out, symbol, json);
    case SymbolKind::Token:
      return PutToken(out, forms, symbol, json);
  }
}

std::string SymbolText(SymbolKind kind, const SymbolForms& forms, uint32_t symbol) {
  if (kind == SymbolKind::Token) return forms.tokens->texts[symbol];
  if (kind == SymbolKind::Byte) return std::string(1, static_cast<char>(symbol));
  uint8_t bytes[4];
  size_t n = EncodeUtf8(symbol, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), n);
}
