#include "textio/Platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

const uint8_t PlatformDirSeparator = '\\';

static HANDLE AsHandle(PlatformHandle handle) { return reinterpret_cast<HANDLE>(handle); }
static PlatformHandle FromHandle(HANDLE handle) { return reinterpret_cast<PlatformHandle>(handle); }

namespace {

volatile LONG interruptHolds = 0;  // pieces of output being written
volatile LONG interruptCame = 0;   // 1 once Ctrl-C or Ctrl-Break came

// The status the system's own handler ends a process with at Ctrl-C and
// at Ctrl-Break alike.
[[noreturn]] void EndByInterrupt() { ExitProcess(STATUS_CONTROL_C_EXIT); }

// The system runs this on a thread of its own, beside the program's. The
// flag is set before the holds are read, and a hold is taken before the
// flag is read (each a full barrier), so that one always sees the other.
// Closing the console, logging off and shutting down go to the system's
// handler as before.
BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  InterlockedExchange(&interruptCame, 1);
  if (InterlockedCompareExchange(&interruptHolds, 0, 0) == 0) EndByInterrupt();
  return TRUE;  // the holder ends the process at its release
}

}  // namespace

void PlatformStart() {
  // A missing drive or a crash must end the run, not wait on a dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // A process started with Ctrl-C ignored gets no CTRL_C_EVENT here either.
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void PlatformHoldInterrupts() {
  InterlockedIncrement(&interruptHolds);
  if (InterlockedCompareExchange(&interruptCame, 0, 0) == 0) return;
  // Too late to start a piece: end, or wait for the other holder to end.
  PlatformReleaseInterrupts();
  for (;;) Sleep(INFINITE);
}

void PlatformReleaseInterrupts() {
  if (InterlockedDecrement(&interruptHolds) != 0) return;
  if (InterlockedCompareExchange(&interruptCame, 0, 0) != 0) EndByInterrupt();
}

PlatformHandle PlatformStandardInput() { return FromHandle(GetStdHandle(STD_INPUT_HANDLE)); }
PlatformHandle PlatformStandardOutput() { return FromHandle(GetStdHandle(STD_OUTPUT_HANDLE)); }
PlatformHandle PlatformStandardError() { return FromHandle(GetStdHandle(STD_ERROR_HANDLE)); }

static bool IsDirectory(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(handle, &info) != 0 && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

uint32_t PlatformOpenRead(const char* path, PlatformHandle* handle) {
  // Share mode 0: nobody may write the file while it is read.
  HANDLE h = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError();
  // Without backup semantics a directory already fails; this guards any
  // system that lets one open anyway.
  if (IsDirectory(h)) {
    CloseHandle(h);
    return ERROR_ACCESS_DENIED;
  }
  *handle = FromHandle(h);
  return 0;
}

// The C runtime's argv is in the ANSI code page; the wide command line
// holds what was typed.
int PlatformUtf8Arguments(int argc, char** argv, char*** utf8) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    *utf8 = argv;
    return argc;
  }
  char** converted = static_cast<char**>(LocalAlloc(LMEM_ZEROINIT, sizeof(char*) * static_cast<size_t>(count + 1)));
  for (int k = 0; k < count && converted != nullptr; ++k) {
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[k], -1, nullptr, 0, nullptr, nullptr);
    converted[k] = static_cast<char*>(LocalAlloc(LMEM_ZEROINIT, static_cast<size_t>(bytes > 0 ? bytes : 1)));
    if (converted[k] != nullptr && bytes > 0)
      WideCharToMultiByte(CP_UTF8, 0, wide[k], -1, converted[k], bytes, nullptr, nullptr);
  }
  LocalFree(wide);
  if (converted == nullptr) {
    *utf8 = argv;
    return argc;
  }
  *utf8 = converted;
  return count;
}

