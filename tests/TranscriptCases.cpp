/*
 * Builds the table of whole program runs, each with its typed input, its files and the exact
 * output expected, and compares such output with what a run wrote. The expected text is put
 * together from the prompts, a report and the closing pause, so a change of wording is made in one
 * place. Four groups cover the dialogue, the report, the choice of letters and a wrapped pattern
 * code; they are joined once, on first use, and then shared by all callers. Letter cases are also
 * derived a second time with their text on standard input.
 */
#include <string>

#include "tests/Transcript.h"

namespace {

// The prompts have no line end. Answers come from a file and are not echoed, so the next output
// follows directly on the prompt.
const std::string kNamePrompt = " ENTER THE FILE NAME (\"-1\" to quit): ";
const std::string kTipPrompt = " ENTER THE TIP (\"-1\" to quit): ";
const std::string kOpenPause = " PRESS <Enter>:";
const std::string kFinalPause = " PRESS <RETURN>:";
// 21 letters with the ABBA shape three times: BOOB at 2, WEEW at 9 and SLLS at 17.
const std::string kAttackLetters = "XBOOBQZRWEEWPTUVSLLSK";

// A failed open ends the run after one pause, without a tip prompt. The name is shown as it was
// typed, with its spaces and separators.
std::string OpenFailure(const std::string& name) {
  return kNamePrompt + " Error opening file " + name + "\r\n" + kOpenPause;
}

// A whole run that reaches the report.
std::string Run(const std::string& report) { return kNamePrompt + kTipPrompt + report + kFinalPause; }

std::string Pad(int n, int width) {
  std::string digits = std::to_string(n);
  // The comparison comes first because width minus a longer size would wrap to a huge count. A
  // number wider than its field is written whole: 119 in 2 stays 119.
  return std::string(digits.size() < static_cast<size_t>(width) ? width - digits.size() : 0, ' ') + digits;
}

std::vector<TranscriptCase> DialogueCases() {
  std::string name300(300, 'n');
  // The answers take 10 bytes and the padding 246, together 256. The text starts at the next byte,
  // so none of the Q's may show up among the letters.
  std::string block =  // the console's first 256-byte read takes all of this
      "\r\nabba\r\n\r\n" + std::string(246, 'Q');
  return {
      {"quit at the file prompt", "-1\r\n", {}, kNamePrompt, 0},
      {"quit at the tip prompt",
       "c.txt\r\n-1\r\nnot read\r\n",
       {{"c.txt", kAttackLetters}},
       kNamePrompt + kTipPrompt,
       0},
      {"space before -1 is a file name", " -1\r\n\r\n", {}, OpenFailure(" -1"), 0},
      {"space after -1 is a file name", "-1 \r\n\r\n", {}, OpenFailure("-1 "), 0},
      {"space after -1 is a tip",
       "c.txt\r\n-1 \r\n\r\n",
       {{"c.txt", "ABA"}},
       Run(ReportText("ABA", "-1 ", "00", {})),
       0},
      {"missing file", "missing.txt\r\n\r\n", {}, OpenFailure("missing.txt"), 0},
      {"missing file, pause at the end of input", "missing.txt", {}, OpenFailure("missing.txt"), 0},
      {"folder", "sub\r\n\r\n", {{"sub", "", true}}, OpenFailure("sub"), 0},
      {"a missing folder on the path", "nosuch/c.txt\r\n\r\n", {}, OpenFailure("nosuch/c.txt"), 0},
      {"a missing folder on the path written with a backslash",
       "nosuch\\c.txt\r\n\r\n",
       {},
       OpenFailure("nosuch\\c.txt"),
       0},
      {"a file in a folder named with a slash",
       "sub/c.txt\r\nabba\r\n\r\n",
       {{"sub", "", true}, {"sub/c.txt", "XYYX"}},
       Run(ReportText("XYYX", "ABBA", "310", {{1, "XYYX"}})),
       0},
      {"a file in a folder named with a backslash",
       "sub\\c.txt\r\nabba\r\n\r\n",
       {{"sub", "", true}, {"sub/c.txt", "XYYX"}},
       Run(ReportText("XYYX", "ABBA", "310", {{1, "XYYX"}})),
       0},
      {"both separators in one name",
       "a\\b/c.txt\r\nabba\r\n\r\n",
       {{"a", "", true}, {"a/b", "", true}, {"a/b/c.txt", "XYYX"}},
       Run(ReportText("XYYX", "ABBA", "310", {{1, "XYYX"}})),
       0},
      {"nul names the null device",
       "nul\r\nabba\r\n\r\n",
       {},
       Run(ReportText("", "ABBA", "310", {})),
       0,
       "windows",
       "NUL is a reserved device name on Windows, read as empty; on Linux no such file exists"},
      {"empty name reads standard input after the console's buffer",
       block + kAttackLetters + "\r\n",
       {},
       Run(ReportText(kAttackLetters, "ABBA", "310", {{2, "BOOB"}, {9, "WEEW"}, {17, "SLLS"}})),
       0},
      {"empty standard input", "", {}, Run(ReportText("", "", "", {{1, ""}})), 0},
      {"a 300-character tip keeps 255",
       "c.txt\n" + name300 + "\n\n",
       {{"c.txt", "ABC"}},
       Run(ReportText("ABC", std::string(255, 'N'), std::string(254, '1'), {})),
       0},
      {"a 300-character name keeps 255 and skips the rest",
       name300 + "\nabba\n\n",
       {{std::string(255, 'n'), "ABBA"}},
       Run(ReportText("ABBA", "ABBA", "310", {{1, "ABBA"}})),
       0,
       "linux",
       "a 255-character file name in a folder exceeds the Windows path limit"},
      {"a 300-character name that does not exist is shown cut",
       name300 + "\n\n",
       {},
       OpenFailure(std::string(255, 'n')),
       0},
  };
}

// A pattern word has one code for each tip character but the last: the distance to the next equal
// character, or 0 if there is none. ABBA gives 3, 1, 0 and ATTACK gives 3, 1, 0, 0, 0. Tips of one
// character or none have an empty word.
std::vector<TranscriptCase> ReportCases() {
  std::vector<std::pair<int, std::string>> q119;
  // 120 letters have 120 - 2 + 1 = 119 windows of two, enough to make the count wider than its
  // field.
  for (int p = 1; p <= 119; ++p) q119.push_back({p, "QQ"});
  // One more position than letters: the most an empty tip can list.
  std::vector<std::pair<int, std::string>> empty256;
  // 255 letters and an empty tip give 255 - 0 + 1 = 256 positions, the last one just behind the
  // text.
  for (int p = 1; p <= 256; ++p) empty256.push_back({p, ""});
  // The word is taken from the tip as typed, though the tip is shown in upper case: aA and AA are
  // both shown as AA, but their words are 0 and 1. In XYYZ the first matches the unequal pairs XY
  // and YZ, the second only YY. A 0 therefore demands different letters and is no wildcard.
  return {
      {"attack",
       "c.txt\r\nattack\r\n\r\n",
       {{"c.txt", kAttackLetters + "\r\n"}},
       Run(" XBOOBQZRWEEWPTUVSLLSK\r\n"
           " Length= 21, Tip=ATTACK, Tip pattern word=31000\r\n"
           " Tip match at position   2 BOOBQZ\r\n"
           " Tip match at position   9 WEEWPT\r\n"
           " Number of tip matches = 2\r\n"),
       0},
      {"case does not matter in the windows",
       "c.txt\nABBA\n\n",
       {{"c.txt", "XYYXQRRQabbaABBA"}},
       Run(ReportText("XYYXQRRQabbaABBA", "ABBA", "310", {{1, "XYYX"}, {5, "QRRQ"}, {9, "abba"}, {13, "ABBA"}})),
       0},
      {"empty tip",
       "c.txt\n\n\n",
       {{"c.txt", "ABC"}},
       Run(ReportText("ABC", "", "", {{1, ""}, {2, ""}, {3, ""}, {4, ""}})),
       0},
      {"one-character tip",
       "c.txt\nz\n\n",
       {{"c.txt", "ABC"}},
       Run(ReportText("ABC", "Z", "", {{1, "A"}, {2, "B"}, {3, "C"}})),
       0},
      {"tip longer than the text", "c.txt\nabcd\n\n", {{"c.txt", "ABC"}}, Run(ReportText("ABC", "ABCD", "000", {})), 0},
      {"no letters", "c.txt\nab\n\n", {{"c.txt", "123 !?@\r\n\t\r\n"}}, Run(ReportText("", "AB", "0", {})), 0},
      {"tip aA", "c.txt\naA\n\n", {{"c.txt", "XYYZ"}}, Run(ReportText("XYYZ", "AA", "0", {{1, "XY"}, {3, "YZ"}})), 0},
      {"tip AA", "c.txt\nAA\n\n", {{"c.txt", "XYYZ"}}, Run(ReportText("XYYZ", "AA", "1", {{2, "YY"}})), 0},
      {"tip with a space and a digit",
       "c.txt\nA 1\n\n",
       {{"c.txt", "ABCC"}},
       Run(ReportText("ABCC", "A 1", "00", {{1, "ABC"}})),
       0},
      {"a count of 100 and more widens",
       "c.txt\nqq\n\n",
       {{"c.txt", std::string(120, 'Q')}},
       Run(ReportText(std::string(120, 'Q'), "QQ", "1", q119)),
       0},
      {"an empty tip on 255 letters lists 256 positions",
       "c.txt\n\n\n",
       {{"c.txt", std::string(255, 'Q')}},
       Run(ReportText(std::string(255, 'Q'), "", "", empty256)),
       0},
  };
}

// With a one-character tip every position matches and shows its letter.
std::string LettersShown(const std::string& letters) {
  std::vector<std::pair<int, std::string>> each;
  // Positions count from 1: the letters AB are listed as 1 A and 2 B. The report thus shows each
  // kept letter twice, in its first line and as a window.
  for (size_t i = 0; i < letters.size(); ++i) each.push_back({static_cast<int>(i + 1), letters.substr(i, 1)});
  return Run(ReportText(letters, "-", "", each));
}

// A letter case with its text on standard input instead: read line by line
// in reads of 256 bytes, not in the large blocks of a plain file. The
// console's first read takes the answers and the padding; the text follows.
TranscriptCase OnStandardInput(const TranscriptCase& c) {
  // An empty file name, which selects standard input for the text, then the tip and the closing
  // pause: 7 bytes, so 249 Q's fill up the first read.
  const std::string answers = "\r\n-\r\n\r\n";
  // The expected output is taken over unchanged, because a report does not mention where its text
  // came from.
  TranscriptCase s = c;
  s.name = c.name + ", on standard input";
  // The case must have its text as the first file; without one, at() throws while the table is
  // being built.
  s.input = answers + std::string(256 - answers.size(), 'Q') + c.files.at(0).bytes;
  // With no file in the folder, the letters can come only from standard input.
  s.files.clear();
  return s;
}

// Two 250-character strings with one pattern word: the first repeats its
// first letter at distance 249, whose code wraps to the 0 of "no repeat".
std::vector<TranscriptCase> WrapCases() {
  std::string middle;  // 248 letters B to Z in turn: each recurs 25 later
  for (int i = 0; i < 248; ++i) middle += static_cast<char>('B' + i % 25);
  // A does not occur in the middle part, so its next equal letter is the last one, 249 places on.
  std::string repeats = "A" + middle + "A";
  // Here the last character occurs nowhere else, so the first A has no repeat and its code is a
  // true 0.
  std::string once = "A" + middle + "@";
  // 249 codes for 250 characters: one for the first A, 223 for middle letters that recur 25 later,
  // and 25 zeros for the last of them, which do not recur.
  std::string word = "0" + std::string(223, 'P') + std::string(25, '0');  // 25 codes as P
  // Equal words are not enough for a match. The same text is searched with both strings, and just
  // the one that repeats its first letter may be found.
  return {
      {"a tip of the same pattern word but other repeats does not match",
       "c.txt\n" + once + "\n\n",
       {{"c.txt", repeats}},
       Run(ReportText(repeats, once, word, {})),
       0},
      {"the tip with the same repeats matches",
       "c.txt\n" + repeats + "\n\n",
       {{"c.txt", repeats}},
       Run(ReportText(repeats, repeats, word, {{1, repeats}})),
       0},
  };
}

std::vector<TranscriptCase> LetterCases() {
  std::string groups;  // one line of five-letter groups, 600 characters
  for (int g = 0; g < 100; ++g) {
    // Each group starts one letter after the one before: ABCDE BCDEF and so on, wrapping from Z to
    // A. Of the 600 characters 500 are letters, more than can be kept.
    for (int k = 0; k < 5; ++k) groups += static_cast<char>('A' + (g + k) % 26);
    groups += ' ';
  }
  std::string firstLetters;
  for (char c : groups) {
    // The first 255 letters reach to character 305 of the line. If the line were cut at 255
    // characters, 213 letters would be left, so the case tells the two limits apart.
    if (c != ' ' && firstLetters.size() < 255) firstLetters += c;
  }
  std::string many(300, 'M');
  // The limit of 255 applies to the letters kept, not to a line: 300 spaces use up none of it. Of
  // the byte list, @ (64), the space and the 9 drop out, while 127 and all bytes above it stay.
  // Byte 26 ends the whole text, so the line after it is lost too.
  std::vector<TranscriptCase> cases = {
      {"letters only, lines leave no trace",
       "c.txt\n-\n\n",
       {{"c.txt", "HELLO, World 42!\r\nx?y\r\n"}},
       LettersShown("HELLOWorldxy"),
       0},
      {"every byte above 64 is a letter",
       "c.txt\n-\n\n",
       {{"c.txt", std::string("@A[`{~\x7f\x80\xff 9", 11)}},
       LettersShown("A[`{~\x7f\x80\xff"),
       0},
      {"a long line keeps all its letters",
       "c.txt\n-\n\n",
       {{"c.txt", groups + "\r\n"}},
       LettersShown(firstLetters),
       0},
      {"more than 255 letters keeps the first",
       "c.txt\n-\n\n",
       {{"c.txt", many + "\r\n" + std::string(10, 'Z') + "\r\n"}},
       LettersShown(std::string(255, 'M')),
       0},
      {"letters after 300 spaces on one line are kept",
       "c.txt\n-\n\n",
       {{"c.txt", std::string(300, ' ') + "XYZ\r\nAB\r\n"}},
       LettersShown("XYZAB"),
       0},
      {"last line without line end", "c.txt\n-\n\n", {{"c.txt", "AB\r\nCD"}}, LettersShown("ABCD"), 0},
      {"byte 26 ends the text",
       "c.txt\n-\n\n",
       {{"c.txt",
         "AB\r\nCD\x1a"
         "EF\r\nGH\r\n"}},
       LettersShown("ABCD"),
       0},
  };
  // The letter rule holds on both ways of reading.
  for (size_t i = 0, n = cases.size(); i < n; ++i) cases.push_back(OnStandardInput(cases[i]));
  // Now holds each case twice, first from a file and then from standard input. The loop's end was
  // fixed before the list grew, so the added cases are not doubled again.
  return cases;
}

}  // namespace

