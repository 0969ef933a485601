#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lang/NgramTable.h"
#include "climb/Climb.h"

// The quality benchmark's ciphers: runs of letters cut from plain English
// text at word starts, enciphered under keys drawn from fixed seeds.

/// The plain text to cut from and the table to score with.
struct BenchSetup {
  NgramTable raw;
  ScaledTable table;
  std::string letters;              // the text's letters, A-Z
  std::vector<uint32_t> wordStart;  // into letters, increasing
  std::vector<uint32_t> wordLength;
};

/// Reads the text files (fortune files: their "%" lines and "-- author"
/// lines are dropped) and loads the English table, or the table file
/// tableFile when that is not empty (to compare tables on the same ciphers).
bool LoadSetup(const std::vector<std::string>& files, const std::string& tableFile, BenchSetup& setup);

struct Cipher {
  KeyKind kind = KeyKind::Simple;
  std::string plain;                // A-Z
  std::vector<uint8_t> bytes;       // the cipher as bytes for the matcher (simple: A-Z)
  KeyedText keyed;                  // the cipher as dense symbols, numbered by first appearance
  std::vector<int8_t> truth;        // the true letter of each dense symbol
  std::vector<uint32_t> wordStart;  // the words wholly inside plain
  std::vector<uint32_t> wordLength;
};

/// length letters under a random simple key.
Cipher MakeSimpleCipher(const BenchSetup& setup, size_t length, uint64_t seed);

/// length letters under a random homophonic key of symbols symbols, each
/// letter given homophones by its frequency in the text (at least one).
Cipher MakeHomophonicCipher(const BenchSetup& setup, size_t length, unsigned symbols, uint64_t seed);

/// A word of the plaintext of shortest to longest letters, chosen by the
/// cipher's own numbers; empty when there is none.
std::string PickCrib(const Cipher& cipher, size_t shortest, size_t longest);

/// The share of the plaintext's letters that key gets right.
double ShareRight(const Cipher& cipher, const std::vector<int8_t>& key);
