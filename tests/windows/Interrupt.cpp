// Test helper: runs a program again and again on this console, its standard
// output into a file, and interrupts each run with Ctrl-C once its output has
// begun, a little later each time. Not before: a Ctrl-C that comes before
// the program has set its handler meets the system's, which under wine ends
// the process with 0. The console must be one that the helper and the
// program share.
//
//   Interrupt.exe TRIES PREFIX PROGRAM [ARGUMENT...]
//       run k writes its output to PREFIXk; the helper prints "k STATUS" for
//       each run, the exit status in hex. Exit 0 after all runs; 1 when a run
//       cannot be started or the console takes no Ctrl-C; 2 for bad usage.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The helper outlives each Ctrl-C it sends to the whole console. Ignoring
// it by SetConsoleCtrlHandler(nullptr, TRUE) instead would be inherited.
static BOOL WINAPI KeepHelper(DWORD) { return TRUE; }

static std::string CommandLine(int argc, char** argv, int first) {
  std::string line;
  for (int k = first; k < argc; ++k) line += std::string(k > first ? " \"" : "\"") + argv[k] + "\"";
  return line;
}

static bool OutputBegun(HANDLE out) {
  LARGE_INTEGER size;
  return GetFileSizeEx(out, &size) != 0 && size.QuadPart > 0;
}

// One run: started with output into path, interrupted, waited for.
static bool RunOnce(const std::string& command, const std::string& path, int waitMs, DWORD* status) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = out;
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  std::string line = command;
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &child) == 0) {
    CloseHandle(out);
    return false;
  }
  for (int k = 0; k < 10000 && !OutputBegun(out); ++k) Sleep(1);
  Sleep(static_cast<DWORD>(waitMs));
  bool sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
  if (!sent) std::fprintf(stderr, "Interrupt: no Ctrl-C on this console: error %lu\n", GetLastError());
  if (WaitForSingleObject(child.hProcess, sent ? 60000 : 0) != WAIT_OBJECT_0) TerminateProcess(child.hProcess, 9);
  WaitForSingleObject(child.hProcess, INFINITE);
  GetExitCodeProcess(child.hProcess, status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  CloseHandle(out);
  return sent;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: Interrupt TRIES PREFIX PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  SetConsoleCtrlHandler(KeepHelper, TRUE);
  int tries = std::atoi(argv[1]);
  std::string command = CommandLine(argc, argv, 3);
  for (int k = 0; k < tries; ++k) {
    DWORD status = 0;
    if (!RunOnce(command, argv[2] + std::to_string(k), k * 7 % 20, &status)) return 1;
    std::printf("%d %lx\n", k, status);
  }
  return 0;
}