bool PlatformIsDirectory(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void PlatformClose(PlatformHandle handle) { CloseHandle(AsHandle(handle)); }

uint32_t PlatformRead(PlatformHandle handle, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  DWORD n = 0;
  if (ReadFile(AsHandle(handle), buffer, capacity, &n, nullptr) == 0) {
    *got = 0;
    DWORD code = GetLastError();
    // A handle that cannot be read at all (a closed standard input under
    // wine) is a bad handle, as on POSIX.
    return code == ERROR_INVALID_FUNCTION ? ERROR_INVALID_HANDLE : code;
  }
  *got = n;
  return 0;
}

// A synchronous handle reads at the offset given and moves its position;
// the system lets one read through at a time.
uint32_t PlatformReadAt(PlatformHandle handle, uint64_t offset, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD n = 0;
  *got = 0;
  if (ReadFile(AsHandle(handle), buffer, capacity, &n, &at) == 0) {
    DWORD code = GetLastError();
    return code == ERROR_HANDLE_EOF ? 0 : code;
  }
  *got = n;
  return 0;
}

bool PlatformWrite(PlatformHandle handle, const uint8_t* bytes, uint32_t count) {
  DWORD n = 0;
  return WriteFile(AsHandle(handle), bytes, count, &n, nullptr) != 0 && n == count;
}

uint32_t PlatformWritePart(PlatformHandle handle, const uint8_t* bytes, uint32_t count, uint32_t* wrote) {
  DWORD n = 0;
  *wrote = 0;
  if (WriteFile(AsHandle(handle), bytes, count, &n, nullptr) == 0) {
    DWORD code = GetLastError();
    // A pipe whose reader has gone says "being closed" or "not connected"
    // (under wine); both mean broken.
    return code == ERROR_NO_DATA || code == ERROR_PIPE_NOT_CONNECTED ? ERROR_BROKEN_PIPE : code;
  }
  if (n == 0) return ERROR_HANDLE_DISK_FULL;
  *wrote = n;
  return 0;
}

const char* PlatformErrorText(uint32_t code) {
  static char text[256];
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // English like the program's own texts, else the system's language.
  DWORD n =
      FormatMessageA(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, sizeof text, nullptr);
  if (n == 0) n = FormatMessageA(flags, nullptr, code, 0, text, sizeof text, nullptr);
  // The system's text ends with a full stop and a line end.
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ' || text[n - 1] == '.')) --n;
  if (n == 0) return nullptr;
  text[n] = '\0';
  return text;
}

bool PlatformIsCharDevice(PlatformHandle handle) { return GetFileType(AsHandle(handle)) == FILE_TYPE_CHAR; }

bool PlatformIsTerminal(PlatformHandle handle) {
  DWORD mode = 0;
  return GetConsoleMode(AsHandle(handle), &mode) != 0;
}

bool PlatformIsRegularFile(PlatformHandle handle) { return GetFileType(AsHandle(handle)) == FILE_TYPE_DISK; }

uint64_t PlatformFileSize(PlatformHandle handle) {
  LARGE_INTEGER size;
  if (GetFileType(AsHandle(handle)) != FILE_TYPE_DISK || !GetFileSizeEx(AsHandle(handle), &size)) return 0;
  return size.QuadPart < 0 ? 0 : static_cast<uint64_t>(size.QuadPart);
}

// Placed by the linker at the start of the loaded image.
extern "C" const IMAGE_DOS_HEADER __ImageBase;

uint32_t PlatformCodeOffset(const void* address) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(&__ImageBase));
}

void PlatformExit(int status) {
  if (InterlockedCompareExchange(&interruptCame, 0, 0) != 0) EndByInterrupt();
  ExitProcess(static_cast<UINT>(status));
}

