// The real program under hostile conditions: output that cannot be written,
// input that fails after a successful open, odd names and huge contents.
// Each must end in one of the program's own ways, never by a signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <random>

#include "tests/Transcript.h"
#include "tests/TranscriptRunner.h"

namespace {

const std::string kNamePrompt = " ENTER THE FILE NAME (\"-1\" to quit): ";
const std::string kTipPrompt = " ENTER THE TIP (\"-1\" to quit): ";
const std::string kFinalPause = " PRESS <RETURN>:";
const std::string kAbbaRun = kNamePrompt + kTipPrompt + ReportText("ABBA", "ABBA", "310", {{1, "ABBA"}}) + kFinalPause;

std::string OpenFailure(const std::string& name) {
  return kNamePrompt + " Error opening file " + name + "\r\n PRESS <Enter>:";
}

std::string FailureReport(int code) {
  return "Runtime error " + std::to_string(code) + " at $????????\r\n  $????????\r\n  $????????\r\n\r\n";
}

// The command run by sh, so that a case can set up standard output its way.
std::vector<std::string> ThroughShell(const std::string& redirect) {
  std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirect};
  for (const std::string& word : ProgramCommand()) command.push_back(word);
  return command;
}

// 255 letters and a one-letter tip: 255 match lines, many output blocks, so
// output fails in the middle of the run and not only at its end.
std::string LongReportFolder() {
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/c.txt", std::string(255, 'Q'));
  return folder;
}

struct OutputCase {
  const char* name;
  const char* redirect;  // for sh, or "" to use outputPath
  const char* outputPath;
  bool readerGone;  // standard output is a pipe nobody reads
};

class LostOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(LostOutput, EndsWith101) {
  const OutputCase& c = GetParam();
  std::string folder = LongReportFolder();
  std::vector<std::string> command = *c.redirect != 0 ? ThroughShell(c.redirect) : ProgramCommand();
  std::string outputPath = c.outputPath;
  int pipeEnds[2] = {-1, -1};
  if (c.readerGone) {
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    outputPath = "/dev/fd/" + std::to_string(pipeEnds[1]);
  }
  ProcessRun run = RunProcess(command, folder, "c.txt\na\n\n", outputPath);
  if (c.readerGone) close(pipeEnds[1]);
  RemoveTree(folder);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 101);
}

// A full device and a pipe with no reader at the end of a short run are in
// ProcessTest; here output is lost in the middle, and standard output closed.
INSTANTIATE_TEST_SUITE_P(Fault, LostOutput,
                         testing::Values(OutputCase{"ClosedStdout", ">&-", "", false},
                                         OutputCase{"FullDeviceMidRun", "", "/dev/full", false},
                                         OutputCase{"ReaderGoneMidRun", "", "", true}),
                         [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

TEST(Fault, ClosedStdoutAtTheFinalWriteEndsWith101) {
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/c.txt", "ABBA");
  ProcessRun run = RunProcess(ThroughShell(">&-"), folder, "c.txt\nabba\n\n");
  RemoveTree(folder);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 101);
}

// Output files may grow to 100 bytes, and a write past that returns fewer
// bytes than asked instead of killing the process: a short write.
constexpr rlim_t kOutputLimit = 100;
void LimitFileSize() {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
  limit.rlim_cur = kOutputLimit;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
  (void)std::signal(SIGXFSZ, SIG_IGN);  // kept across exec
}

// The whole output is one write at the end, cut short by the limit: the
// only failure the run meets, so taking it for success would exit 0.
TEST(Fault, AShortWriteAtTheEndEndsWith101) {
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/c.txt", "ABBA");
  ProcessRun run = RunProcess(ProgramCommand(), folder, "c.txt\nabba\n\n", "", LimitFileSize);
  RemoveTree(folder);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.output, kAbbaRun.substr(0, kOutputLimit));
}

TEST(Fault, AReadFailingAfterTheOpenIsReported) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "/proc/self/mem is Linux's";
  // Offset 0 of a process's memory is never mapped: the first read fails
  // with EIO, a read fault.
  std::string folder = MakeTempFolder();
  ProcessRun run = RunProcess(ProgramCommand(), folder, "/proc/self/mem\n\n");
  RemoveTree(folder);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 161);
  EXPECT_TRUE(MatchesTranscript(kNamePrompt + FailureReport(161), run.output)) << run.output;
}

