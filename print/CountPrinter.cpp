/*
 * Writes one file's count as a line of its own, a whole JSON object or plain text as the settings
 * ask.
 */
#include "print/PrintParts.h"
#include "print/Printer.h"

// Counts: [FILE:]N, or {"file": NAME, "count": N}.

void PrintCount(const PrintSettings& settings, const std::string& file, uint64_t count) {
  Output& out = *settings.out;
  if (settings.json) {
    Put(out, "{\"file\":");
    PutJsonName(out, file);
    Put(out, ",\"count\":");
    PutNumber(out, count);
    Put(out, "}\n");
    return;
  }
  PutName(settings, out, file);
  PutNumber(out, count);
  PutByte(out, '\n');
}
