#include "dialogue/Dialogue.h"
#include "textio/IoStatus.h"

static void AppendLetters(const Str255& piece) {
  for (int i = 1; i <= piece.length; ++i) {
    if (CharAt(piece, i) > 64) AppendChar(LetterText, CharAt(piece, i));
  }
}

// Line by line, each line read whole in pieces, so that a long line keeps
// all its letters. On a terminal or pipe the reads are what the user sees
// (each end of input typed is one read), so they follow the line rules.
static void CollectLineByLine() {
  Str255 piece;
  for (;;) {
    bool atEnd = AtEnd(LetterFile);
    CheckIoStatus();
    if (atEnd) return;
    do {
      ReadString(LetterFile, piece);
      CheckIoStatus();
      AppendLetters(piece);
    } while (piece.length == kStr255Max);
    SkipLine(LetterFile);
    CheckIoStatus();
  }
}

// A plain file is read by nobody else, so how it is read does not show:
// line ends are not letters, so the letter text is the first 255 bytes above
// 64, found block by block. The rest is still read to the end of the text,
// so that a read failure there is met.
static void CollectAcrossLines() {
  ReadBytesAbove(LetterFile, LetterText, 64);
  CheckIoStatus();
  if (LetterText.length == kStr255Max) SkipToEnd(LetterFile);
  CheckIoStatus();
}

void CollectLetters() {
  LetterText.length = 0;
  if (ReadsInLargeBlocks(LetterFile)) {
    CollectAcrossLines();
  } else {
    CollectLineByLine();
  }
}
