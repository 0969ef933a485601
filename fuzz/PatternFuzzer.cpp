// PatternWord, NextRepeatDistances and FindRepeatMatches against their plain
// definitions.
//
// Input: byte 0 = mode, byte 1 = tip length, then the tip, then the text
// bytes. Mode bit 0 folds both onto three letters, so that repeats are
// common; then bit 1 plants a copy of the tip, its bytes renamed by XOR with the
// next byte, in the middle of the text, so that long windows match too.
#include <string>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/PatternModel.h"
#include "pattern/PatternWord.h"
#include "pattern/RepeatMatch.h"

namespace {

Str255 ToStr(const std::string& s) {
  return StrFromBytes(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
}

std::string FromStr(const Str255& s) { return std::string(reinterpret_cast<const char*>(s.chars), s.length); }

void Fold(std::string& s) {
  for (char& c : s) c = static_cast<char>('A' + static_cast<uint8_t>(c) % 3);
}

void CheckPatternWord(const std::string& s) {
  Str255 str = ToStr(s);
  Check(FromStr(PatternWord(str)) == ModelPatternWord(s), "PatternWord codes each forward distance");
  int16_t distances[kStr255Max];
  NextRepeatDistances(str, distances);
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    size_t next = s.find(s[i], i + 1);
    Check(distances[i] == (next == std::string::npos ? 0 : static_cast<int16_t>(next - i)),
          "NextRepeatDistances is the distance to the next equal byte");
  }
}

void CheckMatches(const std::string& text, const std::string& tip) {
  int16_t positions[kMaxMatches];
  int found = FindRepeatMatches(ToStr(text), ToStr(tip), positions);
  std::vector<int> want;
  if (tip.empty()) {
    for (size_t p = 1; p <= text.size() + 1; ++p) want.push_back(static_cast<int>(p));
  } else {
    want = ModelMatches(text, tip);
  }
  Check(found == static_cast<int>(want.size()), "every window that repeats like the tip is found, no other");
  for (int k = 0; k < found; ++k) Check(positions[k] == want[static_cast<size_t>(k)], "at the right position");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  uint8_t mode = data[0];
  size_t rest = size - 2;
  size_t tipLength = data[1] < rest ? data[1] : rest;
  std::string tip(reinterpret_cast<const char*>(data + 2), tipLength);
  std::string text(reinterpret_cast<const char*>(data + 2 + tipLength), rest - tipLength);
  if ((mode & 1) != 0) {
    Fold(tip);
    Fold(text);
  }
  if ((mode & 2) != 0 && !text.empty()) {
    uint8_t key = static_cast<uint8_t>(text[0]);
    std::string renamed = tip;
    for (char& c : renamed) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
    text.insert(text.size() / 2, renamed);
  }
  if (text.size() > 255) text.resize(255);
  CheckPatternWord(tip);
  CheckPatternWord(text);
  CheckMatches(text, tip);
  return 0;
}
