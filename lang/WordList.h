#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lang/NgramTable.h"

// The words of a language and how common each is: evidence that a short
// text's n-grams miss (LIFE and WIFE look alike to 4-grams; only one is
// likely after "everyday"). A decryption scores by its best split into
// words. Integers throughout, so that every build gets the same scores.

/// No word ends at a trie node.
inline constexpr int32_t kNoWord = INT32_MIN;

/// The words as a trie over a table's letter indices; node 0 is the root.
/// Its edges sit in an open-addressed hash table: quick to build from a
/// long list, and one probe a letter when a text is split.
/// Scores are log10 probabilities times kWordScale.
struct WordList {
  std::vector<uint32_t> edgeKey;    // (parent << 8 | letter) + 1, or 0 for an empty slot
  std::vector<uint32_t> edgeChild;  // the node the edge leads to
  std::vector<int32_t> word;        // of each node: the score of the word ending there, or kNoWord
  std::vector<int32_t> prefix;      // the best score of a word through the node (a word the text's end cuts)
  /// What a letter that belongs to no word costs.
  int32_t strayLetter = 0;
  /// Word pairs that go together more often than chance: the key is the
  /// first word's node << 32 | the second's, sorted; the score, in word
  /// score units, what the pair adds to its words' own.
  std::vector<uint64_t> pairKey;
  std::vector<int32_t> pairScore;
  /// Of each node: bit 0 when a pair begins with its word, bit 1 when one
  /// ends with it, so that a split looks up only pairs that may be listed.
  std::vector<uint8_t> pairRole;
  bool Empty() const { return word.size() < 2; }
};

/// Score units per unit of log10 probability, as kScoreScale.
inline constexpr int32_t kWordScale = 1000;

/// Reads a word list: lines "TENTHS WORD WORD ...", where TENTHS is minus
/// ten times the words' log10 probability, over the table's letters, in
/// UTF-8. A letter the table lacks reads as the A-Z letter it is written on
/// (Ñ as N) where the table has that. False for a malformed line or a
/// letter the table lacks either way.
bool ReadWordList(const char* text, size_t size, const NgramTable& table, WordList& words);

/// The words a table file gave the table, or else the built-in words of
/// table's language, if any: English for "en" over
/// A-Z (with its word pairs), Spanish for "es" over its letters, any of them read as its base
/// letter where the table lacks it. False, with words left empty, for any
/// other table.
bool BuiltinWords(const NgramTable& table, WordList& words);

/// The node the edge from node for letter leads to, or 0 (the root) when
/// no word goes on that way.
uint32_t WordChild(const WordList& words, uint32_t node, uint8_t letter);

/// Reads word pairs, lines "TENTHS FIRST SECOND" (TENTHS ten times the log10
/// of how much more often the pair comes than its words would by chance),
/// into words, whose list must hold both words (pairs of others are left out).
bool ReadWordPairs(const char* text, size_t size, const NgramTable& table, WordList& words);

/// What the pair of the words ending at nodes first and second adds: 0 for
/// a pair not listed or a node 0.
int32_t WordPairScore(const WordList& words, uint32_t first, uint32_t second);

/// The score of the best split of count plain letters (letter indices, or
/// negative for a symbol that is no letter) into words and stray letters;
/// the last word may be cut by the end. scratch is working space.
int64_t ScoreWords(const WordList& words, const int8_t* plain, size_t count, std::vector<int64_t>& scratch);

/// ScoreWords with the word pairs counted: the best split where each word
/// gains what its pair with the word before adds (WordPairScore). The
/// split's states are the last word's node at each position, the best
/// four of them kept: exact where at most three words end at one place.
int64_t ScoreWordsWithPairs(const WordList& words, const int8_t* plain, size_t count, std::vector<int64_t>& scratch);
