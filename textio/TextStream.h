#pragma once
#include <cstdint>

#include "textio/Platform.h"
#include "textio/Str255.h"

enum class StreamMode : uint8_t { Closed, Input, Output };

/// The buffer of every stream that others may read or see: the console's,
/// and any file stream not on a plain disk file. Its size decides which bytes
/// each of two streams on one standard input sees, so it stays 256.
inline constexpr uint32_t kStreamBufferSize = 256;

/// A line-oriented byte stream over one handle, with its own buffer.
///
/// A file stream on a plain disk file is read by nobody else, so it may read
/// in large blocks: when a block was lent to it, it reads into that block,
/// one system call per block instead of per 256 bytes.
///
/// Invariant: pos <= count <= capacity, and capacity is 256 (the own buffer
/// is in use) or the size of the lent block (the block is in use). In input mode the bytes
/// buffer[pos, count) are read from the handle but not yet consumed; pos ==
/// count means the next look needs a refill. In output mode count bytes wait
/// and pos is unused; a full buffer is written out only when more is added.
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
  uint32_t capacity;
  uint8_t* lentBlock;
  uint32_t lentSize;
  uint8_t buffer[kStreamBufferSize];
  Str255 name;
};

/// Binds a stream to an already open handle in the given mode.
void BindStream(TextStream& stream, PlatformHandle handle, StreamMode mode);

/// Offers a block of memory for reading a plain file; taken at the next open.
void LendReadBlock(TextStream& stream, uint8_t* block, uint32_t size);

/// True when the stream reads into a lent block: a plain file, read by
/// nobody else.
bool ReadsInLargeBlocks(const TextStream& stream);

/// Opens for reading by name; the empty name binds to standard input. On
/// failure IoStatus holds the code and the stream stays closed.
void OpenInput(TextStream& stream, const Str255& name);

/// True when no more text follows: end of data, a byte 26 next, or a failure.
bool AtEnd(TextStream& stream);
/// The rest of the current line, up to 255 bytes; the line end stays unread.
void ReadString(TextStream& stream, Str255& s);
/// Consumes the rest of the current line and its line end (CR, LF or CR LF).
void SkipLine(TextStream& stream);
/// Appends every byte above floor to s, across lines, until s is full or the
/// text ends (end of data or a byte 26, which stays unread).
void ReadBytesAbove(TextStream& stream, Str255& s, uint8_t floor);
/// Consumes the rest of the text, leaving a byte 26 unread.
void SkipToEnd(TextStream& stream);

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
