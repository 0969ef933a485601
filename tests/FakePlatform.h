#pragma once
// An in-memory operating system for the dialogue tests: standard input from
// a string, delivered in chunks of a chosen size; files from a table;
// standard output into a string; one chosen read or write failing with a
// chosen code; and the end of the process turned into a return to the test.
#include <cstdint>
#include <string>

namespace fake {

struct Setup {
  std::string input;     // what standard input delivers
  uint32_t chunk = 256;  // at most this many bytes per read
  bool outputIsTerminal = false;
  int failReadNumber = 0;  // the Nth read call fails (1-based), 0 never
  uint32_t failReadCode = 0;
  int failWriteNumber = 0;  // the Nth write call fails, 0 never
};

struct Result {
  std::string output;  // every byte written to standard output
  std::string trace;   // 'R' per read call, 'W' per write call, in order
  int status = -1;
  long allocations = 0;  // operator new calls during the run
};

void AddFile(const std::string& path, const std::string& bytes);
void AddFolder(const std::string& path);

/// Runs the whole program over this setup and the files added since the
/// last run, then forgets the files.
Result RunProgram(const Setup& setup);

}  // namespace fake
