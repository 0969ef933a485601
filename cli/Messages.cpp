#include "cli/Messages.h"

#include "cli/Options.h"
#include "cli/Output.h"
#include "textio/Platform.h"

#ifndef TIPSEARCH_VERSION
#define TIPSEARCH_VERSION "0"
#endif

static void ToStandardError(const std::string& text) {
  (void)PlatformWrite(PlatformStandardError(), reinterpret_cast<const uint8_t*>(text.data()),
                      static_cast<uint32_t>(text.size()));
}

void WriteError(const std::string& message) { ToStandardError("tipsearch: " + message + "\n"); }

void WriteUsageError(const std::string& message) {
  ToStandardError("tipsearch: " + message + "\nTry 'tipsearch --help'.\n");
}

std::string ReasonForCode(uint32_t code) {
  // The codes are the system's error codes as the platform layer gives them.
  switch (code) {
    case 2:
    case 3:
      return "No such file or directory";
    case 4:
      return "Too many open files";
    case 5:
      return "Permission denied";
    case 6:
      return "Bad file descriptor";
    case 30:
      return "Input/output error";
    case 87:
      return "Invalid argument";
    case 109:
      return "Broken pipe";
    case 206:
      return "File name too long";
    case 433:
      return "No such device or address";
    case 1921:
      return "Too many levels of symbolic links";
    default:
      break;
  }
  // Any other code in the system's own words.
  const char* text = PlatformErrorText(code);
  return text != nullptr ? std::string(text) : "system error " + std::to_string(code);
}

void WriteFileError(const std::string& name, uint32_t code) { WriteError(name + ": " + ReasonForCode(code)); }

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
      "Find where each TIP could stand in the text of each FILE with its\n"
      "symbols replaced one for one. With no FILE, or when FILE is -, read\n"
      "standard input. Without any argument, ask for a file and a tip.\n"
      "\n"
      "Options:\n";
  for (const OptionDoc* doc = kOptionDocs; doc->longName != nullptr; ++doc) {
    std::string column = OptionColumn(*doc);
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
