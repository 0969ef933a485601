#include "textio/Platform.h"
#include "textio/PlatformPosixErrors.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

const uint8_t PlatformDirSeparator = '/';

uint32_t WindowsCodeFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return 2;  // file not found
    case ENOTDIR:
      return 3;  // path not found
    case EBADF:
      return 6;  // invalid handle, as for a missing standard handle
    case EMFILE:
    case ENFILE:
      return 4;  // too many open files
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;  // access denied
    case EIO:
      return 30;  // read fault
    case EINVAL:
      return 87;  // invalid parameter
    case ENAMETOOLONG:
      return 206;  // file name too long
    case EPIPE:
      return 109;  // broken pipe
    case ENXIO:
      return 433;  // no such device, as for a socket or a missing terminal
    case ELOOP:
      return 1921;  // the name cannot be resolved
    default:
      return kErrnoCodeBit | static_cast<uint32_t>(err);
  }
}

namespace {

// The interrupts that wait for a piece of output to be out.
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

int interruptHolds = 0;  // pieces of output being written, taken atomically
int interruptCame = 0;   // the first interrupt's signal, 0 before one

// The signal's own action, the end the parent sees: killed by it. Inside
// the handler the signal is blocked and comes when the handler returns.
void RaiseByDefault(int number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  (void)sigaction(number, &action, nullptr);
  (void)raise(number);
}

[[noreturn]] void EndByInterrupt(int number) {
  RaiseByDefault(number);
  _exit(128 + number);  // only if the signal were blocked on this thread
}

// Async-signal-safe: atomics, sigaction and raise only. The flag is set
// before the holds are read, and a hold is taken before the flag is read,
// so that one of the two always sees the other.
void OnInterrupt(int number) {
  int saved = errno;
  int none = 0;
  (void)__atomic_compare_exchange_n(&interruptCame, &none, number, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&interruptHolds, __ATOMIC_SEQ_CST) == 0) RaiseByDefault(number);
  errno = saved;
}

// Left alone when the process was started ignoring the signal, as a
// background job of a shell is.
void CatchInterrupt(int number) {
  struct sigaction old {};
  if (sigaction(number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (int other : kInterrupts) sigaddset(&action.sa_mask, other);
  // A write waiting on a pipe goes on, rather than failing with EINTR.
  action.sa_flags = SA_RESTART;
  (void)sigaction(number, &action, nullptr);
}

}  // namespace

void PlatformStart() {
  // A reader that went away must show as a failed write, not kill us.
  (void)std::signal(SIGPIPE, SIG_IGN);  // cannot fail for a valid signal
  for (int number : kInterrupts) CatchInterrupt(number);
}

void PlatformHoldInterrupts() {
  __atomic_add_fetch(&interruptHolds, 1, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&interruptCame, __ATOMIC_SEQ_CST) == 0) return;
  // Too late to start a piece: end, or wait for the other holder to end.
  PlatformReleaseInterrupts();
  for (;;) pause();
}

void PlatformReleaseInterrupts() {
  if (__atomic_sub_fetch(&interruptHolds, 1, __ATOMIC_SEQ_CST) != 0) return;
  int number = __atomic_load_n(&interruptCame, __ATOMIC_SEQ_CST);
  if (number != 0) EndByInterrupt(number);
}

PlatformHandle PlatformStandardInput() { return STDIN_FILENO; }
PlatformHandle PlatformStandardOutput() { return STDOUT_FILENO; }
PlatformHandle PlatformStandardError() { return STDERR_FILENO; }

// ENOENT for a missing folder on the way reads as "path not found".
static bool ParentFolderMissing(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr || slash == path) return false;
  char parent[256];
  size_t n = static_cast<size_t>(slash - path);
  if (n >= sizeof parent) return false;
  std::memcpy(parent, path, n);
  parent[n] = '\0';
  struct stat st;
  return stat(parent, &st) != 0 || !S_ISDIR(st.st_mode);
}

uint32_t PlatformOpenRead(const char* path, PlatformHandle* handle) {
  int fd;
  do {
    fd = open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT && ParentFolderMissing(path)) err = ENOTDIR;
    return WindowsCodeFromErrno(err);
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return WindowsCodeFromErrno(EISDIR);
  }
  *handle = fd;
  return 0;
}

