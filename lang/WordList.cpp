#include "lang/WordList.h"

#include <algorithm>
#include <utility>

#include "lang/BuiltinData.h"
#include "lang/Letters.h"

namespace {

// A stray letter costs as much as a word of one in 10^4.5 to itself: more
// than a rare word's letters, so a split prefers words, less than a name's
// letters would lose were they forced into words.
constexpr int32_t kStrayLetter = -4500;

// Nodes are numbered below 2^24, so that an edge's key fits 32 bits.
constexpr uint32_t kMostNodes = uint32_t{1} << 24;

uint32_t AddNode(WordList& w) {
  w.word.push_back(kNoWord);
  w.prefix.push_back(kNoWord);
  return static_cast<uint32_t>(w.word.size() - 1);
}

uint32_t EdgeKey(uint32_t node, uint8_t letter) { return (node << 8 | letter) + 1; }

// The slot of key in the edge table: where it is, or the empty one where it would go.
size_t SlotOf(const WordList& w, uint32_t key) {
  const size_t mask = w.edgeKey.size() - 1;
  // The high bits of a multiplicative hash: the low ones follow the letter alone.
  const auto bits = static_cast<unsigned>(__builtin_ctzll(w.edgeKey.size()));
  size_t slot = static_cast<size_t>((key * uint64_t{0x9E3779B97F4A7C15}) >> (64 - bits));
  while (w.edgeKey[slot] != 0 && w.edgeKey[slot] != key) slot = (slot + 1) & mask;
  return slot;
}

// Doubles the edge table when it is half full, so that probes stay short.
void MakeRoom(WordList& w, size_t edges) {
  if (2 * (edges + 1) <= w.edgeKey.size()) return;
  std::vector<uint32_t> keys(std::max<size_t>(1024, 2 * w.edgeKey.size()), 0);
  std::vector<uint32_t> children(keys.size(), 0);
  keys.swap(w.edgeKey);
  children.swap(w.edgeChild);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == 0) continue;
    const size_t slot = SlotOf(w, keys[i]);
    w.edgeKey[slot] = keys[i];
    w.edgeChild[slot] = children[i];
  }
}

// The child of node for letter, made if missing.
uint32_t ChildFor(WordList& w, uint32_t node, uint8_t letter) {
  MakeRoom(w, w.word.size());
  const uint32_t key = EdgeKey(node, letter);
  const size_t slot = SlotOf(w, key);
  if (w.edgeKey[slot] == key) return w.edgeChild[slot];
  w.edgeKey[slot] = key;
  return w.edgeChild[slot] = AddNode(w);
}

bool AddWord(WordList& w, const std::vector<uint8_t>& letters, int32_t score) {
  if (w.word.size() + letters.size() >= kMostNodes) return false;
  uint32_t node = 0;
  for (uint8_t l : letters) {
    node = ChildFor(w, node, l);
    w.prefix[node] = std::max(w.prefix[node], score);
  }
  w.word[node] = std::max(w.word[node], score);
  return true;
}

// The letter of the UTF-8 sequence of two or three bytes at text[at], moving
// at past it: the table's own, or else the letter it is written on (Á as A
// in a table of A-Z); kNoLetter for neither or a malformed sequence.
int WideLetterIndex(const NgramTable& table, const char* text, size_t size, size_t& at) {
  const auto* s = reinterpret_cast<const uint8_t*>(text) + at;
  const size_t rest = size - at;
  const size_t length = s[0] >= 0xE0 ? 3 : 2;
  if (s[0] < 0xC2 || s[0] >= 0xF0 || rest < length) return kNoLetter;
  uint32_t c = s[0] & (length == 3 ? 0x0Fu : 0x1Fu);
  for (size_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return kNoLetter;
    c = c << 6 | (s[i] & 0x3Fu);
  }
  if (c < (length == 3 ? 0x800u : 0x80u)) return kNoLetter;
  at += length;
  const int l = LetterIndex(table, c);
  if (l != kNoLetter) return l;
  const uint32_t base = BaseLatinLetter(FoldLetter(c));
  return base == 0 ? kNoLetter : LetterIndex(table, base);
}

}  // namespace

