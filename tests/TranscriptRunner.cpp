/*
 * Runs a command as a child process and returns what it wrote and how it ended. The environment
 * chooses the command, its launcher and the platform. RunProcess passes everything through files
 * in a temporary side folder: it writes the input there, forks, lets the child redirect its
 * standard streams and enter the run's folder, then waits, reads the results back and deletes the
 * side folder.
 */
#include "tests/TranscriptRunner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<std::string> ProgramCommand() {
  std::vector<std::string> command;
  if (const char* launcher = std::getenv("TIPSEARCH_LAUNCHER")) {
    std::istringstream words(launcher);
    for (std::string w; words >> w;) command.push_back(w);
  }
  // Absolute, since the program runs in a folder of its own.
  const char* binary = std::getenv("TIPSEARCH_BINARY");
  char* absolute = binary != nullptr ? realpath(binary, nullptr) : nullptr;
  // The program stays the last word, which callers may replace: launcher "wine" and a binary
  // resolving to /b/t.exe give {"wine", "/b/t.exe"}. A path that realpath cannot resolve is kept
  // as given.
  command.push_back(absolute != nullptr ? absolute : binary != nullptr ? binary : "tipsearch");
  std::free(absolute);
  return command;
}

std::string ProgramPlatform() {
  const char* platform = std::getenv("TIPSEARCH_PLATFORM");
  return platform != nullptr ? platform : "linux";
}

std::string MakeTempFolder() {
  std::string pattern = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp") + "/tipsearch-XXXXXX";
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return mkdtemp(name.data());
}

void RemoveTree(const std::string& path) {
  std::string command = "rm -rf '" + path + "'";
  if (std::system(command.c_str()) != 0) return;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

static std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void ExecInFolder(const std::vector<std::string>& command, const std::string& folder) {
  // _exit, unlike exit, keeps the forked child from running the parent's exit handlers or flushing
  // its copied stdio buffers.
  if (chdir(folder.c_str()) != 0) _exit(120);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(121);
}

ProcessRun RunProcess(const std::vector<std::string>& command, const std::string& folder, const std::string& input,
                      const std::string& outputPath, void (*inChild)()) {
  std::string side = MakeTempFolder();  // outside the run's folder
  WriteFile(side + "/in", input);
  std::string out = outputPath.empty() ? side + "/out" : outputPath;
  pid_t child = fork();
  if (child == 0) {
    int in = open((side + "/in").c_str(), O_RDONLY);
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open((side + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0) _exit(120);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    if (inChild != nullptr) inChild();
    ExecInFolder(command, folder);
  }
  int wstatus = 0;
  // Waiting before reading cannot deadlock, because the child writes to files and not to a pipe
  // that could fill up.
  waitpid(child, &wstatus, 0);
  ProcessRun run;
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) run.signal = WTERMSIG(wstatus);
  // A caller's own outputPath is not read back, so output stays empty; reading /dev/full would
  // never end.
  if (outputPath.empty()) run.output = ReadAll(out);
  run.errors = ReadAll(side + "/err");
  RemoveTree(side);
  return run;
}

// The total grows with each child waited for, so one run's cost is the difference between two
// calls.
double ChildSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double OneSecond() {
#ifdef __SANITIZE_ADDRESS__
  if (ProgramPlatform() == "linux") return 5.0;
#endif
  return ProgramPlatform() == "linux" ? 1.0 : 20.0;
}
