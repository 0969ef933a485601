// Prints what the language statistics make of fixed input: the built-in
// tables, their bytes written again, a table built from a short text and
// read back, and the scores of sentences. The Linux and the Windows build
// of this program must print the same, byte for byte: the table file is
// the same on both, and so is every number made from it.
#include <cstdio>
#include <string>
#include <vector>

#include "corpus/TableBuild.h"
#include "lang/BuiltinData.h"
#include "lang/NgramTable.h"
#include "lang/TableFile.h"

namespace {

// FNV-1a over the bytes: equal bytes, equal sums.
uint32_t Fingerprint(const std::vector<uint8_t>& bytes) {
  uint32_t h = 2166136261u;
  for (const uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

double Score(const NgramTable& t, const std::string& utf8) {
  std::vector<uint8_t> run;
  for (const uint32_t c : LettersOfText(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()))
    if (LetterIndex(t, c) != kNoLetter) run.push_back(static_cast<uint8_t>(LetterIndex(t, c)));
  return ScoreLetters(t, run.data(), run.size());
}

void Describe(const NgramTable& t, const std::vector<uint8_t>& bytes) {
  std::printf("%s: %zu letters, order %u, floor %.6f, %zu bytes, fingerprint %08x\n", t.name.c_str(), t.letters.size(),
              t.order, static_cast<double>(t.floor), bytes.size(), static_cast<unsigned>(Fingerprint(bytes)));
  for (const char* s : {"Permission is hereby granted", "El niño pidió un café", "ξένος Ελλάδα"})
    std::printf("  %-30s %.4f\n", s, Score(t, s));
}

}  // namespace

int main() {
  int status = 0;
  const std::vector<uint8_t> en(kEnglishTableFile, kEnglishTableFile + kEnglishTableFileSize);
  const std::vector<uint8_t> es(kSpanishTableFile, kSpanishTableFile + kSpanishTableFileSize);
  for (const auto* builtin : {&en, &es}) {
    NgramTable t;
    std::vector<uint8_t> again;
    if (!BuiltinTable(builtin == &en ? "en" : "es", t) || !WriteTableFile(t, again)) return 1;
    Describe(t, again);
    if (again != *builtin) {
      std::printf("  written again, its bytes differ from the built-in ones\n");
      status = 1;
    }
  }
  const std::string text = "Τα πάντα ῥεῖ. Ξένος εἶναι. The quick brown fox, la cigüeña, ÑANDÚ, straße.";
  NgramTable built;
  std::string problem;
  std::vector<uint8_t> bytes;
  if (!BuildTable(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 3, built, problem)) return 1;
  built.name = "built";
  if (!WriteTableFile(built, bytes)) return 1;
  NgramTable read;
  if (!ReadTableFile(bytes.data(), bytes.size(), read, problem)) {
    std::printf("%s\n", problem.c_str());
    return 1;
  }
  Describe(read, bytes);
  return status;
}