uint32_t WordChild(const WordList& w, uint32_t node, uint8_t letter) {
  if (w.edgeKey.empty()) return 0;
  const uint32_t key = EdgeKey(node, letter);
  const size_t slot = SlotOf(w, key);
  return w.edgeKey[slot] == key ? w.edgeChild[slot] : 0;
}

// A line's leading "TENTHS ": at most five digits and a space, at stays on the space.
static bool ReadTenths(const char* text, size_t size, size_t& at, int32_t& tenths) {
  size_t digits = 0;
  for (; at < size && text[at] >= '0' && text[at] <= '9' && digits < 5; ++at, ++digits) {
    tenths = tenths * 10 + (text[at] - '0');
  }
  return digits > 0 && at < size && text[at] == ' ';
}

bool ReadWordList(const char* text, size_t size, const NgramTable& table, WordList& words) {
  // The letter index of each ASCII byte, looked up once: the list is long.
  int16_t indexOf[128];
  for (int b = 0; b < 128; ++b) indexOf[b] = static_cast<int16_t>(LetterIndex(table, static_cast<uint32_t>(b)));
  WordList w;
  AddNode(w);
  w.strayLetter = kStrayLetter;
  std::vector<uint8_t> letters;
  size_t at = 0;
  while (at < size) {
    int32_t tenths = 0;
    if (!ReadTenths(text, size, at, tenths)) return false;
    const int32_t score = -tenths * (kWordScale / 10);
    while (at <= size) {
      if (at == size || text[at] == ' ' || text[at] == '\n') {
        if (!letters.empty() && !AddWord(w, letters, score)) return false;
        letters.clear();
        if (at == size || text[at] == '\n') break;
        ++at;
        continue;
      }
      const auto byte = static_cast<uint8_t>(text[at]);
      const int l = byte < 0x80 ? indexOf[byte] : WideLetterIndex(table, text, size, at);
      if (l == kNoLetter) return false;
      letters.push_back(static_cast<uint8_t>(l));
      if (byte < 0x80) ++at;
    }
    ++at;
  }
  words = std::move(w);
  return true;
}

bool ReadWordPairs(const char* text, size_t size, const NgramTable& table, WordList& words) {
  std::vector<std::pair<uint64_t, int32_t>> pairs;
  size_t at = 0;
  while (at < size) {
    int32_t tenths = 0;
    if (!ReadTenths(text, size, at, tenths)) return false;
    uint32_t nodes[2] = {0, 0};
    for (uint32_t& node : nodes) {
      ++at;
      bool listed = true;
      for (; at < size && text[at] != ' ' && text[at] != '\n'; ++at) {
        const int l = LetterIndex(table, static_cast<uint8_t>(text[at]));
        node = l == kNoLetter || !listed ? 0 : WordChild(words, node, static_cast<uint8_t>(l));
        listed = node != 0;
      }
      if (node != 0 && words.word[node] == kNoWord) node = 0;
    }
    if (nodes[0] != 0 && nodes[1] != 0)
      pairs.emplace_back(uint64_t{nodes[0]} << 32 | nodes[1], tenths * (kWordScale / 10));
    while (at < size && text[at] != '\n') ++at;
    ++at;
  }
  // Of a pair listed twice, the first line counts.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  words.pairKey.clear();
  words.pairScore.clear();
  for (const auto& [key, score] : pairs) {
    if (!words.pairKey.empty() && words.pairKey.back() == key) continue;
    words.pairKey.push_back(key);
    words.pairScore.push_back(score);
  }
  words.pairRole.assign(words.word.size(), 0);
  for (const uint64_t key : words.pairKey) {
    words.pairRole[static_cast<size_t>(key >> 32)] |= 1;
    words.pairRole[static_cast<size_t>(key & UINT32_MAX)] |= 2;
  }
  return true;
}

int32_t WordPairScore(const WordList& words, uint32_t first, uint32_t second) {
  if (first == 0 || second == 0 || words.pairKey.empty()) return 0;
  const uint64_t key = uint64_t{first} << 32 | second;
  const auto it = std::lower_bound(words.pairKey.begin(), words.pairKey.end(), key);
  return it != words.pairKey.end() && *it == key ? words.pairScore[static_cast<size_t>(it - words.pairKey.begin())] : 0;
}

