#pragma once
#include <cstdio>
#include <cstdlib>

// A failed property: say which, and stop so that libFuzzer keeps the input.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}
