/*
 * Numbers tokens and code points above U+FFFF, and turns those numbers back into bytes. A token's
 * number is its index in texts and a unit is kFirstAstralUnit plus an index into codePoints, so
 * neither vector may be reordered once numbers are out. Short tokens go through a packed hash
 * table first, but the string map alone decides new numbers.
 */
#include "symbols/Symbols.h"

#include "symbols/Utf8.h"

uint32_t TokenNumber(TokenTable& table, const std::string& text) {
  auto found = table.numbers.find(text);
  if (found != table.numbers.end()) return found->second;
  uint32_t number = static_cast<uint32_t>(table.texts.size());
  table.texts.push_back(text);
  table.numbers.emplace(text, number);
  return number;
}

// Takes 1 to 7 bytes, which with the length fill the 64 bits. "17" packs to 0x373102: length 2,
// then 0x31, then 0x37. The length also keeps the key from being 0, the mark of an empty slot.
static uint64_t PackShort(const uint8_t* bytes, size_t n) {
  uint64_t key = n;  // the length in the low byte keeps "1" and "1\0" apart
  for (size_t k = 0; k < n; ++k) key |= static_cast<uint64_t>(bytes[k]) << (8 * (k + 1));
  return key;
}

static void GrowShortTable(TokenTable& table);

// Probes linearly to the slot that holds key, or to the first empty one. The mask needs a power of
// two as the size, and the loop needs an empty slot to end on.
static size_t ShortSlot(const TokenTable& table, uint64_t key) {
  size_t mask = table.shortKeys.size() - 1;
  size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (table.shortKeys[slot] != 0 && table.shortKeys[slot] != key) slot = (slot + 1) & mask;
  return slot;
}

static void GrowShortTable(TokenTable& table) {
  std::vector<uint64_t> keys = std::move(table.shortKeys);
  std::vector<uint32_t> numbers = std::move(table.shortNumbers);
  size_t size = keys.empty() ? 1024 : keys.size() * 2;
  table.shortKeys.assign(size, 0);
  table.shortNumbers.assign(size, 0);
  // A key's slot depends on the table's size, so each is placed anew; its number stays.
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k] == 0) continue;
    size_t slot = ShortSlot(table, keys[k]);
    table.shortKeys[slot] = keys[k];
    table.shortNumbers[slot] = numbers[k];
  }
}

uint32_t TokenNumber(TokenTable& table, const uint8_t* bytes, size_t n) {
  if (n > 7) return TokenNumber(table, std::string(reinterpret_cast<const char*>(bytes), n));
  // Growing moves keys, so it comes before the slot is looked up. It keeps the table at most half
  // full: the 513th key turns 1024 slots into 2048.
  if (2 * (table.shortCount + 1) > table.shortKeys.size()) GrowShortTable(table);
  uint64_t key = PackShort(bytes, n);
  size_t slot = ShortSlot(table, key);
  if (table.shortKeys[slot] == key) return table.shortNumbers[slot];
  uint32_t number = TokenNumber(table, std::string(reinterpret_cast<const char*>(bytes), n));
  table.shortKeys[slot] = key;
  table.shortNumbers[slot] = number;
  ++table.shortCount;
  return number;
}

bool UnitOfCodePoint(AstralTable& table, uint32_t codePoint, uint32_t* unit) {
  if (codePoint < 0x10000) {
    *unit = codePoint;
    return true;
  }
  auto found = table.units.find(codePoint);
  if (found != table.units.end()) {
    *unit = found->second;
    return true;
  }
  // Checked after the lookup, so a full table still answers for code points it knows.
  if (table.codePoints.size() == kAstralRoom) return false;
  *unit = kFirstAstralUnit + static_cast<uint32_t>(table.codePoints.size());
  table.codePoints.push_back(codePoint);
  table.units.emplace(codePoint, *unit);
  return true;
}

uint32_t CodePointOfUnit(const AstralTable* table, uint32_t unit) {
  bool astral = table != nullptr && unit >= kFirstAstralUnit && unit < kFirstAstralUnit + kAstralRoom;
  return astral ? table->codePoints[unit - kFirstAstralUnit] : unit;
}

std::string SymbolText(SymbolKind kind, const SymbolForms& forms, uint32_t symbol) {
  if (kind == SymbolKind::Token) return forms.tokens->texts[symbol];
  if (kind == SymbolKind::Byte) return std::string(1, static_cast<char>(symbol));
  uint8_t bytes[4];
  size_t n = EncodeUtf8(CodePointOfUnit(forms.astral, symbol), bytes);
  return std::string(reinterpret_cast<const char*>(bytes), n);
}
