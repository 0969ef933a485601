#include "print/Layout.h"
#include "print/PrintParts.h"

// Text: [FILE:]POSITION:[TIP:]WINDOW, and with -k two spaces and the key as
// PLAIN=CIPHER pairs joined by spaces (several tokens joined by commas), or
// in the other forms of --key-form (KeyForms.cpp);
// with -d the decryption on a line of its own under it. Under --rank each
// line begins with the rank and the score, "3. -2.481  ", and the text under
// the completed key follows, laid out as it came (its groups and lines).
// Under --tokens, windows join tokens with one space; under --words, tips,
// windows and decryptions put one space between words.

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

// The key after a hit's window, the line's end and, under KeyForm::Both, the alphabets.
static void PutKeyLine(const PrintSettings& settings, const std::vector<KeyEntry>& key) {
  Output& out = *settings.out;
  PutTextKey(out, settings.forms, key, settings.keyForm == KeyForm::Cipher ? KeyForm::Cipher : KeyForm::Plain);
  PutByte(out, '\n');
  if (settings.keyForm == KeyForm::Both) PutKeyRows(out, settings.forms, key, KeyForm::Both);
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
  if (ranked->bytes != nullptr) return PutLayout(out, forms, *ranked->symbols, *ranked->bytes, *ranked->offsets);
  PutDecrypt(out, forms, *ranked->plain, false);
  PutByte(out, '\n');
}

// The most bytes of a byte hit line: position, tip, window, key, line end.
static size_t ByteLineMost(size_t m) { return 24 + 1 + (m + 1) + m + (4 * m + 1) + 1; }

// The line of a hit whose symbols are bytes written as themselves, built
// at to, which has ByteLineMost bytes free; returns its end.
static uint8_t* WriteByteHitLine(uint8_t* to, const PrintSettings& settings, const HitView<uint8_t>& hit) {
  const Tip<uint8_t>& tip = *hit.tip;
  size_t m = tip.symbols.size();
  // Locals, since every byte stored might otherwise be taken to change them.
  const uint8_t* window = hit.window;
  const uint8_t* plain = tip.symbols.data();
  const uint32_t* first = tip.shape.first.data();
  to = WriteNumberInSequence(to, hit.position, settings.out->position);
  *to++ = ':';
  if (settings.severalTips) {
    CopyFew(to, plain, m);
    to += m;
    *to++ = ':';
  }
  CopyFew(to, window, m);
  to += m;
  if (settings.key && tip.shape.rule == MatchRule::Exact) {
    // One cipher symbol for each plain one: where it first stands.
    *to++ = ' ';
    for (size_t k = 0; k < m; ++k) {
      if (first[k] != k) continue;
      to[0] = ' ';
      to[1] = plain[k];
      to[2] = '=';
      to[3] = window[k];
      to += 4;
    }
  } else if (settings.key) {
    *to++ = ' ';
    ForEachKeyEntry(
        hit,
        [&](uint32_t p) {
          *to++ = ' ';
          *to++ = static_cast<uint8_t>(p);
          *to++ = '=';
        },
        [&](uint32_t cipher, bool) { *to++ = static_cast<uint8_t>(cipher); });
  }
  *to++ = '\n';
  return to;
}

static bool TakesByteLines(const PrintSettings& settings, const Tip<uint8_t>& tip) {
  const SymbolForms& forms = settings.forms;
  if (settings.key && settings.keyForm != KeyForm::Plain) return false;
  return forms.cipher == SymbolKind::Byte && forms.plain == SymbolKind::Byte && tip.wordStarts.empty();
}

// The byte line of a hit, straight in the output buffer: the common case,
// at the speed of a copy. False when the hit needs the general way.
template <typename Sym>
static bool PutByteHitLine(const PrintSettings& settings, const HitView<Sym>& hit) {
  if constexpr (sizeof(Sym) != 1) {
    return false;
  } else {
    if (!TakesByteLines(settings, *hit.tip) || hit.windowStarts != nullptr) return false;
    size_t most = ByteLineMost(hit.tip->symbols.size());
    Output& out = *settings.out;
    if (MakeRoom(out, most) < most) return false;
    out.used = static_cast<size_t>(WriteByteHitLine(out.buffer + out.used, settings, hit) - out.buffer);
    return true;
  }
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
  if (settings.key && settings.keyForm == KeyForm::Plain) PutTextHitKey(out, settings.forms, hit);
  if (settings.key && settings.keyForm != KeyForm::Plain) {
    PutKeyLine(settings, KeyOfHit(hit));
  } else {
    PutByte(out, '\n');
  }
  PutTextPlain(out, settings.forms, hit.ranked);
  PutTextDecrypt(out, settings.forms, hit.decrypt);
}

bool PrintsByteHits(const PrintSettings& settings, const Tip<uint8_t>& tip) {
  return !settings.json && !settings.showName && TakesByteLines(settings, tip);
}

void PrintByteHits(const PrintSettings& settings, const Tip<uint8_t>& tip, const uint8_t* span, uint64_t base,
                   const size_t* starts, size_t n) {
  Output& out = *settings.out;
  size_t most = ByteLineMost(tip.symbols.size());
  for (size_t i = 0; i < n; ++i) {
    HitView<uint8_t> hit{&tip, base + starts[i] + 1, 0, span + starts[i]};
    if (MakeRoom(out, most) < most) {
      PrintTextHit(settings, std::string(), hit);
    } else {
      out.used = static_cast<size_t>(WriteByteHitLine(out.buffer + out.used, settings, hit) - out.buffer);
    }
  }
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
  if (settings.key) {
    PutKeyLine(settings, key);
  } else {
    PutByte(out, '\n');
  }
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
