#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// A tip as given, before its symbols are taken.
struct TipSource {
  std::string text;
  bool fromFile = false;  // a line of -f: skipped when it has no symbol
};

/// What the command line asked for, filled by ParseOptions.
struct Options {
  std::vector<TipSource> tips;
  std::vector<std::string> files;  // "-" is standard input
  bool ignoreCase = false;
  int withFilename = -1;  // -1: when there is more than one file
  bool key = false;
  bool json = false;
  bool count = false;
  bool quiet = false;
  int64_t maxCount = -1;  // -1: no limit
  uint64_t first = 0;     // 0: every symbol
  bool decrypt = false;
  bool noSelf = false;
  std::vector<std::string> known;  // each --known value as given
  bool combine = false;
  bool homophonic = false;
  bool utf8 = false;
  bool tokens = false;
  bool words = false;
};

enum class ParseOutcome { Run, Done, UsageError, Failed };

/// Fills options from the arguments. Done: --help or --version was written
/// and the exit status is 0. UsageError: the message is written. Without
/// readTipFiles, -f is passed over: for a second look at the arguments,
/// which must not read a tip file (perhaps standard input) again.
ParseOutcome ParseOptions(int argc, char** argv, Options& options, bool readTipFiles = true);

/// One option as --help, the manual and the completion name it.
struct OptionDoc {
  char shortName;         // 0 for none
  const char* longName;   // without the dashes
  const char* valueName;  // nullptr for a flag
  const char* help;
  int code;                       // what getopt_long returns for it: the short letter, or above 255
  bool Options::*flag = nullptr;  // the switch a plain flag turns on
};

/// Every option, in the order --help lists them; ends with a null longName.
extern const OptionDoc kOptionDocs[];
