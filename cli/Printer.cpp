#include "cli/Printer.h"

#include "cli/Utf8.h"

static void PutSymbol(Output& out, uint8_t c, bool json) {
  if (!json) return PutByte(out, c);
  if (c == '\\') return Put(out, "\\\\");
  if (c < 0x80) return PutByte(out, c);
  PutByte(out, static_cast<uint8_t>(0xC0 | (c >> 6)));
  PutByte(out, static_cast<uint8_t>(0x80 | (c & 0x3F)));
}

template <typename Sym>
static void PutSymbols(Output& out, const Sym* symbols, size_t n, bool json) {
  for (size_t k = 0; k < n; ++k) PutSymbol(out, symbols[k], json);
}

void PutJsonName(Output& out, const std::string& name) {
  static const char kHex[] = "0123456789abcdef";
  bool utf8 = IsValidUtf8(reinterpret_cast<const uint8_t*>(name.data()), name.size());
  PutByte(out, '"');
  for (char ch : name) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (c == '"' || c == '\\') {
      PutByte(out, '\\');
      PutByte(out, c);
    } else if (c < 0x20) {
      Put(out, "\\u00");
      PutByte(out, static_cast<uint8_t>(kHex[c >> 4]));
      PutByte(out, static_cast<uint8_t>(kHex[c & 15]));
    } else if (c >= 0x80 && !utf8) {
      PutSymbol(out, c, true);
    } else {
      PutByte(out, c);
    }
  }
  PutByte(out, '"');
}

// The cipher symbols that tip symbol j (its first offset) stands for in the
// window, in order of first appearance.
template <typename Sym>
static void PutKeyValue(Output& out, const HitView<Sym>& hit, uint32_t j, bool json) {
  const std::vector<uint32_t>& first = hit.tip->shape.first;
  for (uint32_t k = j; k < first.size(); ++k) {
    if (first[k] != j) continue;
    bool seen = false;
    for (uint32_t e = j; e < k && !seen; ++e) seen = first[e] == j && hit.window[e] == hit.window[k];
    if (!seen) PutSymbol(out, hit.window[k], json);
  }
}

template <typename Sym>
static void PutTextKey(Output& out, const HitView<Sym>& hit) {
  const std::vector<uint32_t>& first = hit.tip->shape.first;
  Put(out, " ");
  for (uint32_t j = 0; j < first.size(); ++j) {
    if (first[j] != j) continue;
    PutByte(out, ' ');
    PutSymbol(out, hit.tip->symbols[j], false);
    PutByte(out, '=');
    PutKeyValue(out, hit, j, false);
  }
}

template <typename Sym>
static void PutJsonKey(Output& out, const HitView<Sym>& hit) {
  const std::vector<uint32_t>& first = hit.tip->shape.first;
  PutByte(out, '{');
  bool firstPair = true;
  for (uint32_t j = 0; j < first.size(); ++j) {
    if (first[j] != j) continue;
    if (!firstPair) PutByte(out, ',');
    firstPair = false;
    PutByte(out, '"');
    PutSymbol(out, hit.tip->symbols[j], true);
    Put(out, "\":\"");
    PutKeyValue(out, hit, j, true);
    PutByte(out, '"');
  }
  PutByte(out, '}');
}

static void PutJsonDecrypt(Output& out, const std::string* decrypt) {
  if (decrypt == nullptr) return;
  Put(out, ",\"decrypt\":\"");
  for (char c : *decrypt) PutSymbol(out, static_cast<uint8_t>(c), true);
  PutByte(out, '"');
}

static void PutTextDecrypt(Output& out, const std::string* decrypt) {
  if (decrypt == nullptr) return;
  Put(out, *decrypt);
  PutByte(out, '\n');
}

template <typename Sym>
static void PrintJsonHit(const std::string& file, const HitView<Sym>& hit) {
  Output& out = StandardOut;
  const std::vector<Sym>& tip = hit.tip->symbols;
  Put(out, "{\"file\":");
  PutJsonName(out, file);
  Put(out, ",\"tip\":\"");
  PutSymbols(out, tip.data(), tip.size(), true);
  Put(out, "\",\"position\":");
  PutNumber(out, hit.position);
  Put(out, ",\"offset\":");
  PutNumber(out, hit.offset);
  Put(out, ",\"window\":\"");
  PutSymbols(out, hit.window, tip.size(), true);
  Put(out, "\",\"key\":");
  PutJsonKey(out, hit);
  PutJsonDecrypt(out, hit.decrypt);
  Put(out, "}\n");
}

