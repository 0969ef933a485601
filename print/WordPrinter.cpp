/*
 * Writes the found words to the output of the settings in the order given, and carries their
 * scores only in the JSON form.
 */
#include "print/WordPrinter.h"

#include "print/PrintParts.h"

void PrintFoundWords(const PrintSettings& settings, const std::vector<FoundWord>& words) {
  Output& out = *settings.out;
  for (const FoundWord& word : words) {
    if (!settings.json) {
      Put(out, word.text);
      PutByte(out, '\n');
      continue;
    }
    Put(out, "{\"word\":");
    PutJsonName(out, word.text);
    Put(out, ",\"score\":");
    PutScore(out, word.score);
    Put(out, "}\n");
  }
}
