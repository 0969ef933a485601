#include <algorithm>
#include <iterator>

#include "print/PrintParts.h"

// A solved text (--solve). JSON, one object a file:
//   {"file": NAME, "score": S, "words": W, "key": {PLAIN: CIPHERS, ...}, "plain": P}
// with the score and key as under --rank (the key's plain symbols in order
// of first appearance in P), and W true when the solve read the text's
// word divisions as words. Text: the file's name on a line when names are
// shown; the text laid out as it came, each symbol's bytes replaced by its
// plain symbol and every other byte kept; an empty line; the key as two
// rows, the plain symbols in order above the cipher symbols they stand for,
// in columns (one space apart under --tokens, where a column is as wide as
// its widest symbol); and a line that says whether the word divisions were
// read as words.

void PrintJsonSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution) {
  Output& out = *settings.out;
  Put(out, "{\"file\":");
  PutJsonName(out, file);
  Put(out, ",\"score\":");
  PutScore(out, solution.score);
  Put(out, solution.words ? ",\"words\":true" : ",\"words\":false");
  Put(out, ",\"key\":");
  PutJsonKey(out, settings.forms, solution.key);
  Put(out, ",\"plain\":\"");
  PutDecrypt(out, settings.forms, *solution.plain, true);
  Put(out, "\"}\n");
}

static size_t Utf8Length(uint8_t lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// How many bytes the symbol at byte `at` takes in the text.
static size_t SymbolBytes(const SymbolForms& forms, const std::vector<uint8_t>& bytes, size_t at) {
  if (forms.cipher == SymbolKind::Byte) return 1;
  if (forms.cipher == SymbolKind::CodePoint) return Utf8Length(bytes[at]);
  size_t end = at;
  while (end < bytes.size() && bytes[end] > 32 && bytes[end] != ',') ++end;
  return end - at;
}

static void PutLayout(Output& out, const SymbolForms& forms, const SolutionView& solution) {
  const std::vector<uint8_t>& bytes = *solution.bytes;
  const std::vector<uint64_t>& offsets = *solution.offsets;
  size_t from = 0;
  for (size_t k = 0; k < offsets.size(); ++k) {
    size_t at = static_cast<size_t>(offsets[k]);
    Put(out, std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, at - from));
    PutPlain(out, forms, (*solution.symbols)[k], false);
    from = std::min(bytes.size(), at + SymbolBytes(forms, bytes, at));
  }
  Put(out, std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, bytes.size() - from));
  if (!bytes.empty() && bytes.back() != '\n') PutByte(out, '\n');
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
  PutLayout(out, settings.forms, solution);
  PutByte(out, '\n');
  PutKeyRows(out, settings.forms, solution.key);
  Put(out, solution.words ? "word divisions: read as words\n" : "word divisions: none read\n");
}
