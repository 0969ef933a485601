// The program as a whole process where output cannot be written, and on a
// terminal versus a pipe.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <sstream>

#include "tests/Interrupted.h"
#include "tests/TranscriptRunner.h"

namespace {

const char kAttackInput[] = "c.txt\nattack\n\n";

std::string AttackFolder() {
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/c.txt", "XBOOBQZRWEEWPTUVSLLSK\r\n");
  return folder;
}

TEST(Process, OutputToAFullDeviceEndsWith101) {
  std::string folder = AttackFolder();
  ProcessRun run = RunProcess(ProgramCommand(), folder, kAttackInput, "/dev/full");
  RemoveTree(folder);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 101);
}

// Reads what fd delivers within ms milliseconds.
std::string ReadFor(int fd, int ms) {
  std::string got;
  pollfd p{fd, POLLIN, 0};
  char buf[4096];
  while (poll(&p, 1, ms) > 0) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

struct Piped {
  pid_t pid;
  int input;   // write end of the program's standard input
  int output;  // read end of its standard output
};

Piped StartPiped(const std::string& folder) {
  int in[2], out[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  std::vector<std::string> command = ProgramCommand();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    ExecInFolder(command, folder);
  }
  close(in[0]);
  close(out[1]);
  return {pid, in[1], out[0]};
}

int Wait(pid_t pid, int* signal) {
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  *signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

TEST(Process, APipeWhoseReaderIsGoneEndsWith101) {
  std::string folder = AttackFolder();
  Piped p = StartPiped(folder);
  close(p.output);
  ASSERT_EQ(write(p.input, kAttackInput, sizeof kAttackInput - 1), static_cast<ssize_t>(sizeof kAttackInput - 1));
  close(p.input);
  int signal = 0;
  EXPECT_EQ(Wait(p.pid, &signal), 101);
  EXPECT_EQ(signal, 0);
  RemoveTree(folder);
}

TEST(Process, IntoAPipeNothingIsWrittenBeforeTheEnd) {
  std::string folder = AttackFolder();
  Piped p = StartPiped(folder);
  ASSERT_EQ(write(p.input, "c.txt\n", 6), 6);
  EXPECT_EQ(ReadFor(p.output, 700), "");  // waiting at the tip prompt, prompts held back
  ASSERT_EQ(write(p.input, "attack\n\n", 8), 8);
  close(p.input);
  std::string all = ReadFor(p.output, 10000);
  int signal = 0;
  EXPECT_EQ(Wait(p.pid, &signal), 0);
  EXPECT_EQ(all.substr(0, 37), " ENTER THE FILE NAME (\"-1\" to quit): ");
  EXPECT_NE(all.find(" Number of tip matches = 2\r\n PRESS <RETURN>:"), std::string::npos);
  close(p.output);
  RemoveTree(folder);
}

// Reads the terminal until text has appeared, for at most 10 seconds.
bool ReadUntil(int fd, const std::string& text, std::string& seen) {
  pollfd p{fd, POLLIN, 0};
  char buf[4096];
  for (int waited = 0; seen.find(text) == std::string::npos; waited += 100) {
    if (waited > 10000) return false;
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// The program in folder on a new pseudo-terminal; *master is its other end.
pid_t StartOnTerminal(const std::string& folder, int* master) {
  std::vector<std::string> command = ProgramCommand();
  pid_t pid = forkpty(master, nullptr, nullptr, nullptr);
  if (pid == 0) ExecInFolder(command, folder);
  return pid;
}

// True when pid has not ended within ms milliseconds; it is left unreaped.
// On a pipe a pause that does not wait looks the same; here it does not.
bool StillRunningAfter(pid_t pid, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
      return false;
    usleep(50 * 1000);
  }
  return true;
}

TEST(Process, OnATerminalEachPromptIsShownBeforeTheAnswer) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the terminal case runs on the Linux build";
  std::string folder = AttackFolder();
  int master = -1;
  pid_t pid = StartOnTerminal(folder, &master);
  ASSERT_GT(pid, 0);
  std::string seen;
  EXPECT_TRUE(ReadUntil(master, " ENTER THE FILE NAME (\"-1\" to quit): ", seen)) << seen;
  ASSERT_EQ(write(master, "c.txt\n", 6), 6);
  EXPECT_TRUE(ReadUntil(master, " ENTER THE TIP (\"-1\" to quit): ", seen)) << seen;
  ASSERT_EQ(write(master, "attack\n", 7), 7);
  EXPECT_TRUE(ReadUntil(master, " Tip match at position   9 WEEWPT", seen)) << seen;
  EXPECT_TRUE(ReadUntil(master, " PRESS <RETURN>:", seen)) << seen;
  EXPECT_TRUE(StillRunningAfter(pid, 500)) << "ended without waiting for Enter";
  ASSERT_EQ(write(master, "\n", 1), 1);
  int signal = 0;
  EXPECT_EQ(Wait(pid, &signal), 0);
  close(master);
  RemoveTree(folder);
}

TEST(Process, OnATerminalTheOpenFailurePauseWaitsForEnter) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the terminal case runs on the Linux build";
  std::string folder = MakeTempFolder();
  int master = -1;
  pid_t pid = StartOnTerminal(folder, &master);
  ASSERT_GT(pid, 0);
  std::string seen;
  EXPECT_TRUE(ReadUntil(master, " ENTER THE FILE NAME (\"-1\" to quit): ", seen)) << seen;
  ASSERT_EQ(write(master, "missing.txt\n", 12), 12);
  EXPECT_TRUE(ReadUntil(master, " Error opening file missing.txt", seen)) << seen;
  EXPECT_TRUE(ReadUntil(master, " PRESS <Enter>:", seen)) << seen;
  EXPECT_TRUE(StillRunningAfter(pid, 500)) << "ended without waiting for Enter";
  ASSERT_EQ(write(master, "\n", 1), 1);
  int signal = 0;
  EXPECT_EQ(Wait(pid, &signal), 0);
  EXPECT_EQ(signal, 0);
  close(master);
  RemoveTree(folder);
}

// Text typed for the empty name ends with one end of input (Ctrl-D), as any
// read of a line would: no second one is needed to reach the tip prompt.
TEST(Process, OnATerminalTypedTextEndsWithOneEndOfInput) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the terminal case runs on the Linux build";
  std::string folder = MakeTempFolder();
  int master = -1;
  pid_t pid = StartOnTerminal(folder, &master);
  ASSERT_GT(pid, 0);
  std::string seen;
  EXPECT_TRUE(ReadUntil(master, " ENTER THE FILE NAME (\"-1\" to quit): ", seen)) << seen;
  ASSERT_EQ(write(master, "\n", 1), 1);
  ASSERT_EQ(write(master, "XBOOB QZRWE\n", 12), 12);
  ASSERT_TRUE(ReadUntil(master, "XBOOB QZRWE", seen)) << seen;  // the echo: the line is in
  ASSERT_EQ(write(master, "\x04", 1), 1);
  bool prompted = ReadUntil(master, " ENTER THE TIP (\"-1\" to quit): ", seen);
  EXPECT_TRUE(prompted) << "still waiting for more input: " << seen;
  if (prompted) {
    ASSERT_EQ(write(master, "abba\n", 5), 5);
    EXPECT_TRUE(ReadUntil(master, " Tip match at position   2 BOOB", seen)) << seen;
    EXPECT_TRUE(ReadUntil(master, " PRESS <RETURN>:", seen)) << seen;
    ASSERT_EQ(write(master, "\n", 1), 1);
  } else {
    kill(pid, SIGKILL);
  }
  int signal = 0;
  EXPECT_EQ(Wait(pid, &signal), 0);
  close(master);
  RemoveTree(folder);
}

