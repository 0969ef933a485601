#pragma once
#include <cstdint>
#include <vector>

#include "solve/Climb.h"
#include "solve/Random.h"

// A climb's start for a text with word divisions, as word-based solvers
// read a cryptogram: its longest cipher words first, each given a word of
// the list that fits its letter pattern and the letters chosen so far,
// drawn by how common the words are; the symbols left over get the
// letters left over at random.

/// A start key for a simple key's problem with words (UsesDivisions):
/// fixed pairs as given, every free symbol a distinct free letter.
std::vector<int8_t> WordFitKey(const ClimbProblem& problem, Random& random);
