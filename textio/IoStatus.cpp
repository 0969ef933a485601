#include "textio/IoStatus.h"

#include "textio/Platform.h"
#include "textio/ProcessEnd.h"
#include "textio/StandardStreams.h"

// Where the failing check stood, and where the dialogue returns to.
static const void* FailureSite = nullptr;
static const void* StartupReturn = nullptr;

void NoteStartupReturn(const void* address) { StartupReturn = address; }

[[gnu::noinline]] void CheckIoStatus() {
  if (IoStatus == 0) return;
  uint16_t code = IoStatus;
  IoStatus = 0;
  FailureSite = __builtin_return_address(0);
  ReportRunFailure(code);
}

static void WriteAddress(TextStream& out, const void* address) {
  static const char kHex[] = "0123456789ABCDEF";
  uint32_t offset = PlatformCodeOffset(address);
  for (int shift = 28; shift >= 0; shift -= 4) WriteChar(out, static_cast<uint8_t>(kHex[(offset >> shift) & 0xF]), 0);
}

static void WriteAddressLine(TextStream& out, const void* address) {
  WriteText(out, "  $", 0);
  WriteAddress(out, address);
  EndLine(out);
}

void ReportRunFailure(uint16_t code) {
  TextStream& out = ReportOutput;
  WriteText(out, "Runtime error ", 0);
  WriteInt(out, code, 0);
  WriteText(out, " at $", 0);
  WriteAddress(out, FailureSite);
  EndLine(out);
  WriteAddressLine(out, FailureSite);
  WriteAddressLine(out, StartupReturn);
  EndLine(out);
  EndProcess(ExitStatusForCode(code));
}
