/*
 * Checks that captured output has the exact form of one dialogue, reading it from left to right
 * against what is known of the answers. ParseDialogue puts one Cursor over the text, and Dialogue,
 * Report, ReportTail and Matches consume their parts of it through Take and Lit. Once bad or
 * stopped is set, Take reads nothing more, so the steps that follow fall through without moving.
 * FailureReportLength works apart from this and holds a fixed template against the end of the
 * text.
 */
#include "fuzz/DialogueShape.h"

#include "fuzz/PatternModel.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::string kNamePrompt = " ENTER THE FILE NAME (\"-1\" to quit): ";
const std::string kTipPrompt = " ENTER THE TIP (\"-1\" to quit): ";
const std::string kOpenPause = " PRESS <Enter>:";
const std::string kFinalPause = " PRESS <RETURN>:";

// bad and stopped can both be set: a cut last fragment is still compared and may be wrong. A copy
// of a Cursor holds the whole state of the parse, which Report needs for its trials.
struct Cursor {
  const std::string* out;
  size_t at = 0;
  bool mayStop = false;
  bool stopped = false;  // the output ran out inside the dialogue
  bool bad = false;
  std::string why;
  std::vector<size_t> promptEnds;
};

size_t Left(const Cursor& c) { return c.out->size() - c.at; }

// The next n bytes; a shorter rest is fine only where output may stop.
bool Take(Cursor& c, size_t n, std::string& got, const char* what) {
  if (c.bad || c.stopped) return false;
  if (Left(c) < n) {
    got = c.out->substr(c.at);
    c.at = c.out->size();
    c.stopped = c.mayStop;
    if (!c.mayStop) c.bad = true, c.why = std::string("output ends inside ") + what;
    return false;
  }
  got = c.out->substr(c.at, n);
  c.at += n;
  return true;
}

bool Lit(Cursor& c, const std::string& lit) {
  std::string got;
  bool whole = Take(c, lit.size(), got, lit.c_str());
  // Only the bytes that were there are compared, so with mayStop a cut " ENT" fits the name prompt
  // and " EXT" does not. After an earlier failure got is empty, so why keeps its first reason.
  if (!c.bad && got != lit.substr(0, got.size())) c.bad = true, c.why = "expected \"" + lit + "\"";
  return whole && !c.bad;
}

bool Prompt(Cursor& c, const std::string& prompt) {
  if (!Lit(c, prompt)) return false;
  c.promptEnds.push_back(c.at);
  return true;
}

bool AtOutputEnd(const Cursor& c) { return c.stopped || c.at == c.out->size(); }

// Aligns to the right and never cuts: Pad(7, 3) is "  7" and Pad(1234, 3) is "1234".
std::string Pad(size_t n, size_t width) {
  std::string digits = std::to_string(n);
  return std::string(digits.size() < width ? width - digits.size() : 0, ' ') + digits;
}

std::string Upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  return s;
}

// The letters line: bytes above 64 up to CR LF.
bool Letters(Cursor& c, std::string& letters) {
  if (!Lit(c, " ")) return false;
  size_t end = c.out->find("\r\n", c.at);
  if (end == std::string::npos) end = c.out->size();
  // Otherwise the lone CR, byte 13, would be taken for a letter and refused as too low.
  if (end == c.out->size() && end > c.at && c.out->back() == '\r') --end;  // stopped inside CR LF
  letters = c.out->substr(c.at, end - c.at);
  for (char ch : letters)
    if (static_cast<uint8_t>(ch) <= 64) c.bad = true, c.why = "a letter at or below 64";
  if (letters.size() > 255) c.bad = true, c.why = "more than 255 letters";
  c.at = end;
  return Lit(c, "\r\n");
}

// Match lines for a tip of this length and the count line; windows must be
// the letters at their positions, positions rising, and, for a known tip,
// exactly the windows that repeat like it.
bool Matches(Cursor& c, const std::string& letters, size_t tipLength, const std::vector<int>* want) {
  std::vector<int> seen;
  const std::string kLine = " Tip match at position";
  // Two bytes tell a match line from the count line, which starts with " N". A lone space at a cut
  // end goes on to the count line, which it fits as well.
  while (Left(c) >= 2 && c.out->compare(c.at, 2, " T") == 0) {
    std::string number, window;
    if (!Lit(c, kLine) || !Take(c, 4, number, "a position")) return false;
    size_t p = std::strtoul(number.c_str(), nullptr, 10);
    // Padding the number again rejects other spellings: "0012" reads as 12, but Pad gives "  12".
    // The upper bound keeps the substr below in range and still allows one past the last letter,
    // for an empty window.
    if (p == 0 || Pad(p, 4) != number || (!seen.empty() && p <= static_cast<size_t>(seen.back())) ||
        p > letters.size() + 1)
      return c.bad = true, c.why = "a position out of order or range", false;
    if (!Lit(c, " ") || !Take(c, tipLength, window, "a window")) return false;
    // Near the end substr gives fewer than tipLength bytes, so a window that runs past the letters
    // cannot match.
    if (window != letters.substr(p - 1, tipLength)) return c.bad = true, c.why = "a window not at its position", false;
    if (!Lit(c, "\r\n")) return false;
    seen.push_back(static_cast<int>(p));
  }
  // Three match lines demand "= 3" here. If this line is whole, the positions must equal want; if
  // it is cut, they need only be a beginning of want.
  bool counted = Lit(c, " Number of tip matches =" + Pad(seen.size(), 2) + "\r\n");
  // Output that stopped early shows only the first of the windows.
  bool fits =
      want == nullptr ||
      (c.stopped ? seen.size() <= want->size() && std::equal(seen.begin(), seen.end(), want->begin()) : seen == *want);
  if (!fits) return c.bad = true, c.why = "not the windows that repeat like the tip", false;
  return counted && Prompt(c, kFinalPause);
}

