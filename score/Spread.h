#pragma once
#include <cstdint>
#include <vector>

#include "score/KeyedScore.h"

// The term that keeps a homophonic key from piling its symbols on the
// commonest letters, which the n-grams alone reward: the score gains with
// the entropy of the plain letters. Integers throughout, as the n-gram score.

/// How many times each letter stands in the text under a key, and the sum
/// of c log2 c over those counts, kept up to date as symbols change letters.
struct LetterSpread {
  std::vector<int64_t> countLog;     // c log2 c for each c up to the text's length, in units of 2^-16
  std::vector<int64_t> letterCount;  // of each letter
  int64_t countLogs = 0;
};

/// The counts of text under key (kNotLetter entries count for no letter).
void StartSpread(LetterSpread& spread, unsigned letters, const KeyedText& text, const int8_t* key);

/// The sum of c log2 c once count positions move from letter from to letter to.
int64_t CountLogsAfter(const LetterSpread& spread, int8_t from, int8_t to, int64_t count);

/// Moves count positions from letter from to letter to.
void MoveSpread(LetterSpread& spread, int8_t from, int8_t to, int64_t count);

/// What the spread costs the score at a sum of c log2 c: it falls as the
/// entropy of the letters rises.
int64_t SpreadCost(int64_t countLogs);
