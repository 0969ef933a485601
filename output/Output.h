#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "textio/Platform.h"

/// The digits of the last number written in sequence: dense hits print
/// numbers one apart, most of which differ from the last in its last digit.
struct NumberInSequence {
  uint64_t n = UINT64_MAX;
  size_t length = 0;
  uint8_t digits[24] = {};
};

/// Standard output of the command line: held in one buffer and written in
/// large blocks. A block goes out in whole lines: the part of a line that
/// does not fit stays held and goes with the next block, unless one line
/// fills the whole buffer. Into a pipe, a terminal or a socket the lines go in
/// writes of at most kAtomicWrite bytes, which a pipe takes whole or not at
/// all, so that a kill never leaves half a line; an interrupt waits until
/// the line being written is out (see PlatformHoldInterrupts). After a
/// failed write it takes nothing more: the search looks at failed after
/// each block and stops.
struct Output {
  PlatformHandle handle = 0;
  size_t used = 0;
  bool failed = false;
  uint32_t failure = 0;  // the system's code for the write that failed
  bool inPieces = false;
  bool inLine = false;  // a line is partly written: interrupts wait for its end
  /// When set, what would be written is kept here instead, to be written
  /// later in its turn.
  std::vector<uint8_t>* held = nullptr;
  /// A held output takes at most this many bytes; past it, heldFull and
  /// failed are set and it takes nothing more, so that its maker can do the
  /// work again when its turn to write comes.
  size_t heldLimit = SIZE_MAX;
  bool heldFull = false;
  NumberInSequence position;  // of the hits written
  NumberInSequence offset;
  // The last file name that JSON writes as it stands, if it fits: kept
  // here, not on the heap, since the output lives until the process ends.
  char plainName[256];
  size_t plainNameSize = SIZE_MAX;
  uint8_t buffer[1 << 16];
};

/// What POSIX promises a pipe writes in one piece.
inline constexpr size_t kAtomicWrite = 4096;

extern Output StandardOut;

void OpenStandardOut();
void Put(Output& out, std::string_view bytes);
void PutByte(Output& out, uint8_t byte);
void PutNumber(Output& out, uint64_t n);
/// Writes out whole lines when fewer than want bytes are free at
/// out.buffer + out.used, so that a printer can write there itself;
/// returns how many are free (at least one, or fewer than want when a
/// line not yet ended holds the buffer).
size_t MakeRoomByWriting(Output& out, size_t want);
inline size_t MakeRoom(Output& out, size_t want = 1) {
  size_t free = sizeof out.buffer - out.used;
  return free >= want && free > 0 ? free : MakeRoomByWriting(out, want);
}
/// MakeRoom for a printer in the middle of a long line that it writes no
/// line end into: the bytes from *lineFree on hold none, so only those
/// before are looked through for the last one; *lineFree follows the bytes
/// that stay held.
size_t MakeRoomInLine(Output& out, size_t* lineFree);
/// The digits of n at to, for a printer writing into the buffer itself;
/// returns the end of them (at most 20 bytes on).
uint8_t* WriteNumber(uint8_t* to, uint64_t n);
/// WriteNumber for numbers that mostly rise by one, through the digits kept
/// in last; it writes 24 bytes at to, of which the digits come first.
inline uint8_t* WriteNumberInSequence(uint8_t* to, uint64_t n, NumberInSequence& last) {
  uint8_t& lastDigit = last.digits[last.length > 0 ? last.length - 1 : 0];
  if (n == last.n + 1 && last.length > 0 && lastDigit != '9') {
    ++lastDigit;
  } else if (n != last.n || last.length == 0) {
    last.length = static_cast<size_t>(WriteNumber(last.digits, n) - last.digits);
  }
  last.n = n;
  std::memcpy(to, last.digits, sizeof last.digits);
  return to + last.length;
}
/// Writes out what is held; false when this or an earlier write failed.
bool FlushOutput(Output& out);
/// Writes out the whole lines held, keeping a line not yet ended.
bool FlushWholeLines(Output& out);
/// Takes the bytes that a held output kept, as they would have been written.
void PutHeld(Output& out, const std::vector<uint8_t>& held);