// The command line under faults. A script run by sh gets the program as
// "$@", so that a case can build the pipe or the odd standard stream it needs.
struct ScriptRun {
  ProcessRun run;         // of the script
  double cpuSeconds = 0;  // the processor time of the script and all it ran
};

ScriptRun RunScript(const std::string& script, const std::string& folder) {
  std::vector<std::string> command = {"/bin/sh", "-c", script, "sh"};
  for (const std::string& word : ProgramCommand()) command.push_back(word);
  double cpuStart = ChildSeconds();
  ScriptRun script_run{RunProcess(command, folder, ""), 0};
  script_run.cpuSeconds = ChildSeconds() - cpuStart;
  return script_run;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Counted in processor time, which a busy machine does not stretch: a run
// that goes on reading the endless input spends it until it is killed after
// 20 s. wine alone may take seconds to start.
double SecondsToEnd() { return ProgramPlatform() == "linux" ? 1.0 : 15.0; }

struct EndlessCase {
  const char* name;
  const char* script;  // the program's status goes to the file status, its messages to err
  const char* output;
  const char* errors;
};

class EndlessInput : public testing::TestWithParam<EndlessCase> {};

// The first write that fails ends the run at once with status 2, in the
// middle of an endless input.
TEST_P(EndlessInput, TheFirstFailedWriteEndsTheRun) {
  const EndlessCase& c = GetParam();
  std::string folder = MakeTempFolder();
  ScriptRun s = RunScript(c.script, folder);
  EXPECT_EQ(s.run.output, c.output);
  EXPECT_EQ(FileText(folder + "/status"), "2\n");
  EXPECT_EQ(FileText(folder + "/err"), c.errors);
  EXPECT_LT(s.cpuSeconds, SecondsToEnd());
  RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Process, EndlessInput,
    testing::Values(EndlessCase{"ReaderGoneAfterOneLine",
                                "yes XBOOBQZ | { timeout 20 \"$@\" ABBA 2>err; echo $? >status; } | head -1",
                                "2:BOOB\n", ""},
                    EndlessCase{"ReaderGoneAfterOneJsonLine",
                                "yes XBOOBQZ | { timeout 20 \"$@\" --utf8 --json -k ABBA 2>err; echo $? >status; } "
                                "| head -c 10",
                                "{\"file\":\"-", ""},
                    EndlessCase{"FullDevice",
                                "yes XBOOBQZ | { timeout 20 \"$@\" ABBA >/dev/full 2>err; echo $? >status; }", "",
                                "tipsearch: write error: the output could not be written\n"}),
    [](const testing::TestParamInfo<EndlessCase>& info) { return std::string(info.param.name); });

// A failed allocation ends the run with the message and status 2, after what
// was found. Linux runs under a low limit of address space; the 32-bit
// Windows build meets its own limit.
TEST(Process, OutOfMemoryIsAMessageAndStatus2) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space and fails its own allocations its way";
#endif
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/a.txt", "XYYX\n");
  std::string limit = ProgramPlatform() == "linux" ? "ulimit -v 262144; " : "";
  // One line without end: the tip file is read line by line, and the line grows.
  ScriptRun tipFile = RunScript(limit + "\"$@\" -f /dev/zero x", folder);
  EXPECT_EQ(tipFile.run.errors, "tipsearch: /dev/zero: out of memory\n");
  EXPECT_EQ(tipFile.run.status, 2);
  EXPECT_EQ(tipFile.run.output, "");
  if (ProgramPlatform() == "linux") {
    // -d keeps the whole text: the endless one runs out after a.txt was reported.
    ScriptRun whole = RunScript(limit + "yes QWERTYUI | \"$@\" -d XYYX a.txt -", folder);
    EXPECT_EQ(whole.run.errors, "tipsearch: -: out of memory\n");
    EXPECT_EQ(whole.run.status, 2);
    EXPECT_EQ(whole.run.output, "a.txt:1:XYYX\nXYYX\n");
  }
  RemoveTree(folder);
}

