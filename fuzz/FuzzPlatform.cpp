#include "fuzz/FuzzPlatform.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "textio/Platform.h"

namespace fuzzplat {
namespace {

Setup setup;
Outcome outcome;
size_t inputAt = 0;
size_t fileAt = 0;
int reads = 0;
int writes = 0;
std::jmp_buf exitJump;

uint32_t ChunkLimit() {
  if (setup.chunks.size == 0) return 256;
  return setup.chunks.data[static_cast<size_t>(reads - 1) % setup.chunks.size] + 1U;
}

}  // namespace

void Reset(const Setup& s) {
  setup = s;
  outcome = Outcome{};
  inputAt = fileAt = 0;
  reads = writes = 0;
}

Outcome& Current() { return outcome; }

bool RunUntilExit(void (*body)()) {
  if (setjmp(exitJump) != 0) return true;
  body();
  return false;
}

}  // namespace fuzzplat

using namespace fuzzplat;

const uint8_t PlatformDirSeparator = '/';

void PlatformStart() {}
PlatformHandle PlatformStandardInput() { return kInput; }
PlatformHandle PlatformStandardOutput() { return kOutput; }

uint32_t PlatformOpenRead(const char* path, PlatformHandle* handle) {
  outcome.openedPath = path;
  if (!setup.fileOpens) return setup.openCode;
  outcome.opened = true;
  *handle = kFile;
  return 0;
}

uint32_t PlatformRead(PlatformHandle handle, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  // The contract: never an empty request, only our handles; standard input
  // is always read 256 bytes at a time, since that decides who sees what.
  if (capacity == 0 || (handle != kInput && handle != kFile) || (handle == kInput && capacity != 256)) std::abort();
  *got = 0;
  ++reads;
  if (handle == kInput) outcome.inputReadsAt.push_back(outcome.attempted.size());
  if (reads == setup.failRead) {
    outcome.readFailed = true;
    return setup.failReadCode;
  }
  const Bytes& source = handle == kInput ? setup.input : setup.file;
  size_t& at = handle == kInput ? inputAt : fileAt;
  size_t n = source.size - at;
  if (n == 0) return setup.endCode;
  if (n > capacity) n = capacity;
  if (n > ChunkLimit()) n = ChunkLimit();
  std::memcpy(buffer, source.data + at, n);
  at += n;
  if (handle == kFile) outcome.fileDelivered = at;
  *got = static_cast<uint32_t>(n);
  return 0;
}

bool PlatformWrite(PlatformHandle handle, const uint8_t* bytes, uint32_t count) {
  if (handle != kOutput || count == 0) std::abort();
  ++writes;
  outcome.attempted.append(reinterpret_cast<const char*>(bytes), count);
  outcome.writeSizes.push_back(count);
  if (writes == setup.failWrite) {
    outcome.writeFailed = true;
    return false;
  }
  return true;
}

bool PlatformIsCharDevice(PlatformHandle handle) { return handle == kOutput && setup.outputIsTerminal; }
bool PlatformIsRegularFile(PlatformHandle handle) { return handle == kFile; }

uint32_t PlatformCodeOffset(const void* address) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)); }

void PlatformExit(int status) {
  outcome.status = status;
  std::longjmp(exitJump, 1);
}
