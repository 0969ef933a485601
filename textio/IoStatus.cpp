#include "textio/IoStatus.h"

#include "textio/Platform.h"
#include "textio/ProcessEnd.h"
#include "textio/StandardStreams.h"

uint16_t IoStatus = 0;

// Where the failing check stood, and where the dialogue returns to.
static const void* FailureSite = nullptr;
static const void* StartupReturn = nullptr;

uint16_t StatusFromSystemError(uint32_t code) {
  if (code >= 19 && code <= 31) return static_cast<uint16_t>(code + 131);
  if (code == 32 || code == 145 || code == 183) return 5;
  return static_cast<uint16_t>(code);
}

int ExitStatusForCode(uint16_t code) {
  int low = code & 0xFF;
  return low == 0 ? 255 : low;
}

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
