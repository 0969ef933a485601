// The table file format, versions 1 and 2. All numbers are little-endian;
// floats are IEEE 754 single precision.
//
//   offset    size  field
//   0         4     magic: the bytes "TSNG"
//   4         2     version: 1, or 2 for a file with words
//   6         1     order n: 2 to 6
//   7         1     alphabet size A: 2 to 255, with A^n at most 16,777,216
//   8         1     name length L: 0 to 63
//   9         L     name: printable ASCII (0x20 to 0x7E)
//   9+L       4A    letters: Unicode code points, each its own upper case,
//                   each a letter, no two alike; a letter's index is its
//                   place here
//   9+5L...   4A    letter frequencies: each finite, 0 to 1, summing to 1
//                   (within 0.01; they are scaled to sum to 1 exactly)
//             4     floor: the log10 probability of an unseen n-gram,
//                   finite, from -60 up to but not including 0
//             4     step: finite, above 0, with floor + 255 * step at most 0
//             4     body length B in bytes, at most 5 A^n (a run of one
//                   n-gram or more takes at most 5 bytes)
//             4     version 2 only: words length W in bytes, 1 to 2^26
//             B     body: the A^n n-grams in index order, the n-gram of
//                   letters l0..l(n-1) at index ((l0 * A + l1) * A + ...),
//                   run-length coded: a byte q from 1 to 255 is one n-gram of
//                   log10 probability floor + q * step; a byte 0 followed by
//                   a count c (LEB128: 7 bits a byte, low bits first, the top
//                   bit set on every byte but the last, at most 4 bytes) is
//                   c + 1 n-grams at the floor. The body holds exactly A^n
//                   n-grams; a file of version 1 ends with it.
//             W     version 2 only: the words, UTF-8 lines "TENTHS WORD
//                   WORD ..." as ReadWordList reads them over the
//                   alphabet's letters; the file ends with them.
//
// A file that breaks any of these rules is refused with the first rule it
// breaks; nothing is read past the end of the bytes given. Everything up
// to the body holds its rules without the bytes after it, so that a file
// can be checked from its first bytes on and read no further than B says.
#include "lang/TableFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lang/Letters.h"
#include "lang/WordList.h"

