/*
 * Scores how well a key turns a cipher's words into listed ones. Layout gaps give the word starts,
 * from which an index of each symbol's words is built; a word's reading is looked up by walking
 * the list's trie, and its score and its pair with the next word are summed. A track keeps those
 * results per word, so that a key change rereads only the words holding the changed symbols.
 * StartWordTrack must come first; WordMoveDelta then measures a move and ApplyWordMove takes it.
 */
#include "climb/CipherWords.h"

#include <algorithm>

std::vector<uint8_t> StartsOfLayout(const std::vector<uint8_t>& bytes, const std::vector<uint64_t>& offsets,
                                    const std::vector<uint64_t>& ends) {
  std::vector<uint8_t> starts(offsets.size(), 0);
  for (size_t k = 0; k < offsets.size(); ++k) {
    const uint64_t gap = k == 0 ? 0 : offsets[k] - ends[k - 1];
    // Symbols with nothing between them join, as do two around one apostrophe; two apostrophes
    // make a gap of 2 and so divide.
    const bool joined = gap == 0 || (gap == 1 && bytes[static_cast<size_t>(ends[k - 1])] == '\'');
    starts[k] = k == 0 || !joined ? 1 : 0;
  }
  return starts;
}

bool HasWordDivisions(const std::vector<uint8_t>& starts) {
  std::vector<size_t> lengths;
  for (size_t k = 0; k < starts.size(); ++k) {
    if (k == 0 || starts[k] != 0) lengths.push_back(0);
    ++lengths.back();
  }
  if (lengths.size() < 2) return false;
  const size_t group = lengths[0];
  for (size_t w = 1; w < lengths.size(); ++w) {
    const bool last = w + 1 == lengths.size();
    // Lengths 5 5 3 are taken as groups, since only the last may fall short; 5 5 6 and 5 4 5 count
    // as words.
    if (last ? lengths[w] > group : lengths[w] != group) return true;
  }
  return false;
}

CipherWords MakeCipherWords(const std::vector<uint8_t>& starts, const KeyedText& text) {
  CipherWords words;
  for (size_t k = 0; k < text.text.size(); ++k) {
    if (k == 0 || (k < starts.size() && starts[k] != 0)) words.start.push_back(static_cast<uint32_t>(k));
  }
  words.start.push_back(static_cast<uint32_t>(text.text.size()));
  std::vector<std::vector<uint32_t>> of(text.symbols);
  for (uint32_t w = 0; w + 1 < words.start.size(); ++w) {
    for (uint32_t p = words.start[w]; p < words.start[w + 1]; ++p) {
      std::vector<uint32_t>& list = of[text.text[p]];
      // Positions are taken word by word, so comparing with the last entry is enough to list a
      // word once even when the symbol repeats in it.
      if (list.empty() || list.back() != w) list.push_back(w);
    }
  }
  words.firstWord.push_back(0);
  for (const std::vector<uint32_t>& list : of) {
    words.wordsOf.insert(words.wordsOf.end(), list.begin(), list.end());
    words.firstWord.push_back(static_cast<uint32_t>(words.wordsOf.size()));
  }
  return words;
}

uint32_t CipherWordNode(const WordList& list, const CipherWords& words, const KeyedText& text, const int8_t* key,
                        size_t word) {
  if (list.Empty()) return 0;
  uint32_t node = 0;
  for (uint32_t p = words.start[word]; p < words.start[word + 1]; ++p) {
    const int8_t letter = key[text.text[p]];
    if (letter < 0) return 0;
    node = WordChild(list, node, static_cast<uint8_t>(letter));
    if (node == 0) return 0;
  }
  // A reading that is only the beginning of a longer word has a node but no score, and counts as
  // none.
  return list.word[node] == kNoWord ? 0 : node;
}

int32_t CipherWordScore(const WordList& list, const CipherWords& words, const KeyedText& text, const int8_t* key,
                        size_t word) {
  const uint32_t node = CipherWordNode(list, words, text, key, word);
  return node == 0 ? kUnlistedWord : list.word[node];
}

int64_t ScoreCipherWords(const WordList& list, const CipherWords& words, const KeyedText& text, const int8_t* key) {
  int64_t total = 0;
  uint32_t before = 0;
  for (size_t w = 0; w < words.Count(); ++w) {
    const uint32_t node = CipherWordNode(list, words, text, key, w);
    total += node == 0 ? kUnlistedWord : list.word[node];
    total += WordPairScore(list, before, node);
    before = node;
  }
  return total;
}

