#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "print/HitView.h"

/// A word a word-pattern lookup found (--pattern-words), in UTF-8, with
/// its score in thousandths of log10 probability.
struct FoundWord {
  std::string text;
  int64_t score = 0;
};

/// The words, in order. Text: one a line. JSON: one object a line,
/// {"word": W, "score": S}, the score with three decimals.
void PrintFoundWords(const PrintSettings& settings, const std::vector<FoundWord>& words);