TEST(Fault, AFileWithoutReadPermissionCannotBeOpened) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "permissions are set the POSIX way";
  std::vector<std::string> command;
  if (geteuid() == 0) {
    // Root reads anything: run as nobody, who can reach the binary (its
    // folders are world-searchable) and the run's folder.
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root and setpriv is missing";
    command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  for (const std::string& word : ProgramCommand()) command.push_back(word);
  std::string folder = MakeTempFolder();
  chmod(folder.c_str(), 0755);
  WriteFile(folder + "/open.txt", "ABBA");
  WriteFile(folder + "/secret.txt", "ABBA");
  chmod((folder + "/open.txt").c_str(), 0644);
  chmod((folder + "/secret.txt").c_str(), 0000);
  ProcessRun readable = RunProcess(command, folder, "open.txt\nabba\n\n");
  ProcessRun secret = RunProcess(command, folder, "secret.txt\n\n");
  RemoveTree(folder);
  EXPECT_EQ(readable.output, kAbbaRun) << "the same user must read a readable file";
  EXPECT_EQ(secret.status, 0);
  EXPECT_EQ(secret.output, OpenFailure("secret.txt"));
}

struct NameCase {
  const char* name;
  std::string answer;
  bool opens;  // the file ABBA is read, else the open fails with the answer shown
};

// Stable test names: the case's own, not the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class OddName : public testing::TestWithParam<NameCase> {};

// A folder where c.txt, "with space.txt", a name in Latin-1 and sub/c.txt
// all hold ABBA; s is a link to the folder itself, and far a link through
// 2000 "./" steps.
std::string NameFolder() {
  std::string folder = MakeTempFolder();
  mkdir((folder + "/sub").c_str(), 0755);
  for (const char* name : {"c.txt", "with space.txt", "\xe4\xf6\xfc.txt", "sub/c.txt"})
    WriteFile(folder + "/" + name, "ABBA");
  std::string far;
  for (int i = 0; i < 2000; ++i) far += "./";
  EXPECT_EQ(symlink(".", (folder + "/s").c_str()), 0);
  EXPECT_EQ(symlink((far + "c.txt").c_str(), (folder + "/far").c_str()), 0);
  EXPECT_EQ(symlink((far + "far").c_str(), (folder + "/farther").c_str()), 0);
  return folder;
}

std::string Repeat(const std::string& part, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += part;
  return all;
}

TEST_P(OddName, OpensTheFileOrFailsTheOpen) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the names are made the POSIX way";
  const NameCase& c = GetParam();
  std::string folder = NameFolder();
  ProcessRun run = RunProcess(ProgramCommand(), folder, c.answer + "\nabba\n\n");
  RemoveTree(folder);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, c.opens ? kAbbaRun : OpenFailure(c.answer.substr(0, 255)));
}

