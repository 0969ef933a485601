#include "print/PrintParts.h"

// Text: [FILE:]POSITION:[TIP:]WINDOW, and with -k two spaces and the key as
// PLAIN=CIPHER pairs joined by spaces (several tokens joined by commas);
// with -d the decryption on a line of its own under it. Under --rank each
// line begins with the rank and the score, "3. -2.481  ", and the text under
// the completed key follows on a line of its own.
// Under --tokens, windows join tokens with one space; under --words, tips,
// windows and decryptions put one space between words.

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

// The key of one hit, as PutTextKey writes it, from the hit itself.
template <typename Sym>
static void PutTextHitKey(Output& out, const SymbolForms& forms, const HitView<Sym>& hit) {
  Put(out, " ");
  ForEachKeyEntry(
      hit,
      [&](uint32_t plain) {
        PutByte(out, ' ');
        PutPlain(out, forms, plain, false);
        PutByte(out, '=');
      },
      [&](uint32_t cipher, bool firstOfEntry) {
        if (!firstOfEntry && forms.cipher == SymbolKind::Token) PutByte(out, ',');
        PutCipher(out, forms, cipher, false);
      });
}

template <typename Sym>
static void PutTextDecrypt(Output& out, const SymbolForms& forms, const DecryptView<Sym>* decrypt) {
  if (decrypt == nullptr) return;
  PutDecrypt(out, forms, *decrypt, false);
  PutByte(out, '\n');
}

static void PutTextRank(Output& out, const RankedView* ranked) {
  if (ranked == nullptr) return;
  PutNumber(out, ranked->rank);
  Put(out, ". ");
  PutScore(out, ranked->score);
  Put(out, "  ");
}

static void PutTextPlain(Output& out, const SymbolForms& forms, const RankedView* ranked) {
  if (ranked == nullptr) return;
  PutDecrypt(out, forms, *ranked->plain, false);
  PutByte(out, '\n');
}

// The line of a hit whose symbols are bytes written as themselves, built
// straight in the output buffer: the common case, at the speed of a copy.
// False when the hit needs the general way.
template <typename Sym>
static bool PutByteHitLine(const PrintSettings& settings, const HitView<Sym>& hit) {
  const SymbolForms& forms = settings.forms;
  const Tip<Sym>& tip = *hit.tip;
  if (sizeof(Sym) != 1 || forms.cipher != SymbolKind::Byte || forms.plain != SymbolKind::Byte ||
      hit.windowStarts != nullptr || !tip.wordStarts.empty()) {
    return false;
  }
  size_t m = tip.symbols.size();
  size_t most = 20 + 1 + (m + 1) + m + (4 * m + 1) + 1;  // position, tip, window, key, line end
  Output& out = *settings.out;
  if (MakeRoom(out, most) < most) return false;
  uint8_t* to = WriteNumber(out.buffer + out.used, hit.position);
  *to++ = ':';
  if (settings.severalTips) {
    for (size_t k = 0; k < m; ++k) *to++ = static_cast<uint8_t>(tip.symbols[k]);
    *to++ = ':';
  }
  for (size_t k = 0; k < m; ++k) *to++ = static_cast<uint8_t>(hit.window[k]);
  if (settings.key) {
    *to++ = ' ';
    ForEachKeyEntry(
        hit,
        [&](uint32_t plain) {
          *to++ = ' ';
          *to++ = static_cast<uint8_t>(plain);
          *to++ = '=';
        },
        [&](uint32_t cipher, bool) { *to++ = static_cast<uint8_t>(cipher); });
  }
  *to++ = '\n';
  out.used = static_cast<size_t>(to - out.buffer);
  return true;
}

template <typename Sym>
void PrintTextHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit) {
  Output& out = *settings.out;
  PutTextRank(out, hit.ranked);
  PutName(settings, out, file);
  if (hit.ranked == nullptr && PutByteHitLine(settings, hit)) return PutTextDecrypt(out, settings.forms, hit.decrypt);
  PutNumber(out, hit.position);
  PutByte(out, ':');
  if (settings.severalTips) {
    PutTip(out, settings.forms, *hit.tip, false);
    PutByte(out, ':');
  }
  PutWindow(out, settings.forms, hit, false);
  if (settings.key) PutTextHitKey(out, settings.forms, hit);
  PutByte(out, '\n');
  PutTextPlain(out, settings.forms, hit.ranked);
  PutTextDecrypt(out, settings.forms, hit.decrypt);
}

template <typename Sym>
void PrintTextCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                          const std::vector<KeyEntry>& key, const DecryptView<Sym>* decrypt, const RankedView* ranked) {
  Output& out = *settings.out;
  PutTextRank(out, ranked);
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
  PutTextPlain(out, settings.forms, ranked);
  PutTextDecrypt(out, settings.forms, decrypt);
}

template void PrintTextHit(const PrintSettings&, const std::string&, const HitView<uint8_t>&);
template void PrintTextHit(const PrintSettings&, const std::string&, const HitView<uint16_t>&);
template void PrintTextHit(const PrintSettings&, const std::string&, const HitView<uint32_t>&);
template void PrintTextCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint8_t>>&,
                                   const std::vector<KeyEntry>&, const DecryptView<uint8_t>*, const RankedView*);
template void PrintTextCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint16_t>>&,
                                   const std::vector<KeyEntry>&, const DecryptView<uint16_t>*, const RankedView*);
template void PrintTextCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint32_t>>&,
                                   const std::vector<KeyEntry>&, const DecryptView<uint32_t>*, const RankedView*);
