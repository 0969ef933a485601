#include "cli/CommandLine.h"

#include "cli/Messages.h"
#include "cli/Output.h"
#include "cli/Search.h"

static constexpr int kHit = 0;
static constexpr int kNoHit = 1;
static constexpr int kTrouble = 2;

// Output that cannot be written ends the run: nobody would see the rest.
static int EndWithOutput(int status) {
  if (FlushOutput(StandardOut)) return status;
  WriteError("write error: the output could not be written");
  return kTrouble;
}

static bool PreparePlan(const Options& options, SearchPlan& plan) {
  plan.options = &options;
  if (!PrepareByteTips(options, plan.tips) || !PrepareHitRules(options, plan.rules)) return false;
  if (options.combine && plan.tips.size() < 2) {
    WriteUsageError("--combine needs two tips or more");
    return false;
  }
  plan.keepsWholeText = options.decrypt || options.combine;
  for (const Tip<uint8_t>& tip : plan.tips) {
    if (tip.symbols.size() > plan.longestTip) plan.longestTip = tip.symbols.size();
  }
  plan.print.json = options.json;
  plan.print.key = options.key;
  plan.print.showName = options.withFilename < 0 ? options.files.size() > 1 : options.withFilename == 1;
  plan.print.severalTips = plan.tips.size() > 1;
  return true;
}

int RunCommandLine(int argc, char** argv) {
  OpenStandardOut();
  Options options;
  ParseOutcome parsed = ParseOptions(argc, argv, options);
  if (parsed == ParseOutcome::Done) return EndWithOutput(0);
  if (parsed != ParseOutcome::Run) return kTrouble;
  SearchPlan plan;
  if (!PreparePlan(options, plan)) return kTrouble;
  bool anyHit = false;
  bool trouble = false;
  for (const std::string& name : options.files) {
    FileOutcome outcome = SearchFile(plan, name);
    anyHit = anyHit || outcome.hits > 0;
    trouble = trouble || outcome.failed;
    if (options.quiet && anyHit) return kHit;
    if (options.count && !options.quiet && !outcome.failed) PrintCount(plan.print, name, outcome.hits);
    if (StandardOut.failed) return EndWithOutput(kTrouble);
  }
  return EndWithOutput(trouble ? kTrouble : anyHit ? kHit : kNoHit);
}
