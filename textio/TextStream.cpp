/*
 * Buffers text read from or written to one handle per stream. Reads pass IsReadable, then
 * HaveByte, which refills through FillBuffer once the buffer is used up; writes pass IsWritable,
 * then PutBytes, which empties a full buffer through FlushStream. They share IoStatus: a failure
 * sets it, and further reads and writes do nothing while it is nonzero. A stream must be bound or
 * opened before use, and output still waiting at the end needs a flush.
 */
#include "textio/TextStream.h"

#include <cstring>

#include "textio/ByteScan.h"
#include "textio/IoCodes.h"

static constexpr uint8_t kCarriageReturn = 13;
static constexpr uint8_t kLineFeed = 10;
static constexpr uint8_t kEndOfFile = 26;

// The bytes in use: the stream's own 256 or the lent block.
static const uint8_t* Bytes(const TextStream& stream) {
  return stream.capacity > kStreamBufferSize ? stream.lentBlock : stream.buffer;
}

// Only the pointer is kept, so the block must outlive the reading done through it. BindStream
// leaves both fields alone, so a block once lent serves later opens too.
void LendReadBlock(TextStream& stream, uint8_t* block, uint32_t size) {
  stream.lentBlock = block;
  stream.lentSize = size;
}

bool ReadsInLargeBlocks(const TextStream& stream) { return stream.capacity > kStreamBufferSize; }

void BindStream(TextStream& stream, PlatformHandle handle, StreamMode mode) {
  stream.handle = handle;
  stream.mode = mode;
  stream.pos = 0;
  stream.count = 0;
  stream.capacity = kStreamBufferSize;
  stream.flushPerStatement = mode == StreamMode::Output && PlatformIsCharDevice(handle);
  stream.name.length = 0;
}

// The stream's own copy of a name: cut at the first byte 0, both separators
// turned into the platform's.
static void CopyName(Str255& copy, const Str255& name) {
  copy.length = 0;
  for (int i = 1; i <= name.length && CharAt(name, i) != 0; ++i) {
    uint8_t c = CharAt(name, i);
    AppendChar(copy, c == '/' || c == '\\' ? PlatformDirSeparator : c);
  }
}

void OpenInput(TextStream& stream, const Str255& name) {
  if (IoStatus != 0) return;
  stream.mode = StreamMode::Closed;
  CopyName(stream.name, name);
  if (stream.name.length == 0) {
    BindStream(stream, PlatformStandardInput(), StreamMode::Input);
    return;
  }
  char path[kStr255Max + 1];
  std::memcpy(path, stream.name.chars, stream.name.length);
  path[stream.name.length] = '\0';
  PlatformHandle handle = 0;
  uint32_t code = PlatformOpenRead(path, &handle);
  if (code != 0) {
    IoStatus = StatusFromSystemError(code);
    return;
  }
  // Binding empties the stream's name, so it is held aside and put back.
  Str255 kept = stream.name;
  BindStream(stream, handle, StreamMode::Input);
  stream.name = kept;
  // Binding set capacity to 256, so the lent size goes in after it. A block of 256 bytes or fewer
  // is passed over, since a capacity above 256 is what marks the block as in use.
  if (stream.lentBlock != nullptr && stream.lentSize > kStreamBufferSize && PlatformIsRegularFile(handle))
    stream.capacity = stream.lentSize;
}

// One system read into the empty buffer; broken pipe counts as end of data.
static void FillBuffer(TextStream& stream) {
  stream.pos = 0;
  stream.count = 0;
  uint32_t got = 0;
  uint8_t* into = stream.capacity > kStreamBufferSize ? stream.lentBlock : stream.buffer;
  uint32_t code = PlatformRead(stream.handle, into, stream.capacity, &got);
  if (code == 0) {
    stream.count = got;
  } else if (code != kBrokenPipe) {
    // The count stays 0, so callers stop as at end of data; IoStatus alone tells the two apart.
    IoStatus = StatusFromSystemError(code);
  }
}

// True when a byte is ready at pos, refilling once if the buffer is used up.
static bool HaveByte(TextStream& stream) {
  if (stream.pos < stream.count) return true;
  FillBuffer(stream);
  return stream.pos < stream.count;
}

static bool IsReadable(const TextStream& stream) {
  if (IoStatus != 0) return false;
  if (stream.mode == StreamMode::Input) return true;
  IoStatus = stream.mode == StreamMode::Output ? kStreamNotInput : kStreamClosed;
  return false;
}

bool AtEnd(TextStream& stream) {
  if (!IsReadable(stream)) return true;
  if (!HaveByte(stream)) return true;
  return Bytes(stream)[stream.pos] == kEndOfFile;
}

void ReadString(TextStream& stream, Str255& s) {
  s.length = 0;
  if (!IsReadable(stream)) return;
  // A line may span refills: when 10 bytes of a 30-byte line end the buffer, the first pass copies
  // 10, and the second refills and copies 20.
  while (s.length < kStr255Max && HaveByte(stream)) {
    uint32_t want = kStr255Max - s.length;
    uint32_t available = stream.count - stream.pos;
    const uint8_t* at = Bytes(stream) + stream.pos;
    size_t n = FindLineEnd(at, available < want ? available : want);
    std::memcpy(s.chars + s.length, at, n);
    s.length = static_cast<uint8_t>(s.length + n);
    stream.pos += static_cast<uint32_t>(n);
    if (stream.pos < stream.count) return;  // stopped before a line end or full
  }
}

