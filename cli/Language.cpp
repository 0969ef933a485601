#include "cli/Language.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lang/TableFile.h"
#include "output/Errors.h"
#include "output/OutOfMemory.h"
#include "output/Output.h"
#include "search/InputFile.h"
#include "textio/Platform.h"

// Reads on until bytes holds goal bytes or the file ends.
static uint32_t ReadUpTo(const InputFile& file, std::vector<uint8_t>& bytes, size_t goal, bool& ended) {
  bytes.reserve(goal);
  while (bytes.size() < goal && !ended) {
    const size_t have = bytes.size();
    const size_t step = std::min(goal - have, size_t{1} << 20);
    bytes.resize(have + step);
    uint32_t got = 0;
    const uint32_t code = ReadInput(file, bytes.data() + have, static_cast<uint32_t>(step), &got);
    bytes.resize(have + got);
    if (code != 0) return code;
    ended = got == 0;
  }
  return 0;
}

// A table file, read no further than its header says the file reaches and
// a byte past that, to see that it ends there: what is no table, or a
// table of another version, is refused from its first bytes.
static bool ReadTable(const std::string& name, const InputFile& file, NgramTable& table) {
  std::vector<uint8_t> bytes;
  std::string problem;
  bool ended = false;
  size_t length = 0;
  while (TableFileLength(bytes.data(), bytes.size(), length, problem) && length > bytes.size() && !ended) {
    const uint32_t code = ReadUpTo(file, bytes, length, ended);
    if (code != 0) {
      ReportInputFailure(name, code);
      return false;
    }
  }
  if (problem.empty()) {
    const uint32_t code = ReadUpTo(file, bytes, length + 1, ended);
    if (code != 0) {
      ReportInputFailure(name, code);
      return false;
    }
    if (ReadTableFile(bytes.data(), bytes.size(), table, problem)) return true;
  }
  WriteError(name + ": " + problem);
  return false;
}

namespace {
// The forms of Spanish under --utf8: A-Z and Ñ with the accents read as
// their base letters, the usual form of a Spanish cryptogram; the accented
// vowels and Ü as letters of their own too; or whichever the cipher's
// symbols fit.
enum class Spanish { None, Enye, Accents, ByCipher };

Spanish SpanishForm(const std::string& lang) {
  if (lang == "es") return Spanish::ByCipher;
  if (lang == "es-enye") return Spanish::Enye;
  if (lang == "es-accents") return Spanish::Accents;
  return Spanish::None;
}
}  // namespace

static bool LoadTable(const Options& options, NgramTable& table) {
  if (options.ngrams.empty()) {
    const bool spanish = SpanishForm(options.lang) != Spanish::None;
    if (BuiltinTable(spanish ? "es" : options.lang, table)) return true;
    WriteUsageError("unknown language '" + options.lang +
                    "' for --lang (en, es, es-enye or es-accents; --ngrams=FILE for another)");
    return false;
  }
  InputFile file;
  const uint32_t code = OpenInput(options.ngrams, &file);
  if (code != 0) {
    ReportInputFailure(options.ngrams, code);
    return false;
  }
  NoteFileInUse(&options.ngrams);
  const bool read = ReadTable(options.ngrams, file, table);
  NoteFileInUse(nullptr);
  CloseInput(file);
  return read;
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

static void RunOnThreads(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context,
                         ClimbResult* /*results*/) {
  PlatformRunParallel(threads, jobs, job, context);
}

constexpr uint32_t kCapitalEnye = 0xD1;

// The word list serves the end of a solve alone; ranking skips its load.
// The word list serves the end of a solve and the word-pattern lookup
// alone; ranking skips its load.
static ScaledTable Scaled(const Options& options, const NgramTable& table) {
  return options.solve || !options.patternWord.empty() ? ScaleTable(table) : ScaleTableWithoutWords(table);
}

bool PrepareLanguage(const Options& options, LanguagePlan& language) {
  NgramTable table;
  if (!LoadTable(options, table)) return false;
  // Without --utf8 a plain symbol is a byte: accented letters read as A-Z.
  // A table of A-Z alone is used as it is, which saves a third of the start.
  bool reduce = !options.utf8 && !OnlyAToZ(table);
  if (reduce && !ReduceToBasicLatin(table, language.table)) {
    // Only a table file has letters beyond Latin: it is named.
    WriteUsageError(options.ngrams + ": the table's letters are not all Latin letters: read the text with --utf8");
    return false;
  }
  const Spanish spanish = options.ngrams.empty() ? SpanishForm(options.lang) : Spanish::None;
  NgramTable accented;  // all of the table's letters, for the cipher to choose
  if (!reduce && (spanish == Spanish::Enye || spanish == Spanish::ByCipher)) {
    if (spanish == Spanish::ByCipher) accented = table;
    (void)ReduceLetters(table, {kCapitalEnye}, language.table);
  } else if (!reduce) {
    language.table = std::move(table);
  }
  language.scaled = Scaled(options, language.table);
  language.seed = options.seed;
  language.top = options.top;
  language.marks = options.symbolsAbove == kPrintableAbove ? MarkRule::All
                   : options.lettersOnly                   ? MarkRule::Letters
                                                           : MarkRule::Auto;
  language.threads = options.jobs != 0 ? options.jobs : PlatformCoreCount();
  if (language.run == nullptr) language.run = RunOnThreads;
  static Progress progress;
  if (PlatformIsCharDevice(PlatformStandardError())) {
    language.progress = {ReportRound, &progress};
    language.ranking = {ReportPlacements, &progress};
  }
  if (!accented.letters.empty()) {
    auto plan = std::make_shared<LanguagePlan>(language);
    plan->table = std::move(accented);
    plan->scaled = Scaled(options, plan->table);
    language.accented = std::move(plan);
  }
  return true;
}
