// The program as a whole process where output cannot be written, and on a
// terminal versus a pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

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

}  // namespace