struct SystemErrorCase {
  const char* name;
  const char* script;
  const char* errors;
};

class SystemError : public testing::TestWithParam<SystemErrorCase> {};

// Each system error in words, the same on both builds, never a bare number.
TEST_P(SystemError, IsNamedInWords) {
  const SystemErrorCase& c = GetParam();
  std::string folder = MakeTempFolder();
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = folder + "/socket";
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ScriptRun s = RunScript(c.script, folder);
  close(listener);
  EXPECT_EQ(s.run.errors, c.errors);
  EXPECT_EQ(s.run.status, 2);
  RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Process, SystemError,
    testing::Values(SystemErrorCase{"SymlinkLoop", "ln -s loop loop && \"$@\" x loop",
                                    "tipsearch: loop: Too many levels of symbolic links\n"},
                    SystemErrorCase{"Socket", "\"$@\" x socket", "tipsearch: socket: No such device or address\n"},
                    SystemErrorCase{"NoTerminal", "setsid -w \"$@\" x /dev/tty",
                                    "tipsearch: /dev/tty: No such device or address\n"},
                    SystemErrorCase{"ClosedStandardInput", "\"$@\" x <&-", "tipsearch: -: Bad file descriptor\n"}),
    [](const testing::TestParamInfo<SystemErrorCase>& info) { return std::string(info.param.name); });

