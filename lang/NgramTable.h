#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Letter n-gram statistics of one language: what plain text of it looks like.
// Knows letters and log probabilities; knows nothing of ciphers, keys, files
// or the platform (bytes in, tables out).

/// The statistics of one language. A letter is named by its index into
/// letters; a run of letters scores by its n-grams.
struct NgramTable {
  std::string name;               // "en", "es", or what a table file says
  std::vector<uint32_t> letters;  // the alphabet as upper-case code points, in index order
  unsigned order = 4;             // n of the n-grams
  /// log10 probability of each n-gram, unseen ones at the floor; the n-gram
  /// of letters l0..l(n-1) is at ((l0 * A + l1) * A + ...) where A = letters.size().
  std::vector<float> logProb;
  float floor = -10.0f;                 // what an unseen n-gram scored
  std::vector<double> letterFrequency;  // of each letter, summing to 1
  /// The table's own words, lines of ReadWordList's form; empty for none.
  std::string words;
};

/// Not a letter of the table.
inline constexpr int kNoLetter = -1;

/// The index of a code point in the table's alphabet, lower case read as
/// upper case; kNoLetter for any other symbol.
int LetterIndex(const NgramTable& table, uint32_t codePoint);

/// The sum of the log probabilities of the n-grams of a run of letter
/// indices (each below letters.size()); 0 for a run shorter than the order.
double ScoreLetters(const NgramTable& table, const uint8_t* letters, size_t count);

/// Loads a table built into the program: "en" (26 letters) or "es" (A-Z, Ñ
/// and Á É Í Ó Ú Ü, 33 letters). False for any other name.
bool BuiltinTable(const std::string& name, NgramTable& table);

/// The same statistics over A-Z alone, for text read as bytes: each letter
/// that is a Latin letter with marks (Á, Ñ, Ü, ...) counts as its base
/// letter, and n-grams that become one add their probabilities. False, with
/// reduced untouched, when a letter has no base letter in A-Z (Greek, ß).
bool ReduceToBasicLatin(const NgramTable& table, NgramTable& reduced);

/// As ReduceToBasicLatin, but the letters of keep stay letters of their
/// own: Spanish with Ñ and its accented vowels read as A, E, I, O, U.
/// The letters come in code point order.
bool ReduceLetters(const NgramTable& table, const std::vector<uint32_t>& keep, NgramTable& reduced);
