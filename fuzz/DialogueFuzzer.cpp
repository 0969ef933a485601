// The whole dialogue over arbitrary standard input and file contents, with
// chunked reads and one injected read or write failure: it must end in one
// of the allowed ways, and its output must have the exact shape.
//
// Input: byte 0 flags (1 output is a terminal, 2 the file opens, 4 fail a
// read, 8 fail a write); byte 1 which read fails; byte 2 its fault from the
// table; byte 3 which write fails; byte 4 the open's error code; byte 5 the
// number of chunk sizes (mod 16), then the chunk sizes; two bytes of
// standard input length (little endian), standard input, and the file.
#include <algorithm>
#include <string>
#include <vector>

#include "dialogue/Dialogue.h"
#include "fuzz/Check.h"
#include "fuzz/DialogueShape.h"
#include "fuzz/FuzzPlatform.h"
#include "fuzz/TextModel.h"
#include "textio/IoStatus.h"
#include "textio/StandardStreams.h"

namespace {

struct Plan {
  fuzzplat::Setup setup;
  ReadFault fault{0, 0};
};

bool ParsePlan(const uint8_t* data, size_t size, Plan& plan) {
  if (size < 6) return false;
  fuzzplat::Setup& s = plan.setup;
  uint8_t flags = data[0];
  s.outputIsTerminal = (flags & 1) != 0;
  s.fileOpens = (flags & 2) != 0;
  // Not broken pipe, the table's last: in mid-stream it would cut a line short.
  plan.fault = kReadFaults[data[2] % (kReadFaultCount - 1)];
  if ((flags & 4) != 0) s.failRead = data[1] + 1, s.failReadCode = plan.fault.code;
  if ((flags & 8) != 0) s.failWrite = data[3] + 1;
  s.openCode = data[4] != 0 ? data[4] : 2;
  size_t chunks = data[5] & 15U;
  size_t at = 6 + chunks;
  if (size < at + 2) return false;
  s.chunks = {data + 6, chunks};
  size_t inputSize = std::min<size_t>(data[at] | static_cast<size_t>(data[at + 1]) << 8, size - at - 2);
  at += 2;
  s.input = {data + at, inputSize};
  s.file = {data + at + inputSize, size - at - inputSize};
  return true;
}

void Run() {
  PlatformStart();
  SetUpStandardStreams();
  RunDialogue();
}

KnownAnswers Expected(const Plan& plan, bool& fromInput) {
  const fuzzplat::Bytes& in = plan.setup.input;
  KnownAnswers known;
  known.name = ModelAnswer(in.data, in.size, 0);
  fromInput = known.name.empty() || known.name[0] == '\0';
  known.opens = fromInput || plan.setup.fileOpens;
  // With the text from standard input, the tip depends on how the two
  // streams shared it; only its shape is checked.
  known.tipKnown = known.lettersKnown = !fromInput;
  if (!fromInput) {
    known.tip = ModelAnswer(in.data, in.size, 1);
    known.letters = ModelLetters(plan.setup.file.data, plan.setup.file.size);
  }
  return known;
}

std::string PathOpened(const std::string& name) {
  std::string path = name.substr(0, name.find('\0'));
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

int ExitStatusFor(uint16_t code) { return (code & 0xFF) == 0 ? 255 : code & 0xFF; }

void CheckEnding(const Plan& plan, const KnownAnswers& known) {
  const fuzzplat::Outcome& o = fuzzplat::Current();
  bool readFault = o.readFailed && plan.fault.status != 0;
  if (readFault) {
    // Reads come before any write failure: the report follows the output up
    // to the prompt whose answer failed.
    // The whole report follows; or, after a failed write, none or a first
    // part of it (on a terminal it goes out line by line).
    std::vector<size_t> reportLengths;
    if (size_t whole = FailureReportLength(o.attempted, plan.fault.status); whole != 0) reportLengths.push_back(whole);
    if (o.writeFailed) {
      reportLengths.push_back(0);
      for (size_t part = 1; part < 100; ++part)
        if (FailureReportLength(o.attempted, plan.fault.status, part) == part) reportLengths.push_back(part);
    }
    bool fits = false;
    for (size_t report : reportLengths) {
      std::string before = o.attempted.substr(0, o.attempted.size() - report);
      Shape shape = ParseDialogue(before, known, true);
      fits = fits || (shape.ok && std::count(shape.promptEnds.begin(), shape.promptEnds.end(), before.size()) == 1);
    }
    Check(fits, "a failed read is reported after the prompt whose answer failed");
    Check(o.status == ExitStatusFor(plan.fault.status), "a failed read exits with its code's low byte");
    return;
  }
  if (o.writeFailed) {
    Check(o.status == 101, "lost output exits with 101");
    size_t report = FailureReportLength(o.attempted, 101);
    if (report == 0) {
      // Only the last write of an orderly end failed.
      Shape shape = ParseDialogue(o.attempted, known, false);
      Check(shape.complete, shape.why.c_str());
      return;
    }
    std::string before = o.attempted.substr(0, o.attempted.size() - report);
    Shape shape = ParseDialogue(before, known, true);
    Check(shape.ok, ("the output before a failed write is part of the dialogue: " + shape.why).c_str());
    if (!plan.setup.outputIsTerminal) Check(before.size() % 256 == 0, "a write fails only on a full block");
    return;
  }
  Shape shape = ParseDialogue(o.attempted, known, false);
  Check(shape.complete, shape.why.c_str());
  Check(o.status == 0, "an orderly end exits with 0");
}

void CheckBuffering(const Plan& plan) {
  const fuzzplat::Outcome& o = fuzzplat::Current();
  static const std::string kPrompts[] = {" ENTER THE FILE NAME (\"-1\" to quit): ", " ENTER THE TIP (\"-1\" to quit): ",
                                         " PRESS <Enter>:", " PRESS <RETURN>:"};
  if (plan.setup.outputIsTerminal) {
    for (size_t at : o.inputReadsAt) {
      bool shown = false;
      for (const std::string& p : kPrompts)
        shown = shown || (at >= p.size() && o.attempted.compare(at - p.size(), p.size(), p) == 0);
      Check(shown, "on a terminal the prompt is out before its answer is read");
    }
    return;
  }
  for (size_t i = 0; i + 2 < o.writeSizes.size(); ++i)
    Check(o.writeSizes[i] == 256, "into a file or pipe output leaves in 256-byte blocks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plan plan;
  if (!ParsePlan(data, size, plan)) return 0;
  bool fromInput = false;
  KnownAnswers known = Expected(plan, fromInput);
  fuzzplat::Reset(plan.setup);
  IoStatus = 0;
  Check(fuzzplat::RunUntilExit(Run), "the dialogue ends the process");
  const fuzzplat::Outcome& o = fuzzplat::Current();
  if (fromInput) Check(o.openedPath.empty(), "an empty name opens nothing");
  if (!o.openedPath.empty()) Check(o.openedPath == PathOpened(known.name), "the name is cut at byte 0, '\\' made '/'");
  CheckEnding(plan, known);
  CheckBuffering(plan);
  return 0;
}
