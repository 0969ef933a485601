#include "solve/CipherWords.h"

#include <algorithm>

std::vector<uint8_t> StartsOfLayout(const std::vector<uint8_t>& bytes, const std::vector<uint64_t>& offsets,
                                    const std::vector<uint64_t>& ends) {
  std::vector<uint8_t> starts(offsets.size(), 0);
  for (size_t k = 0; k < offsets.size(); ++k) {
    const uint64_t gap = k == 0 ? 0 : offsets[k] - ends[k - 1];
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

int32_t CipherWordScore(const WordList& list, const CipherWords& words, const KeyedText& text, const int8_t* key,
                        size_t word) {
  if (list.Empty()) return kUnlistedWord;
  uint32_t node = 0;
  for (uint32_t p = words.start[word]; p < words.start[word + 1]; ++p) {
    const int8_t letter = key[text.text[p]];
    if (letter < 0) return kUnlistedWord;
    node = WordChild(list, node, static_cast<uint8_t>(letter));
    if (node == 0) return kUnlistedWord;
  }
  return list.word[node] == kNoWord ? kUnlistedWord : list.word[node];
}

int64_t ScoreCipherWords(const WordList& list, const CipherWords& words, const KeyedText& text, const int8_t* key) {
  int64_t total = 0;
  for (size_t w = 0; w < words.Count(); ++w) total += CipherWordScore(list, words, text, key, w);
  return total;
}

void StartWordTrack(WordTrack& track, const WordList& list, const CipherWords& words, const KeyedText& text,
                    const int8_t* key) {
  track.list = &list;
  track.words = &words;
  track.text = &text;
  track.trial.assign(key, key + text.symbols);
  track.value.resize(words.Count());
  track.seen.assign(words.Count(), 0);
  track.clock = 0;
  track.total = 0;
  for (size_t w = 0; w < words.Count(); ++w) {
    track.value[w] = CipherWordScore(list, words, text, key, w);
    track.total += track.value[w];
  }
}

namespace {

// Calls f on each word of symbols a and b (b < 0: a alone), each once.
template <typename F>
void EachWordOf(WordTrack& track, unsigned a, int b, F f) {
  const CipherWords& words = *track.words;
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

int64_t WordMoveDelta(WordTrack& track, const int8_t* key, unsigned a, int8_t letter, int b) {
  std::vector<int8_t>& trial = track.trial;
  trial[a] = letter;
  if (b >= 0) trial[static_cast<unsigned>(b)] = key[a];
  int64_t delta = 0;
  EachWordOf(track, a, b, [&](uint32_t w) {
    delta += CipherWordScore(*track.list, *track.words, *track.text, trial.data(), w) - track.value[w];
  });
  trial[a] = key[a];
  if (b >= 0) trial[static_cast<unsigned>(b)] = key[static_cast<unsigned>(b)];
  return delta;
}

void ApplyWordMove(WordTrack& track, const int8_t* key, unsigned a, int b) {
  track.trial[a] = key[a];
  if (b >= 0) track.trial[static_cast<unsigned>(b)] = key[static_cast<unsigned>(b)];
  EachWordOf(track, a, b, [&](uint32_t w) {
    const int32_t now = CipherWordScore(*track.list, *track.words, *track.text, key, w);
    track.total += now - track.value[w];
    track.value[w] = now;
  });
}
