#include "output/Output.h"

#include <cstring>

Output StandardOut;

void OpenStandardOut() {
  StandardOut.handle = PlatformStandardOutput();
  StandardOut.used = 0;
  StandardOut.failed = false;
  StandardOut.failure = 0;
  if (StandardOut.inLine) PlatformReleaseInterrupts();  // a run before this one in the process
  StandardOut.inLine = false;
  // Pieces keep a reader of a pipe or a terminal from seeing half a line; a
  // device that is no terminal (the null device) shows nobody anything.
  PlatformHandle handle = StandardOut.handle;
  bool whole = PlatformIsRegularFile(handle) || (PlatformIsCharDevice(handle) && !PlatformIsTerminal(handle));
  StandardOut.inPieces = !whole;
}

// One write call may take fewer bytes than asked: the rest follows.
static void WriteAllNow(Output& out, const uint8_t* bytes, size_t n) {
  while (n > 0 && !out.failed) {
    uint32_t wrote = 0;
    uint32_t code = PlatformWritePart(out.handle, bytes, static_cast<uint32_t>(n), &wrote);
    if (code != 0) {
      out.failed = true;
      out.failure = code;
      return;
    }
    bytes += wrote;
    n -= wrote;
  }
}

// An interrupt waits from a line's first byte written to its line end, so
// that whatever it stops, the output ends with a whole line.
static void WriteAll(Output& out, const uint8_t* bytes, size_t n) {
  if (out.held != nullptr) {
    if (n > out.heldLimit - out.held->size()) {
      out.heldFull = true;
      out.failed = true;
      return;
    }
    out.held->insert(out.held->end(), bytes, bytes + n);
    return;
  }
  if (n == 0 || out.failed) return;
  if (!out.inLine) PlatformHoldInterrupts();
  WriteAllNow(out, bytes, n);
  out.inLine = bytes[n - 1] != '\n' && !out.failed;
  if (!out.inLine) PlatformReleaseInterrupts();
}

// True when one of the eight bytes of w is a line end.
static bool HasLineEnd(uint64_t w) {
  uint64_t x = w ^ 0x0A0A0A0A0A0A0A0AULL;
  return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// The length of the whole lines at the front of bytes[0, n), 0 for none.
// Eight bytes at a time: a decryption is one line of the text's length.
static size_t WholeLines(const uint8_t* bytes, size_t n) {
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, bytes + n - 8, 8);
    if (HasLineEnd(w)) break;
    n -= 8;
  }
  while (n > 0 && bytes[n - 1] != '\n') --n;
  return n;
}

// Whole lines of at most kAtomicWrite bytes each, where the lines allow.
static void WriteLines(Output& out, const uint8_t* bytes, size_t n) {
  if (!out.inPieces) return WriteAll(out, bytes, n);
  while (n > 0 && !out.failed) {
    size_t piece = WholeLines(bytes, n < kAtomicWrite ? n : kAtomicWrite);
    if (piece == 0) {
      const void* end = std::memchr(bytes, '\n', n);
      piece = end == nullptr ? n : static_cast<size_t>(static_cast<const uint8_t*>(end) - bytes) + 1;
    }
    WriteAll(out, bytes, piece);
    bytes += piece;
    n -= piece;
  }
}

// Writes the held bytes up to the end of the last whole line, or all of
// them; what follows that line end moves to the front. Bytes from
// lineFree on are known to end no line.
static void Drain(Output& out, bool all, size_t lineFree = SIZE_MAX) {
  size_t n = all ? out.used : WholeLines(out.buffer, lineFree < out.used ? lineFree : out.used);
  if (n == 0 && out.used == sizeof out.buffer) n = out.used;  // one line fills it
  if (!out.failed) WriteLines(out, out.buffer, n);
  if (out.failed) n = out.used;
  std::memmove(out.buffer, out.buffer + n, out.used - n);
  out.used -= n;
}

void Put(Output& out, std::string_view bytes) {
  const char* from = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    if (out.used == sizeof out.buffer) Drain(out, false);
    size_t n = sizeof out.buffer - out.used;
    if (n > left) n = left;
    std::memcpy(out.buffer + out.used, from, n);
    out.used += n;
    from += n;
    left -= n;
  }
}

