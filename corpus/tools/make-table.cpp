// Makes a table file from UTF-8 text, for lang/make-tables.sh:
//   make-table ORDER NAME [ALPHABET] < text > table
// where ALPHABET, in UTF-8, fixes the letters (see BuildTableOver).
// Standard C streams only; the program's own command makes tables for users.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "corpus/TableBuild.h"
#include "lang/TableFile.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: make-table ORDER NAME [ALPHABET] < text > table\n", stderr);
    return 2;
  }
  std::vector<uint8_t> text;
  uint8_t block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, stdin)) > 0) text.insert(text.end(), block, block + got);
  NgramTable table;
  std::string problem;
  const auto order = static_cast<unsigned>(std::atoi(argv[1]));
  bool built = false;
  if (argc == 4) {
    const auto* alphabet = reinterpret_cast<const uint8_t*>(argv[3]);
    built =
        BuildTableOver(text.data(), text.size(), order, LettersOfText(alphabet, std::strlen(argv[3])), table, problem);
  } else {
    built = BuildTable(text.data(), text.size(), order, table, problem);
  }
  if (!built) {
    std::fprintf(stderr, "make-table: %s\n", problem.c_str());
    return 2;
  }
  table.name = argv[2];
  std::vector<uint8_t> bytes;
  if (!WriteTableFile(table, bytes)) {
    std::fputs("make-table: the table cannot be written\n", stderr);
    return 2;
  }
  std::fprintf(stderr, "make-table: %s: %zu letters, %zu bytes\n", argv[2], table.letters.size(), bytes.size());
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 2;
}
