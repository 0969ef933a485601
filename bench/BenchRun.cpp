/*
 * Clocks, a median and two job runners of one signature, so that a benchmark can swap serial for
 * parallel climbing.
 */
#include "bench/BenchRun.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "textio/Platform.h"

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double MedianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Four values give index 2, the third smallest.
  return v[v.size() / 2];
}

// The results parameter goes unused here; each job stores its outcome through context.
void RunInOrder(unsigned, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult*) {
  for (unsigned i = 0; i < jobs; ++i) job(context, i);
}

void RunOnCores(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult*) {
  PlatformRunParallel(threads, jobs, job, context);
}
