// The table file's reader on any bytes: it refuses with a reason or gives a
// table that keeps every rule of the format, which the writer writes back to
// a file that reads as the same table, and judges it as well from no more
// than its header says it holds. The builder gets the bytes as text, whole
// and in blocks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "corpus/TableBuild.h"
#include "fuzz/Check.h"
#include "lang/Letters.h"
#include "lang/NgramTable.h"
#include "lang/TableFile.h"

namespace {

void CheckTable(const NgramTable& t) {
  size_t count = 1;
  for (unsigned i = 0; i < t.order; ++i) count *= t.letters.size();
  Check(t.order >= 2 && t.order <= 6 && t.letters.size() >= 2, "order and alphabet in range");
  Check(t.logProb.size() == count && t.letterFrequency.size() == t.letters.size(), "sizes agree");
  for (const uint32_t c : t.letters) Check(IsUpperLetter(c), "letters are upper-case letters");
  for (const float p : t.logProb) Check(std::isfinite(p) && p >= t.floor && p <= 0, "log probabilities in range");
  const double sum = std::accumulate(t.letterFrequency.begin(), t.letterFrequency.end(), 0.0);
  Check(std::fabs(sum - 1) < 1e-6, "frequencies sum to 1");
  const std::vector<uint8_t> run(t.order + 3, 1);
  Check(std::isfinite(ScoreLetters(t, run.data(), run.size())), "a run scores a number");
}

void CheckRoundTrip(const NgramTable& t) {
  std::vector<uint8_t> bytes;
  Check(WriteTableFile(t, bytes), "a table read or built can be written");
  NgramTable again;
  std::string problem;
  Check(ReadTableFile(bytes.data(), bytes.size(), again, problem), "what the writer writes reads");
  Check(again.letters == t.letters && again.order == t.order && again.name == t.name, "the round trip keeps the shape");
  const float top = *std::max_element(t.logProb.begin(), t.logProb.end());
  const float halfStep = (top - t.floor) / 255 / 2 + 1e-4f;
  for (size_t i = 0; i < t.logProb.size(); ++i)
    Check(std::fabs(again.logProb[i] - t.logProb[i]) <= halfStep, "the round trip keeps each value within half a step");
}

// Takes the bytes as --ngrams reads a file: as far as its header says, and
// a byte more; that must give the verdict of all the bytes.
void CheckHeadRead(const uint8_t* data, size_t size, bool whole, const std::string& wholeProblem) {
  size_t taken = 0;
  size_t length = 0;
  std::string problem;
  while (TableFileLength(data, taken, length, problem) && length > taken && taken < size) {
    Check(length <= 9 + 63 + 8 * 255 + 12 + 5 * kMaxNgrams, "a header says no more than a table can take");
    taken = std::min(length, size);
  }
  bool read = false;
  if (problem.empty()) {
    NgramTable table;
    read = ReadTableFile(data, std::min(length + 1, size), table, problem);
  }
  Check(read == whole && problem == wholeProblem, "the header's length gives the verdict of the whole");
}

void CountInBlocks(TableCount& count, const uint8_t* text, size_t size, size_t block) {
  for (size_t at = 0; at < size; at += block) CountText(count, text + at, std::min(block, size - at));
  EndText(count);
}

// The text counted in blocks of any size makes the table of the text whole.
void CheckBlocks(const uint8_t* text, size_t size, unsigned order, size_t block, const NgramTable& whole) {
  TableCount count;
  std::string problem;
  Check(StartCount(count, order, {}, problem), "a count starts");
  CountInBlocks(count, text, size, block);
  if (TooManyLetters(count)) {
    Check(StartCount(count, order, CommonestLetters(count), problem), "a count over the commonest starts");
    CountInBlocks(count, text, size, block);
  }
  NgramTable table;
  Check(FinishTable(count, table, problem), "a count in blocks makes a table where the whole does");
  Check(table.letters == whole.letters && table.logProb == whole.logProb &&
            table.letterFrequency == whole.letterFrequency && table.floor == whole.floor,
        "a count in blocks makes the table of the whole text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NgramTable table;
  std::string problem;
  const bool whole = ReadTableFile(data, size, table, problem);
  CheckHeadRead(data, size, whole, whole ? std::string() : problem);
  if (whole) {
    CheckTable(table);
    if (table.logProb.size() <= 100000) CheckRoundTrip(table);
  } else {
    Check(!problem.empty() && table.letters.empty(), "a refusal says why and leaves the table alone");
  }
  if (size == 0) return 0;
  // Three letters of a long text make a large table; keep runs quick.
  if (BuildTable(data + 1, size - 1, 2 + data[0] % 2, table, problem)) {
    CheckTable(table);
    CheckBlocks(data + 1, size - 1, 2 + data[0] % 2, 1 + data[0] / 2 % 8, table);
    if (table.logProb.size() <= 100000) CheckRoundTrip(table);
  }
  return 0;
}
