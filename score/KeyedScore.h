#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lang/NgramTable.h"
#include "lang/WordList.h"

// The language score of a cipher text under a key, kept up to date as the
// key changes one entry at a time: a change is scored from the n-grams that
// the changed symbol's positions touch, not from the whole text. Integers
// throughout, so that every build gets the same scores to the last unit.

/// Score units per unit of log10 probability.
inline constexpr int32_t kScoreScale = 1000;

/// A table's log probabilities as integers, made once per run.
struct ScaledTable {
  std::string name;  // the table's, as NgramTable::name
  unsigned order = 4;
  unsigned letters = 0;
  std::vector<int16_t> score;  // each n-gram's log10 probability times kScoreScale, indexed as in NgramTable
  /// What an n-gram through a symbol that is not a letter counts: the mean
  /// score of the language's own n-grams, so that texts with more such
  /// symbols neither gain nor lose.
  int32_t neutral = 0;
  /// Each letter's share of the language's text, from the n-grams it
  /// starts, in units of 2^-30 (summing to about 2^30).
  std::vector<uint32_t> letterWeight;
  /// The language's words where it has a built-in list (BuiltinWords), for
  /// the word evidence short texts need; empty otherwise.
  WordList words;
};

/// The integer form of table, with its built-in words; the same on every build.
ScaledTable ScaleTable(const NgramTable& table);

/// ScaleTable without the words, for work that does not split words (a
/// ranking): reading the English list costs some 40 million instructions.
ScaledTable ScaleTableWithoutWords(const NgramTable& table);

/// A cipher text as dense symbol numbers 0 to symbols - 1, with the
/// positions of each symbol.
struct KeyedText {
  std::vector<uint16_t> text;
  unsigned symbols = 0;
  std::vector<uint32_t> firstPosition;  // symbols + 1 entries into positions
  std::vector<uint32_t> positions;      // of symbol s: [firstPosition[s], firstPosition[s + 1])
  /// How often each symbol occurs.
  uint32_t Count(unsigned symbol) const { return firstPosition[symbol + 1] - firstPosition[symbol]; }
};

/// The text of count symbols, each below symbols.
KeyedText MakeKeyedText(const uint16_t* text, size_t count, unsigned symbols);

/// In how many letters of a thousand the plain texts of keys a and b
/// (plain symbol by cipher symbol) differ.
int64_t DifferPerMille(const KeyedText& text, const std::vector<int8_t>& a, const std::vector<int8_t>& b);

/// What a key gives for a symbol that stands for no letter of the table
/// (a crib's digit, say): the n-grams through it count as neutral.
inline constexpr int8_t kNotLetter = -1;

/// One n-gram of the text as a key scores it: its index into the table
/// (kGapWindow when it holds a position that is not a letter) and its score.
struct KeptWindow {
  uint32_t index = 0;
  int32_t score = 0;
};

/// KeptWindow::index of an n-gram through a position that is not a letter.
inline constexpr uint32_t kGapWindow = UINT32_MAX;

/// An n-gram a symbol stands in: its start, and what one letter more for
/// the symbol adds to its index (the place values of the symbol's positions
/// in it, summed).
struct WindowTouch {
  uint32_t window = 0;
  uint32_t weight = 0;
};

/// A key over a text and the text's score under it. key[s] is the letter
/// index of symbol s, or kNotLetter; plain holds the decryption; window
/// keeps each n-gram's index and score (by its start), and touches the
/// n-grams each symbol stands in (of symbol s, [touchStart[s],
/// touchStart[s + 1])), so a change of one symbol's letter moves each index
/// it touches by a fixed step and looks up only the n-grams it makes.
struct KeyedScore {
  const ScaledTable* table = nullptr;
  const KeyedText* text = nullptr;
  std::vector<int8_t> key;
  std::vector<int8_t> plain;
  std::vector<KeptWindow> window;
  std::vector<uint32_t> touchStart;
  std::vector<WindowTouch> touches;
  int64_t total = 0;
  /// How many n-grams hold a position that is not a letter: with none, a
  /// change's n-grams need no test for one.
  size_t gapWindows = 0;
};

/// Scores text under key (one entry a symbol) from scratch.
void StartKeyedScore(KeyedScore& score, const ScaledTable& table, const KeyedText& text, const int8_t* key);

/// The score of the whole text under key, recomputed n-gram by n-gram.
int64_t ScoreWholeText(const ScaledTable& table, const KeyedText& text, const int8_t* key);

/// How much the total changes when symbol's letter becomes letter. The
/// score is left as it was (it is changed and restored while measuring).
int64_t ChangeDelta(KeyedScore& score, unsigned symbol, int8_t letter);

/// How much the total changes when symbols a and b swap letters.
int64_t SwapDelta(KeyedScore& score, unsigned a, unsigned b);

/// Gives symbol the letter; delta is what ChangeDelta measured for it.
void ApplyChange(KeyedScore& score, unsigned symbol, int8_t letter, int64_t delta);

/// Swaps the letters of a and b; delta is what SwapDelta measured.
void ApplySwap(KeyedScore& score, unsigned a, unsigned b, int64_t delta);
