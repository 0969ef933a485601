#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

// The words of running text and how often each comes, for a table file's
// word list: a word is a run of the table's letters, an apostrophe inside
// it dropped ("don't" is DONT, as a cipher writes it).

struct WordCount {
  bool on = false;  // words are counted only when asked for
  std::unordered_map<std::u32string, uint64_t> counts;
  uint64_t words = 0;   // counted, with those the pruning dropped
  uint64_t pruned = 0;  // counts at or below this were dropped to bound the memory
  std::u32string word;  // the one being read
  bool spoilt = false;  // it holds a letter the table skips, or is too long
  bool apostrophe = false;
};

/// The next letter of the word being read; 0 for a letter the table skips.
void AddWordLetter(WordCount& count, uint32_t letter);

/// A code point that is no letter: it ends the word, unless it is the
/// first apostrophe after a letter.
void AddWordBreak(WordCount& count, uint32_t codePoint);

/// Ends the word being read.
void EndWord(WordCount& count);

/// The commonest words (at most 50,000; of one letter only those that are
/// one word in a thousand or more) as lines "TENTHS WORD" in UTF-8, TENTHS
/// = round(-10 log10(count / words)), commonest first; empty for none.
std::string WordListText(const WordCount& count);