void PutByte(Output& out, uint8_t byte) {
  if (out.used == sizeof out.buffer) Drain(out, false);
  out.buffer[out.used++] = byte;
}

size_t MakeRoomByWriting(Output& out, size_t want) {
  if (sizeof out.buffer - out.used < want || out.used == sizeof out.buffer) Drain(out, false);
  return sizeof out.buffer - out.used;
}

size_t MakeRoomInLine(Output& out, size_t* lineFree) {
  if (out.used == sizeof out.buffer) {
    Drain(out, false, *lineFree);
    *lineFree = 0;  // what stays held follows the last line end
  }
  return sizeof out.buffer - out.used;
}

static const char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

static void PutPair(uint8_t* to, uint32_t pair) { std::memcpy(to, kDigitPairs + size_t{pair} * 2, 2); }

// The digits of n, ending at end. Four at a time from the last, so that
// the two halves of each four do not wait on each other.
template <typename Number>
static void WriteDigitsBefore(uint8_t* end, Number n) {
  uint8_t* at = end;
  while (n >= 10000) {
    Number q = n / 10000;
    auto four = static_cast<uint32_t>(n - q * 10000);
    n = q;
    at -= 4;
    PutPair(at, four / 100);
    PutPair(at + 2, four % 100);
  }
  auto rest = static_cast<uint32_t>(n);
  if (rest >= 100) {
    at -= 2;
    PutPair(at, rest % 100);
    rest /= 100;
  }
  if (rest >= 10) {
    PutPair(at - 2, rest);
  } else {
    at[-1] = static_cast<uint8_t>('0' + rest);
  }
}

// How many digits n has: from its bits, a guess one short or right.
static size_t DigitsOf(uint64_t n) {
  static const uint64_t kTens[20] = {1u,
                                     10u,
                                     100u,
                                     1000u,
                                     10000u,
                                     100000u,
                                     1000000u,
                                     10000000u,
                                     100000000u,
                                     1000000000u,
                                     10000000000u,
                                     100000000000u,
                                     1000000000000u,
                                     10000000000000u,
                                     100000000000000u,
                                     1000000000000000u,
                                     10000000000000000u,
                                     100000000000000000u,
                                     1000000000000000000u,
                                     10000000000000000000u};
  uint64_t m = n | 1;  // as many digits, and a bit to count
  auto bits = static_cast<unsigned>(64 - __builtin_clzll(m));
  unsigned guess = (bits * 1233) >> 12;  // bits times log10(2), rounded down
  return guess + (m >= kTens[guess] ? 1 : 0);
}

uint8_t* WriteNumber(uint8_t* to, uint64_t n) {
  size_t length = DigitsOf(n);
  // Most numbers fit 32 bits, whose divisions are the quicker.
  if (n <= UINT32_MAX) {
    WriteDigitsBefore(to + length, static_cast<uint32_t>(n));
  } else {
    WriteDigitsBefore(to + length, n);
  }
  return to + length;
}

void PutNumber(Output& out, uint64_t n) {
  uint8_t digits[20];
  size_t length = static_cast<size_t>(WriteNumber(digits, n) - digits);
  Put(out, std::string_view(reinterpret_cast<const char*>(digits), length));
}

bool FlushOutput(Output& out) {
  Drain(out, true);
  return !out.failed;
}

bool FlushWholeLines(Output& out) {
  Drain(out, false);
  return !out.failed;
}

void PutHeld(Output& out, const std::vector<uint8_t>& held) {
  // Many held bytes go out as they are, not through the buffer, once what
  // the buffer holds is out: a line not yet ended there keeps them back.
  if (held.size() >= sizeof out.buffer && out.held == nullptr) {
    Drain(out, false);
    if (out.used == 0) {
      size_t n = WholeLines(held.data(), held.size());
      if (!out.failed) WriteLines(out, held.data(), n);
      Put(out, std::string_view(reinterpret_cast<const char*>(held.data()) + n, held.size() - n));
      return;
    }
  }
  Put(out, std::string_view(reinterpret_cast<const char*>(held.data()), held.size()));
}
