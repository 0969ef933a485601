#pragma once
#include <string>

/// A tip as given, before its symbols are taken.
struct TipSource {
  std::string text;
  bool fromFile = false;  // a line of -f: skipped when it has no symbol
};
