#include "cli/SearchFiles.h"

#include <algorithm>
#include <memory>

#include "cli/SolveFiles.h"
#include "output/Errors.h"
#include "output/Output.h"
#include "print/Printer.h"
#include "textio/Platform.h"

namespace {

// A file holds at most this much output; the batch holds a few files for
// each thread, so memory stays bounded whatever the files hold.
constexpr size_t kHeldBytes = 4 << 20;
constexpr size_t kFilesPerThread = 2;
// Rankings take from milliseconds to seconds a file and write little: more
// files a batch leave the threads idle less at its end.
constexpr size_t kRankedFilesPerThread = 8;
// Under the options that keep the whole text, a larger file waits for its
// turn and is then searched on every thread, so that the texts kept at
// once stay small.
constexpr uint64_t kMostKeptSideBySide = 1 << 20;

struct FileJob {
  std::vector<uint8_t> out;
  std::string errors;
  FileOutcome outcome;
  bool heldFull = false;
};

struct Batch {
  const SearchPlan* plan;
  const std::string* names;  // the batch's first file
  std::vector<FileJob> jobs;
};

// Each file numbers its tokens and code points above U+FFFF after the
// tips' alone, as a file searched side by side does: neither the numbers
// nor the room left for them then depend on the files before it. The
// tables only grow, so a table of the tips' size is the tips' still.
void StartTables(const SearchPlan& plan, const OwnSymbolTables& tips) {
  if (plan.tokens->texts.size() != tips.tokens.texts.size()) *plan.tokens = tips.tokens;
  if (plan.astral->codePoints.size() != tips.astral.codePoints.size()) *plan.astral = tips.astral;
}

// -c's count follows the file's hits, as in the output of one thread.
void SearchAndCount(const SearchPlan& plan, const std::string& name, FileOutcome& outcome) {
  outcome = SearchFile(plan, name);
  const HitOptions& options = *plan.options;
  if (options.count && !options.quiet && outcome.counted) PrintCount(plan.print, name, outcome.hits);
}

void SearchFileHeld(void* context, unsigned index) {
  auto* batch = static_cast<Batch*>(context);
  FileJob& job = batch->jobs[index];
  SearchPlan plan = *batch->plan;
  OwnSymbolTables tables;
  GiveOwnTables(plan, tables);
  plan.threads = 1;
  plan.mostKeptBytes = kMostKeptSideBySide;
  auto out = std::make_unique<Output>();  // its buffer is too big for a thread's stack
  out->held = &job.out;
  out->heldLimit = kHeldBytes;
  // No copies as it grows; untouched room costs nothing but address room,
  // which a ranking, writing little, leaves to a 32-bit process.
  if (plan.language == nullptr) job.out.reserve(kHeldBytes);
  plan.print.out = out.get();
  HoldErrors(&job.errors);
  SearchAndCount(plan, batch->names[index], job.outcome);
  (void)FlushOutput(*out);
  HoldErrors(nullptr);
  job.heldFull = out->heldFull;
}

// Each file side by side takes a copy of the plan, tips and all: a word
// list's would cost more than the search of a small file, and a large
// file goes in chunks on every thread anyway.
constexpr size_t kMostTipsSideBySide = 256;

bool CopiesCheaply(const SearchPlan& plan) {
  size_t tips = plan.byteTips.size() + plan.unitTips.size() + plan.wideTips.size();
  return !plan.walks && tips <= kMostTipsSideBySide;
}

// Side by side only where each file is read on its own: standard input
// cannot be read twice, and a name given twice is one file read twice at
// once.
size_t FilesAtATime(const SearchPlan& plan, const std::vector<std::string>& files) {
  if (files.size() < 2 || plan.threads < 2 || NamesRepeat(files) || !CopiesCheaply(plan)) return 1;
  if (std::find(files.begin(), files.end(), "-") != files.end()) return 1;
  return std::min<size_t>(plan.threads, files.size());
}

struct RunState {
  bool anyHit = false;
  bool trouble = false;
};

// True when the run is over: -q has its hit, or the output failed.
bool TakeOutcome(const SearchPlan& plan, const FileOutcome& outcome, RunState& state) {
  state.anyHit = state.anyHit || outcome.hits > 0;
  state.trouble = state.trouble || outcome.failed;
  return (plan.options->quiet && state.anyHit) || StandardOut.failed;
}

int StatusOf(const RunState& state) { return state.trouble ? 2 : state.anyHit ? 0 : 1; }

// The files from first on, one after another, each on every thread.
int SearchInTurn(const SearchPlan& plan, const std::vector<std::string>& files, size_t first,
                 const OwnSymbolTables& tips, RunState& state) {
  for (size_t k = first; k < files.size(); ++k) {
    FileOutcome outcome;
    StartTables(plan, tips);
    SearchAndCount(plan, files[k], outcome);
    if (TakeOutcome(plan, outcome, state)) return plan.options->quiet && state.anyHit ? 0 : 2;
  }
  return StatusOf(state);
}

}  // namespace

// --rank's threads: a share for each file side by side, all of them for
// one searched in its turn. A ranking is the same on any number of them.
static void ShareThreads(LanguagePlan* language, unsigned all, size_t side) {
  if (language != nullptr) language->threads = std::max(1u, all / static_cast<unsigned>(side));
}

int SearchFiles(const SearchPlan& plan, LanguagePlan* language, const std::vector<std::string>& files) {
  RunState state;
  const OwnSymbolTables tips{*plan.tokens, *plan.astral};
  const size_t side = FilesAtATime(plan, files);
  if (side == 1) return SearchInTurn(plan, files, 0, tips, state);
  const unsigned allThreads = language != nullptr ? language->threads : 1;
  // Progress lines of files side by side would write over each other.
  if (language != nullptr) language->ranking = RoundReport{};
  const size_t perBatch = side * (language != nullptr ? kRankedFilesPerThread : kFilesPerThread);
  bool overflowed = false;
  for (size_t first = 0; first < files.size(); first += perBatch) {
    // Files with more hits than they may hold go one at a time, each on
    // every thread, whose chunks bound what is held.
    if (overflowed) return SearchInTurn(plan, files, first, tips, state);
    Batch batch{&plan, files.data() + first, {}};
    batch.jobs.resize(std::min(perBatch, files.size() - first));
    ShareThreads(language, allThreads, side);
    PlatformRunParallel(static_cast<unsigned>(side), static_cast<unsigned>(batch.jobs.size()), SearchFileHeld, &batch);
    ShareThreads(language, allThreads, 1);
    for (size_t k = 0; k < batch.jobs.size(); ++k) {
      FileJob& job = batch.jobs[k];
      overflowed = overflowed || job.heldFull;
      if (job.heldFull || job.outcome.deferred) {
        StartTables(plan, tips);
        SearchAndCount(plan, batch.names[k], job.outcome);
      } else {
        PutHeld(StandardOut, job.out);
        PutHeldErrors(job.errors);
      }
      if (TakeOutcome(plan, job.outcome, state)) return plan.options->quiet && state.anyHit ? 0 : 2;
    }
  }
  return StatusOf(state);
}
