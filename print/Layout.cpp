#include "print/Layout.h"

#include <algorithm>
#include <string_view>

#include "print/PrintParts.h"

static size_t Utf8Length(uint8_t lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// How many bytes the symbol at byte `at` takes in the text.
static size_t SymbolBytes(const SymbolForms& forms, const std::vector<uint8_t>& bytes, size_t at) {
  if (forms.cipher == SymbolKind::Byte) return 1;
  if (forms.cipher == SymbolKind::CodePoint) return Utf8Length(bytes[at]);
  size_t end = at;
  while (end < bytes.size() && bytes[end] > 32 && bytes[end] != ',') ++end;
  return end - at;
}

size_t EndOfLastSymbol(const SymbolForms& forms, const std::vector<uint8_t>& bytes,
                       const std::vector<uint64_t>& offsets) {
  if (offsets.empty()) return 0;
  auto at = static_cast<size_t>(offsets.back());
  return at < bytes.size() ? at + SymbolBytes(forms, bytes, at) : bytes.size();
}

void PutLayout(Output& out, const SymbolForms& forms, const std::vector<uint32_t>& plain,
               const std::vector<uint8_t>& bytes, const std::vector<uint64_t>& offsets) {
  size_t from = 0;
  for (size_t k = 0; k < offsets.size(); ++k) {
    size_t at = static_cast<size_t>(offsets[k]);
    Put(out, std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, at - from));
    PutPlain(out, forms, plain[k], false);
    from = std::min(bytes.size(), at + SymbolBytes(forms, bytes, at));
  }
  Put(out, std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, bytes.size() - from));
  if (!bytes.empty() && bytes.back() != '\n') PutByte(out, '\n');
}
