#include "print/PutSymbol.h"

#include "symbols/Utf8.h"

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
      return PutCodePoint(out, CodePointOfUnit(forms.astral, symbol), json);
    case SymbolKind::Token:
      return PutToken(out, forms, symbol, json);
  }
}
