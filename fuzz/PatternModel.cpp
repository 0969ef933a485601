/*
 * Works out pattern words and matching windows by comparing bytes pair by pair, as a reference for
 * the real routines.
 */
#include "fuzz/PatternModel.h"

std::string ModelPatternWord(const std::string& s) {
  std::string word;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    size_t d = 0;
    for (size_t j = i + 1; j < s.size() && d == 0; ++j) {
      if (s[j] == s[i]) d = j - i;
    }
    // Distance 9 gives '9', 10 gives byte 65, 'A', and 201 wraps to byte 0.
    word += static_cast<char>(d <= 9 ? '0' + d : (55 + d) % 256);
  }
  return word;
}

static bool RepeatsLike(const std::string& text, size_t start, const std::string& tip) {
  for (size_t i = 0; i < tip.size(); ++i) {
    for (size_t j = i + 1; j < tip.size(); ++j) {
      if ((text[start + i] == text[start + j]) != (tip[i] == tip[j])) return false;
    }
  }
  return true;
}

std::vector<int> ModelMatches(const std::string& text, const std::string& tip) {
  std::vector<int> starts;
  // Adding instead of subtracting keeps a tip longer than the text from wrapping; it gets no
  // windows.
  for (size_t p = 0; p + tip.size() <= text.size(); ++p) {
    if (RepeatsLike(text, p, tip)) starts.push_back(static_cast<int>(p + 1));
  }
  return starts;
}
