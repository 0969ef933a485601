// The stream rules over real files and pipes, through the real platform.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "textio/IoStatus.h"
#include "textio/PlatformPosixErrors.h"
#include "textio/TextStream.h"

namespace {

// Goes by the length, so a byte zero inside the string is kept.
std::string Text(const Str255& s) { return std::string(reinterpret_cast<const char*>(s.chars), s.length); }
Str255 Of(const std::string& t) {
  return StrFromBytes(reinterpret_cast<const uint8_t*>(t.data()), static_cast<int>(t.size()));
}

// A fresh folder for one test, removed with all its content when the object goes out of scope,
// also after a failed ASSERT.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/textstream-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~TempFolder() { std::system(("rm -rf " + path_).c_str()); }
  std::string Put(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
    return path_ + "/" + name;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Every line by the reading rules: test for the end, read, skip.
std::vector<std::string> Lines(TextStream& in) {
  std::vector<std::string> lines;
  Str255 line;
  // The end is tested before each read: after "one\r\n" nothing is left, and reading first would
  // add an empty line.
  while (!AtEnd(in)) {
    ReadString(in, line);
    // ReadString stops before the line end and at 255 characters; the skip drops the rest of a
    // long line together with its line end.
    SkipLine(in);
    lines.push_back(Text(line));
  }
  EXPECT_EQ(IoStatus, 0);
  return lines;
}

struct LineCase {
  std::string name, bytes;
  std::vector<std::string> lines;
};

// CR, LF and CR LF each end one line, and byte 26 ends the text. So "A\r\r\nB" is A, an empty line
// (the second CR with its LF), then B; in "A\n\rB" the LF and the CR are two line ends. Text after
// the last line end counts as a line, but an empty rest does not.
std::vector<LineCase> LineCases() {
  std::string x255(255, 'x');
  return {
      {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
      {"cr cr lf", "A\r\r\nB", {"A", "", "B"}},
      {"lf cr", "A\n\rB\n", {"A", "", "B"}},
      {"lone cr", "A\rB\r", {"A", "B"}},
      {"empty lines", "\r\n\n\r\n", {"", "", ""}},
      {"no line end", "last", {"last"}},
      {"ctrl-z mid-line",
       "ab\x1a"
       "cd\r\nef\r\n",
       {"ab"}},
      {"ctrl-z after cr", "ab\r\x1a\ncd", {"ab"}},
      {"control bytes kept", "a\tb\x01\x7f\xff\r\n", {"a\tb\x01\x7f\xff"}},
      {"255 and crlf", x255 + "\r\ny", {x255, "y"}},
      {"256 and crlf", x255 + "x\r\ny", {x255, "y"}},
      {"300", x255 + std::string(45, 'z') + "\r\ny", {x255, "y"}},
      {"254 with crlf across refill", std::string(254, 'x') + "\r\n" + "y", {std::string(254, 'x'), "y"}},
      {"cr last in buffer, lf next", std::string(255, 'x') + "\r\n" + "y", {x255, "y"}},
      {"257 then lone cr", std::string(257, 'x') + "\ry", {x255, "y"}},
      {"empty", "", {}},
  };
}

TEST(TextStream, LineRulesOverAFile) {
  TempFolder folder;
  static uint8_t small[300];  // a lent block barely larger than the own buffer
  for (const LineCase& c : LineCases()) {
    TextStream in{};
    LendReadBlock(in, small, sizeof small);
    OpenInput(in, Of(folder.Put("f.txt", c.bytes)));
    ASSERT_EQ(IoStatus, 0) << c.name;
    EXPECT_EQ(Lines(in), c.lines) << c.name;
  }
}

TEST(TextStream, LineRulesOverAPipeInOddChunks) {
  // Chunks of 1 part every CR from its LF; 255, 256 and 300 lie around the stream's own buffer of
  // 256.
  for (size_t chunk : {1u, 7u, 255u, 256u, 300u}) {
    for (const LineCase& c : LineCases()) {
      int fds[2];
      ASSERT_EQ(pipe(fds), 0);
      // Writing runs beside the reading, so a read can return with part of a line and the stream
      // must go back for more.
      std::thread writer([&] {
        for (size_t at = 0; at < c.bytes.size(); at += chunk) {
          ASSERT_GT(write(fds[1], c.bytes.data() + at, std::min(chunk, c.bytes.size() - at)), 0);
        }
        // Closing the write end is what gives the reader its end of file; without it Lines would
        // wait forever.
        close(fds[1]);
      });
      TextStream in{};
      // The stream is bound to a descriptor that is already open, and the test closes it itself
      // once the writer has finished.
      BindStream(in, fds[0], StreamMode::Input);
      EXPECT_EQ(Lines(in), c.lines) << c.name << " chunk " << chunk;
      writer.join();
      close(fds[0]);
    }
  }
}

// A plain file is read in blocks lent to the stream; a line end split across
// two of them must still be one line end.
constexpr uint32_t kBlock = 4096;
uint8_t block[kBlock];

TEST(TextStream, LineEndsAcrossLentBlocks) {
  TempFolder folder;
  // This is the offset of the first CR. At 4095 the CR is the last byte of a block and its LF the
  // first of the next; at 4094 the pair just fits; at 3996 the line of 300 crosses the edge
  // instead.
  for (size_t before : {kBlock - 1, kBlock - 2, kBlock - 100}) {
    std::string bytes = std::string(before - 3, '.') + "end\r\n" + std::string(300, 'x') + "\r\nlast";
    TextStream in{};
    LendReadBlock(in, block, kBlock);
    OpenInput(in, Of(folder.Put("big.txt", bytes)));
    EXPECT_EQ(in.capacity, kBlock);
    std::vector<std::string> lines = Lines(in);
    ASSERT_EQ(lines.size(), 3u) << before;
    EXPECT_EQ(lines[1], std::string(255, 'x'));
    EXPECT_EQ(lines[2], "last");
  }
}

// Only a plain file takes the lent block: on a pipe the read size decides
// what other readers see, so it stays 256.
TEST(TextStream, ANamedPipeKeepsSmallReads) {
  TempFolder folder;
  std::string fifo = folder.path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO waits for the other side, so the writer needs a thread of its own or neither
  // open would return.
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "AB\r\nCD"; });
  TextStream in{};
  LendReadBlock(in, block, kBlock);
  OpenInput(in, Of(fifo));
  ASSERT_EQ(IoStatus, 0);
  EXPECT_EQ(in.capacity, kStreamBufferSize);
  EXPECT_EQ(Lines(in), (std::vector<std::string>{"AB", "CD"}));
  writer.join();
}

TEST(TextStream, BytesAboveAFloorAcrossLinesAndBlocks) {
  TempFolder folder;
  // A and B are the last two bytes of the first block and CR LF starts the second; the 5000 digits
  // run on into the third, where D stands. Spaces, line ends and digits all lie at or below 64 and
  // are passed over.
  std::string bytes = std::string(kBlock - 2, ' ') + "AB\r\nC" + std::string(5000, '1') +
                      "D\x1a"
                      "EF";
  TextStream in{};
  LendReadBlock(in, block, kBlock);
  OpenInput(in, Of(folder.Put("f.txt", bytes)));
  // The collection appends to what the string holds, so it has to start out empty.
  Str255 s{};
  ReadBytesAbove(in, s, 64);
  EXPECT_EQ(Text(s), "ABCD");
  EXPECT_TRUE(AtEnd(in));  // the byte 26 stays unread
  SkipToEnd(in);
  EXPECT_TRUE(AtEnd(in));
  EXPECT_EQ(IoStatus, 0);
  // A full string stops the collection; the rest is then skipped to the end.
  OpenInput(in, Of(folder.Put("g.txt", std::string(300, 'Q') + "\x1a")));
  // Five of the 300 letters fill the string from 250 to 255. The other 295 are still unread, so
  // the stream is not at its end until they are skipped.
  s.length = 250;
  ReadBytesAbove(in, s, 64);
  EXPECT_EQ(s.length, 255);
  EXPECT_FALSE(AtEnd(in));
  SkipToEnd(in);
  EXPECT_TRUE(AtEnd(in));
}

TEST(TextStream, AtTheEndReadsAreEmptyAndSkipsReturn) {
  TempFolder folder;
  TextStream in{};
  OpenInput(in, Of(folder.Put("f.txt", "only")));
  Str255 line;
  ReadString(in, line);
  EXPECT_EQ(Text(line), "only");
  // Repeated on purpose: reading or skipping at the end changes nothing and sets no failure,
  // however often it is done.
  for (int i = 0; i < 3; ++i) {
    SkipLine(in);
    ReadString(in, line);
    EXPECT_EQ(Text(line), "");
    EXPECT_TRUE(AtEnd(in));
  }
  EXPECT_EQ(IoStatus, 0);
}

TEST(TextStream, OpenFailuresLeaveTheirCodes) {
  TempFolder folder;
  folder.Put("file", "x");
  mkdir((folder.path() + "/dir").c_str(), 0755);
  // The system reports ENOENT both for a missing file and for a missing folder on the way to it,
  // yet the codes must differ: 2 and 3. A file used as a folder also gives 3.
  struct Case {
    std::string name;
    uint16_t status;
  } cases[] = {
      {"missing", 2}, {"nofolder/file", 3}, {"file/inside", 3}, {"dir", 5}, {"file", 0},
  };
  for (const Case& c : cases) {
    TextStream in{};
    OpenInput(in, Of(folder.path() + "/" + c.name));
    EXPECT_EQ(IoStatus, c.status) << c.name;
    EXPECT_EQ(in.mode, c.status == 0 ? StreamMode::Input : StreamMode::Closed) << c.name;
    // A status left standing would turn the calls of the next case into no-ops.
    IoStatus = 0;
  }
}

TEST(TextStream, NamesEndAtByteZeroAndTakeEitherSeparator) {
  TempFolder folder;
  mkdir((folder.path() + "/sub").c_str(), 0755);
  folder.Put("sub/f.txt", "found\r\n");
  // The third name goes on after a byte zero; the count of 5 keeps that byte and the junk behind
  // it in the std::string, and the open must ignore both.
  for (std::string name : {folder.path() + "/sub/f.txt", folder.path() + "\\sub\\f.txt",
                           folder.path() + "/sub\\f.txt" + std::string("\0junk", 5)}) {
    TextStream in{};
    OpenInput(in, Of(name));
    ASSERT_EQ(IoStatus, 0) << name;
    EXPECT_EQ(Lines(in), std::vector<std::string>{"found"});
  }
}

TEST(TextStream, WrongModesAndPendingFailures) {
  TextStream closed{};
  Str255 s = Of("keep");
  ReadString(closed, s);
  EXPECT_EQ(IoStatus, 103);
  // The old content is gone: a read that fails still empties its string.
  EXPECT_EQ(Text(s), "");
  IoStatus = 0;
  TextStream out{};
  // Descriptor 1 is the test's own standard output, but nothing reaches it, since the one write to
  // this stream comes while a failure is pending.
  BindStream(out, 1, StreamMode::Output);
  EXPECT_TRUE(AtEnd(out));
  EXPECT_EQ(IoStatus, 104);
  IoStatus = 0;
  TextStream in{};
  BindStream(in, 0, StreamMode::Input);
  WriteText(in, "x", 0);
  EXPECT_EQ(IoStatus, 105);
  // While a failure is pending, nothing happens and reads come back empty.
  WriteText(out, "never", 0);
  EXPECT_EQ(out.count, 0u);
  // With a failure pending the end is reported without a read from descriptor 0, so the test does
  // not wait for input.
  EXPECT_TRUE(AtEnd(in));
  IoStatus = 0;
}

// Bytes a pipe holds now, without waiting.
std::string Drain(int fd) {
  std::string got;
  char buf[1024];
  // The write end is still open, so a blocking read of an empty pipe would hang; this way it
  // returns -1 and ends the loop.
  fcntl(fd, F_SETFL, O_NONBLOCK);
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  return got;
}

TEST(TextStream, OutputLeavesWhenTheBufferOverflowsOrOnFlush) {
  PlatformStart();  // a write to a closed pipe must fail, not kill the test
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TextStream out{};
  BindStream(out, fds[1], StreamMode::Output);
  // The waiting checked below can be seen only if the stream does not flush after each write.
  ASSERT_FALSE(out.flushPerStatement);
  WriteText(out, std::string(255, 'a').c_str(), 0);
  EndLine(out);  // 257 bytes: the first 256 go out
  EXPECT_EQ(Drain(fds[0]), std::string(255, 'a') + "\r");
  // The LF left over and 255 letters make 256. A full buffer is sent when the next byte needs
  // room, not when it fills up.
  WriteText(out, std::string(255, 'b').c_str(), 0);
  EXPECT_EQ(Drain(fds[0]), "");  // 256 waiting: full, but nothing more yet
  FlushStream(out);
  EXPECT_EQ(Drain(fds[0]), "\n" + std::string(255, 'b'));
  EXPECT_EQ(IoStatus, 0);
  close(fds[0]);
  // This only puts the byte in the buffer; the failure shows at the flush.
  WriteText(out, "x", 0);
  FlushStream(out);  // the reader is gone
  EXPECT_EQ(IoStatus, 101);
  IoStatus = 0;
  close(fds[1]);
}

TEST(TextStream, NumbersAndFieldWidths) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TextStream out{};
  // Widths are minimums filled with spaces on the left: 21 in 3 gives one space, while 256 in 2
  // and abc in 2 come out whole.
  BindStream(out, fds[1], StreamMode::Output);
  WriteInt(out, 21, 3);
  WriteInt(out, 256, 2);
  WriteInt(out, -7, 4);
  WriteInt(out, 0, 0);
  WriteChar(out, 'c', 3);
  WriteString(out, Of("abc"), 2);
  WriteInt(out, -32768, 0);
  FlushStream(out);
  EXPECT_EQ(Drain(fds[0]), " 21256  -70  cabc-32768");
  close(fds[0]);
  close(fds[1]);
}

