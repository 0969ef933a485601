#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Language.h"
#include "corpus/TableBuild.h"
#include "lang/Letters.h"
#include "lang/TableFile.h"
#include "print/Errors.h"
#include "print/OutOfMemory.h"
#include "print/Output.h"
#include "search/InputFile.h"
#include "symbols/Utf8.h"
#include "textio/Platform.h"

// --make-ngrams: the texts counted a block at a time, so that the memory
// is the table's whatever their length, and the table written out.

namespace {

constexpr unsigned kOrder = 4;
constexpr uint32_t kBlock = 1 << 18;

// The texts being counted, and the first one that cannot be read from its
// start again (standard input, a pipe, a device).
struct Texts {
  const std::vector<std::string>& names;
  std::vector<uint8_t> block = std::vector<uint8_t>(kBlock);
  const std::string* once = nullptr;
};

}  // namespace

// Counts one text; false, with the message written, for one that cannot be
// read or is not UTF-8.
static bool CountFile(const std::string& name, Texts& texts, TableCount& count) {
  InputFile file;
  uint32_t code = OpenInput(name, &file);
  if (code != 0) {
    ReportInputFailure(name, code);
    return false;
  }
  if (texts.once == nullptr && (file.standardInput || !PlatformIsRegularFile(file.handle))) texts.once = &name;
  NoteFileInUse(&name);
  while (count.invalidAt == kAllValid) {
    uint32_t got = 0;
    code = ReadInput(file, texts.block.data(), kBlock, &got);
    if (code != 0 || got == 0) break;
    CountText(count, texts.block.data(), got);
  }
  if (code == 0) EndText(count);
  NoteFileInUse(nullptr);
  CloseInput(file);
  if (code != 0) {
    ReportInputFailure(name, code);
    return false;
  }
  if (count.invalidAt == kAllValid) return true;
  WriteError(name + ": invalid UTF-8 at byte " + std::to_string(count.invalidAt));
  return false;
}

static bool CountFiles(Texts& texts, TableCount& count) {
  return std::all_of(texts.names.begin(), texts.names.end(),
                     [&](const std::string& name) { return CountFile(name, texts, count); });
}

static std::string Utf8Of(uint32_t letter) {
  uint8_t bytes[4];
  return std::string(reinterpret_cast<const char*>(bytes), EncodeUtf8(letter, bytes));
}

// The letters seen that the table leaves out, each with "=" and the base
// letter it reads as where the table has that (it is skipped otherwise).
static std::string LeftOut(const TableCount& count, const std::vector<uint32_t>& kept) {
  auto keeps = [&kept](uint32_t c) { return std::binary_search(kept.begin(), kept.end(), c); };
  std::string list;
  for (const uint32_t c : LettersSeen(count)) {
    if (keeps(c)) continue;
    if (!list.empty()) list += ' ';
    list += Utf8Of(c);
    if (BaseLatinLetter(c) == 0 || !keeps(BaseLatinLetter(c))) continue;
    list += '=';
    list += Utf8Of(BaseLatinLetter(c));
  }
  return list;
}

// Counts the texts, and counts them again over the commonest letters when
// they have more than a table holds, naming the others; false, with the
// message written, when they cannot be counted.
static bool CountAllLetters(Texts& texts, TableCount& count) {
  std::string problem;
  (void)StartCount(count, kOrder, {}, problem);
  count.words.on = true;
  if (!CountFiles(texts, count)) return false;
  if (!TooManyLetters(count)) return true;
  const std::vector<uint32_t> kept = CommonestLetters(count);
  const size_t seen = LettersSeen(count).size();
  std::string message = "the texts have " + std::to_string(seen) + " letters and a table holds " +
                        std::to_string(kept.size()) + ": the " + std::to_string(seen - kept.size()) + " rarest";
  if (texts.once != nullptr) {
    WriteError(*texts.once + ": " + message + " (" + LeftOut(count, kept) +
               ") are left out on a second reading, and this text cannot be read again: give the texts as files");
    return false;
  }
  WriteError(message + " are left out, read as the letter after = or else skipped: " + LeftOut(count, kept));
  if (!StartCount(count, kOrder, kept, problem)) return false;
  count.words.on = true;
  return CountFiles(texts, count);
}

// Counts the texts over the letters asked for, or over the letters seen
// less those too rare to be the language's, which are named.
static bool CountTexts(Texts& texts, const std::vector<uint32_t>& letters, TableCount& count) {
  std::string problem;
  if (!letters.empty()) {
    if (!StartCount(count, kOrder, letters, problem)) {
      WriteUsageError("--letters: " + problem);
      return false;
    }
    count.words.on = true;
    return CountFiles(texts, count);
  }
  if (!CountAllLetters(texts, count)) return false;
  const std::vector<uint32_t> kept = FrequentLetters(count);
  if (kept.size() == LettersSeen(count).size()) return true;
  static_assert(kRareLetter == 10000, "the message says the share");
  WriteError("letters rarer than 1 in 10,000 are left out, read as the letter after = or else skipped: " +
             LeftOut(count, kept));
  if (KeepLetters(count, kept, problem)) return true;
  WriteError("cannot make a table: " + problem);
  return false;
}

// The letters of --letters, folded to upper case; false, with the message
// written, for what is no letter or not UTF-8.
static bool LettersAsked(const std::string& text, std::vector<uint32_t>& letters) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t at = 0; at < text.size();) {
    uint32_t c = 0;
    const size_t length = DecodeUtf8(bytes + at, text.size() - at, &c);
    const uint32_t letter = length == 0 ? 0 : FoldLetter(c);
    if (letter == 0) {
      WriteUsageError("--letters: '" + text + "' holds what is no letter");
      return false;
    }
    if (std::find(letters.begin(), letters.end(), letter) == letters.end()) letters.push_back(letter);
    at += length;
  }
  if (text.empty() || letters.size() >= 2) return true;
  WriteUsageError("--letters: give two letters or more");
  return false;
}

int MakeNgrams(const Options& options) {
  if (PlatformIsTerminal(PlatformStandardOutput())) {
    WriteUsageError("--make-ngrams writes a binary table file: send standard output to a file");
    return 2;
  }
  std::vector<uint32_t> letters;
  if (!LettersAsked(options.letters, letters)) return 2;
  Texts texts{options.files};
  TableCount count;
  if (!CountTexts(texts, letters, count)) return 2;
  NgramTable table;
  std::string problem;
  bool made = FinishTable(count, table, problem);
  count = TableCount();  // its room goes before the file's is taken
  if (!made) {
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
