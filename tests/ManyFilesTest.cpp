// Many files in one run, the Linux way: a name given twice (standard input
// fed in parts, a named pipe written twice) goes one at a time; files in
// turn start their symbol tables afresh; and a --solve whose output fails
// stops there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>

#include "tests/Transcript.h"
#include "tests/TranscriptRunner.h"

namespace {

// The script, run by sh in folder with the program as "$@".
ProcessRun RunScript(const std::string& script, const std::string& folder) {
  std::vector<std::string> command = {"/bin/sh", "-c", script, "sh"};
  for (const std::string& word : ProgramCommand()) command.push_back(word);
  return RunProcess(command, folder, "");
}

// Standard input named twice under --solve: the first name reads it to its
// end, the second finds it ended. The input comes in eight parts 50 ms
// apart, so that two solves reading it at once would each take some. The
// seed is one under which the library's 48 letters come out whole.
TEST(ManyFiles, StandardInputNamedTwiceIsSolvedOnce) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the parts are timed on the Linux process";
  std::string folder = MakeTempFolder();
  ProcessRun run = RunScript(
      "for part in ZUHQSD EREAYS QQDHIQ GJHCGX BGXCRA YUSQHZ UHXHYJ UHQPHJ; do sleep 0.05; echo $part; done |"
      " timeout 20 \"$@\" --solve --seed=8 -j 2 - -",
      folder);
  RemoveTree(folder);
  EXPECT_EQ(run.output,
            "-:\nTHELIB\nRARYWI\nLLBECL\nOSEDON\nMONDAY\nWHILET\nHENEWS\nHELVES\n\n"
            "ABCDEHILMNORSTVWY\nRDICHUSQBXGEJZPYA\nword divisions: none read\n"
            "score: -4.279; not sure: another reading scores nearly as well\n");
  EXPECT_EQ(run.errors, "tipsearch: -: 0 symbols, too few to solve (at least 8)\n");
  EXPECT_EQ(run.status, 2);
}

// A named pipe given twice is opened twice, in turn: each opening reads
// what one writer wrote. The first writer keeps the pipe open a while, so
// that two openings side by side would both meet it and one would find
// nothing; the second comes well after the first opening has read its end.
TEST(ManyFiles, ANamedPipeGivenTwiceIsReadInTurn) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the pipe is made the POSIX way";
  std::string folder = MakeTempFolder();
  ProcessRun run = RunScript(
      "mkfifo p && (timeout 5 sh -c '{ echo XYYX QRRQ; sleep 0.3; } > p; sleep 0.5; echo XYYX > p' &)"
      " && timeout 20 \"$@\" -j 2 -c ABBA p p",
      folder);
  RemoveTree(folder);
  EXPECT_EQ(run.output, "p:2\np:1\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

// Files searched in turn each number their tokens afresh: the memory is one
// file's table, not all of them (20 files of 20,000 different tokens).
TEST(ManyFiles, TokenTablesStartAfreshForEachFile) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's shadow and quarantine memory are not the program's own";
#endif
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the peak memory is measured with GNU time on Linux";
  if (access("/usr/bin/time", X_OK) != 0) GTEST_SKIP() << "GNU time (package time) measures the peak memory";
  std::string folder = MakeTempFolder();
  std::vector<std::string> command = {"/usr/bin/time", "-f", "%M", "-o", folder + "/.rss"};
  for (const std::string& word : ProgramCommand()) command.push_back(word);
  command.insert(command.end(), {"--tokens", "-j", "1", "-c", "A B"});
  std::string counts;
  for (int f = 0; f < 20; ++f) {
    std::string text;
    for (int t = 0; t < 20000; ++t) {
      text += std::to_string(f * 100000 + t);
      text += ' ';
    }
    std::string name = "t" + std::to_string(f) + ".txt";
    WriteFile(folder + "/" + name, text);
    command.push_back(name);
    counts += name + ":19999\n";
  }
  ProcessRun run = RunProcess(command, folder, "");
  long peakKiB = -1;
  std::ifstream(folder + "/.rss") >> peakKiB;
  RemoveTree(folder);
  EXPECT_EQ(run.output, counts);
  EXPECT_EQ(run.status, 0) << run.errors;
  std::printf("peak resident %ld KiB\n", peakKiB);
  // About 5 MiB today; the tables of all 20 files together took 56 MiB.
  EXPECT_GT(peakKiB, 0);
  EXPECT_LT(peakKiB, 20 * 1024);
}

// The first write that fails ends --solve: the files after it are not
// solved, so the message of the missing one never comes. The first file's
// layout, 77 KB of digits around a short cipher, is more than the output
// buffer holds.
TEST(ManyFiles, SolveStopsAtTheFirstFailedWrite) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "/dev/full is a Linux device";
  std::string folder = MakeTempFolder();
  std::string digits;
  for (int k = 0; k < 7000; ++k) digits += "0123456789\n";
  WriteFile(folder + "/big.txt", "ZUHQS DEREA YSQQD HIQGJ HCGXB\n" + digits);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"--solve", "big.txt", "missing.txt"});
  ProcessRun run = RunProcess(command, folder, "", "/dev/full");
  RemoveTree(folder);
  EXPECT_EQ(run.errors, "tipsearch: write error: the output could not be written\n");
  EXPECT_EQ(run.status, 2);
}

}  // namespace
