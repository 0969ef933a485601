#include "dialogue/Dialogue.h"
#include "textio/IoStatus.h"

static void AppendLetters(const Str255& piece) {
  for (int i = 1; i <= piece.length; ++i) {
    if (CharAt(piece, i) > 64) AppendChar(LetterText, CharAt(piece, i));
  }
}

void CollectLetters() {
  LetterText.length = 0;
  Str255 piece;
  for (;;) {
    bool atEnd = AtEnd(LetterFile);
    CheckIoStatus();
    if (atEnd) return;
    // The whole line, piece by piece: a long line keeps its letters.
    do {
      ReadString(LetterFile, piece);
      CheckIoStatus();
      AppendLetters(piece);
    } while (piece.length == kStr255Max);
    SkipLine(LetterFile);
    CheckIoStatus();
  }
}
