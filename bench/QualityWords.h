#pragma once
#include <string>
#include <vector>

#include "bench/QualityCiphers.h"
#include "solve/Complete.h"

/// A short cipher as a file holds it: whole words under a key with no
/// letter for itself, divided or in groups of five, read back as the
/// program reads a file.
struct WordCase {
  const BenchSetup* setup = nullptr;
  std::string plain;          // A-Z
  std::string layout;         // the cipher as a file holds it
  std::vector<int8_t> truth;  // of each dense symbol
  KeyedText keyed;
  std::vector<uint8_t> starts;
  bool divided = false;
  CipherWords words;
  std::vector<int8_t> found;
  double right = 0;
  double seconds = 0;
  bool missed = false;  // unsolved, and the true key scores higher
};

/// Lays out whole words from a random one on, at least length letters:
/// one space between words when divided, else length letters in groups of
/// five. w.setup must be set.
void LayWords(WordCase& w, size_t length, bool divided, uint64_t seed);

/// Reads w.layout as --solve reads a file: the symbols, the word starts,
/// and the cipher words where it has word divisions.
void ReadLayout(WordCase& w);

/// The problem --solve solves of it, without a crib.
ClimbProblem ProblemOf(const WordCase& w);

/// The rows of --part=words, ciphers a row; show writes each miss to
/// standard error, and folder (unless empty) takes each cipher as a file.
void WordsTable(const BenchSetup& setup, int ciphers, bool show, const std::string& folder);
