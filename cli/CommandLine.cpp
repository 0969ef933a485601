#include "cli/CommandLine.h"

#include "cli/CommandLineHooks.h"

#include <algorithm>
#include <cstdlib>

#include "args/Messages.h"
#include "args/Options.h"
#include "args/ParseOptions.h"
#include "args/UnusedOptions.h"
#include "cli/Language.h"
#include "cli/PatternWords.h"
#include "cli/Prepare.h"
#include "cli/SearchFiles.h"
#include "cli/SolveFiles.h"
#include "output/Errors.h"
#include "output/OutOfMemory.h"
#include "output/Output.h"
#include "search/Search.h"
#include "textio/IoStatus.h"
#include "textio/Platform.h"

static constexpr int kTrouble = 2;

// Output that cannot be written ends the run: nobody would see the rest. A
// reader that has gone knows why, and hears nothing.
static int EndWithOutput(int status) {
  if (FlushOutput(StandardOut)) return status;
  if (StandardOut.failure != kBrokenPipe) WriteError("write error: the output could not be written");
  return kTrouble;
}

template <typename Sym>
static bool PrepareTipsOf(const Options& options, std::vector<Tip<Sym>>& tips, SearchPlan& plan) {
  if (!PrepareTips(options, sizeof(Sym) == 2 ? plan.astral : nullptr, tips)) return false;
  for (const Tip<Sym>& tip : tips) plan.longestTip = std::max(plan.longestTip, tip.symbols.size());
  plan.print.severalTips = tips.size() > 1;
  if (options.combine && tips.size() < 2) {
    WriteUsageError("--combine needs two tips or more");
    return false;
  }
  return true;
}

// Options that ask for two things at once; the message names the first pair.
static const char* ClashingOptions(const Options& options) {
  if (options.words && options.tokens) return "--words and --tokens do not go together";
  if (options.rank && options.solve) return "--rank and --solve do not go together";
  if (options.rank && options.quiet) return "--rank and -q do not go together: -q writes nothing to rank";
  if (options.solve && (options.count || options.quiet || options.decrypt || options.maxCount >= 0)) {
    return "--solve writes each text's solution: -c, -q, -d and -m do not go with it";
  }
  if (options.makeNgrams && (options.rank || options.solve)) return "--make-ngrams goes with no other work";
  return nullptr;
}

// -j: the climbs' threads, and the chunks of a large file's search. Tests
// set small chunks in the environment, so that a short text crosses many
// chunk edges.
static void PrepareThreads(const Options& options, SearchPlan& plan) {
  plan.threads = options.jobs != 0 ? options.jobs : PlatformCoreCount();
  const char* chunk = std::getenv("TIPSEARCH_CHUNK_BYTES");
  if (chunk == nullptr) return;
  unsigned long bytes = std::strtoul(chunk, nullptr, 10);
  if (bytes > 0 && bytes <= (1u << 24)) plan.chunkBytes = static_cast<uint32_t>(bytes);
}

// Options that clash, or that would do nothing in this run, are refused
// before any file is read.
static bool OptionsGoTogether(const Options& options) {
  if (const char* clash = ClashingOptions(options)) {
    WriteUsageError(clash);
    return false;
  }
  std::string unused = UnusedOptions(options);
  if (unused.empty()) return true;
  WriteUsageError(unused);
  return false;
}

