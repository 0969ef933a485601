#include "cli/ParseOptions.h"

#include <getopt.h>

#include <string>
#include <vector>

#include "cli/Messages.h"
#include "cli/OptionTable.h"
#include "cli/TipFile.h"
#include "print/Errors.h"
#include "solve/Complete.h"

// The tables getopt_long reads, made from the one list above.
struct GetoptTables {
  std::vector<option> longOptions;
  std::string shortOptions = ":";  // a leading ':' makes a missing value its own case
};

static GetoptTables MakeGetoptTables() {
  GetoptTables tables;
  for (const OptionDoc* doc = kOptionDocs; doc->longName != nullptr; ++doc) {
    int hasValue = doc->valueName != nullptr ? required_argument : no_argument;
    tables.longOptions.push_back({doc->longName, hasValue, nullptr, doc->code});
    if (doc->shortName == 0) continue;
    tables.shortOptions += doc->shortName;
    if (doc->valueName != nullptr) tables.shortOptions += ':';
  }
  tables.longOptions.push_back({nullptr, 0, nullptr, 0});
  return tables;
}

// Decimal digits only, no sign, no overflow.
static bool ParseCount(const char* text, uint64_t* value) {
  if (*text == '\0') return false;
  uint64_t n = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    uint64_t digit = static_cast<uint64_t>(*c - '0');
    if (n > (UINT64_MAX - digit) / 10) return false;
    n = n * 10 + digit;
  }
  *value = n;
  return true;
}

static bool ParseKeyForm(const std::string& value, KeyForm* form) {
  if (value == "plain") *form = KeyForm::Plain;
  if (value == "cipher") *form = KeyForm::Cipher;
  if (value == "both") *form = KeyForm::Both;
  return value == "plain" || value == "cipher" || value == "both";
}

static ParseOutcome BadValue(const char* option, const char* value) {
  WriteUsageError(std::string("invalid value '") + value + "' for " + option);
  return ParseOutcome::UsageError;
}

// The options of the climbs and their statistics.
static ParseOutcome TakeClimbOption(int code, const char* value, Options& options) {
  uint64_t n = 0;
  switch (code) {
    case kSeed:
      if (!ParseCount(value, &n)) return BadValue("--seed", value);
      options.seed = n;
      return ParseOutcome::Run;
    case 'j':
      if (!ParseCount(value, &n) || n == 0 || n > 1024) return BadValue("--jobs", value);
      options.jobs = static_cast<unsigned>(n);
      return ParseOutcome::Run;
    case kTop:
      // More than the candidates a solve keeps would only repeat the list.
      if (!ParseCount(value, &n) || n == 0 || n > kMostSolutions) return BadValue("--top", value);
      options.top = static_cast<size_t>(n);
      return ParseOutcome::Run;
    case kLang:
      options.lang = value;
      return ParseOutcome::Run;
    case kLetters:
      if (*value == '\0') return BadValue("--letters", value);
      options.letters = value;
      return ParseOutcome::Run;
    case kNgrams:
      // An empty name would leave the built-in table in use unseen.
      if (*value == '\0') return BadValue("--ngrams", value);
      options.ngrams = value;
      return ParseOutcome::Run;
    default:
      return ParseOutcome::UsageError;
  }
}

static ParseOutcome TakeOption(int code, const char* value, Options& options, bool readTipFiles) {
  for (const OptionDoc* doc = kOptionDocs; doc->longName != nullptr; ++doc) {
    if (doc->code != code || doc->flag == nullptr) continue;
    options.*(doc->flag) = true;
    return ParseOutcome::Run;
  }
  uint64_t n = 0;
  switch (code) {
    case 'e':
      options.tips.push_back({value, false});
      return ParseOutcome::Run;
    case 'f':
      if (!readTipFiles) return ParseOutcome::Run;
      return ReadTipFile(value, options.tips) ? ParseOutcome::Run : ParseOutcome::Failed;
    case kFirst:
      if (!ParseCount(value, &n) || n == 0) return BadValue("--first", value);
      options.first = n;
      return ParseOutcome::Run;
    case kAt:
      if (!ParseCount(value, &n) || n == 0) return BadValue("--at", value);
      options.at = n;
      return ParseOutcome::Run;
    case 'm':
      if (!ParseCount(value, &n) || n > INT64_MAX) return BadValue("--max-count", value);
      options.maxCount = static_cast<int64_t>(n);
      return ParseOutcome::Run;
    case 'H':
      options.withFilename = 1;
      return ParseOutcome::Run;
    case 'h':
      options.withFilename = 0;
      return ParseOutcome::Run;
    case kKnown:
      options.known.emplace_back(value);
      return ParseOutcome::Run;
    case kKeyForm:
      if (!ParseKeyForm(value, &options.keyForm)) return BadValue("--key-form", value);
      return ParseOutcome::Run;
    case kSymbols:
      if (std::string(value) != "all" && std::string(value) != "letters") return BadValue("--symbols", value);
      options.symbolsAbove = std::string(value) == "all" ? kPrintableAbove : kLettersAbove;
      options.lettersOnly = std::string(value) == "letters";
      return ParseOutcome::Run;
    case kPatternWords:
      // An empty word would leave the option unseen.
      if (*value == '\0') return BadValue("--pattern-words", value);
      options.patternWord = value;
      return ParseOutcome::Run;
    case kHelp:
      WriteHelp();
      return ParseOutcome::Done;
    case 'V':
      WriteVersion();
      return ParseOutcome::Done;
    default:
      return TakeClimbOption(code, value, options);
  }
}