void StartWordTrack(WordTrack& track, const WordList& list, const CipherWords& words, const KeyedText& text,
                    const int8_t* key) {
  // The track keeps pointers, so list, words and text must outlive it, while the key is copied.
  track.list = &list;
  track.words = &words;
  track.text = &text;
  track.trial.assign(key, key + text.symbols);
  track.value.resize(words.Count());
  track.node.resize(words.Count());
  track.trialNode.resize(words.Count());
  track.seen.assign(words.Count(), 0);
  track.clock = 0;
  for (size_t w = 0; w < words.Count(); ++w) {
    track.node[w] = CipherWordNode(list, words, text, key, w);
    track.value[w] = track.node[w] == 0 ? kUnlistedWord : list.word[track.node[w]];
  }
  track.total = ScoreCipherWords(list, words, text, key);
}

namespace {

// Calls f on each word of symbols a and b (b < 0: a alone), each once.
template <typename F>
void EachWordOf(WordTrack& track, unsigned a, int b, F f) {
  const CipherWords& words = *track.words;
  // Raising the clock unmarks all words at once; when it wraps to 0, old stamps could match again,
  // so they are cleared and it restarts at 1.
  if (++track.clock == 0) {
    std::fill(track.seen.begin(), track.seen.end(), 0);
    track.clock = 1;
  }
  for (int s : {static_cast<int>(a), b}) {
    if (s < 0) continue;
    const auto u = static_cast<unsigned>(s);
    for (uint32_t i = words.firstWord[u]; i < words.firstWord[u + 1]; ++i) {
      const uint32_t w = words.wordsOf[i];
      if (track.seen[w] == track.clock) continue;
      track.seen[w] = track.clock;
      f(w);
    }
  }
}

}  // namespace

namespace {

// The words' and their pairs' change when the touched words (marked seen)
// read as trialNode: each pair counted once, at its second word unless the
// first is touched too.
int64_t TouchedDelta(const WordTrack& track) {
  const WordList& list = *track.list;
  auto now = [&track](uint32_t w) { return track.seen[w] == track.clock ? track.trialNode[w] : track.node[w]; };
  int64_t delta = 0;
  const auto count = static_cast<uint32_t>(track.node.size());
  for (uint32_t w : track.touched) {
    const uint32_t node = track.trialNode[w];
    delta += (node == 0 ? kUnlistedWord : list.word[node]) - track.value[w];
    // With words 3 and 4 touched, the pair 3-4 is counted at word 3, where now(4) gives the new
    // node, and skipped at word 4.
    if (w > 0 && track.seen[w - 1] != track.clock) {
      delta += WordPairScore(list, track.node[w - 1], node) - WordPairScore(list, track.node[w - 1], track.node[w]);
    }
    if (w + 1 < count) {
      delta += WordPairScore(list, node, now(w + 1)) - WordPairScore(list, track.node[w], track.node[w + 1]);
    }
  }
  return delta;
}

// Reads the touched words of symbols a and b under key into trialNode.
void Touch(WordTrack& track, const int8_t* key, unsigned a, int b) {
  track.touched.clear();
  EachWordOf(track, a, b, [&](uint32_t w) {
    track.trialNode[w] = CipherWordNode(*track.list, *track.words, *track.text, key, w);
    track.touched.push_back(w);
  });
}

}  // namespace

// trial equals key between calls, so only a and b are set for the measure and put back after; b
// takes key[a], the old letter of a.
int64_t WordMoveDelta(WordTrack& track, const int8_t* key, unsigned a, int8_t letter, int b) {
  std::vector<int8_t>& trial = track.trial;
  trial[a] = letter;
  if (b >= 0) trial[static_cast<unsigned>(b)] = key[a];
  Touch(track, trial.data(), a, b);
  const int64_t delta = TouchedDelta(track);
  trial[a] = key[a];
  if (b >= 0) trial[static_cast<unsigned>(b)] = key[static_cast<unsigned>(b)];
  return delta;
}

// key must already hold the move, unlike in WordMoveDelta, since the words are reread under it.
void ApplyWordMove(WordTrack& track, const int8_t* key, unsigned a, int b) {
  track.trial[a] = key[a];
  if (b >= 0) track.trial[static_cast<unsigned>(b)] = key[static_cast<unsigned>(b)];
  Touch(track, key, a, b);
  // The delta is taken before node and value are overwritten, because it compares the new readings
  // with them.
  track.total += TouchedDelta(track);
  for (uint32_t w : track.touched) {
    track.node[w] = track.trialNode[w];
    track.value[w] = track.node[w] == 0 ? kUnlistedWord : track.list->word[track.node[w]];
  }
}
