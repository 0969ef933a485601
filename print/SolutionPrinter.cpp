#include <algorithm>
#include <iterator>

#include "print/Layout.h"
#include "print/PrintParts.h"

// A solved text (--solve). JSON, one object a file:
//   {"file": NAME, "score": S, "key": {PLAIN: CIPHERS, ...}, "plain": P}
// with the score and key as under --rank (the key's plain symbols in order
// of first appearance in P). Text: the file's name on a line when names are
// shown; the text laid out as it came, each symbol's bytes replaced by its
// plain symbol and every other byte kept; an empty line; and the key as two
// rows, the plain symbols in order above the cipher symbols they stand for,
// in columns (one space apart under --tokens, where a column is as wide as
// its widest symbol).

void PrintJsonSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution) {
  Output& out = *settings.out;
  Put(out, "{\"file\":");
  PutJsonName(out, file);
  Put(out, ",\"score\":");
  PutScore(out, solution.score);
  Put(out, ",\"key\":");
  PutJsonKey(out, settings.forms, solution.key);
  Put(out, ",\"plain\":\"");
  PutDecrypt(out, settings.forms, *solution.plain, true);
  Put(out, "\"}\n");
}

namespace {
struct KeyColumn {
  std::string plain;
  std::string cipher;
};
}  // namespace

static size_t Width(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

static void PutRow(Output& out, const std::vector<KeyColumn>& columns, bool plainRow, bool spaced) {
  for (size_t k = 0; k < columns.size(); ++k) {
    const std::string& cell = plainRow ? columns[k].plain : columns[k].cipher;
    if (k > 0 && spaced) PutByte(out, ' ');
    Put(out, cell);
    if (k + 1 == columns.size()) break;
    size_t width = std::max(Width(columns[k].plain), Width(columns[k].cipher));
    for (size_t pad = Width(cell); pad < width; ++pad) PutByte(out, ' ');
  }
  PutByte(out, '\n');
}

static void PutKeyRows(Output& out, const SymbolForms& forms, const std::vector<KeyEntry>& key) {
  std::vector<KeyEntry> sorted = key;
  std::sort(sorted.begin(), sorted.end(), [](const KeyEntry& a, const KeyEntry& b) { return a.plain < b.plain; });
  std::vector<KeyColumn> columns;
  for (const KeyEntry& entry : sorted) {
    std::string plain = SymbolText(forms.plain, forms, entry.plain);
    std::transform(entry.ciphers.begin(), entry.ciphers.end(), std::back_inserter(columns), [&](uint32_t cipher) {
      return KeyColumn{plain, SymbolText(forms.cipher, forms, cipher)};
    });
  }
  bool spaced = forms.cipher == SymbolKind::Token;
  PutRow(out, columns, true, spaced);
  PutRow(out, columns, false, spaced);
}

void PrintTextSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution) {
  Output& out = *settings.out;
  if (settings.showName) {
    Put(out, file);
    Put(out, ":\n");
  }
  PutLayout(out, settings.forms, *solution.symbols, *solution.bytes, *solution.offsets);
  PutByte(out, '\n');
  PutKeyRows(out, settings.forms, solution.key);
}