// The fields are at least 3 wide for the length, 4 for a position and 2 for the count, so 21, 2
// and 2 are written with one, three and one leading spaces. Lines end in CR LF on every platform.
std::string ReportText(const std::string& letters, const std::string& tipShown, const std::string& pattern,
                       const std::vector<std::pair<int, std::string>>& matches) {
  std::string r = " " + letters + "\r\n";
  r += " Length=" + Pad(static_cast<int>(letters.size()), 3) + ", Tip=" + tipShown + ", Tip pattern word=" + pattern +
       "\r\n";
  for (const auto& [position, window] : matches)
    r += " Tip match at position" + Pad(position, 4) + " " + window + "\r\n";
  r += " Number of tip matches =" + Pad(static_cast<int>(matches.size()), 2) + "\r\n";
  return r;
}

bool MatchesTranscript(const std::string& expected, const std::string& actual) {
  static const std::string kPlaceholder = "$????????";
  size_t e = 0, a = 0;
  while (e < expected.size()) {
    // Near the end of expected fewer than 9 characters remain; compare then sees a shorter piece
    // and finds it unequal, without reading past the end.
    if (expected.compare(e, kPlaceholder.size(), kPlaceholder) == 0) {
      // The length test must come first, as the loop below reads eight characters after the dollar
      // sign.
      if (a + 9 > actual.size() || actual[a] != '$') return false;
      for (size_t k = 1; k <= 8; ++k) {
        char c = actual[a + k];
        // Lower-case digits are refused: $0040AB12 fits, $0040ab12 does not.
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
      }
      e += kPlaceholder.size();
      a += 9;
    } else {
      if (a >= actual.size() || actual[a] != expected[e]) return false;
      ++e;
      ++a;
    }
  }
  // Output left over after the whole expected text is a mismatch as well.
  return a == actual.size();
}

const std::vector<TranscriptCase>& TranscriptCases() {
  // Built at the first call and kept until the program ends, so the references handed out stay
  // valid.
  static const std::vector<TranscriptCase> cases = [] {
    std::vector<TranscriptCase> all;
    for (auto* group : {&DialogueCases, &ReportCases, &LetterCases, &WrapCases}) {
      // The list returned by group() lives as long as this loop; its cases are copied into the
      // joined table.
      for (TranscriptCase& c : group()) all.push_back(c);
    }
    return all;
  }();
  return cases;
}

// GoogleTest finds this by the argument's type and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const TranscriptCase& c, std::ostream* os) { *os << c.name; }
