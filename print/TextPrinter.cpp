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

static void PutTextDecrypt(Output& out, const SymbolForms& forms, const std::vector<uint32_t>* decrypt) {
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

template <typename Sym>
void PrintTextHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit) {
  Output& out = *settings.out;
  PutTextRank(out, hit.ranked);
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
  PutTextPlain(out, settings.forms, hit.ranked);
  PutTextDecrypt(out, settings.forms, hit.decrypt);
}

template <typename Sym>
void PrintTextCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                          const std::vector<KeyEntry>& key, const std::vector<uint32_t>* decrypt,
                          const RankedView* ranked) {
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
                                   const std::vector<KeyEntry>&, const std::vector<uint32_t>*, const RankedView*);
template void PrintTextCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint16_t>>&,
                                   const std::vector<KeyEntry>&, const std::vector<uint32_t>*, const RankedView*);
template void PrintTextCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint32_t>>&,
                                   const std::vector<KeyEntry>&, const std::vector<uint32_t>*, const RankedView*);
