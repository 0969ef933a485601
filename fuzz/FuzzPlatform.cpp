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
int reads = 0;
int writes = 0;
std::jmp_buf exitJump;

struct OpenFile {
  Bytes data;
  size_t at = 0;
  uint32_t readCode = 0;
  bool open = true;
  bool single = false;  // the setup's one file, whose delivery is counted
};
std::vector<OpenFile> handles;  // handle kFile + k is handles[k]

OpenFile* FileOf(PlatformHandle handle) {
  if (handle < kFile || static_cast<size_t>(handle - kFile) >= handles.size()) return nullptr;
  OpenFile& f = handles[static_cast<size_t>(handle - kFile)];
  return f.open ? &f : nullptr;
}

const NamedFile* Find(const char* path) {
  for (const NamedFile& f : setup.files) {
    if (f.name == path) return &f;
  }
  return nullptr;
}

uint32_t ChunkLimit() {
  if (setup.chunks.size == 0) return 256;
  return setup.chunks.data[static_cast<size_t>(reads - 1) % setup.chunks.size] + 1U;
}

}  // namespace

void Reset(const Setup& s) {
  setup = s;
  outcome = Outcome{};
  inputAt = 0;
  reads = writes = 0;
  handles.clear();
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
// No interrupts come to a run in memory.
void PlatformHoldInterrupts() {}
void PlatformReleaseInterrupts() {}
PlatformHandle PlatformStandardInput() { return kInput; }
PlatformHandle PlatformStandardOutput() { return kOutput; }
PlatformHandle PlatformStandardError() { return kError; }

uint32_t PlatformOpenRead(const char* path, PlatformHandle* handle) {
  outcome.openedPath = path;
  OpenFile file;
  if (setup.files.empty()) {
    if (!setup.fileOpens) return setup.openCode;
    file.data = setup.file;
    file.single = true;
  } else {
    const NamedFile* named = Find(path);
    if (named == nullptr) return setup.openCode;
    if (named->directory) return 5;
    if (named->openCode != 0) return named->openCode;
    file.data = named->data;
    file.readCode = named->readCode;
  }
  outcome.opened = true;
  ++outcome.opens;
  *handle = kFile + static_cast<PlatformHandle>(handles.size());
  handles.push_back(file);
  return 0;
}

int PlatformUtf8Arguments(int argc, char** argv, char*** utf8) {
  *utf8 = argv;
  return argc;
}

bool PlatformIsDirectory(const char* path) {
  const NamedFile* named = Find(path);
  return named != nullptr && named->directory;
}

void PlatformClose(PlatformHandle handle) {
  OpenFile* file = FileOf(handle);
  if (file == nullptr) std::abort();  // not open: closed twice, or never opened
  file->open = false;
  ++outcome.closes;
}

uint32_t PlatformRead(PlatformHandle handle, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  // The contract: never an empty request, only open handles; the dialogue
  // reads standard input 256 bytes at a time, since that decides who sees what.
  OpenFile* file = FileOf(handle);
  if (capacity == 0 || (handle != kInput && file == nullptr)) std::abort();
  if (handle == kInput && capacity != 256 && !setup.anyInputReadSize) std::abort();
  *got = 0;
  ++reads;
  if (handle == kInput) outcome.inputReadsAt.push_back(outcome.attempted.size());
  if (reads == setup.failRead) {
    outcome.readFailed = true;
    return setup.failReadCode;
  }
  if (file != nullptr && file->readCode != 0) return file->readCode;
  const Bytes& source = file != nullptr ? file->data : setup.input;
  size_t& at = file != nullptr ? file->at : inputAt;
  size_t n = source.size - at;
  if (n == 0) return setup.endCode;
  if (n > capacity) n = capacity;
  if (n > ChunkLimit()) n = ChunkLimit();
  std::memcpy(buffer, source.data + at, n);
  at += n;
  if (file != nullptr && file->single) outcome.fileDelivered = at;
  *got = static_cast<uint32_t>(n);
  return 0;
}

uint32_t PlatformReadAt(PlatformHandle handle, uint64_t offset, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  // Only plain files are read at an offset.
  OpenFile* file = FileOf(handle);
  if (capacity == 0 || file == nullptr) std::abort();
  *got = 0;
  ++reads;
  if (reads == setup.failRead) {
    outcome.readFailed = true;
    return setup.failReadCode;
  }
  if (file->readCode != 0) return file->readCode;
  if (offset >= file->data.size) return 0;
  size_t n = file->data.size - static_cast<size_t>(offset);
  if (n > capacity) n = capacity;
  if (n > ChunkLimit()) n = ChunkLimit();
  std::memcpy(buffer, file->data.data + offset, n);
  *got = static_cast<uint32_t>(n);
  return 0;
}

bool PlatformWrite(PlatformHandle handle, const uint8_t* bytes, uint32_t count) {
  if ((handle != kOutput && handle != kError) || count == 0) std::abort();
  if (handle == kError) {
    outcome.errors.append(reinterpret_cast<const char*>(bytes), count);
    return true;
  }
  ++writes;
  outcome.attempted.append(reinterpret_cast<const char*>(bytes), count);
  outcome.writeSizes.push_back(count);
  if (writes == setup.failWrite) {
    outcome.writeFailed = true;
    return false;
  }
  return true;
}

uint32_t PlatformWritePart(PlatformHandle handle, const uint8_t* bytes, uint32_t count, uint32_t* wrote) {
  *wrote = PlatformWrite(handle, bytes, count) ? count : 0;
  return *wrote == count ? 0 : 112;
}

const char* PlatformErrorText(uint32_t /*code*/) { return nullptr; }

bool PlatformIsCharDevice(PlatformHandle handle) { return handle == kOutput && setup.outputIsTerminal; }
bool PlatformIsTerminal(PlatformHandle handle) { return PlatformIsCharDevice(handle); }
bool PlatformIsRegularFile(PlatformHandle handle) { return FileOf(handle) != nullptr; }

// Unknown: the callers take it as a hint only.
uint64_t PlatformFileSize(PlatformHandle) { return 0; }

uint32_t PlatformCodeOffset(const void* address) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)); }

void PlatformExit(int status) {
  outcome.status = status;
  std::longjmp(exitJump, 1);
}

// One thread: the jobs in index order, which every caller must accept.
void PlatformRunParallel(unsigned, unsigned jobs, PlatformJob job, void* context) {
  for (unsigned i = 0; i < jobs; ++i) job(context, i);
}

unsigned PlatformCoreCount() { return 1; }

// Time stands still: no progress is ever due.
uint64_t PlatformMilliseconds() { return 0; }
