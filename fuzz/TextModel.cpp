/*
 * Moves a ModelReader through bytes by plain rules for lines and the end of the text, and picks
 * out letters. Once failed is set, the reader functions return without moving. Byte 26 ends the
 * text and is not stepped over, so later reads meet it again.
 */
#include "fuzz/TextModel.h"

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr uint8_t kEot = 26;

// A look at position i: past the end it ends, or fails in that mode.
bool Beyond(ModelReader& r, size_t i) {
  if (i < r.size) return false;
  if (r.failPastEnd) r.failed = true;
  return true;
}

}  // namespace

bool ModelAtEnd(ModelReader& r) {
  if (r.failed) return true;
  return Beyond(r, r.at) || r.data[r.at] == kEot;
}

std::string ModelReadString(ModelReader& r) {
  std::string s;
  if (r.failed) return s;
  // A full string ends the loop before the next look, so 255 bytes that end the data do not set
  // failed.
  while (s.size() < 255) {
    if (Beyond(r, r.at)) break;
    uint8_t c = r.data[r.at];
    if (c == kCr || c == kLf || c == kEot) break;
    s += static_cast<char>(c);
    ++r.at;
  }
  return s;
}

void ModelSkipLine(ModelReader& r) {
  if (r.failed) return;
  // Find where the line stops, then step over its end.
  size_t end = r.at;
  while (!Beyond(r, end) && r.data[end] != kCr && r.data[end] != kLf && r.data[end] != kEot) ++end;
  r.at = end;
  if (end >= r.size || r.data[end] == kEot) return;
  ++r.at;
  // CR LF is one line end, LF CR two. A CR as the last byte makes this look past the end, which
  // may fail.
  if (r.data[end] == kCr && !Beyond(r, r.at) && r.data[r.at] == kLf) ++r.at;
}

std::string ModelAnswer(const uint8_t* data, size_t size, int n) {
  ModelReader r{data, size};
  std::string answer;
  // n counts from 0: for n = 2 three lines are read and the third is kept.
  for (int i = 0; i <= n; ++i) {
    answer = ModelReadString(r);
    ModelSkipLine(r);
  }
  return answer;
}

std::string ModelLetters(const uint8_t* data, size_t size) {
  std::string letters;
  // The limit counts letters kept, not bytes passed over.
  for (size_t i = 0; i < size && data[i] != kEot && letters.size() < 255; ++i) {
    if (data[i] > 64) letters += static_cast<char>(data[i]);
  }
  return letters;
}

const ReadFault kReadFaults[kReadFaultCount] = {
    {30, 161}, {2, 2},   {3, 3},   {5, 5},   {6, 6},     {19, 150},    {31, 162},
    {32, 5},   {145, 5}, {183, 5}, {18, 18}, {256, 256}, {1000, 1000}, {109, 0},
};
