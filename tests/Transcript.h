#pragma once
// Transcripts: the real program run in a fresh folder with standard input
// from a file and standard output into a file, compared byte for byte.
// One table serves every build; the runner is told which program to run.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct TranscriptFile {
  std::string path;  // relative to the run's folder; '/' separates
  std::string bytes;
  bool folder = false;
};

struct TranscriptCase {
  std::string name;
  std::string input;
  std::vector<TranscriptFile> files;
  // Expected standard output; "$????????" stands for any 8 upper-case
  // hexadecimal digits after a dollar sign (report addresses).
  std::string output;
  int status = 0;
  // Empty for every build, else the one platform it holds on and why.
  std::string onlyOn;
  std::string why;
};

const std::vector<TranscriptCase>& TranscriptCases();

/// Expected output of the report for letters and a tip shown as tipShown
/// with its pattern word, listing each match as position and window.
std::string ReportText(const std::string& letters, const std::string& tipShown, const std::string& pattern,
                       const std::vector<std::pair<int, std::string>>& matches);

/// True when actual is expected with each placeholder filled in.
bool MatchesTranscript(const std::string& expected, const std::string& actual);

/// Names a case in test output.
void PrintTo(const TranscriptCase& c, std::ostream* os);

/// The UTF-8 bytes of a code point above U+FFFF, for fixtures past the room
/// for them.
inline std::string FourByteUtf8(uint32_t c) {
  return {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
          static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}
