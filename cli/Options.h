#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "aids/HitPlan.h"
#include "cli/TipSource.h"

/// What the command line asked for, filled by ParseOptions; the part the
/// searcher and the aids read is HitOptions.
struct Options : HitOptions {
  std::vector<TipSource> tips;
  std::vector<std::string> files;  // "-" is standard input
  int withFilename = -1;           // -1: when there is more than one file
  bool key = false;
  bool json = false;
  bool noSelf = false;
  std::vector<std::string> known;  // each --known value as given
  bool utf8 = false;
  bool tokens = false;
  uint64_t seed = 1;                      // --seed: the climb's first draw
  size_t top = 1;                         // --top: the solutions --solve writes at most
  KeyForm keyForm = KeyForm::Plain;       // --key-form
  unsigned jobs = 0;                      // -j: 0 for every core
  std::string lang = "en";                // --lang
  std::string ngrams;                     // --ngrams: a table file instead of --lang
  bool makeNgrams = false;                // --make-ngrams: the operands are texts to build a table from
  std::string patternWord;                // --pattern-words: list the words of this word's letter shape
  std::string letters;                    // --letters: the alphabet of --make-ngrams, UTF-8
  uint32_t symbolsAbove = kLettersAbove;  // --symbols=all: kPrintableAbove
  bool lettersOnly = false;               // --symbols=letters: a climb leaves every mark as it stands
  std::vector<int> given;                 // the code of each option given, in order
};