// Killed while it waits on a slow reader, the program has written whole
// lines only: every line is JSON and the last one ends.
TEST(Process, AKillInMidOutputLeavesWholeLines) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the kill goes to the Linux process; wine stands between";
  std::string folder = MakeTempFolder();
  std::string text;
  for (int k = 0; k < 200000; ++k) text += "XYYX QRRQ ";
  WriteFile(folder + "/t.txt", text);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"--json", "-k", "ABBA", "t.txt"});
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    ExecInFolder(command, folder);
  }
  close(out[1]);
  std::string got;
  char buf[1000];
  for (int k = 0; k < 20; ++k) {  // slower than it writes: it waits on the full pipe
    usleep(20 * 1000);
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<size_t>(n));
  }
  kill(pid, SIGTERM);
  got += ReadFor(out[0], 2000);
  close(out[0]);
  int signal = 0;
  Wait(pid, &signal);
  EXPECT_EQ(signal, SIGTERM);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), '\n');
  std::istringstream lines(got);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;
  }
  RemoveTree(folder);
}

struct InterruptCase {
  const char* name;
  int signal;
  bool intoFile;  // else into a pipe that the test reads
};

class Interrupt : public testing::TestWithParam<InterruptCase> {};

// The program with standard output on out, and the interrupts at their
// default as a shell gives them to a job in the foreground (a test runner
// may have had them ignored).
pid_t StartWithOutput(const std::vector<std::string>& command, const std::string& folder, int out) {
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out, 1);
    for (int number : {SIGINT, SIGTERM, SIGHUP}) (void)std::signal(number, SIG_DFL);
    ExecInFolder(command, folder);
  }
  return pid;
}

// Into a file: interrupted once the first block is out and then wait
// microseconds on, the output read when the program has ended.
std::string InterruptIntoFile(const std::vector<std::string>& command, const std::string& folder, int number, int wait,
                              int* signal) {
  std::string path = folder + "/out";
  int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = StartWithOutput(command, folder, out);
  close(out);
  struct stat st {};
  for (int k = 0; k < 50000 && wait >= 0 && (stat(path.c_str(), &st) != 0 || st.st_size == 0); ++k) usleep(100);
  if (wait > 0) usleep(static_cast<useconds_t>(wait));
  kill(pid, number);
  Wait(pid, signal);
  return FileText(path);
}

