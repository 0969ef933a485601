#include "cli/Language.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lang/TableBuild.h"
#include "lang/TableFile.h"
#include "print/Errors.h"
#include "print/Output.h"
#include "search/InputFile.h"
#include "textio/Platform.h"

// The whole of a file; false, with the message written, when it cannot be read.
static bool ReadWhole(const std::string& name, std::vector<uint8_t>& bytes) {
  InputFile file;
  uint32_t code = OpenInput(name, &file);
  bool opened = code == 0;
  std::vector<uint8_t> block(1 << 16);
  while (code == 0) {
    uint32_t got = 0;
    code = ReadInput(file, block.data(), static_cast<uint32_t>(block.size()), &got);
    if (code != 0 || got == 0) break;
    bytes.insert(bytes.end(), block.data(), block.data() + got);
  }
  if (opened) CloseInput(file);
  if (code == 0) return true;
  ReportInputFailure(name, code);
  return false;
}

static bool LoadTable(const Options& options, NgramTable& table) {
  if (options.ngrams.empty()) {
    if (BuiltinTable(options.lang, table)) return true;
    WriteUsageError("unknown language '" + options.lang + "' for --lang (en or es; --ngrams=FILE for another)");
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWhole(options.ngrams, bytes)) return false;
  std::string problem;
  if (ReadTableFile(bytes.data(), bytes.size(), table, problem)) return true;
  WriteError(options.ngrams + ": " + problem);
  return false;
}

static bool OnlyAToZ(const NgramTable& table) {
  return std::all_of(table.letters.begin(), table.letters.end(), [](uint32_t c) { return c >= 'A' && c <= 'Z'; });
}

namespace {
// What the progress line on a terminal knows between rounds.
struct Progress {
  uint64_t start = 0;
  size_t shown = 0;  // bytes of the line on the terminal
};
}  // namespace

static void ToError(const std::string& text) {
  (void)PlatformWrite(PlatformStandardError(), reinterpret_cast<const uint8_t*>(text.data()),
                      static_cast<uint32_t>(text.size()));
}

// Once a solve or ranking has taken a second, one line on standard error,
// written over as it goes on and wiped at the end; told (0, 0) at both.
static void ShowProgress(Progress& progress, uint64_t done, const std::string& text) {
  if (done == 0) {
    if (progress.shown > 0) {
      std::string wipe(progress.shown + 2, ' ');
      wipe.front() = wipe.back() = '\r';
      ToError(wipe);
    }
    progress = Progress{PlatformMilliseconds(), 0};
    return;
  }
  if (PlatformMilliseconds() - progress.start < 1000) return;
  std::string line = "\rtipsearch: " + text;
  ToError(line);
  progress.shown = line.size() - 1;
}

static void ReportRound(void* context, uint32_t rounds, uint32_t most) {
  ShowProgress(*static_cast<Progress*>(context), rounds,
               "solving, round " + std::to_string(rounds) + " of at most " + std::to_string(most));
}

static void ReportPlacements(void* context, uint32_t done, uint32_t all) {
  ShowProgress(*static_cast<Progress*>(context), done,
               "ranking, " + std::to_string(done) + " of " + std::to_string(all) + " placements");
}

bool PrepareLanguage(const Options& options, LanguagePlan& language) {
  NgramTable table;
  if (!LoadTable(options, table)) return false;
  // Without --utf8 a plain symbol is a byte: accented letters read as A-Z.
  // A table of A-Z alone is used as it is, which saves a third of the start.
  bool reduce = !options.utf8 && !OnlyAToZ(table);
  if (reduce && !ReduceToBasicLatin(table, language.table)) {
    WriteUsageError("the table's letters are not all Latin letters: read the text with --utf8");
    return false;
  }
  if (!reduce) language.table = std::move(table);
  // The word list serves the end of a solve alone; ranking skips its load.
  language.scaled = options.solve ? ScaleTable(language.table) : ScaleTableWithoutWords(language.table);
  language.seed = options.seed;
  language.threads = options.jobs != 0 ? options.jobs : PlatformCoreCount();
  language.run = PlatformRunParallel;
  static Progress progress;
  if (PlatformIsCharDevice(PlatformStandardError())) {
    language.progress = {ReportRound, &progress};
    language.ranking = {ReportPlacements, &progress};
  }
  return true;
}

int MakeNgrams(const Options& options) {
  if (PlatformIsCharDevice(PlatformStandardOutput())) {
    WriteUsageError("--make-ngrams writes a binary table file: send standard output to a file");
    return 2;
  }
  std::vector<uint8_t> text;
  for (const std::string& name : options.files) {
    if (!ReadWhole(name, text)) return 2;
    text.push_back('\n');
  }
  NgramTable table;
  std::string problem;
  if (!BuildTable(text.data(), text.size(), 4, table, problem)) {
    WriteError("cannot make a table: " + problem);
    return 2;
  }
  table.name = "user";
  std::vector<uint8_t> bytes;
  if (!WriteTableFile(table, bytes)) {
    WriteError("cannot make a table: its sizes are out of range");
    return 2;
  }
  Put(StandardOut, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return 0;
}