TEST(PlatformErrors, ErrnoMapsToTheCodeOfTheSameMeaning) {
  struct Case {
    int err;
    uint32_t code;
  } cases[] = {{ENOENT, 2},
               {ENOTDIR, 3},
               {EMFILE, 4},
               {ENFILE, 4},
               {EACCES, 5},
               {EPERM, 5},
               {EISDIR, 5},
               {EIO, 30},
               {EBADF, 6},
               {EINVAL, 87},
               {ENAMETOOLONG, 206},
               {EPIPE, 109},
               {ENXIO, 433},
               {ELOOP, 1921},
               // Without a Windows code the errno is kept in the application's range.
               {ENOSPC, kErrnoCodeBit | static_cast<uint32_t>(ENOSPC)}};
  for (const Case& c : cases) EXPECT_EQ(WindowsCodeFromErrno(c.err), c.code) << c.err;
  // And the code table on top: a read fault shows as 161.
  EXPECT_EQ(StatusFromSystemError(WindowsCodeFromErrno(EIO)), 161);
  // 19, 30 and 31 each come out 131 higher, while 18, just below them, passes unchanged.
  EXPECT_EQ(StatusFromSystemError(19), 150);
  EXPECT_EQ(StatusFromSystemError(31), 162);
  EXPECT_EQ(StatusFromSystemError(18), 18);
  // Three different system codes fold into the one status 5, as access denied does.
  EXPECT_EQ(StatusFromSystemError(32), 5);
  EXPECT_EQ(StatusFromSystemError(145), 5);
  EXPECT_EQ(StatusFromSystemError(183), 5);
}

}  // namespace
