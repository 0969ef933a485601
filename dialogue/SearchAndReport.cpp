#include "dialogue/Dialogue.h"
#include "pattern/PatternWord.h"
#include "pattern/RepeatMatch.h"
#include "textio/IoStatus.h"
#include "textio/StandardStreams.h"

Str255 TipPattern;
int16_t TextLen;
int16_t TipLen;
Str255 Window;
int16_t MatchCount;

static void WriteHeader() {
  TextStream& out = ConsoleOutput;
  WriteChar(out, ' ', 0);
  WriteString(out, LetterText, 0);
  EndLine(out);
  CheckIoStatus();
  WriteText(out, " Length=", 0);
  WriteInt(out, TextLen, 3);
  WriteText(out, ", Tip=", 0);
  WriteString(out, UpperCopy(Tip), 0);
  EndWrite(out);
  CheckIoStatus();
  WriteText(out, ", Tip pattern word=", 0);
  WriteString(out, TipPattern, 0);
  EndLine(out);
  CheckIoStatus();
}

static void WriteMatch(int16_t position) {
  TextStream& out = ConsoleOutput;
  Window = SubStr(LetterText, position, TipLen);
  WriteText(out, " Tip match at position", 0);
  WriteInt(out, position, 4);
  WriteChar(out, ' ', 0);
  WriteString(out, Window, 0);
  EndLine(out);
  CheckIoStatus();
}

void SearchAndReport() {
  TipPattern = PatternWord(Tip);
  TextLen = LetterText.length;
  TipLen = Tip.length;
  WriteHeader();
  int16_t positions[kMaxMatches];
  int found = FindRepeatMatches(LetterText, Tip, positions);
  MatchCount = 0;
  for (int k = 0; k < found; ++k) {
    WriteMatch(positions[k]);
    ++MatchCount;
  }
  WriteText(ConsoleOutput, " Number of tip matches =", 0);
  WriteInt(ConsoleOutput, MatchCount, 2);
  EndLine(ConsoleOutput);
  CheckIoStatus();
}
