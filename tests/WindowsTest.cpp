// Cases only the Windows build has: a file that another process holds open
// with share mode 0 cannot be opened, and opens again once it is let go;
// Ctrl-C at the console. HoldOpen.exe (TIPSEARCH_HOLDOPEN) holds the file
// and Interrupt.exe (TIPSEARCH_INTERRUPT) sends Ctrl-C, each started through
// the same launcher as the program, so under wine all run in one session.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/Interrupted.h"
#include "tests/Transcript.h"
#include "tests/TranscriptRunner.h"

namespace {

const std::string kNamePrompt = " ENTER THE FILE NAME (\"-1\" to quit): ";
const std::string kTipPrompt = " ENTER THE TIP (\"-1\" to quit): ";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// HoldOpen.exe NAME in folder, its standard input a pipe that only we write
// to: it keeps NAME open until we close that pipe (or 30 s have passed).
class Holder {
 public:
  Holder(const std::string& program, const std::string& folder, const std::string& name) : side_(MakeTempFolder()) {
    std::vector<std::string> command = ProgramCommand();
    command.back() = program;
    command.push_back(name);
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0) return;  // no other child may inherit our end
    pid_ = fork();
    if (pid_ == 0) {
      int o = open((side_ + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open((side_ + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0) _exit(120);
      dup2(in[0], 0);
      dup2(o, 1);
      dup2(e, 2);
      ExecInFolder(command, folder);
    }
    close(in[0]);
    input_ = in[1];
  }

  ~Holder() {
    Release();
    RemoveTree(side_);
  }

  /// Waits until it says it holds the file; false when it ended first or
  /// took longer than ms.
  bool WaitHeld(int ms) {
    for (int waited = 0; waited <= ms; waited += 50) {
      if (Output().find("held\r\n") != std::string::npos) return true;
      int wstatus = 0;
      if (pid_ <= 0 || waitpid(pid_, &wstatus, WNOHANG) == pid_) {
        if (pid_ > 0) status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  /// Ends its input, so that it closes the file and ends; its exit status.
  int Release() {
    if (input_ >= 0) {
      close(input_);
      input_ = -1;
    }
    if (pid_ > 0) {
      int wstatus = 0;
      waitpid(pid_, &wstatus, 0);
      status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
      pid_ = -1;
    }
    return status_;
  }

  std::string Output() const { return ReadAll(side_ + "/out"); }
  std::string Errors() const { return ReadAll(side_ + "/err"); }

 private:
  std::string side_;
  pid_t pid_ = -1;
  int input_ = -1;
  int status_ = -1;
};

TEST(Sharing, AFileHeldOpenUnsharedFailsToOpenUntilItIsLetGo) {
  if (ProgramPlatform() != "windows") GTEST_SKIP() << "Linux has no share modes: a file held open elsewhere opens";
  const char* holdOpen = std::getenv("TIPSEARCH_HOLDOPEN");
  ASSERT_NE(holdOpen, nullptr) << "TIPSEARCH_HOLDOPEN must name HoldOpen.exe";
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/held.txt", "XYYX\r\n");
  {
    Holder holder(holdOpen, folder, "held.txt");
    ASSERT_TRUE(holder.WaitHeld(30000)) << "HoldOpen did not hold the file: " << holder.Errors();
    ProcessRun run = RunProcess(ProgramCommand(), folder, "held.txt\r\n\r\n");
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, kNamePrompt + " Error opening file held.txt\r\n PRESS <Enter>:");
    EXPECT_EQ(holder.Release(), 0) << holder.Errors();
    EXPECT_EQ(holder.Output(), "held\r\n");
  }
  ProcessRun after = RunProcess(ProgramCommand(), folder, "held.txt\r\nabba\r\n\r\n");
  RemoveTree(folder);
  EXPECT_EQ(after.signal, 0);
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.output,
            kNamePrompt + kTipPrompt + ReportText("XYYX", "ABBA", "310", {{1, "XYYX"}}) + " PRESS <RETURN>:");
}

// Runs command in folder on a new pseudo-terminal, which under wine is the
// console that its processes share, with standard output into the file
// report. Returns the exit status, -1 when it did not end within 100 s.
int RunOnAConsole(const std::vector<std::string>& command, const std::string& folder, const std::string& report) {
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    int out = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(120);
    dup2(out, 1);
    ExecInFolder(command, folder);
  }
  if (pid < 0) return -1;
  // What the console shows is read, so that a full terminal stops nobody.
  int wstatus = 0;
  bool ended = false;
  pollfd console{master, POLLIN, 0};
  char buf[4096];
  for (int waited = 0; !ended && waited < 100000; waited += 10) {
    if (poll(&console, 1, 10) > 0 && read(master, buf, sizeof buf) <= 0) console.fd = -1;
    ended = waitpid(pid, &wstatus, WNOHANG) == pid;
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &wstatus, 0);
  }
  close(master);
  return ended && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

// Ctrl-C in mid-output, at many moments, as SIGINT on Linux (ProcessTest):
// the write under way is finished, so that the output ends with a whole
// line, and the program ends with the status of a Ctrl-C, 0xC000013A.
// Wine delivers Ctrl-C only on a console (here a pseudo-terminal), and no
// Ctrl-Break at all: GenerateConsoleCtrlEvent refuses it.
TEST(Interrupt, CtrlCEndsTheOutputWithAWholeLine) {
  if (ProgramPlatform() != "windows") GTEST_SKIP() << "Ctrl-C is the Windows console's; Linux has the signals";
  const char* interrupt = std::getenv("TIPSEARCH_INTERRUPT");
  ASSERT_NE(interrupt, nullptr) << "TIPSEARCH_INTERRUPT must name Interrupt.exe";
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/t.txt", InterruptedText());
  std::vector<std::string> command = ProgramCommand();
  std::string program = command.back();
  command.back() = interrupt;
  const int tries = 20;
  command.insert(command.end(), {std::to_string(tries), "out", program, "--json", "A", "t.txt"});
  std::string report = folder + "/report";
  EXPECT_EQ(RunOnAConsole(command, folder, report), 0) << ReadAll(report);
  std::istringstream lines(ReadAll(report));
  int runs = 0;
  for (std::string line; std::getline(lines, line); ++runs) {
    EXPECT_EQ(line, std::to_string(runs) + " c000013a\r");  // a Windows line end
    std::string got = ReadAll(folder + "/out" + std::to_string(runs));
    EXPECT_EQ(JsonLinesProblem(got), "") << "try " << runs;
  }
  EXPECT_EQ(runs, tries);
  RemoveTree(folder);
}

}  // namespace
