#include "lang/WordList.h"

#include <algorithm>

#include "lang/BuiltinData.h"

namespace {

// A stray letter costs as much as a word of one in 10^4.5 to itself: more
// than a rare word's letters, so a split prefers words, less than a name's
// letters would lose were they forced into words.
constexpr int32_t kStrayLetter = -4500;

uint32_t AddNode(WordList& w, uint8_t letter) {
  w.child.push_back(0);
  w.sibling.push_back(0);
  w.letter.push_back(letter);
  w.word.push_back(kNoWord);
  w.prefix.push_back(kNoWord);
  return static_cast<uint32_t>(w.child.size() - 1);
}

// The child of node for letter, made if missing; children stay in letter order.
uint32_t ChildFor(WordList& w, uint32_t node, uint8_t letter) {
  uint32_t before = 0;  // the child after which the new one goes; 0: first
  uint32_t next = w.child[node];
  while (next != 0 && w.letter[next] < letter) {
    before = next;
    next = w.sibling[next];
  }
  if (next != 0 && w.letter[next] == letter) return next;
  const uint32_t made = AddNode(w, letter);
  w.sibling[made] = next;
  (before == 0 ? w.child[node] : w.sibling[before]) = made;
  return made;
}

bool AddWord(WordList& w, const std::vector<uint8_t>& letters, int32_t score) {
  if (letters.empty()) return false;
  uint32_t node = 0;
  for (uint8_t l : letters) {
    node = ChildFor(w, node, l);
    w.prefix[node] = std::max(w.prefix[node], score);
  }
  w.word[node] = std::max(w.word[node], score);
  return true;
}

uint32_t ChildOf(const WordList& w, uint32_t node, uint8_t letter) {
  uint32_t c = w.child[node];
  while (c != 0 && w.letter[c] < letter) c = w.sibling[c];
  return c != 0 && w.letter[c] == letter ? c : 0;
}

}  // namespace

bool ReadWordList(const char* text, size_t size, const NgramTable& table, WordList& words) {
  WordList w;
  AddNode(w, 0);
  w.strayLetter = kStrayLetter;
  size_t at = 0;
  while (at < size) {
    int32_t tenths = 0;
    size_t digits = 0;
    for (; at < size && text[at] >= '0' && text[at] <= '9' && digits < 5; ++at, ++digits) {
      tenths = tenths * 10 + (text[at] - '0');
    }
    if (digits == 0 || at >= size || text[at] != ' ') return false;
    const int32_t score = -tenths * (kWordScale / 10);
    std::vector<uint8_t> letters;
    for (; at < size && text[at] != '\n'; ++at) {
      if (text[at] == ' ') {
        if (!letters.empty() && !AddWord(w, letters, score)) return false;
        letters.clear();
        continue;
      }
      int l = LetterIndex(table, static_cast<uint8_t>(text[at]));
      if (l == kNoLetter) return false;
      letters.push_back(static_cast<uint8_t>(l));
    }
    if (!letters.empty()) AddWord(w, letters, score);
    ++at;
  }
  words = std::move(w);
  return true;
}

bool BuiltinWords(const NgramTable& table, WordList& words) {
  words = WordList{};
  if (table.name != "en" || table.letters.size() != 26) return false;
  for (uint32_t l = 0; l < 26; ++l) {
    if (table.letters[l] != 'A' + l) return false;
  }
  return ReadWordList(kEnglishWords, kEnglishWordsSize, table, words);
}

int64_t ScoreWords(const WordList& words, const int8_t* plain, size_t count, std::vector<int64_t>& scratch) {
  constexpr int64_t kUnreached = INT64_MIN / 2;
  scratch.assign(count + 1, kUnreached);
  std::vector<int64_t>& best = scratch;
  best[0] = 0;
  for (size_t i = 0; i < count; ++i) {
    const int64_t here = best[i];
    // A symbol that is no letter ends a word and costs nothing.
    if (plain[i] < 0) {
      best[i + 1] = std::max(best[i + 1], here);
      continue;
    }
    best[i + 1] = std::max(best[i + 1], here + words.strayLetter);
    uint32_t node = 0;
    size_t j = i;
    for (; j < count && plain[j] >= 0; ++j) {
      node = ChildOf(words, node, static_cast<uint8_t>(plain[j]));
      if (node == 0) break;
      if (words.word[node] != kNoWord) best[j + 1] = std::max(best[j + 1], here + words.word[node]);
    }
    if (j == count && node != 0) best[count] = std::max(best[count], here + words.prefix[node]);
  }
  return best[count];
}