static bool PreparePlan(const Options& options, TokenTable& tokens, AstralTable& astral, SearchPlan& plan) {
  plan.options = &options;
  plan.tokens = &tokens;
  plan.astral = &astral;
  plan.symbolBytes = options.tokens ? 4 : options.utf8 ? 2 : 1;
  plan.symbolsAbove = options.symbolsAbove;
  SymbolForms& forms = plan.print.forms;
  forms.plain = options.utf8 ? SymbolKind::CodePoint : SymbolKind::Byte;
  forms.cipher = options.tokens ? SymbolKind::Token : forms.plain;
  forms.tokens = &tokens;
  forms.utf8 = options.utf8;
  AstralTable* units = plan.symbolBytes == 2 ? &astral : nullptr;
  forms.astral = units;
  bool tipsReady = plan.symbolBytes == 4   ? PrepareTipsOf(options, plan.wideTips, plan)
                   : plan.symbolBytes == 2 ? PrepareTipsOf(options, plan.unitTips, plan)
                                           : PrepareTipsOf(options, plan.byteTips, plan);
  if (!tipsReady || !PrepareHitRules(options, tokens, units, plan.rules)) return false;
  // Under --rank and --solve a known pair fixes a key entry whatever the
  // tips hold; only the search alone would pass it over unseen.
  bool knownInTips = options.rank || options.solve ? true
                     : plan.symbolBytes == 4       ? KnownPlainsInTips(options, plan.rules, forms, plan.wideTips)
                     : plan.symbolBytes == 2       ? KnownPlainsInTips(options, plan.rules, forms, plan.unitTips)
                                                   : KnownPlainsInTips(options, plan.rules, forms, plan.byteTips);
  if (!knownInTips) return false;
  plan.known = plan.rules.known;
  // Without tips (--solve from nothing) the span still carries nothing.
  plan.longestTip = std::max<size_t>(plan.longestTip, 1);
  plan.readsWholeText = options.decrypt || options.combine || options.rank || options.solve;
  // A count of decrypted hits shows no decryption: nothing to keep.
  bool decryptsShown = options.decrypt && !options.count && !options.quiet;
  plan.keepsWholeText = decryptsShown || options.combine || options.rank || options.solve;
  PrepareShapes(plan);
  PrepareThreads(options, plan);
  plan.print.json = options.json;
  plan.print.key = options.key;
  plan.print.keyForm = options.keyForm;
  plan.print.showName = options.withFilename < 0 ? options.files.size() > 1 : options.withFilename == 1;
  return true;
}

// Under --utf8 the tips and known pairs are UTF-8 whatever the system hands
// over; the file names stay as the system gave them, to open them by.
static bool TakeUtf8Tips(int argc, char** argv, Options& options) {
  char** utf8 = nullptr;
  int count = PlatformUtf8Arguments(argc, argv, &utf8);
  if (utf8 == argv) return true;
  // The lines of tip files were read once, as bytes; only the tips typed
  // as arguments are taken again, in their order.
  Options again;
  if (ParseOptions(count, utf8, again, false) != ParseOutcome::Run) return false;
  size_t next = 0;
  for (TipSource& tip : options.tips) {
    if (!tip.fromFile && next < again.tips.size()) tip.text = again.tips[next++].text;
  }
  options.known = again.known;
  options.patternWord = again.patternWord;
  return true;
}

int RunCommandLine(int argc, char** argv) { return RunCommandLine(argc, argv, CommandLineHooks{}); }

int RunCommandLine(int argc, char** argv, const CommandLineHooks& hooks) {
  OpenStandardOut();
  EndRunWhenMemoryFails();
  Options options;
  ParseOutcome parsed = ParseOptions(argc, argv, options);
  if (parsed == ParseOutcome::Done) return EndWithOutput(0);
  if (parsed != ParseOutcome::Run) return kTrouble;
  if (options.utf8 && !TakeUtf8Tips(argc, argv, options)) return kTrouble;
  if (!OptionsGoTogether(options)) return kTrouble;
  if (options.makeNgrams) return EndWithOutput(MakeNgrams(options));
  if (!options.patternWord.empty()) return EndWithOutput(ListPatternWords(options));
  SearchPlan plan;
  TokenTable tokens;
  AstralTable astral;
  LanguagePlan language;
  if (!PreparePlan(options, tokens, astral, plan)) return kTrouble;
  if (options.rank || options.solve) {
    // Before the plan is made, so that a plan made from it (Spanish with
    // accents) has them too.
    language.run = hooks.run;
    language.bestText = hooks.bestText;
    if (!PrepareLanguage(options, language)) return kTrouble;
    plan.language = &language;
  }
  if (options.solve) return EndWithOutput(SolveFiles(plan, language, options.files));
  return EndWithOutput(SearchFiles(plan, options.rank ? &language : nullptr, options.files));
}
