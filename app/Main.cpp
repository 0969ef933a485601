#include "cli/CommandLine.h"
#include "dialogue/Dialogue.h"
#include "textio/Platform.h"
#include "textio/StandardStreams.h"

// No argument: the dialogue at the console. Any argument: the command line.
int main(int argc, char** argv) {
  PlatformStart();
  if (argc > 1) PlatformExit(RunCommandLine(argc, argv));
  SetUpStandardStreams();
  RunDialogue();
}
