#include "cli/Printer.h"

#include "cli/Utf8.h"

static void PutPlain(Output& out, const SymbolForms& forms, uint32_t symbol, bool json) {
  PutSymbolAs(out, forms.plain, forms, symbol, json);
}

static void PutCipher(Output& out, const SymbolForms& forms, uint32_t symbol, bool json) {
  PutSymbolAs(out, forms.cipher, forms, symbol, json);
}

// A tip's symbols, a space between words under --words.
template <typename Sym>
static void PutTip(Output& out, const SymbolForms& forms, const Tip<Sym>& tip, bool json) {
  for (size_t k = 0; k < tip.symbols.size(); ++k) {
    if (k > 0 && !tip.wordStarts.empty() && tip.wordStarts[k] != 0) PutByte(out, ' ');
    PutPlain(out, forms, tip.symbols[k], json);
  }
}

// A window's symbols: tokens and words apart by one space.
template <typename Sym>
static void PutWindow(Output& out, const SymbolForms& forms, const HitView<Sym>& hit, bool json) {
  size_t m = hit.tip->symbols.size();
  for (size_t k = 0; k < m; ++k) {
    bool gap = forms.cipher == SymbolKind::Token || (hit.windowStarts != nullptr && hit.windowStarts[k] != 0);
    if (k > 0 && gap) PutByte(out, ' ');
    PutCipher(out, forms, hit.window[k], json);
  }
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
      PutSymbolAs(out, SymbolKind::Byte, SymbolForms{}, c, true);
    } else {
      PutByte(out, c);
    }
  }
  PutByte(out, '"');
}

// The key of one hit: each distinct tip symbol with the cipher symbols it
// stands for in the window, in order of first appearance.
template <typename Sym>
static std::vector<KeyEntry> KeyOf(const HitView<Sym>& hit) {
  const std::vector<uint32_t>& first = hit.tip->shape.first;
  std::vector<KeyEntry> key;
  std::vector<size_t> entryOf(first.size(), 0);
  for (uint32_t k = 0; k < first.size(); ++k) {
    if (first[k] == k) {
      entryOf[k] = key.size();
      key.push_back({hit.tip->symbols[k], {}});
    }
    std::vector<uint32_t>& ciphers = key[entryOf[first[k]]].ciphers;
    uint32_t c = hit.window[k];
    bool seen = false;
    for (uint32_t e : ciphers) seen = seen || e == c;
    if (!seen) ciphers.push_back(c);
  }
  return key;
}

static void PutTextKey(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key) {
  Put(out, " ");
  for (const KeyEntry& entry : key) {
    PutByte(out, ' ');
    PutPlain(out, forms, entry.plain, false);
    PutByte(out, '=');
    for (size_t k = 0; k < entry.ciphers.size(); ++k) {
      if (k > 0 && forms.cipher == SymbolKind::Token) PutByte(out, ',');
      PutCipher(out, forms, entry.ciphers[k], false);
    }
  }
}

static void PutJsonKey(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key) {
  PutByte(out, '{');
  for (size_t e = 0; e < key.size(); ++e) {
    Put(out, e > 0 ? ",\"" : "\"");
    PutPlain(out, forms, key[e].plain, true);
    Put(out, "\":\"");
    const std::vector<uint32_t>& ciphers = key[e].ciphers;
    for (size_t k = 0; k < ciphers.size(); ++k) {
      if (k > 0 && forms.cipher == SymbolKind::Token) PutByte(out, ' ');
      PutCipher(out, forms, ciphers[k], true);
    }
    PutByte(out, '"');
  }
  PutByte(out, '}');
}

static void PutDecrypt(Output& out, const SymbolForms& forms, const std::vector<uint32_t>& plain, bool json) {
  for (uint32_t c : plain) {
    if (c == '.' || c == ' ') {
      PutByte(out, static_cast<uint8_t>(c));
    } else {
      PutPlain(out, forms, c, json);
    }
  }
}

static void PutJsonDecrypt(Output& out, const SymbolForms& forms, const std::vector<uint32_t>* decrypt) {
  if (decrypt == nullptr) return;
  Put(out, ",\"decrypt\":\"");
  PutDecrypt(out, forms, *decrypt, true);
  PutByte(out, '"');
}

static void PutTextDecrypt(Output& out, const SymbolForms& forms, const std::vector<uint32_t>* decrypt) {
  if (decrypt == nullptr) return;
  PutDecrypt(out, forms, *decrypt, false);
  PutByte(out, '\n');
}

