#include "dialogue/Dialogue.h"

#include "dialogue/ConsoleLines.h"
#include "textio/IoStatus.h"
#include "textio/ProcessEnd.h"
#include "textio/StandardStreams.h"

Str255 FileName;
TextStream LetterFile;
Str255 LetterText;
Str255 Tip;

static const char kFileNamePrompt[] = " ENTER THE FILE NAME (\"-1\" to quit): ";
static const char kOpenFailed[] = " Error opening file ";
static const char kOpenFailedPause[] = " PRESS <Enter>:";
static const char kTipPrompt[] = " ENTER THE TIP (\"-1\" to quit): ";
static const char kFinalPause[] = " PRESS <RETURN>:";

static bool IsQuitAnswer(const Str255& answer) { return StrEqual(answer, StrFromText("-1")); }

// Large reads make a huge file cost little more than the system's copy.
static uint8_t LetterFileBlock[1 << 20];

// The open's own status is taken here, so a failed open never becomes a
// run-time failure.
static bool OpenLetterFile() {
  LendReadBlock(LetterFile, LetterFileBlock, sizeof LetterFileBlock);
  OpenInput(LetterFile, FileName);
  uint16_t status = IoStatus;
  IoStatus = 0;
  return status == 0;
}

[[noreturn]] static void ReportOpenFailure() {
  WriteText(ConsoleOutput, kOpenFailed, 0);
  WriteString(ConsoleOutput, FileName, 0);
  EndLine(ConsoleOutput);
  CheckIoStatus();
  Say(kOpenFailedPause);
  Str255 ignored;
  ReadConsoleLine(ignored);
  EndRun();
}

[[gnu::noinline]] void RunDialogue() {
  NoteStartupReturn(__builtin_return_address(0));
  Say(kFileNamePrompt);
  ReadConsoleLine(FileName);
  if (IsQuitAnswer(FileName)) EndRun();
  if (!OpenLetterFile()) ReportOpenFailure();
  CollectLetters();
  Say(kTipPrompt);
  ReadConsoleLine(Tip);
  if (IsQuitAnswer(Tip)) EndRun();
  SearchAndReport();
  Say(kFinalPause);
  Str255 ignored;
  ReadConsoleLine(ignored);
  EndRun();
}