bool BuiltinWords(const NgramTable& table, WordList& words) {
  words = WordList{};
  if (!table.words.empty()) return ReadWordList(table.words.data(), table.words.size(), table, words);
  if (table.name == "es") return ReadWordList(kSpanishWords, kSpanishWordsSize, table, words);
  if (table.name != "en" || table.letters.size() != 26) return false;
  for (uint32_t l = 0; l < 26; ++l) {
    if (table.letters[l] != 'A' + l) return false;
  }
  if (!ReadWordList(kEnglishWords, kEnglishWordsSize, table, words)) return false;
  return ReadWordPairs(kEnglishPairs, kEnglishPairsSize, table, words);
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
      node = WordChild(words, node, static_cast<uint8_t>(plain[j]));
      if (node == 0) break;
      if (words.word[node] != kNoWord) best[j + 1] = std::max(best[j + 1], here + words.word[node]);
    }
    if (j == count && node != 0) best[count] = std::max(best[count], here + words.prefix[node]);
  }
  return best[count];
}

namespace {

// The split's states at one position, in a caller's scratch: each the
// score of a split ending there and its last word's node (0: none), best
// first, and how many there are.
constexpr size_t kStates = 4;
constexpr size_t kStateSlots = 2 * kStates + 1;

// Keeps (score, node) among a position's best states; of equal scores the earlier stays first.
void Offer(int64_t* at, int64_t score, uint32_t node) {
  auto used = static_cast<size_t>(at[2 * kStates]);
  size_t same = 0;
  while (same < used && at[2 * same + 1] != node) ++same;
  if (same < used && at[2 * same] >= score) return;
  // The node's worse state leaves; the new one goes in by its score.
  if (same < used) {
    std::copy(at + 2 * same + 2, at + 2 * used, at + 2 * same);
    --used;
  }
  size_t place = used;
  while (place > 0 && at[2 * (place - 1)] < score) --place;
  if (place < kStates) {
    const size_t kept = std::min(used, kStates - 1);
    std::copy_backward(at + 2 * place, at + 2 * kept, at + 2 * kept + 2);
    at[2 * place] = score;
    at[2 * place + 1] = node;
    used = std::min(used + 1, kStates);
  }
  at[2 * kStates] = static_cast<int64_t>(used);
}

}  // namespace

int64_t ScoreWordsWithPairs(const WordList& words, const int8_t* plain, size_t count, std::vector<int64_t>& scratch) {
  scratch.assign((count + 1) * kStateSlots, 0);
  Offer(scratch.data(), 0, 0);
  int64_t ended = INT64_MIN;
  for (size_t i = 0; i < count; ++i) {
    const int64_t* here = scratch.data() + i * kStateSlots;
    const auto states = static_cast<size_t>(here[2 * kStates]);
    if (states == 0) continue;
    const int64_t best = here[0];
    int64_t* next = scratch.data() + (i + 1) * kStateSlots;
    if (plain[i] < 0) {
      Offer(next, best, 0);
      continue;
    }
    Offer(next, best + words.strayLetter, 0);
    uint32_t node = 0;
    size_t j = i;
    for (; j < count && plain[j] >= 0; ++j) {
      node = WordChild(words, node, static_cast<uint8_t>(plain[j]));
      if (node == 0) break;
      if (words.word[node] == kNoWord) continue;
      int64_t score = best;
      const bool second = !words.pairRole.empty() && (words.pairRole[node] & 2) != 0;
      for (size_t k = 0; second && k < states; ++k) {
        const auto before = static_cast<uint32_t>(here[2 * k + 1]);
        if ((words.pairRole[before] & 1) == 0) continue;
        const int32_t pair = WordPairScore(words, before, node);
        if (pair != 0) score = std::max(score, here[2 * k] + pair);
      }
      Offer(scratch.data() + (j + 1) * kStateSlots, score + words.word[node], node);
    }
    if (j == count && node != 0) ended = std::max(ended, best + words.prefix[node]);
  }
  const int64_t* last = scratch.data() + count * kStateSlots;
  return last[2 * kStates] == 0 ? ended : std::max(ended, last[0]);
}