int PlatformUtf8Arguments(int argc, char** argv, char*** utf8) {
  // The arguments are bytes as the caller gave them; UTF-8 on any sane system.
  *utf8 = argv;
  return argc;
}

bool PlatformIsDirectory(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

void PlatformClose(PlatformHandle handle) { (void)close(static_cast<int>(handle)); }

uint32_t PlatformRead(PlatformHandle handle, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  ssize_t n;
  do {
    n = read(static_cast<int>(handle), buffer, capacity);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    *got = 0;
    return WindowsCodeFromErrno(errno);
  }
  *got = static_cast<uint32_t>(n);
  return 0;
}

uint32_t PlatformReadAt(PlatformHandle handle, uint64_t offset, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  ssize_t n;
  do {
    n = pread(static_cast<int>(handle), buffer, capacity, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    *got = 0;
    return WindowsCodeFromErrno(errno);
  }
  *got = static_cast<uint32_t>(n);
  return 0;
}

bool PlatformWrite(PlatformHandle handle, const uint8_t* bytes, uint32_t count) {
  // One write; fewer bytes than asked is a failure, like an error.
  ssize_t n;
  do {
    n = write(static_cast<int>(handle), bytes, count);
  } while (n < 0 && errno == EINTR);
  return n >= 0 && static_cast<uint32_t>(n) == count;
}

uint32_t PlatformWritePart(PlatformHandle handle, const uint8_t* bytes, uint32_t count, uint32_t* wrote) {
  ssize_t n;
  do {
    n = write(static_cast<int>(handle), bytes, count);
  } while (n < 0 && errno == EINTR);
  *wrote = n > 0 ? static_cast<uint32_t>(n) : 0;
  if (n > 0) return 0;
  // Nothing written without an error: a device that takes no more.
  return WindowsCodeFromErrno(n < 0 ? errno : ENOSPC);
}

const char* PlatformErrorText(uint32_t code) {
  if ((code & kErrnoCodeBit) == 0) return nullptr;
  return std::strerror(static_cast<int>(code & ~kErrnoCodeBit));
}

bool PlatformIsCharDevice(PlatformHandle handle) {
  struct stat st;
  return fstat(static_cast<int>(handle), &st) == 0 && S_ISCHR(st.st_mode);
}

bool PlatformIsTerminal(PlatformHandle handle) { return isatty(static_cast<int>(handle)) == 1; }

bool PlatformIsRegularFile(PlatformHandle handle) {
  struct stat st;
  return fstat(static_cast<int>(handle), &st) == 0 && S_ISREG(st.st_mode);
}

uint64_t PlatformFileSize(PlatformHandle handle) {
  struct stat st;
  if (fstat(static_cast<int>(handle), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

extern "C" const char __executable_start;

uint32_t PlatformCodeOffset(const void* address) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(&__executable_start));
}

namespace {

struct ParallelRun {
  PlatformJob job;
  void* context;
  unsigned jobs;
  unsigned next;  // the next index to hand out, taken atomically
};

void* RunJobs(void* arg) {
  auto* run = static_cast<ParallelRun*>(arg);
  for (;;) {
    unsigned index = __atomic_fetch_add(&run->next, 1u, __ATOMIC_RELAXED);
    if (index >= run->jobs) return nullptr;
    run->job(run->context, index);
  }
}

constexpr unsigned kMaxThreads = 256;

// Threads kept for the whole process: a search runs batch after batch on
// them, and a thread started and ended for each would cost more than many
// a batch (a new stack's page faults, and its unmapping stalls every core).
// Each worker has its own semaphore, so that waking many is not a chain of
// wake-ups through one lock.
struct PoolWorker {
  pthread_t thread;
  sem_t go;
};

struct ThreadPool {
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  bool inUse = false;  // a run has the pool; a call made meanwhile starts its own threads
  bool quit = false;
  ParallelRun* run = nullptr;
  unsigned busy = 0;  // workers not yet done with the run, taken atomically
  sem_t done;         // posted by the last of them
  unsigned started = 0;
  PoolWorker workers[kMaxThreads];
};

ThreadPool pool;

void Await(sem_t& semaphore) {
  while (sem_wait(&semaphore) != 0) {
  }
}

void* RunPoolWorker(void* arg) {
  auto* worker = static_cast<PoolWorker*>(arg);
  for (;;) {
    Await(worker->go);
    if (pool.quit) return nullptr;
    RunJobs(pool.run);
    if (__atomic_sub_fetch(&pool.busy, 1u, __ATOMIC_ACQ_REL) == 0) sem_post(&pool.done);
  }
}

// Called from within a run (a job's own parallel work): threads of its
// own, started and joined here, as the pool's are all taken.
void RunOnNewThreads(ParallelRun& run, unsigned wanted) {
  pthread_t started[kMaxThreads];
  unsigned extra = 0;
  while (extra + 1 < wanted && pthread_create(&started[extra], nullptr, RunJobs, &run) == 0) ++extra;
  RunJobs(&run);
  for (unsigned t = 0; t < extra; ++t) pthread_join(started[t], nullptr);
}

bool TakePool() {
  pthread_mutex_lock(&pool.lock);
  bool free = !pool.inUse;
  pool.inUse = true;
  pthread_mutex_unlock(&pool.lock);
  return free;
}

void GiveBackPool() {
  pthread_mutex_lock(&pool.lock);
  pool.inUse = false;
  pthread_mutex_unlock(&pool.lock);
}

// A build without threads (the web's) fails to start one and runs all on
// the calling thread.
void StartWorkers(unsigned wanted) {
  if (pool.started == 0 && sem_init(&pool.done, 0, 0) != 0) return;
  while (pool.started < wanted) {
    PoolWorker& worker = pool.workers[pool.started];
    if (sem_init(&worker.go, 0, 0) != 0) return;
    if (pthread_create(&worker.thread, nullptr, RunPoolWorker, &worker) != 0) {
      sem_destroy(&worker.go);
      return;
    }
    ++pool.started;
  }
}

void RunOnPool(ParallelRun& run, unsigned wanted) {
  StartWorkers(wanted - 1);
  unsigned helpers = wanted - 1 < pool.started ? wanted - 1 : pool.started;
  pool.run = &run;
  pool.busy = helpers;
  for (unsigned t = 0; t < helpers; ++t) sem_post(&pool.workers[t].go);
  RunJobs(&run);
  // A worker woken late finds every index handed out, but the run is this
  // frame's: each must be done with it first.
  if (helpers > 0) Await(pool.done);
  pool.run = nullptr;
}

// The workers end before the process does, so that a memory checker finds
// every thread's own memory given back. Not from within a run: a job that
// ends the process (out of memory) leaves them to the system.
void EndPool() {
  if (!TakePool()) return;
  pool.quit = true;
  for (unsigned t = 0; t < pool.started; ++t) sem_post(&pool.workers[t].go);
  for (unsigned t = 0; t < pool.started; ++t) pthread_join(pool.workers[t].thread, nullptr);
}

}  // namespace

void PlatformRunParallel(unsigned threads, unsigned jobs, PlatformJob job, void* context) {
  ParallelRun run{job, context, jobs, 0};
  unsigned wanted = threads < jobs ? threads : jobs;
  if (wanted > kMaxThreads) wanted = kMaxThreads;
  if (wanted <= 1) {
    RunJobs(&run);
  } else if (TakePool()) {
    RunOnPool(run, wanted);
    GiveBackPool();
  } else {
    RunOnNewThreads(run, wanted);
  }
}

unsigned PlatformCoreCount() {
#ifdef __linux__
  // The processors this process may use (taskset, a container's limit), not all there are.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  // The web build has no affinity; it runs every job on its one thread anyway.
  long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1u;
}

uint64_t PlatformMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

void PlatformExit(int status) {
  int number = __atomic_load_n(&interruptCame, __ATOMIC_SEQ_CST);
  if (number != 0) EndByInterrupt(number);
  EndPool();
  _exit(status);
}
