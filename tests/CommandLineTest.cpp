// The command-line table against the program named in the environment, and
// the runs that need more than a table row.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>

#include "tests/CommandLine.h"
#include "tests/TranscriptRunner.h"

namespace {

ProcessRun RunInFolder(const std::vector<std::string>& arguments, const std::vector<TranscriptFile>& files,
                       const std::string& input, const std::string& outputPath = "", void (*inChild)() = nullptr) {
  std::string folder = MakeTempFolder();
  for (const TranscriptFile& f : files) {
    if (f.folder) {
      mkdir((folder + "/" + f.path).c_str(), 0755);
    } else {
      WriteFile(folder + "/" + f.path, f.bytes);
    }
  }
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  ProcessRun run = RunProcess(command, folder, input, outputPath, inChild);
  RemoveTree(folder);
  return run;
}

// A run that hangs ends with SIGALRM and one that writes without end with
// SIGXFSZ, which the table reports, instead of holding up the whole suite.
void LimitTheRun() {
  alarm(60);
  rlimit size = {64 << 20, 64 << 20};
  setrlimit(RLIMIT_FSIZE, &size);
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, OutputErrorsAndStatus) {
  const CommandLineCase& c = GetParam();
  if (!c.onlyOn.empty() && c.onlyOn != ProgramPlatform()) GTEST_SKIP() << c.why;
  ProcessRun run = RunInFolder(c.arguments, c.files, c.input, "", LimitTheRun);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, c.status);
  // A runaway output is reported by its size: a diff of it would not fit in memory.
  if (run.output.size() > 2 * c.output.size() + 65536) {
    ADD_FAILURE() << "wrote " << run.output.size() << " bytes where " << c.output.size() << " were due";
  } else {
    EXPECT_EQ(run.output, c.output);
  }
  EXPECT_EQ(run.errors, c.errors);
  // Every line of JSON output is an object a JSON parser takes.
  if (std::find(c.arguments.begin(), c.arguments.end(), "--json") == c.arguments.end()) return;
  size_t start = 0;
  while (start < run.output.size()) {
    size_t end = run.output.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    nlohmann::json line = nlohmann::json::parse(run.output.substr(start, end - start), nullptr, false);
    EXPECT_TRUE(line.is_object()) << run.output.substr(start, end - start);
    start = end + 1;
  }
}

std::string CaseName(const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, testing::ValuesIn(CommandLineCases()), CaseName);

TEST(CommandLineRun, HelpNamesEveryOptionAndTheStatuses) {
  ProcessRun run = RunInFolder({"--help"}, {}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.rfind("Usage: tipsearch [OPTION]... TIP [FILE]...\n", 0), 0u);
  for (const char* option : {"--tip=TIP", "--file=FILE", "--ignore-case", "--first=N", "--count", "--quiet",
                             "--max-count=N", "--with-filename", "--no-filename", "--key", "--json", "--version"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
  EXPECT_NE(run.output.find("Exit status"), std::string::npos);
}

TEST(CommandLineRun, ATextOnAPipeArrivesInPiecesAndLosesNoWindow) {
  // 300,000 letters with one window that fits, read from standard input.
  std::string text(300000, 'B');
  for (size_t k = 0; k < text.size(); ++k) text[k] = static_cast<char>('B' + k % 24);
  text.replace(200000, 6, "QRRQSA");
  ProcessRun run = RunInFolder({"-c", "ATTACK"}, {}, text);
  EXPECT_EQ(run.output, "1\n");
  EXPECT_EQ(run.status, 0);
}

TEST(CommandLineRun, OutputThatCannotBeWrittenIsStatus2) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "/dev/full is a Linux device";
  ProcessRun run = RunInFolder({"x"}, {}, "ABCDEFGH", "/dev/full");
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "tipsearch: write error: the output could not be written\n");
}

