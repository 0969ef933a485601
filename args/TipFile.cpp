#include "args/TipFile.h"

#include <cstring>

#include "output/OutOfMemory.h"
#include "search/InputFile.h"

// Each line that ends in the block becomes a tip; the line the block cuts
// waits in line for the next block, so only one line is held at a time.
static void AddLines(const uint8_t* block, size_t n, std::string& line, std::vector<TipSource>& tips) {
  const char* at = reinterpret_cast<const char*>(block);
  const char* end = at + n;
  while (at < end) {
    const char* stop = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    if (stop == nullptr) {
      line.append(at, end);
      return;
    }
    line.append(at, stop);
    tips.push_back({line, true});
    line.clear();
    at = stop + 1;
  }
}

static uint32_t ReadLines(const InputFile& file, std::vector<TipSource>& tips) {
  std::string line;
  uint8_t block[1 << 16];
  for (;;) {
    uint32_t got = 0;
    uint32_t code = ReadInput(file, block, sizeof block, &got);
    if (code != 0) return code;
    if (got == 0) break;
    AddLines(block, got, line, tips);
  }
  if (!line.empty()) tips.push_back({line, true});
  return 0;
}

bool ReadTipFile(const std::string& name, std::vector<TipSource>& tips) {
  InputFile file;
  uint32_t code = OpenInput(name, &file);
  if (code != 0) {
    ReportInputFailure(name, code);
    return false;
  }
  NoteFileInUse(&name);
  code = ReadLines(file, tips);
  NoteFileInUse(nullptr);
  CloseInput(file);
  if (code != 0) {
    ReportInputFailure(name, code);
    return false;
  }
  return true;
}
