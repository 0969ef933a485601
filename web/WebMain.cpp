// The page's way into the command line. The page puts the text and the tips
// in files of the in-memory file system and calls WebRun with the arguments;
// standard output and standard error go to files that the page reads back.
//
// A solve or a ranking runs in several workers at once, each a copy of the
// program given the same command: the copies claim the jobs of every batch
// of restarts from the page a few at a time, as threads take indices, and
// the page hands every copy all the results, so each goes on exactly as
// the command line does after its threads.
#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/CommandLineHooks.h"
#include "textio/Platform.h"

// Waits for the page to gather every copy's results of a batch; returns
// them all, after their length, in memory the caller frees.
EM_ASYNC_JS(uint8_t*, ShareResults, (const uint8_t* mine, uint32_t size), {
  const all = await Module.shareResults(HEAPU8.slice(mine, mine + size));
  const at = _malloc(all.length + 4);
  HEAPU32[at >> 2] = all.length;
  HEAPU8.set(all, at + 4);
  return at;
});

// The next of a batch's chunks of jobs no copy has claimed yet; chunks or
// more when all are.
EM_ASYNC_JS(uint32_t, ClaimChunk, (uint32_t batch, uint32_t chunks),
            { return await Module.claimChunk(batch, chunks); });

EM_JS(void, TellBestText, (const char* text, uint32_t size), { Module.tellBest(UTF8ToString(text, size)); });

namespace {

// Which copy this is, how many run the command side by side, and the
// number of the batch in hand.
unsigned copy = 0;
unsigned copies = 1;
uint32_t batch = 0;

void PutBytes(std::vector<uint8_t>& out, const void* from, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(from);
  out.insert(out.end(), bytes, bytes + size);
}

// A result as the index of its job, the score and the key.
void Pack(uint32_t job, const ClimbResult& result, std::vector<uint8_t>& out) {
  auto size = static_cast<uint32_t>(result.key.size());
  PutBytes(out, &job, sizeof job);
  PutBytes(out, &result.score, sizeof result.score);
  PutBytes(out, &size, sizeof size);
  PutBytes(out, result.key.data(), size);
}

void Unpack(const uint8_t* at, const uint8_t* end, unsigned jobs, ClimbResult* results) {
  while (end - at >= 16) {
    uint32_t job = 0;
    uint32_t size = 0;
    std::memcpy(&job, at, 4);
    ClimbResult result;
    std::memcpy(&result.score, at + 4, 8);
    std::memcpy(&size, at + 12, 4);
    at += 16;
    result.key.assign(at, at + size);
    at += size;
    if (job < jobs) results[job] = std::move(result);
  }
}

// Each copy climbs the chunks it claims; every result goes to all. Chunks
// of a quarter of a copy's share keep a copy the system holds back from
// holding up the rest.
void RunShared(unsigned, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult* results) {
  if (copies < 2) {
    for (unsigned i = 0; i < jobs; ++i) job(context, i);
    return;
  }
  ++batch;
  const unsigned chunk = std::max(1u, jobs / (4 * copies));
  const unsigned chunks = (jobs + chunk - 1) / chunk;
  std::vector<uint8_t> mine;
  for (unsigned c = ClaimChunk(batch, chunks); c < chunks; c = ClaimChunk(batch, chunks)) {
    for (unsigned i = c * chunk; i < jobs && i < (c + 1) * chunk; ++i) {
      job(context, i);
      Pack(i, results[i], mine);
    }
  }
  uint8_t* all = ShareResults(mine.data(), static_cast<uint32_t>(mine.size()));
  uint32_t size = 0;
  std::memcpy(&size, all, 4);
  Unpack(all + 4, all + 4 + size, jobs, results);
  std::free(all);
}

void PutUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  static const uint32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
  int tail = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  out += static_cast<char>(kLead[tail] | (c >> (6 * tail)));
  for (int k = tail - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
}

void TellBest(void*, const std::vector<uint32_t>& plain) {
  std::string text;
  for (uint32_t c : plain) PutUtf8(text, c);
  TellBestText(text.data(), static_cast<uint32_t>(text.size()));
}

// Each run starts both files afresh, so the page reads only its own output.
bool Redirect(int fd, const char* path) {
  int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (file < 0) return false;
  bool moved = dup2(file, fd) == fd;
  (void)close(file);
  return moved;
}

}  // namespace

/// Runs the command line on args, the arguments after the program's name
/// joined by line ends, as copy `which` of `count` copies given the same
/// command (1 of 1: alone). Returns the exit status; 2 also when the
/// output files could not be opened.
extern "C" int WebRun(const char* args, unsigned which, unsigned count) {
  static bool started = false;
  if (!started) PlatformStart();
  started = true;
  copy = which;
  copies = count == 0 ? 1 : count;
  batch = 0;
  std::vector<std::string> words;
  std::string word;
  for (const char* c = args; *c != '\0'; ++c) {
    if (*c != '\n') {
      word += *c;
      continue;
    }
    words.push_back(word);
    word.clear();
  }
  if (!word.empty()) words.push_back(word);
  std::string name = "tipsearch";
  std::vector<char*> argv{name.data()};
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  if (!Redirect(STDOUT_FILENO, "/out") || !Redirect(STDERR_FILENO, "/err")) return 2;
  CommandLineHooks hooks;
  hooks.run = RunShared;
  // The first copy alone tells the page; the others climb.
  if (copy == 0) hooks.bestText = {TellBest, nullptr};
  return RunCommandLine(static_cast<int>(argv.size() - 1), argv.data(), hooks);
}