INSTANTIATE_TEST_SUITE_P(Fault, OddName,
                         testing::Values(NameCase{"Spaces", "with space.txt", true},
                                         NameCase{"BytesAbove127", "\xe4\xf6\xfc.txt", true},
                                         NameCase{"Byte0EndsTheName", std::string("c.txt\0junk", 10), true},
                                         NameCase{"Byte0BeforeAMissingName", std::string("none\0c.txt", 10), false},
                                         NameCase{"BackslashSeparates", "sub\\c.txt", true},
                                         NameCase{"BackslashIntoAMissingFolder", "nosub\\c.txt", false},
                                         // 4000 bytes of link target, then 4000 more: past PATH_MAX once expanded.
                                         NameCase{"LinkLongerThanPathMax", "far", true},
                                         NameCase{"LinksBeyondPathMax", "farther", true},
                                         // 123 links to the folder itself: more than the system follows.
                                         NameCase{"TooManyLinks", Repeat("s/", 123) + "c.txt", false}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct Measured {
  int status = -1;
  int signal = 0;
  long peakKiB = 0;
  double seconds = 0;
  std::string output;
};

// Runs the program in folder with input as standard input, under GNU time
// for its peak resident size: a child forked from this test process would
// count the test's own memory from before the exec. Quietly, so that the
// file holds the size alone after an exit status other than 0.
Measured RunMeasured(const std::string& folder, const std::string& input,
                     const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> command = {"/usr/bin/time", "-q", "-f", "%M", "-o", folder + "/.rss"};
  for (const std::string& word : ProgramCommand()) command.push_back(word);
  command.insert(command.end(), arguments.begin(), arguments.end());
  auto start = std::chrono::steady_clock::now();
  ProcessRun run = RunProcess(command, folder, input);
  Measured m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.status = run.status;
  m.signal = run.signal;
  m.output = run.output;
  if (FILE* rss = std::fopen((folder + "/.rss").c_str(), "r")) {
    if (std::fscanf(rss, "%ld", &m.peakKiB) != 1) m.peakKiB = -1;
    std::fclose(rss);
  }
  return m;
}

// Writes size bytes of a repeated pattern, a block at a time.
void WriteRepeated(const std::string& path, const std::string& pattern, long long size, const std::string& tail) {
  std::string block;
  while (block.size() < (1U << 20)) block += pattern;
  block.resize((1U << 20) / pattern.size() * pattern.size());
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  for (long long left = size; left > 0;) {
    size_t n = left < static_cast<long long>(block.size()) ? static_cast<size_t>(left) : block.size();
    ASSERT_EQ(write(fd, block.data(), n), static_cast<ssize_t>(n));
    left -= static_cast<long long>(n);
  }
  ASSERT_EQ(write(fd, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
  close(fd);
}

class BigFile : public testing::Test {
 protected:
  void SetUp() override {
    if (ProgramPlatform() != "linux") GTEST_SKIP() << "the huge files are made and measured the Linux way";
    if (access("/usr/bin/time", X_OK) != 0) GTEST_SKIP() << "GNU time (package time) measures the peak memory";
    folder = MakeTempFolder();
    baseline = RunMeasured(folder, "-1\n");
    ASSERT_GT(baseline.peakKiB, 0);
  }
  void TearDown() override {
    if (!folder.empty()) RemoveTree(folder);
  }
  // The letters, the search and the end, in memory that does not grow with
  // the file: well under 16 MiB, or for an instrumented build (large from
  // the start) under 8 MiB more than a run that quits at once.
  void ExpectBoundedRun(const Measured& m, const std::string& expected) {
    std::printf("peak resident %ld KiB (quitting at once: %ld KiB), %.1f s\n", m.peakKiB, baseline.peakKiB, m.seconds);
    EXPECT_EQ(m.signal, 0);
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.output, expected);
    if (baseline.peakKiB < 8 * 1024) {
      EXPECT_LT(m.peakKiB, 16 * 1024);
    } else {
      EXPECT_LT(m.peakKiB, baseline.peakKiB + 8 * 1024);
    }
  }
  // A command-line run in memory that grows with what it keeps by design
  // (tips, hits, tables), not with anything multiplied by them.
  void ExpectPeakUnder(const Measured& m, long limitKiB) const {
    std::printf("peak resident %ld KiB (quitting at once: %ld KiB), %.1f s\n", m.peakKiB, baseline.peakKiB, m.seconds);
    EXPECT_EQ(m.signal, 0);
    EXPECT_GT(m.peakKiB, 0);
    EXPECT_LT(m.peakKiB, (baseline.peakKiB < 8 * 1024 ? 0 : baseline.peakKiB) + limitKiB);
  }
  std::string folder;
  Measured baseline;
};

TEST_F(BigFile, FourGiBSparseFile) {
  int fd = open((folder + "/big").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // A hole of 4 GiB, then the only letters: offsets past 32 bits are read.
  ASSERT_EQ(pwrite(fd, "ABBA", 4, 4LL << 30), 4);
  close(fd);
  ExpectBoundedRun(RunMeasured(folder, "big\nabba\n\n"), kAbbaRun);
}

TEST_F(BigFile, OneGiBSingleLine) {
  WriteRepeated(folder + "/big", "ABBA ", 1LL << 30, "\n");
  std::string letters = Repeat("ABBA", 64).substr(0, 255);
  // ABBA at 1, 5, ... and BAAB, which repeats the same way, at 3, 7, ...
  std::vector<std::pair<int, std::string>> matches;
  for (int p = 1; p + 3 <= 255; p += 2) matches.push_back({p, letters.substr(static_cast<size_t>(p - 1), 4)});
  ExpectBoundedRun(RunMeasured(folder, "big\nabba\n\n"),
                   kNamePrompt + kTipPrompt + ReportText(letters, "ABBA", "310", matches) + kFinalPause);
}

TEST_F(BigFile, TenMillionEmptyLines) {
  WriteRepeated(folder + "/big", "\n", 10000000, "ABBA\r\n");
  ExpectBoundedRun(RunMeasured(folder, "big\nabba\n\n"), kAbbaRun);
}

TEST_F(BigFile, TenMillionEmptyLinesOnStandardInput) {
  // Standard input is read 256 bytes at a time: the slow path, bounded too.
  // The console's first block takes the answers; the text is the rest.
  std::string input = "\nabba\n\n" + std::string(249, 'Q') + std::string(10000000, '\n') + "ABBA\r\n";
  ExpectBoundedRun(RunMeasured(folder, input), kAbbaRun);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// A tip file of count tips of 3 to 8 letters, and a tip that no window of
// the alphabet written out in order fits; the alphabet over 100 letters.
void WriteCombineFiles(const std::string& folder, int count) {
  std::mt19937 random(41);
  std::vector<std::string> tips;
  for (int t = 0; t < count; ++t) {
    std::string tip;
    for (size_t n = 3 + random() % 6; tip.size() < n;) tip += static_cast<char>('P' + random() % 8);
    tips.push_back(tip);
  }
  tips.push_back("QQ");
  WriteFile(folder + "/tips.txt", Lines(tips));
  std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  WriteFile(folder + "/abc.txt", (alphabet + alphabet + alphabet + alphabet).substr(0, 100) + "\n");
}

// --combine keeps each tip's hits once for the whole walk, not a list of
// them for every tip at every depth: thousands of tips over 100 letters
// take the tips' room (some 400 bytes a tip) and a few MiB, whether a tip
// without a hit ends the walk at once or the walk goes a thousand tips
// deep.
TEST_F(BigFile, CombineMemoryGrowsWithTheTipsNotTheirSquare) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's shadow and quarantine memory grow with the program's own";
#endif
  WriteCombineFiles(folder, 5000);
  Measured none = RunMeasured(folder, "", {"--combine", "-c", "-f", "tips.txt", "abc.txt"});
  EXPECT_EQ(none.output, "0\n");
  EXPECT_EQ(none.status, 1);
  ExpectPeakUnder(none, 5000 * 400 / 1024 + 8 * 1024);
  // Each AB stands for XY or YX, 99 hits; once the first is chosen, every
  // later one keeps the 50 or 49 of its kind.
  WriteFile(folder + "/ab.txt", Lines(std::vector<std::string>(1000, "AB")));
  std::string xy;
  while (xy.size() < 100) xy += "XY";
  WriteFile(folder + "/xy.txt", xy + "\n");
  Measured deep = RunMeasured(folder, "", {"--combine", "-c", "-m", "1", "-f", "ab.txt", "xy.txt"});
  EXPECT_EQ(deep.output, "1\n");
  EXPECT_EQ(deep.status, 0);
  ExpectPeakUnder(deep, 1000 * 400 / 1024 + 8 * 1024);
}

// A line of 64 letters, A-Z and 38 more of Latin-1 and Greek, as UTF-8:
// as many as a table of 4-grams holds.
std::string SixtyFourLetters() {
  std::string line = "the old porter walked back along the empty platform counting the lamps ";
  for (unsigned c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) line += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F)), 'e', ' '};
  }
  for (unsigned c = 0x391; c <= 0x398; ++c) line += {'\xCE', static_cast<char>(0x80 | (c & 0x3F)), 'a', ' '};
  return line + "jqxzvk";
}

