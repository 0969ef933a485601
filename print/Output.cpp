#include "print/Output.h"

#include <cstring>

Output StandardOut;

void OpenStandardOut() {
  StandardOut.handle = PlatformStandardOutput();
  StandardOut.used = 0;
  StandardOut.failed = false;
}

static void Drain(Output& out) {
  if (!out.failed && out.used > 0) {
    out.failed = !PlatformWrite(out.handle, out.buffer, static_cast<uint32_t>(out.used));
  }
  out.used = 0;
}

void Put(Output& out, std::string_view bytes) {
  const char* from = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    if (out.used == sizeof out.buffer) Drain(out);
    size_t n = sizeof out.buffer - out.used;
    if (n > left) n = left;
    std::memcpy(out.buffer + out.used, from, n);
    out.used += n;
    from += n;
    left -= n;
  }
}

void PutByte(Output& out, uint8_t byte) {
  if (out.used == sizeof out.buffer) Drain(out);
  out.buffer[out.used++] = byte;
}

void PutNumber(Output& out, uint64_t n) {
  char digits[20];
  size_t k = sizeof digits;
  do {
    digits[--k] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  Put(out, std::string_view(digits + k, sizeof digits - k));
}

bool FlushOutput(Output& out) {
  Drain(out);
  return !out.failed;
}