// From ", Tip=" on, for a tip known or only of a given length.
bool ReportTail(Cursor& c, const KnownAnswers& known, const std::string& letters, size_t tipLength) {
  if (!Lit(c, ", Tip=")) return false;
  std::string shown;
  if (known.tipKnown) {
    if (!Lit(c, Upper(known.tip))) return false;
  } else if (Take(c, tipLength, shown, "the tip")) {
    for (char ch : shown)
      if ((ch >= 'a' && ch <= 'z') || ch == 10 || ch == 13 || ch == 26)
        return c.bad = true, c.why = "a tip byte", false;
  } else {
    return false;
  }
  if (!Lit(c, ", Tip pattern word=")) return false;
  // One byte shorter than the tip, so empty for lengths 0 and 1. Testing for those first keeps
  // tipLength - 1 from wrapping at 0.
  std::string pattern;
  if (known.tipKnown) {
    // The pattern word and the matches come from the tip's own bytes, though it is shown in upper
    // case: "aA" appears as "AA" but has the pattern word "0", not "1".
    if (!Lit(c, ModelPatternWord(known.tip))) return false;
  } else if (!Take(c, tipLength < 2 ? 0 : tipLength - 1, pattern, "the pattern word")) {
    return false;
  }
  if (!Lit(c, "\r\n")) return false;
  std::vector<int> want;
  if (known.tipKnown) want = known.tip.empty() ? std::vector<int>{} : ModelMatches(letters, known.tip);
  // An empty tip also matches just after the last letter: 3 letters give 1, 2, 3, 4.
  if (known.tipKnown && known.tip.empty())
    for (size_t p = 1; p <= letters.size() + 1; ++p) want.push_back(static_cast<int>(p));
  return Matches(c, letters, tipLength, known.tipKnown ? &want : nullptr);
}

void Report(Cursor& c, const KnownAnswers& known) {
  std::string letters;
  if (!Letters(c, letters)) return;
  if (known.lettersKnown && letters != known.letters) {
    c.bad = true, c.why = "not the file's letters";
    return;
  }
  if (!Lit(c, " Length=" + Pad(letters.size(), 3))) return;
  if (known.tipKnown) {
    ReportTail(c, known, letters, known.tip.size());
    return;
  }
  // The tip is not known: some length must make the rest fit.
  for (size_t length = 0; length <= 255; ++length) {
    // Each length gets a copy, since a failed trial leaves its Cursor bad and moved. The smallest
    // length that reaches the end of the output is taken, so with cut output it need not be the
    // real one.
    Cursor trial = c;
    ReportTail(trial, known, letters, length);
    if (!trial.bad && AtOutputEnd(trial)) {
      c = trial;
      return;
    }
  }
  c.bad = true, c.why = "no tip length fits the report";
}

void Dialogue(Cursor& c, const KnownAnswers& known) {
  if (!Prompt(c, kNamePrompt) || known.name == "-1") return;
  if (!known.opens) {
    if (Lit(c, " Error opening file ") && Lit(c, known.name) && Lit(c, "\r\n")) Prompt(c, kOpenPause);
    return;
  }
  if (!Prompt(c, kTipPrompt) || (known.tipKnown && known.tip == "-1")) return;
  // An unknown tip may have been the quit answer.
  if (!known.tipKnown && AtOutputEnd(c)) return;
  Report(c, known);
}

}  // namespace

Shape ParseDialogue(const std::string& out, const KnownAnswers& known, bool mayStop) {
  Cursor c;
  c.out = &out;
  c.mayStop = mayStop;
  Dialogue(c, known);
  Shape shape;
  shape.promptEnds = c.promptEnds;
  shape.why = c.why;
  if (!c.bad && !c.stopped && c.at != out.size()) shape.why = "output after the end of the dialogue";
  // Take moves to the end of the text before it sets stopped, so cut output passes this test and
  // is ok but not complete. Text left over fails it.
  shape.ok = !c.bad && c.at == out.size();
  shape.complete = shape.ok && !c.stopped;
  return shape;
}

size_t FailureReportLength(const std::string& out, uint16_t code, size_t upTo) {
  // Each # takes one digit or upper-case A to F; the other characters must match exactly.
  const std::string shape =
      "Runtime error " + std::to_string(code) + " at $########\r\n  $########\r\n  $########\r\n\r\n";
  size_t length = upTo < shape.size() ? upTo : shape.size();
  if (out.size() < length) return 0;
  size_t start = out.size() - length;
  for (size_t i = 0; i < length; ++i) {
    char got = out[start + i];
    bool hex = (got >= '0' && got <= '9') || (got >= 'A' && got <= 'F');
    if (shape[i] == '#' ? !hex : got != shape[i]) return 0;
  }
  // A partial report may not hold both addresses, so they are compared only in a whole one.
  if (length < shape.size()) return length;
  // For code 5 the first two $ signs are at 19 and 32 in the template, so the digits compared
  // start at 20 and 33. The third address may differ.
  size_t first = start + shape.find('$') + 1;
  size_t second = start + shape.find('$', shape.find('$') + 1) + 1;
  return out.compare(first, 8, out, second, 8) == 0 ? length : 0;
}
