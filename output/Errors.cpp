#include "output/Errors.h"

#include "textio/Platform.h"

// Per thread: files solved side by side each hold their own messages.
static thread_local std::string* heldErrors = nullptr;

static void ToStandardError(const std::string& text) {
  if (heldErrors != nullptr) {
    heldErrors->append(text);
    return;
  }
  (void)PlatformWrite(PlatformStandardError(), reinterpret_cast<const uint8_t*>(text.data()),
                      static_cast<uint32_t>(text.size()));
}

void HoldErrors(std::string* held) { heldErrors = held; }

void PutHeldErrors(const std::string& held) {
  if (!held.empty()) ToStandardError(held);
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
