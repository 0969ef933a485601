#include "score/Spread.h"

namespace {

// The score gains kSpreadWeight score units per letter of the text and bit
// of entropy of its plain letters.
constexpr int64_t kSpreadWeight = 980;

// log2(value) for value >= 1, in units of 2^-16, by integer steps alone.
int64_t Log2(uint64_t value) {
  int64_t whole = 63 - __builtin_clzll(value);
  // The mantissa in [1, 2) in units of 2^-31; each squaring gives a bit.
  uint64_t m = whole >= 31 ? value >> (whole - 31) : value << (31 - whole);
  int64_t fraction = 0;
  for (int bit = 15; bit >= 0; --bit) {
    m = (m * m) >> 31;
    if (m >= (uint64_t{1} << 32)) {
      m >>= 1;
      fraction |= int64_t{1} << bit;
    }
  }
  return (whole << 16) | fraction;
}

// A letter index as an index into the per-letter arrays.
size_t Slot(int8_t letter) { return static_cast<uint8_t>(letter); }

int64_t CountLog(const LetterSpread& s, int64_t count) { return s.countLog[static_cast<size_t>(count)]; }

}  // namespace

void StartSpread(LetterSpread& spread, unsigned letters, const KeyedText& text, const int8_t* key) {
  // The entropy of the letters is log2 N - (sum of c log2 c) / N.
  if (spread.countLog.size() != text.text.size() + 1) {
    spread.countLog.assign(text.text.size() + 1, 0);
    for (size_t c = 1; c < spread.countLog.size(); ++c) spread.countLog[c] = static_cast<int64_t>(c) * Log2(c);
  }
  spread.letterCount.assign(letters, 0);
  for (unsigned s = 0; s < text.symbols; ++s) {
    if (key[s] >= 0) spread.letterCount[Slot(key[s])] += text.Count(s);
  }
  spread.countLogs = 0;
  for (int64_t count : spread.letterCount) spread.countLogs += CountLog(spread, count);
}

int64_t CountLogsAfter(const LetterSpread& spread, int8_t from, int8_t to, int64_t count) {
  int64_t logs = spread.countLogs;
  if (from >= 0) {
    int64_t n = spread.letterCount[Slot(from)];
    logs += CountLog(spread, n - count) - CountLog(spread, n);
  }
  if (to >= 0) {
    int64_t n = spread.letterCount[Slot(to)];
    logs += CountLog(spread, n + count) - CountLog(spread, n);
  }
  return logs;
}

void MoveSpread(LetterSpread& spread, int8_t from, int8_t to, int64_t count) {
  spread.countLogs = CountLogsAfter(spread, from, to, count);
  if (from >= 0) spread.letterCount[Slot(from)] -= count;
  if (to >= 0) spread.letterCount[Slot(to)] += count;
}

// N (log2 N - entropy) times the weight.
int64_t SpreadCost(int64_t countLogs) { return ((countLogs >> 8) * kSpreadWeight) >> 8; }
