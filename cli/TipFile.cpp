/*
 * Reads a whole file into memory in blocks, then splits it at newlines into one tip a line, so a
 * read that fails partway reports the error and adds no tips.
 */
#include "cli/TipFile.h"

#include "search/InputFile.h"

static void AddLines(const std::string& all, std::vector<TipSource>& tips) {
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    // A last line without a newline still counts, while a final newline adds no empty tip.
    if (end == std::string::npos) end = all.size();
    tips.push_back({all.substr(start, end - start), true});
    start = end + 1;
  }
}

bool ReadTipFile(const std::string& name, std::vector<TipSource>& tips) {
  InputFile file;
  uint32_t code = OpenInput(name, &file);
  if (code != 0) {
    ReportInputFailure(name, code);
    return false;
  }
  std::string all;
  uint8_t block[4096];
  for (;;) {
    uint32_t got = 0;
    code = ReadInput(file, block, sizeof block, &got);
    if (code != 0 || got == 0) break;
    all.append(reinterpret_cast<const char*>(block), got);
  }
  CloseInput(file);
  if (code != 0) {
    ReportInputFailure(name, code);
    return false;
  }
  AddLines(all, tips);
  return true;
}
