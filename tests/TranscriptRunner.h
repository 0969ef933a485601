#pragma once
// Runs the program under test as a whole process: in a folder, with standard
// input from bytes and standard output into a file.
#include <string>
#include <vector>

struct ProcessRun {
  std::string output;
  std::string errors;
  int status = -1;  // exit status, or -1 after a signal
  int signal = 0;   // the signal that ended it, 0 for none
};

/// The program named by TIPSEARCH_BINARY, run through TIPSEARCH_LAUNCHER
/// (words split at spaces, for example "wine") when that is set.
std::vector<std::string> ProgramCommand();
/// "linux" or "windows", from TIPSEARCH_PLATFORM; "linux" when unset.
std::string ProgramPlatform();

/// Runs command in folder with input as standard input. outputPath, when
/// not empty, replaces the output file (for example /dev/full). inChild,
/// when given, runs in the child just before the command starts (to set a
/// limit or a signal's disposition that the command inherits).
ProcessRun RunProcess(const std::vector<std::string>& command, const std::string& folder, const std::string& input,
                      const std::string& outputPath = "", void (*inChild)() = nullptr);

/// In a child after fork: enters folder and runs command; never returns
/// (exit status 120 when the folder cannot be entered, 121 when the command
/// cannot be started).
[[noreturn]] void ExecInFolder(const std::vector<std::string>& command, const std::string& folder);

/// A fresh empty folder under the system's temporary folder.
std::string MakeTempFolder();
void RemoveTree(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

/// The processor time the finished child processes took: unlike the wall
/// time, it does not grow when other work loads the machine, so a limit on
/// it tells a slow program, not a busy machine.
double ChildSeconds();
/// A second on Linux. Under wine, which alone takes seconds to start when
/// the machine is busy, the limit only tells a bounded run from the old
/// quadratic or endless one. The sanitizers' build runs some times slower.
double OneSecond();
