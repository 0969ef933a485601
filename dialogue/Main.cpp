#include "dialogue/Dialogue.h"
#include "textio/Platform.h"
#include "textio/StandardStreams.h"

int main() {
  PlatformStart();
  SetUpStandardStreams();
  RunDialogue();
}
