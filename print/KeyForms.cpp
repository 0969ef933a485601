#include <algorithm>
#include <iterator>

#include "print/PrintParts.h"

// The key as the text output shows it, in each of the forms of --key-form.

namespace {

// One cipher symbol and the plain symbol it stands for.
struct Pair {
  uint32_t cipher;
  uint32_t plain;
};

// Symbols sort as their text does, shorter first, so that numbers go in numeric order.
bool TextBefore(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::vector<Pair> PairsByCipher(const SymbolForms& forms, const std::vector<KeyEntry>& key) {
  std::vector<Pair> pairs;
  for (const KeyEntry& entry : key) {
    std::transform(entry.ciphers.begin(), entry.ciphers.end(), std::back_inserter(pairs), [&entry](uint32_t cipher) {
      return Pair{cipher, entry.plain};
    });
  }
  std::stable_sort(pairs.begin(), pairs.end(), [&forms](const Pair& a, const Pair& b) {
    return TextBefore(SymbolText(forms.cipher, forms, a.cipher), SymbolText(forms.cipher, forms, b.cipher));
  });
  return pairs;
}

// A column of the rows: its cells from the top.
using Column = std::vector<std::string>;

size_t Width(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void PutRows(Output& out, const std::vector<Column>& columns, bool spaced) {
  size_t rows = 0;
  for (const Column& c : columns) rows = std::max(rows, c.size());
  for (size_t r = 0; r < rows; ++r) {
    // The last column that has a cell in this row: nothing pads past it.
    size_t last = columns.size();
    while (last > 0 && columns[last - 1].size() <= r) --last;
    for (size_t k = 0; k < last; ++k) {
      if (k > 0 && spaced) PutByte(out, ' ');
      const std::string cell = r < columns[k].size() ? columns[k][r] : "";
      Put(out, cell);
      if (k + 1 == last) break;
      size_t width = 0;
      for (const std::string& c : columns[k]) width = std::max(width, Width(c));
      for (size_t pad = Width(cell); pad < width; ++pad) PutByte(out, ' ');
    }
    PutByte(out, '\n');
  }
}

// The texts of an alphabet: A to Z when every symbol is one of them, else the symbols, sorted.
std::vector<std::string> Alphabet(std::vector<std::string> used) {
  bool capitals = std::all_of(used.begin(), used.end(),
                              [](const std::string& t) { return t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z'; });
  if (capitals) {
    used.clear();
    for (char c = 'A'; c <= 'Z'; ++c) used.emplace_back(1, c);
    return used;
  }
  std::sort(used.begin(), used.end(), TextBefore);
  used.erase(std::unique(used.begin(), used.end()), used.end());
  return used;
}

// The columns of one side's alphabet, each its symbol above what the key gives it ('.' for nothing).
template <typename Of>
std::vector<Column> AlphabetColumns(const std::vector<std::string>& alphabet, Of of) {
  std::vector<Column> columns;
  for (const std::string& symbol : alphabet) {
    Column c{symbol};
    of(symbol, c);
    if (c.size() == 1) c.emplace_back(".");
    columns.push_back(std::move(c));
  }
  return columns;
}

// The texts of an entry's cipher symbols, in order.
std::vector<std::string> CipherTexts(const SymbolForms& forms, const KeyEntry& entry) {
  std::vector<std::string> texts;
  std::transform(entry.ciphers.begin(), entry.ciphers.end(), std::back_inserter(texts),
                 [&forms](uint32_t cipher) { return SymbolText(forms.cipher, forms, cipher); });
  return texts;
}

void PutAlphabets(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key) {
  std::vector<std::string> plains;
  std::vector<std::string> ciphers;
  for (const KeyEntry& entry : key) {
    plains.push_back(SymbolText(forms.plain, forms, entry.plain));
    std::vector<std::string> texts = CipherTexts(forms, entry);
    ciphers.insert(ciphers.end(), texts.begin(), texts.end());
  }
  auto ciphersOf = [&](const std::string& symbol, Column& c) {
    for (const KeyEntry& entry : key) {
      if (SymbolText(forms.plain, forms, entry.plain) != symbol) continue;
      std::vector<std::string> texts = CipherTexts(forms, entry);
      c.insert(c.end(), texts.begin(), texts.end());
    }
  };
  auto plainOf = [&](const std::string& symbol, Column& c) {
    for (const KeyEntry& entry : key) {
      std::vector<std::string> texts = CipherTexts(forms, entry);
      if (std::find(texts.begin(), texts.end(), symbol) != texts.end())
        c.push_back(SymbolText(forms.plain, forms, entry.plain));
    }
  };
  const bool spaced = forms.cipher == SymbolKind::Token;
  PutRows(out, AlphabetColumns(Alphabet(plains), ciphersOf), spaced);
  PutRows(out, AlphabetColumns(Alphabet(ciphers), plainOf), spaced);
}

}  // namespace

void PutTextKey(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key, KeyForm form) {
  Put(out, " ");
  if (form == KeyForm::Cipher) {
    for (const Pair& pair : PairsByCipher(forms, key)) {
      PutByte(out, ' ');
      PutCipher(out, forms, pair.cipher, false);
      PutByte(out, '=');
      PutPlain(out, forms, pair.plain, false);
    }
    return;
  }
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

void PutKeyRows(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key, KeyForm form) {
  const bool spaced = forms.cipher == SymbolKind::Token;
  if (form == KeyForm::Both) return PutAlphabets(out, forms, key);
  std::vector<Column> columns;
  if (form == KeyForm::Cipher) {
    std::vector<Pair> pairs = PairsByCipher(forms, key);
    std::transform(pairs.begin(), pairs.end(), std::back_inserter(columns), [&forms](const Pair& pair) {
      return Column{SymbolText(forms.cipher, forms, pair.cipher), SymbolText(forms.plain, forms, pair.plain)};
    });
    return PutRows(out, columns, spaced);
  }
  std::vector<KeyEntry> sorted = key;
  std::sort(sorted.begin(), sorted.end(), [](const KeyEntry& a, const KeyEntry& b) { return a.plain < b.plain; });
  for (const KeyEntry& entry : sorted) {
    std::string plain = SymbolText(forms.plain, forms, entry.plain);
    std::transform(entry.ciphers.begin(), entry.ciphers.end(), std::back_inserter(columns), [&](uint32_t cipher) {
      return Column{plain, SymbolText(forms.cipher, forms, cipher)};
    });
  }
  PutRows(out, columns, spaced);
}
