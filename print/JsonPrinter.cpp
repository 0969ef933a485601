#include <algorithm>
#include <cstring>

#include "print/PrintParts.h"
#include "symbols/Utf8.h"

// JSON, one object a line:
//   {"file": NAME, "tip": TIP, "position": N, "offset": N, "window": W,
//    "key": {PLAIN: CIPHER, ...}}
// position counts symbols from 1, offset bytes from 0; the key has one entry
// for each distinct symbol of the tip, in the tip's order. Bytes 128 to 255
// are the code points U+0080 to U+00FF, written as UTF-8. With -d the field
// "decrypt" holds the whole text under the hit's key, '.' where it is silent.
// Under --tokens, windows and key strings join tokens with one space; under
// --words, tips, windows and decryptions put one space between words.
// Under --rank, "score" and "plain" follow "key": the mean log10
// probability of the text's n-grams under the completed key, and the text
// under that key, one plain symbol a text symbol.

// True when the name is printable ASCII with no quote or backslash: written
// as it stands, as most names are, with no look at each byte's form.
static bool PlainJsonName(const std::string& name) {
  return std::none_of(name.begin(), name.end(),
                      [](char ch) { return ch < 0x20 || ch > 0x7e || ch == '"' || ch == '\\'; });
}

void PutJsonName(Output& out, const std::string& name) {
  static const char kHex[] = "0123456789abcdef";
  if (PlainJsonName(name)) {
    PutByte(out, '"');
    Put(out, name);
    return PutByte(out, '"');
  }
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

void PutJsonKey(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key) {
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

static void PutJsonRanked(Output& out, const SymbolForms& forms, const RankedView* ranked) {
  if (ranked == nullptr) return;
  Put(out, ",\"score\":");
  PutScore(out, ranked->score);
  Put(out, ",\"plain\":\"");
  PutDecrypt(out, forms, *ranked->plain, true);
  PutByte(out, '"');
}

// The key of one hit, as PutJsonKey writes it, from the hit itself.
template <typename Sym>
static void PutJsonHitKey(Output& out, const SymbolForms& forms, const HitView<Sym>& hit) {
  bool firstEntry = true;
  PutByte(out, '{');
  ForEachKeyEntry(
      hit,
      [&](uint32_t plain) {
        Put(out, firstEntry ? "\"" : "\",\"");
        firstEntry = false;
        PutPlain(out, forms, plain, true);
        Put(out, "\":\"");
      },
      [&](uint32_t cipher, bool firstOfEntry) {
        if (!firstOfEntry && forms.cipher == SymbolKind::Token) PutByte(out, ' ');
        PutCipher(out, forms, cipher, true);
      });
  if (!firstEntry) PutByte(out, '"');
  PutByte(out, '}');
}

template <typename Sym>
static void PutJsonDecrypt(Output& out, const SymbolForms& forms, const DecryptView<Sym>* decrypt) {
  if (decrypt == nullptr) return;
  Put(out, ",\"decrypt\":\"");
  PutDecrypt(out, forms, *decrypt, true);
  PutByte(out, '"');
}

static uint8_t* WriteText(uint8_t* to, std::string_view text) {
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// True when n bytes need no escape and stand for themselves in JSON.
template <typename Sym>
static bool PlainJsonBytes(const Sym* bytes, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    if (bytes[k] >= 0x80 || bytes[k] == '\\' || bytes[k] == '"') return false;
  }
  return true;
}

// The fields after the file name of a hit whose symbols are plain ASCII
// bytes, built straight in the output buffer; false when the hit needs the
// general way.
template <typename Sym>
static bool PutJsonByteFields(const PrintSettings& settings, const HitView<Sym>& hit) {
  const SymbolForms& forms = settings.forms;
  const Tip<Sym>& tip = *hit.tip;
  size_t m = tip.symbols.size();
  if (sizeof(Sym) != 1 || forms.cipher != SymbolKind::Byte || forms.plain != SymbolKind::Byte ||
      hit.windowStarts != nullptr || !tip.wordStarts.empty() || !PlainJsonBytes(tip.symbols.data(), m) ||
      !PlainJsonBytes(hit.window, m)) {
    return false;
  }
  size_t most = 100 + 10 * m;  // the field names, two numbers, tip, window and key
  Output& out = *settings.out;
  if (MakeRoom(out, most) < most) return false;
  uint8_t* to = WriteText(out.buffer + out.used, ",\"tip\":\"");
  CopyFew(to, reinterpret_cast<const uint8_t*>(tip.symbols.data()), m);
  to = WriteNumberInSequence(WriteText(to + m, "\",\"position\":"), hit.position, out.position);
  to = WriteNumberInSequence(WriteText(to, ",\"offset\":"), hit.offset, out.offset);
  to = WriteText(to, ",\"window\":\"");
  CopyFew(to, reinterpret_cast<const uint8_t*>(hit.window), m);
  to = WriteText(to + m, "\",\"key\":{");
  bool firstEntry = true;
  ForEachKeyEntry(
      hit,
      [&](uint32_t plain) {
        to = WriteText(to, firstEntry ? "\"" : "\",\"");
        firstEntry = false;
        *to++ = static_cast<uint8_t>(plain);
        to = WriteText(to, "\":\"");
      },
      [&](uint32_t cipher, bool) { *to++ = static_cast<uint8_t>(cipher); });
  if (!firstEntry) *to++ = '"';
  *to++ = '}';
  // Without a decryption the line ends here.
  if (hit.decrypt == nullptr) to = WriteText(to, "}\n");
  out.used = static_cast<size_t>(to - out.buffer);
  return true;
}

// {"file":NAME at once when the name needs no escape: the last name found
// so is kept, since one file's hits all carry it.
static void PutJsonFileField(Output& out, const std::string& name) {
  bool known = name.size() == out.plainNameSize && std::memcmp(name.data(), out.plainName, name.size()) == 0;
  bool plain = known || PlainJsonName(name);
  if (plain && !known && name.size() <= sizeof out.plainName) {
    std::memcpy(out.plainName, name.data(), name.size());
    out.plainNameSize = name.size();
  }
  size_t most = 10 + name.size();
  if (!plain || MakeRoom(out, most) < most) {
    Put(out, "{\"file\":");
    return PutJsonName(out, name);
  }
  uint8_t* to = WriteText(out.buffer + out.used, "{\"file\":\"");
  to = WriteText(to, name);
  *to++ = '"';
  out.used = static_cast<size_t>(to - out.buffer);
}

template <typename Sym>
void PrintJsonHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit) {
  Output& out = *settings.out;
  PutJsonFileField(out, file);
  if (hit.ranked == nullptr && PutJsonByteFields(settings, hit)) {
    if (hit.decrypt == nullptr) return;
    PutJsonDecrypt(out, settings.forms, hit.decrypt);
    return Put(out, "}\n");
  }
  Put(out, ",\"tip\":\"");
  PutTip(out, settings.forms, *hit.tip, true);
  Put(out, "\",\"position\":");
  PutNumber(out, hit.position);
  Put(out, ",\"offset\":");
  PutNumber(out, hit.offset);
  Put(out, ",\"window\":\"");
  PutWindow(out, settings.forms, hit, true);
  Put(out, "\",\"key\":");
  PutJsonHitKey(out, settings.forms, hit);
  PutJsonRanked(out, settings.forms, hit.ranked);
  PutJsonDecrypt(out, settings.forms, hit.decrypt);
  Put(out, "}\n");
}

template <typename Sym>
void PrintJsonCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                          const std::vector<KeyEntry>& key, const DecryptView<Sym>* decrypt, const RankedView* ranked) {
  Output& out = *settings.out;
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
  PutJsonRanked(out, settings.forms, ranked);
  PutJsonDecrypt(out, settings.forms, decrypt);
  Put(out, "}\n");
}

template void PrintJsonHit(const PrintSettings&, const std::string&, const HitView<uint8_t>&);
template void PrintJsonHit(const PrintSettings&, const std::string&, const HitView<uint16_t>&);
template void PrintJsonHit(const PrintSettings&, const std::string&, const HitView<uint32_t>&);
template void PrintJsonCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint8_t>>&,
                                   const std::vector<KeyEntry>&, const DecryptView<uint8_t>*, const RankedView*);
template void PrintJsonCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint16_t>>&,
                                   const std::vector<KeyEntry>&, const DecryptView<uint16_t>*, const RankedView*);
template void PrintJsonCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint32_t>>&,
                                   const std::vector<KeyEntry>&, const DecryptView<uint32_t>*, const RankedView*);
