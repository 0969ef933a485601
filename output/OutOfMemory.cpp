#include "output/OutOfMemory.h"

#include <cstring>
#include <new>

#include "output/Output.h"
#include "textio/Platform.h"

// Per thread: files may be read side by side.
static thread_local const std::string* fileInUse = nullptr;
// Only the thread that set the handler writes out what standard output
// holds: another may be writing to it at that moment.
static thread_local bool ownsStandardOut = false;

void NoteFileInUse(const std::string* name) { fileInUse = name; }

static void ToStandardError(const char* bytes, size_t n) {
  uint32_t wrote = 0;
  while (n > 0 && PlatformWritePart(PlatformStandardError(), reinterpret_cast<const uint8_t*>(bytes),
                                    static_cast<uint32_t>(n), &wrote) == 0) {
    bytes += wrote;
    n -= wrote;
  }
}

// Runs inside the allocation that failed: it must allocate nothing itself.
[[noreturn]] static void EndOutOfMemory() {
  if (ownsStandardOut) (void)FlushWholeLines(StandardOut);
  const char kName[] = "tipsearch: ";
  const char kReason[] = "out of memory\n";
  ToStandardError(kName, sizeof kName - 1);
  if (fileInUse != nullptr) {
    ToStandardError(fileInUse->data(), fileInUse->size());
    ToStandardError(": ", 2);
  }
  ToStandardError(kReason, sizeof kReason - 1);
  PlatformExit(2);
}

void EndRunWhenMemoryFails() {
  ownsStandardOut = true;
  std::set_new_handler(EndOutOfMemory);
}
