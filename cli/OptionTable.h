#pragma once
// The one option table: the parser and --help are made from it, and the
// packaging checks hold the manual and the completion to --help.
#include "cli/Options.h"

/// Long options without a short letter get codes above any byte.
enum LongOnly {
  kFirst = 256,
  kJson,
  kHelp,
  kNoSelf,
  kKnown,
  kCombine,
  kHomophonic,
  kUtf8,
  kTokens,
  kWords,
  kAt,
  kRank,
  kSolve,
  kSeed,
  kLang,
  kNgrams,
  kMakeNgrams,
  kSymbols,
  kTop,
  kKeyForm,
  kPatternWords,
  kLetters
};

/// The kinds of run an option can change: an option given to a run it
/// does nothing in is a usage error.
enum RunKinds : unsigned {
  kSearchRuns = 1,   // a search, its counts and its aids, without --rank
  kRankRuns = 2,     // --rank
  kSolveRuns = 4,    // --solve
  kMakeRuns = 8,     // --make-ngrams
  kLookupRuns = 16,  // --pattern-words
  kAllRuns = 31,
  kSearchesAndClimbs = kSearchRuns | kRankRuns | kSolveRuns,
  kClimbs = kRankRuns | kSolveRuns,
};

/// One option as --help, the manual and the completion name it.
struct OptionDoc {
  char shortName;         // 0 for none
  const char* longName;   // without the dashes
  const char* valueName;  // nullptr for a flag
  const char* help;
  int code;                       // what getopt_long returns for it: the short letter, or above 255
  unsigned runs;                  // the RunKinds it acts in
  bool Options::*flag = nullptr;  // the switch a plain flag turns on
};

/// Every option, in the order --help lists them; ends with a null longName.
extern const OptionDoc kOptionDocs[];
