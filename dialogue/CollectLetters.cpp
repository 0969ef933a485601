#include "dialogue/Dialogue.h"
#include "textio/IoStatus.h"

// Line ends are not letters, so the letter text is simply the first 255
// bytes above 64 of the whole file, however long its lines are. The rest is
// still read to the end of the text, so that a read failure there is met.
void CollectLetters() {
  LetterText.length = 0;
  ReadBytesAbove(LetterFile, LetterText, 64);
  CheckIoStatus();
  SkipToEnd(LetterFile);
  CheckIoStatus();
}
