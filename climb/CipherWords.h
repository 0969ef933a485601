#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lang/WordList.h"
#include "score/KeyedScore.h"

// A cipher's word divisions as evidence: under a key each cipher word should
// read as a word of the language. Where a text has divisions (and is not in
// groups of one length), the climb adds the words' scores to the n-grams'.

/// The words of a keyed text: word w is the positions [start[w], start[w + 1]).
struct CipherWords {
  std::vector<uint32_t> start;  // words + 1 entries; the last is the text's length
  /// Of each symbol: the words it occurs in, each once, in order.
  std::vector<uint32_t> firstWord;  // symbols + 1 entries into wordsOf
  std::vector<uint32_t> wordsOf;
  size_t Count() const { return start.empty() ? 0 : start.size() - 1; }
};

/// From a text's layout, where its words begin: symbol k takes the bytes
/// [offsets[k], ends[k]) of bytes, and a word begins at every symbol after
/// bytes other than a single apostrophe (DON'T is one word, DONT, as the
/// word lists spell it). A hyphen begins a word, so both halves of
/// ABCC-DEFGE are checked.
std::vector<uint8_t> StartsOfLayout(const std::vector<uint8_t>& bytes, const std::vector<uint64_t>& offsets,
                                    const std::vector<uint64_t>& ends);

/// True when starts divide the text into words: more than one, and not all
/// of one length (the last may be shorter), as five-letter groups are.
bool HasWordDivisions(const std::vector<uint8_t>& starts);

/// The words of text from starts (1 where a word begins, one a symbol).
CipherWords MakeCipherWords(const std::vector<uint8_t>& starts, const KeyedText& text);

/// What a decrypted word not in the list costs, in word score units: more
/// than the rarest listed word, so a reading that makes words wins, but not
/// so much that a name sinks a key (bench/quality.sh, 40 letters with word
/// divisions: -9 decades solves 80 %, -12 82 %, -15 78 %; with the older
/// word list -8 77 %, -12 79 %, -16 69 %).
inline constexpr int32_t kUnlistedWord = -12000;

/// The word score of one cipher word under key: the word's score in the
/// list, or kUnlistedWord when it is none (or holds a symbol that is no
/// letter).
int32_t CipherWordScore(const WordList& list, const CipherWords& words, const KeyedText& text, const int8_t* key,
                        size_t word);

/// The list's node of the word's reading under key, or 0 when it is none.
uint32_t CipherWordNode(const WordList& list, const CipherWords& words, const KeyedText& text, const int8_t* key,
                        size_t word);

/// The sum of CipherWordScore over all words and of WordPairScore over
/// each word and the next, recomputed.
int64_t ScoreCipherWords(const WordList& list, const CipherWords& words, const KeyedText& text, const int8_t* key);

/// The word scores kept up to date as a climb changes its key.
struct WordTrack {
  const WordList* list = nullptr;
  const CipherWords* words = nullptr;
  const KeyedText* text = nullptr;
  std::vector<int32_t> value;  // of each word
  std::vector<uint32_t> node;  // of each word: the list's node of its reading, or 0
  std::vector<uint32_t> trialNode;
  std::vector<uint32_t> touched;
  int64_t total = 0;
  std::vector<uint32_t> seen;  // of each word: the measure that last took it
  uint32_t clock = 0;
  std::vector<int8_t> trial;  // the key as a measure sees it
};

void StartWordTrack(WordTrack& track, const WordList& list, const CipherWords& words, const KeyedText& text,
                    const int8_t* key);

/// How the total changes when symbol a takes letter and, when b >= 0, b
/// takes a's letter; key is the key before. Changes nothing.
int64_t WordMoveDelta(WordTrack& track, const int8_t* key, unsigned a, int8_t letter, int b);

/// Brings the track up to key, which differs from the last in a and b (if b >= 0).
void ApplyWordMove(WordTrack& track, const int8_t* key, unsigned a, int b);
