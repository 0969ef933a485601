#include "corpus/WordCount.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr size_t kLongestWord = 32;
constexpr size_t kMostDistinct = size_t{1} << 18;
constexpr size_t kMostListed = 50000;

bool IsApostrophe(uint32_t c) { return c == 0x27 || c == 0x2019; }

// Past the most distinct words, the rarest go until half remain.
void Prune(WordCount& c) {
  while (c.counts.size() > kMostDistinct / 2) {
    ++c.pruned;
    for (auto it = c.counts.begin(); it != c.counts.end();) it = it->second <= c.pruned ? c.counts.erase(it) : ++it;
  }
}

void PutUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void AddWordLetter(WordCount& c, uint32_t letter) {
  if (!c.on) return;
  c.apostrophe = false;
  if (letter == 0 || c.word.size() == kLongestWord) c.spoilt = true;
  if (!c.spoilt) c.word.push_back(letter);
}

void AddWordBreak(WordCount& c, uint32_t codePoint) {
  if (!c.on) return;
  if (IsApostrophe(codePoint) && !c.apostrophe && !c.word.empty()) {
    c.apostrophe = true;
    return;
  }
  EndWord(c);
}

void EndWord(WordCount& c) {
  // A word with a letter the table cannot hold is none of its words.
  if (!c.word.empty() && !c.spoilt) {
    ++c.words;
    ++c.counts[c.word];
    if (c.counts.size() > kMostDistinct) Prune(c);
  }
  c.word.clear();
  c.spoilt = false;
  c.apostrophe = false;
}

std::string WordListText(const WordCount& count) {
  std::vector<std::pair<std::u32string, uint64_t>> list;
  for (const auto& [word, n] : count.counts) {
    if (word.size() > 1 || n * 1000 >= count.words) list.emplace_back(word, n);
  }
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  list.resize(std::min(list.size(), kMostListed));
  std::string text;
  const auto total = static_cast<double>(count.words);
  for (const auto& [word, n] : list) {
    const long tenths = std::lround(-10 * std::log10(static_cast<double>(n) / total));
    text += std::to_string(std::min(tenths, 99999L));
    text += ' ';
    for (const uint32_t l : word) PutUtf8(text, l);
    text += '\n';
  }
  return text;
}