// --make-ngrams refuses a terminal alone: the null device takes the table,
// and a full device fails as any write does.
TEST(CommandLineRun, MakeNgramsRefusesOnlyATerminal) {
  const std::vector<TranscriptFile> story = {{"story.txt", "the old porter walked back along the platform\n"}};
  ProcessRun null = RunInFolder({"--make-ngrams", "story.txt"}, story, "", "/dev/null");
  EXPECT_EQ(null.errors, "");
  EXPECT_EQ(null.status, 0);
  if (ProgramPlatform() != "linux") return;  // the full device and the terminal are Linux's
  ProcessRun full = RunInFolder({"--make-ngrams", "story.txt"}, story, "", "/dev/full");
  EXPECT_EQ(full.errors, "tipsearch: write error: the output could not be written\n");
  EXPECT_EQ(full.status, 2);
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/story.txt", story[0].bytes);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"--make-ngrams", "story.txt"});
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) ExecInFolder(command, folder);
  ASSERT_GT(pid, 0);
  std::string seen;
  char buffer[512];
  for (ssize_t n = 0; (n = read(master, buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<size_t>(n));
  int wstatus = 0;
  ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
  close(master);
  RemoveTree(folder);
  EXPECT_EQ(seen,
            "tipsearch: --make-ngrams writes a binary table file: send standard output to a file\r\n"
            "Try 'tipsearch --help'.\r\n");
  EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 2);
}

TEST(CommandLineRun, AReaderThatIsGoneIsStatus2AndNoSignal) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"x", "-"});
  std::string folder = MakeTempFolder();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 2);
    close(in[1]);
    close(out[0]);
    ExecInFolder(command, folder);
  }
  close(in[0]);
  close(out[1]);
  close(out[0]);  // nobody reads what it writes
  // The program may stop reading first; that must not end this test.
  signal(SIGPIPE, SIG_IGN);
  std::string text(1 << 20, 'Q');
  (void)write(in[1], text.data(), text.size());
  close(in[1]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  RemoveTree(folder);
  EXPECT_FALSE(WIFSIGNALED(wstatus));
  EXPECT_EQ(WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, 2);
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  int fd = open(path.c_str(), O_RDONLY);
  char chunk[4096];
  for (ssize_t n; fd >= 0 && (n = read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<size_t>(n));
  if (fd >= 0) close(fd);
  return bytes;
}

// yes XYYX | tipsearch --first=4 ABBA: the search ends with the symbols it
// was asked for, however much more the writer has.
TEST(CommandLineRun, FirstEndsTheSearchOfAnEndlessPipe) {
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"--first=4", "ABBA", "-"});
  std::string folder = MakeTempFolder();
  std::string side = MakeTempFolder();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    int out = open((side + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 2);
    close(in[1]);
    ExecInFolder(command, folder);
  }
  close(in[0]);
  signal(SIGPIPE, SIG_IGN);  // the program stops reading first
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  std::string lines;
  for (int k = 0; k < 1000; ++k) lines += "XYYX\n";
  int wstatus = 0;
  bool ended = false;
  for (int waited = 0; waited < 30000 && !ended; ++waited) {
    ended = waitpid(pid, &wstatus, WNOHANG) == pid;
    if (!ended && write(in[1], lines.data(), lines.size()) < 0) usleep(1000);
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &wstatus, 0);
  }
  close(in[1]);
  std::string output = ReadBytes(side + "/out");
  RemoveTree(side);
  RemoveTree(folder);
  EXPECT_TRUE(ended) << "still reading after about 30 seconds";
  EXPECT_EQ(WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, 0);
  EXPECT_EQ(output, "1:XYYX\n");
}

TEST(CommandLineRun, AFileThatMayNotBeReadIsPermissionDenied) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the run as another user is a Linux case";
  if (geteuid() != 0) GTEST_SKIP() << "only root can run the program as an unprivileged user";
  if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs /usr/bin/setpriv (package util-linux)";
  std::string folder = MakeTempFolder();
  chmod(folder.c_str(), 0755);
  WriteFile(folder + "/secret.txt", "XYYX");
  chmod((folder + "/secret.txt").c_str(), 0);
  WriteFile(folder + "/c.txt", "QRRQ");
  chmod((folder + "/c.txt").c_str(), 0644);
  // nobody and nogroup, the user and group without rights on any file.
  std::vector<std::string> command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  std::vector<std::string> program = ProgramCommand();
  command.insert(command.end(), program.begin(), program.end());
  command.insert(command.end(), {"ABBA", "secret.txt", "c.txt"});
  ProcessRun run = RunProcess(command, folder, "");
  RemoveTree(folder);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "c.txt:1:QRRQ\n");
  EXPECT_EQ(run.errors, "tipsearch: secret.txt: Permission denied\n");
}

std::vector<nlohmann::json> JsonLines(const std::string& output) {
  std::vector<nlohmann::json> lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    lines.push_back(nlohmann::json::parse(output.substr(start, end - start), nullptr, false));
    start = end + 1;
  }
  return lines;
}

