#pragma once
// The text rules written out plainly, to check the streams against: a line
// ends at CR, LF or CR LF (LF CR is two line ends); byte 26 ends the text; a
// read takes at most 255 bytes; a skip drops the rest of the line.
#include <cstddef>
#include <cstdint>
#include <string>

struct ModelReader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool failPastEnd = false;  // looking past the end fails instead of ending
  bool failed = false;
};

bool ModelAtEnd(ModelReader& r);
std::string ModelReadString(ModelReader& r);
void ModelSkipLine(ModelReader& r);

/// The answer the console gives to the nth question (0-based) asked of this
/// input, each question reading up to 255 bytes and skipping the line.
std::string ModelAnswer(const uint8_t* data, size_t size, int n);

/// The first 255 bytes above 64 of the text before its first byte 26.
std::string ModelLetters(const uint8_t* data, size_t size);

/// A system code a read can fail with and the status it must leave; 0 for
/// broken pipe, which reads as the end of the data.
struct ReadFault {
  uint32_t code;
  uint16_t status;
};
constexpr int kReadFaultCount = 14;
extern const ReadFault kReadFaults[kReadFaultCount];