template <typename Sym>
static void PrintTextHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit) {
  Output& out = StandardOut;
  const std::vector<Sym>& tip = hit.tip->symbols;
  if (settings.showName) {
    Put(out, file);
    PutByte(out, ':');
  }
  PutNumber(out, hit.position);
  PutByte(out, ':');
  if (settings.severalTips) {
    PutSymbols(out, tip.data(), tip.size(), false);
    PutByte(out, ':');
  }
  PutSymbols(out, hit.window, tip.size(), false);
  if (settings.key) PutTextKey(out, hit);
  PutByte(out, '\n');
  PutTextDecrypt(out, hit.decrypt);
}

void PrintHit(const PrintSettings& settings, const std::string& file, const HitView<uint8_t>& hit) {
  if (settings.json) return PrintJsonHit(file, hit);
  PrintTextHit(settings, file, hit);
}

static void PutName(const PrintSettings& settings, Output& out, const std::string& file) {
  if (!settings.showName) return;
  Put(out, file);
  PutByte(out, ':');
}

static void PrintTextCombination(const PrintSettings& settings, const std::string& file,
                                 const std::vector<HitView<uint8_t>>& hits, const std::vector<KeyEntry>& key,
                                 const std::string* decrypt) {
  Output& out = StandardOut;
  PutName(settings, out, file);
  for (size_t k = 0; k < hits.size(); ++k) {
    if (k > 0) PutByte(out, ',');
    PutNumber(out, hits[k].position);
  }
  PutByte(out, ':');
  for (size_t k = 0; k < hits.size(); ++k) {
    if (k > 0) PutByte(out, ',');
    PutSymbols(out, hits[k].window, hits[k].tip->symbols.size(), false);
  }
  if (settings.key) {
    PutByte(out, ' ');
    for (const KeyEntry& entry : key) {
      PutByte(out, ' ');
      PutByte(out, entry.plain);
      PutByte(out, '=');
      Put(out, entry.cipher);
    }
  }
  PutByte(out, '\n');
  PutTextDecrypt(out, decrypt);
}

static void PrintJsonCombination(const std::string& file, const std::vector<HitView<uint8_t>>& hits,
                                 const std::vector<KeyEntry>& key, const std::string* decrypt) {
  Output& out = StandardOut;
  Put(out, "{\"file\":");
  PutJsonName(out, file);
  Put(out, ",\"hits\":[");
  for (size_t k = 0; k < hits.size(); ++k) {
    const std::vector<uint8_t>& tip = hits[k].tip->symbols;
    Put(out, k > 0 ? ",{\"tip\":\"" : "{\"tip\":\"");
    PutSymbols(out, tip.data(), tip.size(), true);
    Put(out, "\",\"position\":");
    PutNumber(out, hits[k].position);
    Put(out, ",\"offset\":");
    PutNumber(out, hits[k].offset);
    Put(out, ",\"window\":\"");
    PutSymbols(out, hits[k].window, tip.size(), true);
    Put(out, "\"}");
  }
  Put(out, "],\"key\":{");
  for (size_t k = 0; k < key.size(); ++k) {
    Put(out, k > 0 ? ",\"" : "\"");
    PutSymbol(out, key[k].plain, true);
    Put(out, "\":\"");
    for (char c : key[k].cipher) PutSymbol(out, static_cast<uint8_t>(c), true);
    PutByte(out, '"');
  }
  PutByte(out, '}');
  PutJsonDecrypt(out, decrypt);
  Put(out, "}\n");
}

void PrintCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<uint8_t>>& hits,
                      const std::vector<KeyEntry>& key, const std::string* decrypt) {
  if (settings.json) return PrintJsonCombination(file, hits, key, decrypt);
  PrintTextCombination(settings, file, hits, key, decrypt);
}

void PrintCount(const PrintSettings& settings, const std::string& file, uint64_t count) {
  Output& out = StandardOut;
  if (settings.json) {
    Put(out, "{\"file\":");
    PutJsonName(out, file);
    Put(out, ",\"count\":");
    PutNumber(out, count);
    Put(out, "}\n");
    return;
  }
  if (settings.showName) {
    Put(out, file);
    PutByte(out, ':');
  }
  PutNumber(out, count);
  PutByte(out, '\n');
}
