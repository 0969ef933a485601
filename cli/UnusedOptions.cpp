#include "cli/UnusedOptions.h"

#include <algorithm>
#include <vector>

#include "cli/OptionTable.h"

static const OptionDoc* DocOf(int code) {
  for (const OptionDoc* doc = kOptionDocs; doc->longName != nullptr; ++doc) {
    if (doc->code == code) return doc;
  }
  return nullptr;
}

// An option as the messages name it: its letter, or else its long name.
static std::string NameOf(const OptionDoc& doc) {
  return doc.shortName != 0 ? std::string("-") + doc.shortName : std::string("--") + doc.longName;
}

// The options given whose code passes the test, each once, in the order given.
template <typename Test>
static std::vector<std::string> GivenWhere(const Options& options, Test test) {
  std::vector<std::string> names;
  for (int code : options.given) {
    const OptionDoc* doc = DocOf(code);
    if (doc == nullptr || !test(*doc)) continue;
    std::string name = NameOf(*doc);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// "-k does nothing" or "-k and --json do nothing".
static std::string DoNothing(const std::vector<std::string>& names) {
  std::string text;
  for (size_t k = 0; k < names.size(); ++k) {
    text += k == 0 ? "" : k + 1 == names.size() ? " and " : ", ";
    text += names[k];
  }
  return text + (names.size() == 1 ? " does nothing" : " do nothing");
}

static unsigned KindOfRun(const Options& options) {
  if (!options.patternWord.empty()) return kLookupRuns;
  return options.makeNgrams ? kMakeRuns : options.solve ? kSolveRuns : options.rank ? kRankRuns : kSearchRuns;
}

// Options that act in no run of this kind: the climbs' options in a
// search, -k in a solve, anything but the texts for --make-ngrams.
static std::string OutsideTheirRuns(const Options& options) {
  unsigned kind = KindOfRun(options);
  std::vector<std::string> names = GivenWhere(options, [&](const OptionDoc& doc) { return (doc.runs & kind) == 0; });
  if (names.empty()) return "";
  const char* where = kind == kLookupRuns  ? " with --pattern-words"
                      : kind == kMakeRuns  ? " with --make-ngrams"
                      : kind == kSolveRuns ? " with --solve"
                      : kind == kRankRuns  ? " with --rank"
                                           : " without --rank or --solve";
  return DoNothing(names) + where;
}

std::string UnusedOptions(const Options& options) {
  std::string outside = OutsideTheirRuns(options);
  if (!outside.empty() || !options.solve || !options.tips.empty()) return outside;
  // Without a crib a solve has no placement for these to choose among.
  std::vector<std::string> names =
      GivenWhere(options, [](const OptionDoc& doc) { return doc.code == kAt || doc.code == kNoSelf; });
  return names.empty() ? "" : DoNothing(names) + " with --solve without a crib";
}