namespace {

constexpr uint8_t kMagic[4] = {'T', 'S', 'N', 'G'};
constexpr unsigned kVersion = 1;
constexpr unsigned kWordsVersion = 2;
constexpr uint32_t kMostWordBytes = uint32_t{1} << 26;
constexpr unsigned kMinOrder = 2;
constexpr unsigned kMaxOrder = 6;
constexpr size_t kMaxName = 63;
constexpr float kLowestFloor = -60.0f;
constexpr int kLevels = 255;

/// A cursor over the file's bytes that never reads past the end.
struct Reader {
  const uint8_t* bytes;
  size_t size;
  size_t at = 0;
  size_t wanted = 0;  // when a take ran past the end: the bytes it needed in all
};

bool Take(Reader& r, size_t count, const uint8_t*& out) {
  if (r.size - r.at < count) {
    r.wanted = r.at + count;
    return false;
  }
  out = r.bytes + r.at;
  r.at += count;
  return true;
}

bool TakeU32(Reader& r, uint32_t& value) {
  const uint8_t* p = nullptr;
  if (!Take(r, 4, p)) return false;
  value = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  return true;
}

bool TakeFloat(Reader& r, float& value) {
  uint32_t bits = 0;
  if (!TakeU32(r, bits)) return false;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool Fail(std::string& problem, const char* why) {
  problem = why;
  return false;
}

// What the header says of the rest: the n-grams' step and the sections' lengths.
struct Sections {
  unsigned version = kVersion;
  float step = 0;
  uint32_t body = 0;
  uint32_t words = 0;
};

bool ReadHeader(Reader& r, NgramTable& t, Sections& sections, std::string& problem) {
  const uint8_t* p = nullptr;
  if (!Take(r, 4, p) || std::memcmp(p, kMagic, 4) != 0) return Fail(problem, "not a table file (no TSNG at its start)");
  if (!Take(r, 4, p)) return Fail(problem, "truncated table file (in the header)");
  sections.version = p[0] | unsigned{p[1]} << 8;
  if (sections.version != kVersion && sections.version != kWordsVersion)
    return Fail(problem, "table file of another version (this program reads versions 1 and 2)");
  t.order = p[2];
  const size_t alphabet = p[3];
  if (t.order < kMinOrder || t.order > kMaxOrder) return Fail(problem, "table file's order is not 2 to 6");
  if (alphabet < 2) return Fail(problem, "table file's alphabet has fewer than 2 letters");
  size_t count = 1;
  for (unsigned i = 0; i < t.order; ++i) {
    count *= alphabet;
    if (count > kMaxNgrams) return Fail(problem, "table file has more than 16,777,216 n-grams");
  }
  t.letters.resize(alphabet);
  if (!Take(r, 1, p)) return Fail(problem, "truncated table file (in the header)");
  const size_t nameLength = p[0];
  if (nameLength > kMaxName) return Fail(problem, "table file's name is longer than 63 bytes");
  if (!Take(r, nameLength, p)) return Fail(problem, "truncated table file (in the name)");
  for (size_t i = 0; i < nameLength; ++i)
    if (p[i] < 0x20 || p[i] > 0x7E) return Fail(problem, "table file's name is not printable ASCII");
  t.name.assign(reinterpret_cast<const char*>(p), nameLength);
  return true;
}

bool ReadLetters(Reader& r, NgramTable& t, std::string& problem) {
  for (size_t i = 0; i < t.letters.size(); ++i) {
    uint32_t c = 0;
    if (!TakeU32(r, c)) return Fail(problem, "truncated table file (in the letters)");
    if (!IsUpperLetter(c))
      return Fail(problem, "table file's alphabet holds a code point that is no upper-case letter");
    for (size_t j = 0; j < i; ++j)
      if (t.letters[j] == c) return Fail(problem, "table file's alphabet holds a letter twice");
    t.letters[i] = c;
  }
  t.letterFrequency.resize(t.letters.size());
  double sum = 0;
  for (double& frequency : t.letterFrequency) {
    float f = 0;
    if (!TakeFloat(r, f)) return Fail(problem, "truncated table file (in the letter frequencies)");
    if (!std::isfinite(f) || f < 0 || f > 1)
      return Fail(problem, "table file's letter frequency is not a number from 0 to 1");
    frequency = f;
    sum += f;
  }
  if (std::fabs(sum - 1) > 0.01) return Fail(problem, "table file's letter frequencies do not sum to 1");
  std::transform(t.letterFrequency.begin(), t.letterFrequency.end(), t.letterFrequency.begin(),
                 [sum](double f) { return f / sum; });
  return true;
}

bool ReadRun(Reader& r, size_t& run) {
  run = 0;
  for (unsigned shift = 0; shift < 28; shift += 7) {
    const uint8_t* p = nullptr;
    if (!Take(r, 1, p)) return false;
    run |= size_t{p[0] & 0x7Fu} << shift;
    if ((p[0] & 0x80) == 0) {
      ++run;
      return true;
    }
  }
  return false;
}

size_t NgramCount(const NgramTable& t) {
  size_t count = 1;
  for (unsigned i = 0; i < t.order; ++i) count *= t.letters.size();
  return count;
}

// The floor, the step and the body's length: the last of the header.
bool ReadBodyHead(Reader& r, NgramTable& t, Sections& sections, std::string& problem) {
  float& step = sections.step;
  const uint32_t& bodySize = sections.body;
  if (!TakeFloat(r, t.floor) || !TakeFloat(r, step) || !TakeU32(r, sections.body) ||
      (sections.version == kWordsVersion && !TakeU32(r, sections.words)))
    return Fail(problem, "truncated table file (before the n-grams)");
  if (!std::isfinite(t.floor) || t.floor < kLowestFloor || t.floor >= 0)
    return Fail(problem, "table file's floor is not a number from -60 to 0");
  if (!std::isfinite(step) || step <= 0 || t.floor + kLevels * step > 0)
    return Fail(problem, "table file's step is not a number above 0 that keeps probabilities at most 1");
  if (bodySize > 5 * NgramCount(t)) return Fail(problem, "table file's n-grams take more bytes than its sizes allow");
  if (sections.version == kWordsVersion && (sections.words == 0 || sections.words > kMostWordBytes))
    return Fail(problem, "table file's words length is not 1 to 67,108,864 bytes");
  return true;
}

bool ReadBody(Reader& r, NgramTable& t, const Sections& sections, std::string& problem) {
  const float step = sections.step;
  const uint32_t bodySize = sections.body;
  if (r.size - r.at < bodySize) return Fail(problem, "truncated table file (in the n-grams)");
  if (sections.version == kVersion && r.size - r.at > bodySize)
    return Fail(problem, "table file has bytes after its n-grams");
  Reader body{r.bytes + r.at, bodySize};
  r.at += bodySize;
  size_t filled = 0;
  const size_t count = NgramCount(t);
  t.logProb.resize(count);
  while (body.at < body.size) {
    const uint8_t q = body.bytes[body.at++];
    size_t run = 1;
    if (q == 0 && !ReadRun(body, run)) return Fail(problem, "table file's n-grams end inside a run");
    if (run > count - filled) return Fail(problem, "table file holds more n-grams than its sizes say");
    const float value = t.floor + static_cast<float>(q) * step;
    for (size_t i = 0; i < run; ++i) t.logProb[filled++] = value;
  }
  if (filled != count) return Fail(problem, "table file holds fewer n-grams than its sizes say");
  return true;
}

// The words, which must read as a word list over the table's letters.
bool ReadWords(Reader& r, NgramTable& t, const Sections& sections, std::string& problem) {
  if (sections.version == kVersion) return true;
  if (r.size - r.at < sections.words) return Fail(problem, "truncated table file (in the words)");
  if (r.size - r.at > sections.words) return Fail(problem, "table file has bytes after its words");
  t.words.assign(reinterpret_cast<const char*>(r.bytes + r.at), sections.words);
  WordList list;
  if (!ReadWordList(t.words.data(), t.words.size(), t, list))
    return Fail(problem, "table file's words are not lines of a number and words of its letters");
  return true;
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (unsigned i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(out, bits);
}

void PutRun(std::vector<uint8_t>& out, size_t run) {
  out.push_back(0);
  size_t rest = run - 1;
  while (rest >= 0x80) {
    out.push_back(static_cast<uint8_t>(0x80 | (rest & 0x7F)));
    rest >>= 7;
  }
  out.push_back(static_cast<uint8_t>(rest));
}

// The longest run one count can say: 28 bits.
constexpr size_t kLongestRun = size_t{1} << 28;

void PutBody(const NgramTable& t, float step, std::vector<uint8_t>& out) {
  size_t run = 0;
  for (const float value : t.logProb) {
    long q = std::lround((value - t.floor) / step);
    if (value > t.floor && q < 1) q = 1;
    if (q <= 0) {
      if (++run == kLongestRun) {
        PutRun(out, run);
        run = 0;
      }
      continue;
    }
    if (run > 0) {
      PutRun(out, run);
      run = 0;
    }
    out.push_back(static_cast<uint8_t>(q > kLevels ? kLevels : q));
  }
  if (run > 0) PutRun(out, run);
}

bool Writable(const NgramTable& t) {
  const size_t alphabet = t.letters.size();
  if (t.order < kMinOrder || t.order > kMaxOrder || alphabet < 2 || alphabet > 255 || t.name.size() > kMaxName)
    return false;
  size_t count = 1;
  for (unsigned i = 0; i < t.order && count <= kMaxNgrams; ++i) count *= alphabet;
  if (count > kMaxNgrams || t.logProb.size() != count || t.letterFrequency.size() != alphabet) return false;
  if (!std::isfinite(t.floor) || t.floor < kLowestFloor || t.floor >= 0) return false;
  if (t.words.size() > kMostWordBytes) return false;
  std::vector<uint32_t> sorted(t.letters);
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  if (!std::all_of(sorted.begin(), sorted.end(), IsUpperLetter)) return false;
  if (!std::all_of(t.name.begin(), t.name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) return false;
  if (!std::all_of(t.logProb.begin(), t.logProb.end(), [](float p) { return std::isfinite(p) && p <= 0; }))
    return false;
  double sum = 0;
  for (const double f : t.letterFrequency) {
    if (!std::isfinite(f) || f < 0 || f > 1) return false;
    sum += f;
  }
  return std::fabs(sum - 1) <= 0.01;
}

}  // namespace

bool ReadTableFile(const uint8_t* bytes, size_t size, NgramTable& table, std::string& problem) {
  Reader r{bytes, size};
  NgramTable t;
  Sections sections;
  if (!ReadHeader(r, t, sections, problem) || !ReadLetters(r, t, problem) || !ReadBodyHead(r, t, sections, problem) ||
      !ReadBody(r, t, sections, problem) || !ReadWords(r, t, sections, problem))
    return false;
  table = std::move(t);
  return true;
}

bool TableFileLength(const uint8_t* bytes, size_t size, size_t& length, std::string& problem) {
  Reader r{bytes, size};
  NgramTable t;
  Sections sections;
  if (!ReadHeader(r, t, sections, problem) || !ReadLetters(r, t, problem) || !ReadBodyHead(r, t, sections, problem)) {
    if (r.wanted == 0) return false;
    // Only the end of the bytes stopped it: a longer start may still do.
    problem.clear();
    length = r.wanted;
    return true;
  }
  length = r.at + sections.body + sections.words;
  return true;
}

bool WriteTableFile(const NgramTable& table, std::vector<uint8_t>& bytes) {
  if (!Writable(table)) return false;
  const float top = std::max(table.floor, *std::max_element(table.logProb.begin(), table.logProb.end()));
  float step = (top - table.floor) / kLevels;
  // The highest level must stay a probability of at most 1 once rounded.
  while (step > 0 && table.floor + kLevels * step > 0) step = std::nextafter(step, 0.0f);
  if (!(step > 0)) step = -table.floor / (4 * kLevels);
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  const bool words = !table.words.empty();
  out.insert(out.end(), {static_cast<uint8_t>(words ? kWordsVersion : kVersion), 0, static_cast<uint8_t>(table.order),
                         static_cast<uint8_t>(table.letters.size()), static_cast<uint8_t>(table.name.size())});
  out.insert(out.end(), table.name.begin(), table.name.end());
  for (const uint32_t c : table.letters) PutU32(out, c);
  for (const double f : table.letterFrequency) PutFloat(out, static_cast<float>(f));
  PutFloat(out, table.floor);
  PutFloat(out, step);
  std::vector<uint8_t> body;
  PutBody(table, step, body);
  PutU32(out, static_cast<uint32_t>(body.size()));
  if (words) PutU32(out, static_cast<uint32_t>(table.words.size()));
  out.insert(out.end(), body.begin(), body.end());
  out.insert(out.end(), table.words.begin(), table.words.end());
  bytes = std::move(out);
  return true;
}