namespace {

struct ParallelRun {
  PlatformJob job;
  void* context;
  LONG jobs;
  volatile LONG next;  // the next index to hand out, taken with InterlockedIncrement
};

DWORD WINAPI RunJobs(LPVOID arg) {
  auto* run = static_cast<ParallelRun*>(arg);
  for (;;) {
    LONG index = InterlockedIncrement(&run->next) - 1;
    if (index >= run->jobs) return 0;
    run->job(run->context, static_cast<unsigned>(index));
  }
}

// Threads kept for the whole process: a search runs batch after batch on
// them, and a thread started and ended for each would cost more than many
// a batch. Each worker waits on its own event, so that waking many is not
// a chain of wake-ups through one lock.
struct ThreadPool {
  volatile LONG inUse;  // a run has the pool; a call made meanwhile starts its own threads
  ParallelRun* run;
  volatile LONG busy;  // workers not yet done with the run
  HANDLE done;         // set by the last of them
  unsigned started;
  HANDLE go[MAXIMUM_WAIT_OBJECTS];
};

ThreadPool pool;

DWORD WINAPI RunPoolWorker(LPVOID arg) {
  HANDLE go = pool.go[reinterpret_cast<uintptr_t>(arg)];
  for (;;) {
    WaitForSingleObject(go, INFINITE);
    RunJobs(pool.run);
    if (InterlockedDecrement(&pool.busy) == 0) SetEvent(pool.done);
  }
}

// Called from within a run (a job's own parallel work): threads of its
// own, started and joined here, as the pool's are all taken.
void RunOnNewThreads(ParallelRun& run, unsigned wanted) {
  // WaitForMultipleObjects waits for at most this many handles.
  HANDLE started[MAXIMUM_WAIT_OBJECTS];
  DWORD extra = 0;
  while (extra + 1 < wanted) {
    HANDLE thread = CreateThread(nullptr, 0, RunJobs, &run, 0, nullptr);
    if (thread == nullptr) break;
    started[extra++] = thread;
  }
  RunJobs(&run);
  if (extra > 0) WaitForMultipleObjects(extra, started, TRUE, INFINITE);
  for (DWORD t = 0; t < extra; ++t) CloseHandle(started[t]);
}

// Auto-reset events: each wait takes one setting.
void StartWorkers(unsigned wanted) {
  if (pool.done == nullptr) pool.done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (pool.done == nullptr) return;
  while (pool.started < wanted) {
    HANDLE go = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (go == nullptr) return;
    pool.go[pool.started] = go;
    HANDLE thread =
        CreateThread(nullptr, 0, RunPoolWorker, reinterpret_cast<LPVOID>(uintptr_t{pool.started}), 0, nullptr);
    if (thread == nullptr) {
      CloseHandle(go);
      return;
    }
    CloseHandle(thread);  // it runs until the process ends
    ++pool.started;
  }
}

void RunOnPool(ParallelRun& run, unsigned wanted) {
  StartWorkers(wanted - 1);
  unsigned helpers = wanted - 1 < pool.started ? wanted - 1 : pool.started;
  pool.run = &run;
  pool.busy = static_cast<LONG>(helpers);
  for (unsigned t = 0; t < helpers; ++t) SetEvent(pool.go[t]);
  RunJobs(&run);
  // A worker woken late finds every index handed out, but the run is this
  // frame's: each must be done with it first.
  if (helpers > 0) WaitForSingleObject(pool.done, INFINITE);
  pool.run = nullptr;
}

}  // namespace

void PlatformRunParallel(unsigned threads, unsigned jobs, PlatformJob job, void* context) {
  ParallelRun run{job, context, static_cast<LONG>(jobs), 0};
  unsigned wanted = threads < jobs ? threads : jobs;
  if (wanted > MAXIMUM_WAIT_OBJECTS) wanted = MAXIMUM_WAIT_OBJECTS;
  if (wanted <= 1) {
    RunJobs(&run);
  } else if (InterlockedCompareExchange(&pool.inUse, 1, 0) == 0) {
    RunOnPool(run, wanted);
    InterlockedExchange(&pool.inUse, 0);
  } else {
    RunOnNewThreads(run, wanted);
  }
}

unsigned PlatformCoreCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
    unsigned count = 0;
    for (; process != 0; process &= process - 1) ++count;
    return count;
  }
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? static_cast<unsigned>(info.dwNumberOfProcessors) : 1u;
}

uint64_t PlatformMilliseconds() { return GetTickCount64(); }