// Into a pipe: read as fast as it comes, interrupted once the first bytes
// are in and then wait microseconds on, read to its end.
std::string InterruptIntoPipe(const std::vector<std::string>& command, const std::string& folder, int number, int wait,
                              int* signal) {
  int out[2];
  if (pipe(out) != 0) return "";
  pid_t pid = StartWithOutput(command, folder, out[1]);
  close(out[1]);
  std::string got;
  char buf[1 << 16];
  auto start = std::chrono::steady_clock::now();
  for (bool reading = wait >= 0; reading;) {
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
    reading = std::chrono::steady_clock::now() - start < std::chrono::microseconds(wait);
  }
  kill(pid, number);
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  close(out[0]);
  Wait(pid, signal);
  return got;
}

// An interrupt in mid-output, at many moments: the write under way is
// finished, so that the output ends with a whole line, and then the
// program ends killed by the signal, as its parent (a shell) expects.
TEST_P(Interrupt, EndsTheOutputWithAWholeLineAndIsTheSignal) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the signal goes to the Linux process; wine stands between";
  const InterruptCase& c = GetParam();
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/t.txt", InterruptedText());
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"--json", "A", "t.txt"});
  for (int k = 0; k < 10; ++k) {
    int wait = k == 0 ? -1 : (k * 1370) % 2000;  // the first at once, before any output
    int signal = 0;
    std::string got = c.intoFile ? InterruptIntoFile(command, folder, c.signal, wait, &signal)
                                 : InterruptIntoPipe(command, folder, c.signal, wait, &signal);
    EXPECT_EQ(signal, c.signal) << "try " << k << ", " << got.size() << " bytes out";
    EXPECT_EQ(JsonLinesProblem(got), "") << "try " << k;
  }
  RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Process, Interrupt,
    testing::Values(InterruptCase{"SigintIntoAFile", SIGINT, true}, InterruptCase{"SigtermIntoAFile", SIGTERM, true},
                    InterruptCase{"SigintIntoAPipe", SIGINT, false}, InterruptCase{"SigtermIntoAPipe", SIGTERM, false},
                    InterruptCase{"SighupIntoAFile", SIGHUP, true}),
    [](const testing::TestParamInfo<InterruptCase>& info) { return std::string(info.param.name); });

// Started with the interrupts ignored, as nohup and a shell's background
// job start a program, it keeps them ignored: signalled in mid-output, it
// reads its input to the end and writes every hit.
TEST(Process, InterruptsIgnoredAtTheStartStayIgnored) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the signal goes to the Linux process; wine stands between";
  std::string folder = MakeTempFolder();
  std::string lines;
  for (int k = 0; k < 20000; ++k) lines += "XYYX\n";  // more hits than a block holds
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  std::string path = folder + "/out";
  int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"ABBA", "-"});
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out, 1);
    close(in[1]);
    for (int number : {SIGINT, SIGTERM, SIGHUP}) (void)std::signal(number, SIG_IGN);
    ExecInFolder(command, folder);
  }
  close(in[0]);
  close(out);
  ASSERT_EQ(write(in[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  struct stat st {};
  for (int k = 0; k < 50000 && (stat(path.c_str(), &st) != 0 || st.st_size == 0); ++k) usleep(100);
  EXPECT_GT(st.st_size, 0) << "no output before the signals";
  for (int number : {SIGINT, SIGTERM, SIGHUP}) kill(pid, number);
  usleep(20 * 1000);
  auto pipeAction = std::signal(SIGPIPE, SIG_IGN);  // a program that ended anyway shows in its status
  EXPECT_EQ(write(in[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  (void)std::signal(SIGPIPE, pipeAction);
  close(in[1]);
  int signal = 0;
  EXPECT_EQ(Wait(pid, &signal), 0);
  EXPECT_EQ(signal, 0);
  ProcessRun whole = RunProcess(command, folder, lines + lines);
  EXPECT_EQ(FileText(path), whole.output);
  RemoveTree(folder);
}

}  // namespace