// The option as the user wrote it, for a message.
static std::string Spelled(char** argv, int at, int shortCode) {
  // For a long option getopt leaves its own code, not what was typed.
  std::string typed = at > 0 ? argv[at] : "";
  if (typed.rfind("--", 0) == 0) return typed.substr(0, typed.find('='));
  return std::string("-") + static_cast<char>(shortCode);
}

// getopt leaves optopt 0 for a long option it does not know, the option's
// code for a flag given a value (which some getopt_long return as ':',
// others as '?'), and the letter for an unknown short one: that alone may
// sit inside a bundle such as -xi, where argv does not show the letter.
static const OptionDoc* FlagGivenAValue(int code) {
  for (const OptionDoc* doc = kOptionDocs; doc->longName != nullptr && code != 0; ++doc) {
    if (doc->code == code && doc->valueName == nullptr) return doc;
  }
  return nullptr;
}

static std::string NoValueAllowed(const OptionDoc& doc) {
  return std::string("option '--") + doc.longName + "' doesn't allow an argument";
}

static std::string UnknownOptionMessage(char** argv, int at, int code) {
  // A known short letter is never unknown: this was --name=value.
  if (const OptionDoc* doc = FlagGivenAValue(code)) return NoValueAllowed(*doc);
  std::string typed = code != 0 ? std::string("-") + static_cast<char>(code) : Spelled(argv, at, 0);
  return "unknown or ambiguous option '" + typed + "'";
}

ParseOutcome ParseOptions(int argc, char** argv, Options& options, bool readTipFiles) {
  opterr = 0;  // our own messages, the same on every system
  optind = 0;  // a full restart, as a second parse in one process needs
  bool tipsGiven = false;
  const GetoptTables tables = MakeGetoptTables();
  for (;;) {
    int code = getopt_long(argc, argv, tables.shortOptions.c_str(), tables.longOptions.data(), nullptr);
    if (code == -1) break;
    if (code == '?') {
      WriteUsageError(UnknownOptionMessage(argv, optind - 1, optopt));
      return ParseOutcome::UsageError;
    }
    if (code == ':') {
      const OptionDoc* flag = FlagGivenAValue(optopt);
      WriteUsageError(flag != nullptr ? NoValueAllowed(*flag)
                                      : "option '" + Spelled(argv, optind - 1, optopt) + "' needs a value");
      return ParseOutcome::UsageError;
    }
    tipsGiven = tipsGiven || code == 'e' || code == 'f';
    options.given.push_back(code);
    ParseOutcome outcome = TakeOption(code, optarg, options, readTipFiles);
    if (outcome != ParseOutcome::Run) return outcome;
  }
  int at = optind;
  // --solve and --make-ngrams take only files; their cribs come with -e or -f.
  bool lookup = !options.patternWord.empty();
  bool filesOnly = options.solve || options.makeNgrams || lookup;
  if (!tipsGiven && !filesOnly) {
    if (at >= argc) {
      WriteUsageError("no tip given");
      return ParseOutcome::UsageError;
    }
    options.tips.push_back({argv[at++], false});
  }
  if (lookup && at < argc && !tipsGiven) {
    WriteUsageError("--pattern-words takes no file: '" + std::string(argv[at]) + "'");
    return ParseOutcome::UsageError;
  }
  for (; at < argc; ++at) options.files.emplace_back(argv[at]);
  if (options.files.empty()) options.files.emplace_back("-");
  return ParseOutcome::Run;
}
