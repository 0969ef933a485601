// The stream layer over arbitrary bytes in arbitrary chunks, against the
// plain text rules: AtEnd, ReadString and SkipLine in any order, then the
// letter collection over the same bytes.
//
// Input: byte 0 low nibble = number of chunk sizes, high nibble = how the
// data ends (0 plain end, else a read fault from the table); byte 1 low 5
// bits = number of operation bytes, high 3 bits = the block lent for reading
// (none: the stream's own 256 bytes); the chunk sizes; the operations (mod 3:
// AtEnd, ReadString, SkipLine); the rest is the data.
#include <cstring>
#include <string>

#include "dialogue/Dialogue.h"
#include "fuzz/Check.h"
#include "fuzz/FuzzPlatform.h"
#include "fuzz/TextModel.h"
#include "textio/IoStatus.h"
#include "textio/StandardStreams.h"

namespace {

constexpr uint32_t kBlockSizes[8] = {0, 257, 300, 511, 1024, 4096, 65536, 1 << 20};
uint8_t LentBlock[1 << 20];

struct Plan {
  fuzzplat::Setup setup;
  uint32_t blockSize = 0;
  const uint8_t* ops = nullptr;
  size_t opCount = 0;
  ReadFault end{0, 0};
};

bool ParsePlan(const uint8_t* data, size_t size, Plan& plan) {
  if (size < 2) return false;
  size_t chunks = data[0] & 15U;
  int fault = data[0] >> 4;
  plan.opCount = data[1] % 32U;
  plan.blockSize = kBlockSizes[data[1] >> 5];
  if (size < 2 + chunks + plan.opCount) return false;
  if (fault != 0) plan.end = kReadFaults[(fault - 1) % kReadFaultCount];
  plan.setup.chunks = {data + 2, chunks};
  plan.ops = data + 2 + chunks;
  plan.setup.file = {plan.ops + plan.opCount, size - 2 - chunks - plan.opCount};
  plan.setup.endCode = plan.end.code;
  return true;
}

// The file opened as the dialogue opens it, with the plan's block lent.
void OpenFile(const Plan& plan, TextStream& stream) {
  stream.lentBlock = nullptr;
  if (plan.blockSize != 0) LendReadBlock(stream, LentBlock, plan.blockSize);
  OpenInput(stream, StrFromText("f"));
  Check(IoStatus == 0, "the file opens");
}

// Bytes the stream has taken from its buffer so far.
size_t Consumed(const TextStream& s) { return fuzzplat::Current().fileDelivered - (s.count - s.pos); }

void CheckOperations(const Plan& plan) {
  static const uint8_t kDefaultOps[] = {1, 2};  // the console's answer: read, skip
  const uint8_t* ops = plan.opCount != 0 ? plan.ops : kDefaultOps;
  size_t opCount = plan.opCount != 0 ? plan.opCount : 2;
  fuzzplat::Reset(plan.setup);
  IoStatus = 0;
  TextStream stream;
  OpenFile(plan, stream);
  ModelReader model{plan.setup.file.data, plan.setup.file.size};
  model.failPastEnd = plan.end.status != 0;
  size_t steps = plan.setup.file.size + 16;
  for (size_t step = 0; step < steps; ++step) {
    bool failedBefore = model.failed;
    uint8_t op = ops[step % opCount] % 3U;
    if (op == 0) {
      bool got = AtEnd(stream);
      bool want = ModelAtEnd(model);
      if (!model.failed || failedBefore) Check(got == want, "AtEnd answers as the rules say");
    } else if (op == 1) {
      Str255 got;
      ReadString(stream, got);
      std::string want = ModelReadString(model);
      if (!model.failed || failedBefore)
        Check(want == std::string(reinterpret_cast<const char*>(got.chars), got.length), "ReadString reads the line");
    } else {
      SkipLine(stream);
      ModelSkipLine(model);
    }
    Check(IoStatus == (model.failed ? plan.end.status : 0),
          "a read past the end fails exactly when the rules look there");
    if (!model.failed) Check(Consumed(stream) == model.at, "the stream stands where the rules say");
  }
}

void Collect() { CollectLetters(); }

void CheckLetters(const Plan& plan) {
  fuzzplat::Reset(plan.setup);
  IoStatus = 0;
  SetUpStandardStreams();
  OpenFile(plan, LetterFile);
  bool exited = fuzzplat::RunUntilExit(Collect);
  const fuzzplat::Bytes& file = plan.setup.file;
  bool reachesEnd = std::memchr(file.data, 26, file.size) == nullptr;
  if (plan.end.status != 0 && reachesEnd) {
    Check(exited, "a failing read while collecting ends the run");
    int low = plan.end.status & 0xFF;
    Check(fuzzplat::Current().status == (low == 0 ? 255 : low), "the exit status is the code's low byte");
    std::string head = "Runtime error " + std::to_string(plan.end.status) + " at $";
    Check(fuzzplat::Current().attempted.compare(0, head.size(), head) == 0, "the failure is reported");
    return;
  }
  Check(!exited && IoStatus == 0, "collecting letters ends normally");
  std::string want = ModelLetters(file.data, file.size);
  Check(want == std::string(reinterpret_cast<const char*>(LetterText.chars), LetterText.length),
        "the letters are the first 255 bytes above 64 before byte 26");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plan plan;
  if (!ParsePlan(data, size, plan)) return 0;
  CheckOperations(plan);
  CheckLetters(plan);
  return 0;
}
