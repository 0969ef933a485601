#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "cli/Printer.h"
#include "cli/Tips.h"

/// Everything a search of one file needs besides the file.
struct SearchPlan {
  const Options* options = nullptr;
  std::vector<Tip<uint8_t>> tips;
  size_t longestTip = 0;
  PrintSettings print;
};

struct FileOutcome {
  uint64_t hits = 0;
  bool failed = false;  // could not be opened or read; the message is written
};

/// Reads the file once, in blocks, and reports its hits as they are found.
FileOutcome SearchFile(const SearchPlan& plan, const std::string& name);