static void PutName(const PrintSettings& settings, Output& out, const std::string& file) {
  if (!settings.showName) return;
  Put(out, file);
  PutByte(out, ':');
}

template <typename Sym>
static void PrintJsonHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit) {
  Output& out = StandardOut;
  Put(out, "{\"file\":");
  PutJsonName(out, file);
  Put(out, ",\"tip\":\"");
  PutTip(out, settings.forms, *hit.tip, true);
  Put(out, "\",\"position\":");
  PutNumber(out, hit.position);
  Put(out, ",\"offset\":");
  PutNumber(out, hit.offset);
  Put(out, ",\"window\":\"");
  PutWindow(out, settings.forms, hit, true);
  Put(out, "\",\"key\":");
  PutJsonKey(out, settings.forms, KeyOf(hit));
  PutJsonDecrypt(out, settings.forms, hit.decrypt);
  Put(out, "}\n");
}

template <typename Sym>
static void PrintTextHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit) {
  Output& out = StandardOut;
  PutName(settings, out, file);
  PutNumber(out, hit.position);
  PutByte(out, ':');
  if (settings.severalTips) {
    PutTip(out, settings.forms, *hit.tip, false);
    PutByte(out, ':');
  }
  PutWindow(out, settings.forms, hit, false);
  if (settings.key) PutTextKey(out, settings.forms, KeyOf(hit));
  PutByte(out, '\n');
  PutTextDecrypt(out, settings.forms, hit.decrypt);
}

template <typename Sym>
void PrintHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit) {
  if (settings.json) return PrintJsonHit(settings, file, hit);
  PrintTextHit(settings, file, hit);
}

template <typename Sym>
static void PrintTextCombination(const PrintSettings& settings, const std::string& file,
                                 const std::vector<HitView<Sym>>& hits, const std::vector<KeyEntry>& key,
                                 const std::vector<uint32_t>* decrypt) {
  Output& out = StandardOut;
  PutName(settings, out, file);
  for (size_t k = 0; k < hits.size(); ++k) {
    if (k > 0) PutByte(out, ',');
    PutNumber(out, hits[k].position);
  }
  PutByte(out, ':');
  for (size_t k = 0; k < hits.size(); ++k) {
    if (k > 0) PutByte(out, ',');
    PutWindow(out, settings.forms, hits[k], false);
  }
  if (settings.key) PutTextKey(out, settings.forms, key);
  PutByte(out, '\n');
  PutTextDecrypt(out, settings.forms, decrypt);
}

template <typename Sym>
static void PrintJsonCombination(const PrintSettings& settings, const std::string& file,
                                 const std::vector<HitView<Sym>>& hits, const std::vector<KeyEntry>& key,
                                 const std::vector<uint32_t>* decrypt) {
  Output& out = StandardOut;
  Put(out, "{\"file\":");
  PutJsonName(out, file);
  Put(out, ",\"hits\":[");
  for (size_t k = 0; k < hits.size(); ++k) {
    Put(out, k > 0 ? ",{\"tip\":\"" : "{\"tip\":\"");
    PutTip(out, settings.forms, *hits[k].tip, true);
    Put(out, "\",\"position\":");
    PutNumber(out, hits[k].position);
    Put(out, ",\"offset\":");
    PutNumber(out, hits[k].offset);
    Put(out, ",\"window\":\"");
    PutWindow(out, settings.forms, hits[k], true);
    Put(out, "\"}");
  }
  Put(out, "],\"key\":");
  PutJsonKey(out, settings.forms, key);
  PutJsonDecrypt(out, settings.forms, decrypt);
  Put(out, "}\n");
}

template <typename Sym>
void PrintCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                      const std::vector<KeyEntry>& key, const std::vector<uint32_t>* decrypt) {
  if (settings.json) return PrintJsonCombination(settings, file, hits, key, decrypt);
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
  PutName(settings, out, file);
  PutNumber(out, count);
  PutByte(out, '\n');
}

template void PrintHit(const PrintSettings&, const std::string&, const HitView<uint8_t>&);
template void PrintHit(const PrintSettings&, const std::string&, const HitView<uint16_t>&);
template void PrintHit(const PrintSettings&, const std::string&, const HitView<uint32_t>&);
template void PrintCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint8_t>>&,
                               const std::vector<KeyEntry>&, const std::vector<uint32_t>*);
template void PrintCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint16_t>>&,
                               const std::vector<KeyEntry>&, const std::vector<uint32_t>*);
template void PrintCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint32_t>>&,
                               const std::vector<KeyEntry>&, const std::vector<uint32_t>*);
