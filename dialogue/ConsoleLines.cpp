#include "dialogue/ConsoleLines.h"

#include "textio/IoStatus.h"
#include "textio/StandardStreams.h"

void Say(const char* text) {
  WriteText(ConsoleOutput, text, 0);
  EndWrite(ConsoleOutput);
  CheckIoStatus();
}

void SayLine(const char* text) {
  WriteText(ConsoleOutput, text, 0);
  EndLine(ConsoleOutput);
  CheckIoStatus();
}

void ReadConsoleLine(Str255& line) {
  ReadString(ConsoleInput, line);
  CheckIoStatus();
  SkipLine(ConsoleInput);
  CheckIoStatus();
}
