#include "tests/FakePlatform.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

#include "dialogue/Dialogue.h"
#include "textio/IoStatus.h"
#include "textio/Platform.h"
#include "textio/StandardStreams.h"

namespace fake {
namespace {

struct Source {
  const std::string* bytes = nullptr;
  size_t at = 0;
};

constexpr PlatformHandle kInput = 0;
constexpr PlatformHandle kOutput = 1;
constexpr PlatformHandle kFirstFile = 100;

std::map<std::string, std::string> files;
std::map<std::string, bool> folders;
// Fixed room, so the fake itself allocates nothing while the program runs.
constexpr int kMaxOpen = 8;
Source open[kMaxOpen];
int openCount = 0;
Setup current;
Result result;
int reads = 0;
int writes = 0;
std::jmp_buf exitJump;
bool counting = false;
long allocations = 0;

}  // namespace

void AddFile(const std::string& path, const std::string& bytes) { files[path] = bytes; }
void AddFolder(const std::string& path) { folders[path] = true; }

Result RunProgram(const Setup& setup) {
  current = setup;
  result = Result{};
  for (Source& source : open) source = Source{};
  open[kInput].bytes = &current.input;
  openCount = 2;
  result.output.reserve(1 << 20);
  result.trace.reserve(1 << 20);
  reads = writes = 0;
  IoStatus = 0;
  allocations = 0;
  if (setjmp(exitJump) == 0) {
    counting = true;
    PlatformStart();
    SetUpStandardStreams();
    RunDialogue();
  }
  counting = false;
  result.allocations = allocations;
  files.clear();
  folders.clear();
  return result;
}

}  // namespace fake

using namespace fake;

void* operator new(size_t size) {
  if (counting) ++allocations;
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) std::abort();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

const uint8_t PlatformDirSeparator = '/';

void PlatformStart() {}
// No interrupts come to a run in memory.
void PlatformHoldInterrupts() {}
void PlatformReleaseInterrupts() {}
PlatformHandle PlatformStandardInput() { return kInput; }
PlatformHandle PlatformStandardOutput() { return kOutput; }

uint32_t PlatformOpenRead(const char* path, PlatformHandle* handle) {
  if (folders.count(path)) return 5;
  auto file = files.find(path);
  if (file == files.end()) return 2;
  if (openCount == kMaxOpen) return 4;
  open[openCount].bytes = &file->second;
  *handle = kFirstFile + openCount++;
  return 0;
}

uint32_t PlatformRead(PlatformHandle handle, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  result.trace += 'R';
  *got = 0;
  if (++reads == current.failReadNumber) return current.failReadCode;
  Source& source = open[handle >= kFirstFile ? handle - kFirstFile : handle];
  size_t n = source.bytes->size() - source.at;
  if (n > capacity) n = capacity;
  if (n > current.chunk) n = current.chunk;
  std::memcpy(buffer, source.bytes->data() + source.at, n);
  source.at += n;
  *got = static_cast<uint32_t>(n);
  return 0;
}

uint32_t PlatformReadAt(PlatformHandle handle, uint64_t offset, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  result.trace += 'R';
  *got = 0;
  if (++reads == current.failReadNumber) return current.failReadCode;
  const std::string& bytes = *open[handle >= kFirstFile ? handle - kFirstFile : handle].bytes;
  if (offset >= bytes.size()) return 0;
  size_t n = std::min<size_t>({bytes.size() - offset, capacity, current.chunk});
  std::memcpy(buffer, bytes.data() + offset, n);
  *got = static_cast<uint32_t>(n);
  return 0;
}

bool PlatformWrite(PlatformHandle, const uint8_t* bytes, uint32_t count) {
  result.trace += 'W';
  if (++writes == current.failWriteNumber) return false;
  result.output.append(reinterpret_cast<const char*>(bytes), count);
  return true;
}

bool PlatformIsCharDevice(PlatformHandle handle) { return handle == kOutput && current.outputIsTerminal; }
bool PlatformIsTerminal(PlatformHandle handle) { return PlatformIsCharDevice(handle); }
bool PlatformIsRegularFile(PlatformHandle handle) { return handle >= kFirstFile; }

// Unknown: the callers take it as a hint only.
uint64_t PlatformFileSize(PlatformHandle) { return 0; }

uint32_t PlatformCodeOffset(const void* address) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)); }

void PlatformExit(int status) {
  result.status = status;
  std::longjmp(exitJump, 1);
}

// One thread: the jobs in index order, which every caller must accept.
void PlatformRunParallel(unsigned, unsigned jobs, PlatformJob job, void* context) {
  for (unsigned i = 0; i < jobs; ++i) job(context, i);
}

unsigned PlatformCoreCount() { return 1; }

// Time stands still: no progress is ever due.
uint64_t PlatformMilliseconds() { return 0; }