void SkipLine(TextStream& stream) {
  if (!IsReadable(stream)) return;
  for (;;) {
    if (!HaveByte(stream)) return;
    stream.pos += static_cast<uint32_t>(FindLineEnd(Bytes(stream) + stream.pos, stream.count - stream.pos));
    if (stream.pos < stream.count) break;
  }
  uint8_t taken = Bytes(stream)[stream.pos];
  if (taken == kEndOfFile) return;
  ++stream.pos;
  if (taken == kLineFeed) return;
  // The byte taken was a carriage return, perhaps the last in the buffer. HaveByte refills before
  // the look, so a CR LF pair split over two reads still counts as one line end.
  if (HaveByte(stream) && Bytes(stream)[stream.pos] == kLineFeed) ++stream.pos;
}

void ReadBytesAbove(TextStream& stream, Str255& s, uint8_t floor) {
  if (!IsReadable(stream)) return;
  while (s.length < kStr255Max && HaveByte(stream)) {
    const uint8_t* at = Bytes(stream) + stream.pos;
    uint32_t n = stream.count - stream.pos;
    uint32_t i = 0;
    // Byte by byte through letters; a block scan over anything else.
    while (i < n && s.length < kStr255Max) {
      uint8_t c = at[i];
      // The floor is tested first, so a byte 26 ends the text only when floor is 26 or more.
      if (c > floor) {
        s.chars[s.length++] = c;
        ++i;
      } else if (c == kEndOfFile) {
        stream.pos += i;
        return;
      } else {
        // The scan starts after the rejected byte, and its result counts from there: with i at 3
        // and n at 10, a result of 6 puts i at 10, the end of the buffer.
        i += 1 + static_cast<uint32_t>(FindAboveOrEnd(at + i + 1, n - i - 1, floor));
      }
    }
    stream.pos += i;
  }
}

void SkipToEnd(TextStream& stream) {
  if (!IsReadable(stream)) return;
  while (HaveByte(stream)) {
    stream.pos += static_cast<uint32_t>(FindEndOfFile(Bytes(stream) + stream.pos, stream.count - stream.pos));
    if (stream.pos < stream.count) return;  // a byte 26
  }
}

static bool IsWritable(const TextStream& stream) {
  if (IoStatus != 0) return false;
  if (stream.mode == StreamMode::Output) return true;
  IoStatus = stream.mode == StreamMode::Input ? kStreamNotOutput : kStreamClosed;
  return false;
}

void FlushStream(TextStream& stream) {
  if (!IsWritable(stream) || stream.count == 0) return;
  bool written = PlatformWrite(stream.handle, stream.buffer, stream.count);
  // Emptied after a failure too, so a later flush does not send these bytes again.
  stream.count = 0;
  if (!written) IoStatus = kWriteFailed;
}

// Appends bytes, writing out a full buffer before more is added.
static void PutBytes(TextStream& stream, const uint8_t* bytes, uint32_t n) {
  while (n > 0 && IoStatus == 0) {
    // With 250 bytes waiting, adding 10 copies 6, writes out 256 and leaves 4 waiting. A failed
    // write sets IoStatus, which ends the loop and drops the rest.
    if (stream.count == stream.capacity) {
      FlushStream(stream);
      continue;
    }
    uint32_t room = stream.capacity - stream.count;
    uint32_t part = n < room ? n : room;
    std::memcpy(stream.buffer + stream.count, bytes, part);
    stream.count += part;
    bytes += part;
    n -= part;
  }
}

static void PutSpaces(TextStream& stream, int n) {
  static const uint8_t kSpaces[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (n > 0) {
    int part = n < 16 ? n : 16;
    PutBytes(stream, kSpaces, static_cast<uint32_t>(part));
    n -= part;
  }
}

void WriteBytes(TextStream& stream, const uint8_t* bytes, int count, int width) {
  if (!IsWritable(stream)) return;
  // Pads on the left and never cuts: two bytes in width 5 get three spaces, in width 1 none.
  if (width > count) PutSpaces(stream, width - count);
  PutBytes(stream, bytes, static_cast<uint32_t>(count));
}

void WriteString(TextStream& stream, const Str255& s, int width) { WriteBytes(stream, s.chars, s.length, width); }

void WriteText(TextStream& stream, const char* text, int width) {
  WriteBytes(stream, reinterpret_cast<const uint8_t*>(text), static_cast<int>(std::strlen(text)), width);
}

void WriteChar(TextStream& stream, uint8_t c, int width) { WriteBytes(stream, &c, 1, width); }

void WriteInt(TextStream& stream, long n, int width) {
  uint8_t digits[24];
  int at = sizeof digits;
  // Negated as unsigned, since the lowest long has no positive counterpart: with 32 bits,
  // -2147483648 gives 2147483648.
  unsigned long magnitude = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  // Digits come lowest first, so they fill the array from its end. The body runs once even for 0,
  // which gives one digit.
  do {
    digits[--at] = static_cast<uint8_t>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) digits[--at] = '-';
  WriteBytes(stream, digits + at, static_cast<int>(sizeof digits) - at, width);
}

void EndWrite(TextStream& stream) {
  if (!IsWritable(stream)) return;
  if (stream.flushPerStatement) FlushStream(stream);
}

void EndLine(TextStream& stream) {
  static const uint8_t kLineEnd[2] = {kCarriageReturn, kLineFeed};
  if (!IsWritable(stream)) return;
  PutBytes(stream, kLineEnd, 2);
  // Comes after the line end is added, so that a character device gets it with the waiting text.
  EndWrite(stream);
}
