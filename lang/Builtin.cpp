/*
 * Chooses the embedded table bytes by exact language name and parses them with ReadTableFile,
 * whose problem text is dropped.
 */
#include "lang/BuiltinData.h"
#include "lang/NgramTable.h"
#include "lang/TableFile.h"

bool BuiltinTable(const std::string& name, NgramTable& table) {
  std::string problem;
  if (name == "en") return ReadTableFile(kEnglishTableFile, kEnglishTableFileSize, table, problem);
  if (name == "es") return ReadTableFile(kSpanishTableFile, kSpanishTableFileSize, table, problem);
  return false;
}
