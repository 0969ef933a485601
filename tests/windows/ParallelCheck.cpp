// The platform's parallel runs: every index run once, call after call on
// the threads it keeps, and calls made from within a job, which get threads
// of their own. Writes what went wrong, or "all ran once"; the Linux and the
// Windows build must write the same, and each exits 1 on a fault.
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "textio/Platform.h"

namespace {

struct Counts {
  std::vector<std::atomic<unsigned>> runs;
  explicit Counts(unsigned jobs) : runs(jobs) {}
};

void CountOne(void* context, unsigned i) { static_cast<Counts*>(context)->runs[i].fetch_add(1); }

// Each outer job runs its own inner jobs on more threads.
struct Nested {
  std::vector<Counts> inner;
  unsigned innerJobs;
  unsigned innerThreads;
};

void RunInner(void* context, unsigned i) {
  auto* nested = static_cast<Nested*>(context);
  PlatformRunParallel(nested->innerThreads, nested->innerJobs, CountOne, &nested->inner[i]);
}

std::string Faults(const Counts& counts, const std::string& what) {
  std::string faults;
  for (size_t i = 0; i < counts.runs.size(); ++i) {
    unsigned n = counts.runs[i].load();
    if (n != 1) faults += what + ": job " + std::to_string(i) + " ran " + std::to_string(n) + " times\n";
  }
  return faults;
}

}  // namespace

int main() {
  std::string faults;
  for (int round = 0; round < 20; ++round) {
    for (unsigned threads : {1u, 2u, 3u, 8u, 16u, 300u}) {
      for (unsigned jobs : {0u, 1u, 2u, 7u, 64u, 301u}) {
        Counts counts(jobs);
        PlatformRunParallel(threads, jobs, CountOne, &counts);
        faults += Faults(counts, std::to_string(threads) + " threads, " + std::to_string(jobs) + " jobs");
      }
    }
  }
  for (unsigned outer : {2u, 8u}) {
    Nested nested{std::vector<Counts>(), 37, 4};
    for (unsigned i = 0; i < 6; ++i) nested.inner.emplace_back(nested.innerJobs);
    PlatformRunParallel(outer, 6, RunInner, &nested);
    for (const Counts& counts : nested.inner) faults += Faults(counts, "nested on " + std::to_string(outer));
  }
  std::fputs(faults.empty() ? "all ran once\n" : faults.c_str(), stdout);
  return faults.empty() ? 0 : 1;
}