// What a JSON reader gets back is what the program read: the tokens and
// the file names, quotes, backslashes and control bytes included.
TEST(CommandLineRun, JsonGivesBackTheTokens) {
  ProcessRun run = RunInFolder({"--tokens", "--json", "ABBA", "-"}, {}, "a\"b \\ \\ a\"b");
  std::vector<nlohmann::json> hits = JsonLines(run.output);
  ASSERT_EQ(hits.size(), 1u) << run.output;
  ASSERT_TRUE(hits[0].is_object()) << run.output;
  EXPECT_EQ(hits[0]["window"], "a\"b \\ \\ a\"b");
  EXPECT_EQ(hits[0]["key"]["A"], "a\"b");
  EXPECT_EQ(hits[0]["key"]["B"], "\\");
}

TEST(CommandLineRun, JsonGivesBackTheNames) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "Windows file names hold no control characters";
  const std::vector<std::string> names = {"a\x01", "b\t", "c\n", "d\x1f", "\"e\\", "\xc3\xa9t\xc3\xa9"};
  std::vector<std::string> arguments = {"--json", "-c", "ABBA"};
  std::vector<TranscriptFile> files;
  for (const std::string& name : names) {
    arguments.push_back(name);
    files.push_back({name, "XYYX"});
  }
  arguments.push_back("\xe9t\xe9");  // Latin-1, no UTF-8: read as U+00E9
  files.push_back({"\xe9t\xe9", "XYYX"});
  ProcessRun run = RunInFolder(arguments, files, "");
  std::vector<nlohmann::json> counts = JsonLines(run.output);
  ASSERT_EQ(counts.size(), names.size() + 1) << run.output;
  for (size_t k = 0; k < names.size(); ++k) {
    ASSERT_TRUE(counts[k].is_object()) << run.output;
    EXPECT_EQ(counts[k]["file"], names[k]);
    EXPECT_EQ(counts[k]["count"], 1);
  }
  ASSERT_TRUE(counts.back().is_object()) << run.output;
  EXPECT_EQ(counts.back()["file"], "\xc3\xa9t\xc3\xa9");
}
// What the user waits for: the whole run, wall time.
double SecondsOf(const std::vector<std::string>& arguments, const std::vector<TranscriptFile>& files, ProcessRun* run) {
  double start = ChildSeconds();
  *run = RunInFolder(arguments, files, "");
  return ChildSeconds() - start;
}

// Code points of three bytes, U+0800 and up, each shift places further on,
// cycling through 50,000 of them.
std::string CodePoints(size_t n, uint32_t shift) {
  std::string text;
  for (size_t k = 0; k < n; ++k) {
    uint32_t c = 0x800 + static_cast<uint32_t>((k * 7919 + shift) % 50000);
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

TEST(CommandLineRun, AMillionSymbolTipIsReadyInUnderASecond) {
  // The text holds the tip once, under a substitution that shifts each symbol.
  std::vector<TranscriptFile> files = {{"tip.txt", CodePoints(1000000, 0) + "\n"},
                                       {"t.txt", "ab " + CodePoints(1000000, 17) + " cd"}};
  ProcessRun run;
  double seconds = SecondsOf({"--utf8", "-c", "-f", "tip.txt", "t.txt"}, files, &run);
  EXPECT_EQ(run.output, "1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_LT(seconds, OneSecond());
}

// 10,000 random letters: AB and CD have hundreds of hits each, which join
// in some 100,000 ways; ten equal letters have none.
std::string RandomLetters(size_t n) {
  std::string text;
  uint32_t state = 12345;
  for (size_t k = 0; k < n; ++k) {
    state = state * 1103515245u + 12345u;
    text += static_cast<char>('A' + (state >> 16) % 26);
  }
  return text;
}

TEST(CommandLineRun, CombineEndsAtOnceWithoutChoiceAndAtTheMaxCount) {
  std::vector<TranscriptFile> files = {{"r.txt", RandomLetters(10000)}};
  ProcessRun none;
  double seconds = SecondsOf({"--combine", "-e", "AB", "-e", "CD", "-e", "EEEEEEEEEE", "r.txt"}, files, &none);
  EXPECT_EQ(none.output, "");
  EXPECT_EQ(none.status, 1);
  EXPECT_LT(seconds, OneSecond());
  ProcessRun first;
  seconds = SecondsOf({"--combine", "-m", "1", "-e", "AB", "-e", "CD", "-e", "EF", "r.txt"}, files, &first);
  EXPECT_EQ(std::count(first.output.begin(), first.output.end(), '\n'), 1) << first.output;
  EXPECT_EQ(first.status, 0);
  EXPECT_LT(seconds, OneSecond());
}

}  // namespace