// --make-ngrams with a line repeated on standard input, through a pipe, as
// many whole lines as fit in bytes.
std::vector<std::string> MakeNgramsFromAPipe(const std::string& line, long long bytes) {
  bytes -= bytes % static_cast<long long>(line.size() + 1);
  std::vector<std::string> command = {
      "/bin/sh", "-c", "line=$1; bytes=$2; shift 2; yes \"$line\" | head -c $bytes | \"$@\" --make-ngrams",
      "sh",      line, std::to_string(bytes)};
  for (const std::string& word : ProgramCommand()) command.push_back(word);
  return command;
}

// --make-ngrams counts its texts as they stream by: the memory is the
// table's, however long the texts, where it once held about 10 bytes a
// letter (2 GB for 200 MB of text). Most is the count of 64 letters:
// 64^4 counts of 8 bytes and the table's 64^4 floats.
TEST_F(BigFile, MakeNgramsMemoryIsTheTablesNotTheTexts) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's shadow and quarantine memory grow with the program's own";
#endif
  const std::vector<std::pair<std::string, long long>> cases = {
      {"the old porter walked back along the empty platform counting the lamps jqxzvk", 200000000},
      {SixtyFourLetters(), 64000000}};
  const long limits[] = {32 * 1024, 256 * 1024};
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<std::string> command = {"/usr/bin/time", "-q", "-f", "%M", "-o", folder + "/.rss"};
    for (const std::string& word : MakeNgramsFromAPipe(cases[i].first, cases[i].second)) command.push_back(word);
    auto start = std::chrono::steady_clock::now();
    ProcessRun run = RunProcess(command, folder, "");
    Measured m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.signal = run.signal;
    if (FILE* rss = std::fopen((folder + "/.rss").c_str(), "r")) {
      if (std::fscanf(rss, "%ld", &m.peakKiB) != 1) m.peakKiB = -1;
      std::fclose(rss);
    }
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("TSNG", 0), 0u);
    ExpectPeakUnder(m, limits[i]);
  }
}

