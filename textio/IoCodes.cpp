#include "textio/IoCodes.h"

uint16_t IoStatus = 0;

uint16_t StatusFromSystemError(uint32_t code) {
  if (code >= 19 && code <= 31) return static_cast<uint16_t>(code + 131);
  if (code == 32 || code == 145 || code == 183) return 5;
  return static_cast<uint16_t>(code);
}

int ExitStatusForCode(uint16_t code) {
  int low = code & 0xFF;
  return low == 0 ? 255 : low;
}
