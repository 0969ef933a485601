#pragma once
// What the command line must do, written out plainly: the options as the
// argument list gives them, the tips, and each text's hits by the definition
// of a fit (some one-for-one renaming of the tip's symbols gives the window).
#include <cstdint>
#include <string>
#include <vector>

/// One argument as the fuzzer built it, with what it asks for.
struct Item {
  enum Effect {
    IgnoreCase,
    Count,
    Quiet,
    WithName,
    NoName,
    Key,
    Json,
    MaxCount,  // value: the number as written
    First,
    Tip,      // value: the tip
    TipFile,  // value: the file name
    Help,
    Version,
    Unknown,      // value: the option as the message names it
    NoValue,      // at the very end, its value missing
    Positional,   // value: a tip or a file name
    IgnoreCount,  // -ic: both
    NameKey,      // -Hk: both
  };
  Effect effect;
  std::string value;
  std::vector<std::string> words;  // as they go into argv
};

/// The contents behind a file name, or how opening or reading it fails.
struct Source {
  bool exists = false;
  bool standardInput = false;
  std::string data;
  std::string failure;  // the reason in the message, when it fails
  bool failsOnRead = false;
};

struct Parsed {
  enum Outcome { Run, Help, Version, UsageError, Failed } outcome = Run;
  std::string errors;       // what standard error must hold exactly, or
  bool errorsKnown = true;  // only its form is known
  bool ignoreCase = false, count = false, quiet = false, key = false, json = false;
  int withFilename = -1;
  int64_t maxCount = -1;
  uint64_t first = 0;
  std::vector<std::string> tipTexts;  // each tip as given, in order
  std::vector<bool> tipFromFile;
  std::vector<std::string> tips;  // the symbols of each tip searched
  std::vector<std::string> files;
  bool standardInputTaken = false;  // -f - read it all
};

/// Walks the arguments as the option parser must; looks names up with find.
Parsed ParseItems(const std::vector<Item>& items, Source (*find)(const std::string& name));

/// One window that fits: 1-based position among the symbols, byte offset of
/// its first symbol, and its symbols.
struct ModelHit {
  uint64_t position;
  uint64_t offset;
  std::string window;
};

/// The symbols of a tip: its bytes above 64, a-z folded to A-Z with fold.
std::string TipSymbols(const std::string& text, bool fold);

/// Every window of the text (bytes above 64 before the first byte 26, folded
/// with fold, at most first of them unless first is 0) that fits the tip.
std::vector<ModelHit> ModelHits(const std::string& data, bool fold, uint64_t first, const std::string& tip);

/// True when a one-for-one renaming of the tip's symbols gives the window.
bool FitsTip(const std::string& window, const std::string& tip);

/// The bytes as code points U+0000 to U+00FF, in UTF-8.
std::string Latin1ToUtf8(const std::string& bytes);
