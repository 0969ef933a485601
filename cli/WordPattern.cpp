/*
 * Finds the listed words that fit a letter pattern. Symbols are reduced to a shape, and a
 * depth-first walk of the word list's trie follows only letters that agree with it. One shared
 * walk state is changed on the way down and put back on the way up; the finds are then sorted and
 * cut.
 */
#include "cli/WordPattern.h"

#include <algorithm>

std::vector<uint8_t> ShapeOf(const std::vector<uint32_t>& symbols) {
  std::vector<uint32_t> seen;
  std::vector<uint8_t> shape;
  for (uint32_t s : symbols) {
    auto at = std::find(seen.begin(), seen.end(), s);
    if (at == seen.end()) at = seen.insert(seen.end(), s);
    shape.push_back(static_cast<uint8_t>(at - seen.begin()));
  }
  return shape;
}

namespace {

// The walk down the trie: the letter each shape number stands for so far,
// and which letters are taken.
struct ShapeWalk {
  const WordList* words;
  unsigned letters;
  const std::vector<uint8_t>* shape;
  std::vector<int> letterOf;
  std::vector<bool> taken;
  std::vector<uint8_t> spelled;
  std::vector<ShapedWord> found;
};

void Walk(ShapeWalk& walk, uint32_t node, size_t depth) {
  const std::vector<uint8_t>& shape = *walk.shape;
  if (depth == shape.size()) {
    if (walk.words->word[node] != kNoWord) walk.found.push_back({walk.spelled, walk.words->word[node]});
    return;
  }
  const uint8_t number = shape[depth];
  const int fixed = walk.letterOf[number];
  for (unsigned l = 0; l < walk.letters; ++l) {
    // A shape number met before must repeat its letter, and a new one needs a letter no other
    // number holds: for 0 1 2 0 the last step accepts only the first step's letter.
    if (fixed >= 0 ? static_cast<int>(l) != fixed : walk.taken[l]) continue;
    const uint32_t child = WordChild(*walk.words, node, static_cast<uint8_t>(l));
    if (child == 0) continue;
    walk.spelled.push_back(static_cast<uint8_t>(l));
    if (fixed < 0) {
      walk.letterOf[number] = static_cast<int>(l);
      walk.taken[l] = true;
    }
    Walk(walk, child, depth + 1);
    // Only the level that bound the letter frees it; a repeat leaves it bound.
    if (fixed < 0) {
      walk.letterOf[number] = -1;
      walk.taken[l] = false;
    }
    walk.spelled.pop_back();
  }
}

}  // namespace

std::vector<ShapedWord> WordsOfShape(const WordList& words, unsigned letters, const std::vector<uint8_t>& shape,
                                     size_t most) {
  if (words.Empty() || shape.empty()) return {};
  ShapeWalk walk{&words, letters, &shape, std::vector<int>(shape.size(), -1), std::vector<bool>(letters, false),
                 {},     {}};
  Walk(walk, 0, 0);
  // Letters are tried in index order, which the stable sort keeps among equal scores.
  std::stable_sort(walk.found.begin(), walk.found.end(),
                   [](const ShapedWord& a, const ShapedWord& b) { return a.score > b.score; });
  if (walk.found.size() > most) walk.found.resize(most);
  return walk.found;
}
