#pragma once
// An in-memory operating system for the fuzz targets: standard input and one
// file from the fuzz input (or a table of named files), delivered in chunk
// sizes taken from the input; one chosen read or write failing; the end of
// the process turned into a return to the fuzzer. Independent of the test
// fake, so a fault in one is not hidden by the other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzplat {

constexpr intptr_t kInput = 0;
constexpr intptr_t kOutput = 1;
constexpr intptr_t kError = 2;
constexpr intptr_t kFile = 100;  // the first file opened; each open gets the next

struct Bytes {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

/// A name an open can find.
struct NamedFile {
  std::string name;
  Bytes data;
  bool directory = false;  // the open is refused with 5, as for a folder
  uint32_t openCode = 0;   // not 0: the open fails with it
  uint32_t readCode = 0;   // not 0: every read fails with it
};

struct Setup {
  Bytes input;  // standard input
  Bytes file;   // the one file that a successful open gives
  bool fileOpens = true;
  uint32_t openCode = 2;  // returned by a failed open
  Bytes chunks;           // read i delivers at most chunks[i % size] + 1 bytes
  uint32_t endCode = 0;   // what a read past the end of the data returns
  bool outputIsTerminal = false;
  int failRead = 0;  // the Nth read call fails (1-based), 0 never
  uint32_t failReadCode = 0;
  int failWrite = 0;  // the Nth write call to standard output fails, 0 never
  // When not empty, the only names that open; any other fails with openCode
  // and file is not used.
  std::vector<NamedFile> files;
  bool anyInputReadSize = false;  // standard input may be read in any size
};

struct Outcome {
  std::string attempted;             // every byte offered to a write, failed or not
  std::string errors;                // every byte written to standard error
  std::vector<size_t> writeSizes;    // the size of each write call
  std::vector<size_t> inputReadsAt;  // attempted.size() at each standard input read
  bool readFailed = false;           // the injected read failure was reached
  bool writeFailed = false;          // the injected write failure was reached
  size_t fileDelivered = 0;          // file bytes handed out so far
  bool opened = false;
  std::string openedPath;
  int opens = 0;  // handles given out
  int closes = 0;
  int status = -1;  // exit status; -1 while the body has not exited
};

/// Forgets the last run and takes this one's setup; data must outlive the run.
void Reset(const Setup& setup);
Outcome& Current();

/// Runs body; returns true when it ended the process (status set), false
/// when it returned.
bool RunUntilExit(void (*body)());

}  // namespace fuzzplat
