/*
 * Puts together the help text and the version line and writes both through Put to standard output.
 * The option rows come from the kOptionDocs table, so a new table entry shows up in the help
 * without a change here.
 */
#include "args/Messages.h"

#include <string>

#include "args/OptionTable.h"
#include "output/Output.h"

#ifndef TIPSEARCH_VERSION
// Must be a string literal, since WriteVersion joins it to its neighbours at compile time.
#define TIPSEARCH_VERSION "0"
#endif

// The part before the long name is six characters wide with or without a short name, so the long
// names line up.
static std::string OptionColumn(const OptionDoc& doc) {
  std::string text = doc.shortName != 0 ? std::string("  -") + doc.shortName + ", " : std::string("      ");
  text += std::string("--") + doc.longName;
  if (doc.valueName != nullptr) text += std::string("=") + doc.valueName;
  return text;
}

void WriteHelp() {
  std::string text =
      "Usage: tipsearch [OPTION]... TIP [FILE]...\n"
      "  or:  tipsearch [OPTION]... -e TIP [-e TIP]... [FILE]...\n"
      "  or:  tipsearch [OPTION]... -f TIPFILE [FILE]...\n"
      "  or:  tipsearch --solve [OPTION]... [FILE]...\n"
      "  or:  tipsearch --make-ngrams [TEXT]... > TABLEFILE\n"
      "Find where each TIP could stand in the text of each FILE with its\n"
      "symbols replaced one for one. With no FILE, or when FILE is -, read\n"
      "standard input. Without any argument, ask for a file and a tip.\n"
      "\n"
      "Options:\n";
  // The table ends at the entry whose longName is null.
  for (const OptionDoc* doc = kOptionDocs; doc->longName != nullptr; ++doc) {
    std::string column = OptionColumn(*doc);
    // Pads to 28 characters; a column already that wide gets one space, so 30 becomes 31.
    column.resize(column.size() < 28 ? 28 : column.size() + 1, ' ');
    text += column + doc->help + "\n";
  }
  text +=
      "\n"
      "Exit status: 0 when some file has a hit, 1 when none has, 2 when an\n"
      "error happened (unless -q found a hit).\n"
      "The manual: man tipsearch.\n";
  Put(StandardOut, text);
}

void WriteVersion() { Put(StandardOut, "tipsearch " TIPSEARCH_VERSION "\n"); }
