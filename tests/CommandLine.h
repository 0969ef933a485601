#pragma once
// Command-line cases: the real program run with arguments in a fresh folder,
// its standard output and standard error compared byte for byte.
#include <ostream>
#include <string>
#include <vector>

#include "tests/Transcript.h"

struct CommandLineCase {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<TranscriptFile> files;
  std::string input;
  std::string output;
  std::string errors;
  int status = 0;
  // Empty for every build, else the one platform it holds on and why.
  std::string onlyOn;
  std::string why;
};

const std::vector<CommandLineCase>& CommandLineCases();

/// Adds the table's rows for --rank and --solve past the first place.
void AddRankSolveCases(std::vector<CommandLineCase>& cases);

/// Names a case in test output.
inline void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }
