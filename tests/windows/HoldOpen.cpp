// Test helper: holds a file open with share mode 0, so that any other open
// of it fails with a sharing violation, until standard input ends or a fixed
// time has passed. Prints "held" once the file is open.
//
//   HoldOpen.exe NAME     exit 0 after holding; 1 when NAME cannot be
//                         opened (the system code goes to stderr); 2 without
//                         a NAME.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

// Long enough for any test, short enough that a forgotten helper goes away.
static constexpr DWORD kHoldMilliseconds = 30000;

static bool WriteAll(HANDLE out, const char* text, DWORD count) {
  DWORD written = 0;
  return WriteFile(out, text, count, &written, nullptr) != 0 && written == count;
}

// Reads standard input until it ends; what it says does not matter.
static DWORD WINAPI DrainInput(LPVOID) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(in, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: HoldOpen NAME\n");
    return 2;
  }
  HANDLE held = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "HoldOpen: cannot open %s: error %lu\n", argv[1], GetLastError());
    return 1;
  }
  // Written straight to the handle, so the line is out before we wait.
  WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), "held\r\n", 6);
  HANDLE drain = CreateThread(nullptr, 0, DrainInput, nullptr, 0, nullptr);
  if (drain != nullptr) {
    WaitForSingleObject(drain, kHoldMilliseconds);
  } else {
    Sleep(kHoldMilliseconds);
  }
  CloseHandle(held);
  // The drain thread may still block on input; ending the process ends it.
  ExitProcess(0);
}
