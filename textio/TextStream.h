#pragma once
#include <cstdint>

#include "textio/Platform.h"
#include "textio/Str255.h"

enum class StreamMode : uint8_t { Closed, Input, Output };

inline constexpr uint32_t kStreamBufferSize = 256;

/// A line-oriented byte stream over one handle, with its own 256-byte buffer.
///
/// Invariant: pos <= count <= kStreamBufferSize. In input mode the bytes
/// buffer[pos, count) are read from the handle but not yet consumed; pos ==
/// count means the next look needs a refill. In output mode count bytes wait
/// and pos is unused.
///
/// flushPerStatement is decided once, when the stream is bound: an output
/// stream on a character device writes its buffer out at the end of every
/// write statement, so a prompt is visible before the answer is read. On a
/// file or pipe, output leaves only when the buffer is full or at the end.
///
/// Every operation does nothing while IoStatus is nonzero, except that a read
/// then yields the empty string and the end-of-text test answers true.
struct TextStream {
  PlatformHandle handle;
  StreamMode mode;
  bool flushPerStatement;
  uint32_t pos;
  uint32_t count;
  uint8_t buffer[kStreamBufferSize];
  Str255 name;
};

/// Binds a stream to an already open handle in the given mode.
void BindStream(TextStream& stream, PlatformHandle handle, StreamMode mode);

/// Opens for reading by name; the empty name binds to standard input. On
/// failure IoStatus holds the code and the stream stays closed.
void OpenInput(TextStream& stream, const Str255& name);

/// True when no more text follows: end of data, a byte 26 next, or a failure.
bool AtEnd(TextStream& stream);
/// The rest of the current line, up to 255 bytes; the line end stays unread.
void ReadString(TextStream& stream, Str255& s);
/// Consumes the rest of the current line and its line end (CR, LF or CR LF).
void SkipLine(TextStream& stream);

/// Appends text, after width minus its length spaces when that is positive.
void WriteBytes(TextStream& stream, const uint8_t* bytes, int count, int width);
void WriteString(TextStream& stream, const Str255& s, int width);
void WriteText(TextStream& stream, const char* text, int width);
void WriteChar(TextStream& stream, uint8_t c, int width);
void WriteInt(TextStream& stream, long n, int width);
/// Ends a write statement: on a character device the buffer goes out now.
void EndWrite(TextStream& stream);
/// Appends CR LF and ends the write statement.
void EndLine(TextStream& stream);
/// Writes out the waiting bytes; a failed or short write leaves 101.
void FlushStream(TextStream& stream);
