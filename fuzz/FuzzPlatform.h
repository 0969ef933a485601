#pragma once
// An in-memory operating system for the fuzz targets: standard input and one
// file from the fuzz input, delivered in chunk sizes taken from the input;
// one chosen read or write failing; the end of the process turned into a
// return to the fuzzer. Independent of the test fake, so a fault in one is
// not hidden by the other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzplat {

constexpr intptr_t kInput = 0;
constexpr intptr_t kOutput = 1;
constexpr intptr_t kFile = 100;

struct Bytes {
  const uint8_t* data = nullptr;
  size_t size = 0;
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
  int failWrite = 0;  // the Nth write call fails, 0 never
};

struct Outcome {
  std::string attempted;             // every byte offered to a write, failed or not
  std::vector<size_t> writeSizes;    // the size of each write call
  std::vector<size_t> inputReadsAt;  // attempted.size() at each standard input read
  bool readFailed = false;           // the injected read failure was reached
  bool writeFailed = false;          // the injected write failure was reached
  size_t fileDelivered = 0;          // file bytes handed out so far
  bool opened = false;
  std::string openedPath;
  int status = -1;  // exit status; -1 while the body has not exited
};

/// Forgets the last run and takes this one's setup; data must outlive the run.
void Reset(const Setup& setup);
Outcome& Current();

/// Runs body; returns true when it ended the process (status set), false
/// when it returned.
bool RunUntilExit(void (*body)());

}  // namespace fuzzplat
