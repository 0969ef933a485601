#pragma once
#include <cstdint>
#include <vector>

#include "climb/CipherWords.h"
#include "score/KeyedScore.h"

// What a climb completes: a text, its statistics, the kind of key and the
// pairs that stay fixed. Apart from the climbers, so that the starts they
// draw from can name a problem too.

/// How the cipher symbols stand for letters.
enum class KeyKind : uint8_t {
  /// One letter per cipher symbol and one cipher symbol per letter.
  Simple,
  /// A letter may have several cipher symbols.
  Homophonic,
};

/// In ClimbProblem::fixed: the climb chooses this symbol's letter.
inline constexpr int8_t kFreeSymbol = -2;

/// What is to be completed.
struct ClimbProblem {
  const ScaledTable* table = nullptr;
  const KeyedText* text = nullptr;
  KeyKind kind = KeyKind::Simple;
  /// For each symbol: a letter index or kNotLetter that stays, or kFreeSymbol.
  std::vector<int8_t> fixed;
  /// The text's words where it has word divisions (a simple key only):
  /// the climb's score then adds their scores in the table's word list,
  /// weighed by kDividedWeight. Null: letters alone.
  const CipherWords* words = nullptr;
};
