#pragma once
#include <cstdint>
#include <vector>

#include "climb/Problem.h"
#include "climb/Random.h"

// A climb's start for a text with word divisions, as word-based solvers
// read a cryptogram: its longest cipher words first, each given a word of
// the list that fits its letter pattern and the letters chosen so far,
// drawn by how common the words are; the symbols left over get the
// letters left over at random.

/// A list word that reads a cipher word: its letters and its score in the list.
struct WordFitting {
  std::vector<int8_t> letters;
  int32_t score;
};

/// Into fits, every list word scoring above floor (kNoWord: any) that can
/// read cipher word `word` under key (kFreeSymbol where open) without giving
/// a letter used marks to another symbol, in the list's trie order. key and
/// used end as they were.
void FitsOfWord(const ClimbProblem& problem, std::vector<int8_t>& key, std::vector<bool>& used, uint32_t word,
                int32_t floor, std::vector<WordFitting>& fits);

/// A start key for a simple key's problem with words (UsesDivisions):
/// fixed pairs as given, every free symbol a distinct free letter.
std::vector<int8_t> WordFitKey(const ClimbProblem& problem, Random& random);
