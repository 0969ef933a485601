#include "cli/SolveFiles.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "output/Errors.h"
#include "output/Output.h"
#include "textio/Platform.h"

namespace {

// A batch holds this many files for each one solved at a time: enough that
// the batch's slowest file leaves the threads idle for little of its time,
// few enough that the outputs it holds stay small.
constexpr size_t kFilesPerSlot = 8;

// One file's outcome and what it would have written.
struct FileJob {
  std::vector<uint8_t> out;
  std::string errors;
  FileOutcome outcome;
  std::atomic<bool> solved{false};  // its output may be written in its turn
};

struct Batch {
  const SearchPlan* plan = nullptr;
  const std::string* names = nullptr;  // the batch's first file
  std::unique_ptr<FileJob[]> jobs;
  size_t count = 0;
  std::atomic<bool> writing{false};  // a thread has the turn to write
  std::atomic<size_t> written{0};    // the files of the batch written so far
  bool anyHit = false;
  bool trouble = false;
};

// The file's output and messages, written out at once: a run cut short
// keeps every file written so far.
void WriteSolved(Batch& batch, const FileJob& job) {
  if (StandardOut.failed) return;
  PutHeld(StandardOut, job.out);
  (void)FlushOutput(StandardOut);
  PutHeldErrors(job.errors);
  batch.anyHit = batch.anyHit || job.outcome.hits > 0;
  batch.trouble = batch.trouble || job.outcome.failed;
}

// Whichever thread finds the next file solved writes it, and those after it
// that are solved too, so that each file goes out as soon as it and the
// files before it are done. Only the thread holding the turn writes.
void WriteInTurn(Batch& batch) {
  for (;;) {
    if (batch.writing.exchange(true)) return;
    size_t next = batch.written.load(std::memory_order_relaxed);
    for (; next < batch.count && batch.jobs[next].solved.load(); ++next) WriteSolved(batch, batch.jobs[next]);
    batch.written.store(next, std::memory_order_relaxed);
    batch.writing.store(false);
    // A file solved just now found the turn taken: look once more.
    if (next >= batch.count || !batch.jobs[next].solved.load()) return;
  }
}

void SolveFileHeld(void* context, unsigned index) {
  auto* batch = static_cast<Batch*>(context);
  FileJob& job = batch->jobs[index];
  // The tables that grow as a text shows new tokens are the file's own, so
  // that no file's numbers depend on which others came first.
  SearchPlan plan = *batch->plan;
  OwnSymbolTables tables;
  GiveOwnTables(plan, tables);
  auto out = std::make_unique<Output>();  // its buffer is too big for a thread's stack
  out->held = &job.out;
  plan.print.out = out.get();
  HoldErrors(&job.errors);
  job.outcome = SearchFile(plan, batch->names[index]);
  (void)FlushOutput(*out);
  HoldErrors(nullptr);
  job.solved.store(true);
  WriteInTurn(*batch);
}

}  // namespace

void GiveOwnTables(SearchPlan& plan, OwnSymbolTables& tables) {
  tables.tokens = *plan.tokens;
  tables.astral = *plan.astral;
  plan.tokens = &tables.tokens;
  plan.astral = &tables.astral;
  plan.print.forms.tokens = &tables.tokens;
  if (plan.print.forms.astral != nullptr) plan.print.forms.astral = &tables.astral;
}

// A file named twice would be read twice at once: standard input would be
// split between the two, and Windows lets a file be opened once at a time.
bool NamesRepeat(std::vector<std::string> files) {
  std::sort(files.begin(), files.end());
  return std::adjacent_find(files.begin(), files.end()) != files.end();
}

int SolveFiles(const SearchPlan& plan, LanguagePlan& language, const std::vector<std::string>& files) {
  const unsigned threads = std::max(1u, language.threads);
  const size_t side = NamesRepeat(files) ? 1 : std::max<size_t>(1, std::min<size_t>(threads, files.size()));
  // Each solve gives the same key on any number of threads: only the time changes.
  language.threads = std::max(1u, threads / static_cast<unsigned>(side));
  if (side > 1) language.progress = RoundReport{};
  bool anyHit = false;
  bool trouble = false;
  const size_t perBatch = side * kFilesPerSlot;
  for (size_t first = 0; first < files.size() && !StandardOut.failed; first += perBatch) {
    Batch batch;
    batch.plan = &plan;
    batch.names = files.data() + first;
    batch.count = std::min(perBatch, files.size() - first);
    batch.jobs = std::make_unique<FileJob[]>(batch.count);
    PlatformRunParallel(static_cast<unsigned>(side), static_cast<unsigned>(batch.count), SolveFileHeld, &batch);
    anyHit = anyHit || batch.anyHit;
    trouble = trouble || batch.trouble;
  }
  if (StandardOut.failed) return 2;
  return trouble ? 2 : anyHit ? 0 : 1;
}
