// The page's way into the command line. The page puts the text and the tips
// in files of the in-memory file system and calls WebRun with the arguments;
// standard output and standard error go to files that the page reads back.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "textio/Platform.h"

// Each run starts both files afresh, so the page reads only its own output.
static bool Redirect(int fd, const char* path) {
  int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (file < 0) return false;
  bool moved = dup2(file, fd) == fd;
  (void)close(file);
  return moved;
}

/// Runs the command line on args, the arguments after the program's name
/// joined by line ends. Returns the exit status; 2 also when the output
/// files could not be opened.
extern "C" int WebRun(const char* args) {
  static bool started = false;
  if (!started) PlatformStart();
  started = true;
  std::vector<std::string> words;
  std::string word;
  for (const char* c = args; *c != '\0'; ++c) {
    if (*c != '\n') {
      word += *c;
      continue;
    }
    words.push_back(word);
    word.clear();
  }
  if (!word.empty()) words.push_back(word);
  std::string name = "tipsearch";
  std::vector<char*> argv{name.data()};
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  if (!Redirect(STDOUT_FILENO, "/out") || !Redirect(STDERR_FILENO, "/err")) return 2;
  return RunCommandLine(static_cast<int>(argv.size() - 1), argv.data());
}
