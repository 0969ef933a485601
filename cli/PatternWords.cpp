/*
 * Checks the word given, prepares the language's word list, collects the words of the same shape
 * and hands them to the printer together. A bad word, a language that cannot be prepared and a
 * table without words each end with status 2 before any word is listed. After that the status only
 * tells whether something was found.
 */
#include "cli/PatternWords.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/Language.h"
#include "cli/WordPattern.h"
#include "output/Errors.h"
#include "print/WordPrinter.h"
#include "symbols/Utf8.h"

// Longer than any word of a list, and short enough for a shape's numbers.
static constexpr size_t kLongestPattern = 64;

// The word's symbols: its bytes, or under --utf8 its characters. False for
// an empty word, a space or control byte in it, bad UTF-8, or a long one.
static bool PatternSymbols(const Options& options, std::vector<uint32_t>& symbols) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(options.patternWord.data());
  const size_t n = options.patternWord.size();
  for (size_t at = 0; at < n;) {
    uint32_t c = bytes[at];
    size_t length = options.utf8 ? DecodeUtf8(bytes + at, n - at, &c) : 1;
    // Length 0 means the bytes did not decode; going on with it would leave the loop standing
    // still.
    if (length == 0 || c <= 32 || c == 127) return false;
    symbols.push_back(c);
    at += length;
  }
  // The limit counts symbols, not bytes: under --utf8, 40 two-byte characters pass though they
  // take 80 bytes.
  return !symbols.empty() && symbols.size() <= kLongestPattern;
}

static std::string LetterText(uint32_t letter) {
  uint8_t bytes[4];
  size_t n = EncodeUtf8(letter, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), n);
}

int ListPatternWords(const Options& options) {
  std::vector<uint32_t> symbols;
  if (!PatternSymbols(options, symbols)) {
    WriteUsageError("invalid value '" + options.patternWord + "' for --pattern-words: give one word of at most " +
                    std::to_string(kLongestPattern) + " symbols");
    return 2;
  }
  LanguagePlan language;
  if (!PrepareLanguage(options, language)) return 2;
  const WordList& words = language.scaled.words;
  if (words.Empty()) {
    WriteError(options.ngrams.empty() ? "the language '" + options.lang + "' has no word list"
                                      : options.ngrams + ": the table has no word list");
    return 2;
  }
  // A negative maxCount stands for no limit.
  const size_t most = options.maxCount >= 0 ? static_cast<size_t>(options.maxCount) : SIZE_MAX;
  const std::vector<uint32_t>& letters = language.table.letters;
  std::vector<FoundWord> listed;
  for (const ShapedWord& word : WordsOfShape(words, static_cast<unsigned>(letters.size()), ShapeOf(symbols), most)) {
    listed.push_back({"", word.score});
    // The word holds indexes into the table's letters, not code points, so each is looked up
    // before it is encoded.
    for (uint8_t l : word.letters) listed.back().text += LetterText(letters[l]);
  }
  PrintSettings settings;
  settings.json = options.json;
  PrintFoundWords(settings, listed);
  return listed.empty() ? 1 : 0;
}