// The same on both builds: 200 MB of text through a pipe, where a 32-bit
// program once ran out of memory from 100 MB on.
TEST(Fault, MakeNgramsTakesHundredsOfMegabytesThroughAPipe) {
  std::string folder = MakeTempFolder();
  ProcessRun run =
      RunProcess(MakeNgramsFromAPipe("the old porter walked back along the platform", 200000000), folder, "");
  RemoveTree(folder);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.rfind("TSNG\x02\x00\x04\x0F", 0), 0u);  // 15 letters, and words
}

// The same on both builds: 14,000 tips, once a list for every tip at each
// depth, 4.7 GB, and 2.4 GB in a 32-bit program, more than it has.
TEST(Fault, CombineOverFourteenThousandTipsEndsAtOnce) {
  std::string folder = MakeTempFolder();
  WriteCombineFiles(folder, 14000);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"--combine", "-c", "-f", "tips.txt", "abc.txt"});
  double start = ChildSeconds();
  ProcessRun run = RunProcess(command, folder, "");
  double seconds = ChildSeconds() - start;
  RemoveTree(folder);
  EXPECT_EQ(run.output, "0\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_LT(seconds, OneSecond());
}

// --ngrams reads a table file no further than its header says: a file of
// 4 GiB of another version, once read whole first (4.2 GB, 14 s, and more
// than a 32-bit program has), is refused from its first bytes, and so is
// the endless /dev/zero; each message names the file.
TEST(Fault, ATableFileIsJudgedFromItsFirstBytes) {
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/c.txt", "QWWQER\n");
  int fd = open((folder + "/v3.tsng").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "TSNG\x03\x00\x04\x1a\x00", 9), 9);
  ASSERT_EQ(ftruncate(fd, 4LL << 30), 0);
  close(fd);
  std::vector<std::pair<std::string, std::string>> cases = {
      {"v3.tsng", "table file of another version (this program reads versions 1 and 2)"}};
  if (ProgramPlatform() == "linux") cases.emplace_back("/dev/zero", "not a table file (no TSNG at its start)");
  for (const auto& [name, problem] : cases) {
    std::vector<std::string> command = ProgramCommand();
    command.insert(command.end(), {"--rank", "--ngrams=" + name, "ATTACK", "c.txt"});
    double start = ChildSeconds();
    ProcessRun run = RunProcess(command, folder, "");
    EXPECT_LT(ChildSeconds() - start, OneSecond()) << name;
    EXPECT_EQ(run.errors, "tipsearch: " + name + ": " + problem + "\n");
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.status, 2);
  }
  RemoveTree(folder);
}

TEST(Fault, EveryByteValue) {
  std::string folder = MakeTempFolder();
  std::string bytes, letters;
  for (int b = 0; b < 256; ++b) {
    if (b != 26) bytes += static_cast<char>(b);
    if (b > 64) letters += static_cast<char>(b);
  }
  WriteFile(folder + "/all", bytes + "\x1a" + "ZZZ");  // byte 26 ends the text
  ProcessRun run = RunProcess(ProgramCommand(), folder, "all\naa\n\n");
  RemoveTree(folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, kNamePrompt + kTipPrompt + ReportText(letters, "AA", "1", {}) + kFinalPause);
}

// Not named "nul": on Windows that name is the null device, which reads empty.
TEST(Fault, LettersAfterAMebibyteOfNulBytes) {
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/zeros.bin", std::string(1 << 20, '\0') + "ABBA" + std::string(100, '\0'));
  ProcessRun run = RunProcess(ProgramCommand(), folder, "zeros.bin\nabba\n\n");
  RemoveTree(folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, kAbbaRun);
}

}  // namespace
