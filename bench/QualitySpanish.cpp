// --part=spanish: Spanish ciphers in groups of five, as bytes (accents and
// Ñ read as their base letters A-Z, as --solve reads them) and under
// --utf8 with Ñ as a letter of its own, solved against the built-in Spanish
// table. The texts are UTF-8 fortune files (Debian's fortunes-es: Spanish
// proverbs and quotations the table was not made from).
//   quality_benchmark --part=spanish [--quick] [--show] [--ngrams=FILE] [--seed-set=N] [--count=N] TEXTFILE...
// --ngrams: a Spanish table file of A-Z for the rows read as bytes instead;
// --seed-set: other ciphers (set 1 is the default); --count: ciphers a row.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BenchRun.h"
#include "bench/QualityCiphers.h"
#include "bench/QualitySpanish.h"
#include "climb/Random.h"
#include "lang/Letters.h"
#include "lang/TableFile.h"
#include "solve/Complete.h"
#include "textio/Platform.h"

namespace {

constexpr uint32_t kEnye = 0xD1;

// The plain text as letter indices of a table (A-Z, and Ñ as 26 when the
// table has it), with its word starts for cutting at words.
struct SpanishText {
  std::vector<int8_t> letters;
  std::vector<uint32_t> wordStart;
};

bool Attribution(const std::string& line) {
  const size_t i = line.find_first_not_of(" \t");
  return line == "%" || (i != std::string::npos && i > 0 && line.compare(i, 2, "--") == 0);
}

uint32_t NextCodePoint(const std::string& s, size_t& at) {
  const auto b = static_cast<uint8_t>(s[at++]);
  if (b < 0x80) return b;
  const size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  uint32_t c = b & (0x3Fu >> extra);
  for (size_t i = 0; i < extra && at < s.size(); ++i) c = c << 6 | (static_cast<uint8_t>(s[at++]) & 0x3Fu);
  return c;
}

// The letter of a code point over A-Z, or A-Z and Ñ; -1 for none.
int SpanishLetter(uint32_t c, bool enye) {
  const uint32_t up = FoldLetter(c);
  if (up == 0) return -1;
  if (enye && up == kEnye) return 26;
  const uint32_t base = BaseLatinLetter(up);
  return base == 0 ? -1 : static_cast<int>(base - 'A');
}

bool LoadText(const std::vector<std::string>& files, bool enye, SpanishText& text) {
  for (const std::string& name : files) {
    std::ifstream in(name);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
      if (Attribution(line)) continue;
      bool inWord = false;
      for (size_t at = 0; at < line.size();) {
        const int l = SpanishLetter(NextCodePoint(line, at), enye);
        if (l >= 0 && !inWord) text.wordStart.push_back(static_cast<uint32_t>(text.letters.size()));
        if (l >= 0) text.letters.push_back(static_cast<int8_t>(l));
        inWord = l >= 0;
      }
    }
  }
  return text.letters.size() > 10000;
}

struct SpanishCase {
  const ScaledTable* table = nullptr;
  std::vector<int8_t> plain;
  KeyedText keyed;
  std::vector<int8_t> truth;  // of each dense symbol
  double right = 0;
  double seconds = 0;
  std::string found;
  bool missed = false;  // the true key outscores the answer: the search fell short
};

// length letters from a word start, under a random key of the alphabet's
// letters with no letter for itself.
SpanishCase MakeCase(const SpanishText& text, const ScaledTable& table, unsigned alphabet, size_t length,
                     uint64_t seed) {
  Random random = SeedRandom(seed);
  uint32_t from = 0;
  do {
    from = text.wordStart[RandomBelow(random, static_cast<uint32_t>(text.wordStart.size()))];
  } while (from + length > text.letters.size());
  SpanishCase c;
  c.table = &table;
  c.plain.assign(text.letters.begin() + from, text.letters.begin() + static_cast<ptrdiff_t>(from + length));
  std::vector<uint16_t> key(alphabet);
  bool fixedPoint = true;
  while (fixedPoint) {
    for (unsigned l = 0; l < alphabet; ++l) key[l] = static_cast<uint16_t>(l);
    for (uint32_t i = alphabet; i > 1; --i) std::swap(key[i - 1], key[RandomBelow(random, i)]);
    fixedPoint = false;
    for (unsigned l = 0; l < alphabet; ++l) fixedPoint = fixedPoint || key[l] == l;
  }
  std::vector<int> dense(alphabet, -1);
  std::vector<uint16_t> symbols;
  for (const int8_t p : c.plain) {
    const uint16_t s = key[static_cast<size_t>(p)];
    if (dense[s] < 0) {
      dense[s] = static_cast<int>(c.truth.size());
      c.truth.push_back(p);
    }
    symbols.push_back(static_cast<uint16_t>(dense[s]));
  }
  c.keyed = MakeKeyedText(symbols.data(), symbols.size(), static_cast<unsigned>(c.truth.size()));
  return c;
}

void SolveCase(void* context, unsigned index) {
  SpanishCase& c = (*static_cast<std::vector<SpanishCase>*>(context))[index];
  const std::vector<ClimbProblem> problems = {
      ClimbProblem{c.table, &c.keyed, KeyKind::Simple, std::vector<int8_t>(c.keyed.symbols, kFreeSymbol)}};
  const double t0 = ThreadSeconds();
  size_t which = 0;
  const ClimbResult best = SolvePlacements(problems, 1, RunInOrder, 1, &which);
  c.seconds = ThreadSeconds() - t0;
  size_t right = 0;
  for (size_t i = 0; i < c.plain.size(); ++i) {
    const int8_t got = best.key[c.keyed.text[i]];
    right += got == c.plain[i] ? size_t{1} : size_t{0};
    c.found += got == 26 ? '~' : static_cast<char>('A' + got);
  }
  c.right = static_cast<double>(right) / static_cast<double>(c.plain.size());
  c.missed = c.right < 0.95 && ScoreKeyWithWords(problems[0], c.truth.data()) > best.score;
}

struct RowPlan {
  int ciphers = 100;
  int seedSet = 1;
  bool show = false;
};

void SpanishRow(const SpanishText& text, const ScaledTable& table, unsigned alphabet, const char* label, size_t length,
                double goal, const RowPlan& plan) {
  const bool show = plan.show;
  const uint64_t set = plan.seedSet <= 1 ? 0 : 100000000 * static_cast<uint64_t>(plan.seedSet);
  std::vector<SpanishCase> cases;
  cases.reserve(static_cast<size_t>(plan.ciphers));
  for (int i = 0; i < plan.ciphers; ++i)
    cases.push_back(MakeCase(text, table, alphabet, length, set + 9000000 + 1000 * length + static_cast<uint64_t>(i)));
  PlatformRunParallel(PlatformCoreCount(), static_cast<unsigned>(cases.size()), SolveCase, &cases);
  int solved = 0;
  int missed = 0;
  std::vector<double> seconds;
  for (const SpanishCase& c : cases) {
    solved += c.right >= 0.95 ? 1 : 0;
    missed += c.missed ? 1 : 0;
    seconds.push_back(c.seconds);
    if (show && c.right < 0.95) {
      std::string plain;
      for (const int8_t p : c.plain) plain += p == 26 ? '~' : static_cast<char>('A' + p);
      (void)std::fprintf(stderr, "%s\n%s  %.0f %%%s\n\n", plain.c_str(), c.found.c_str(), 100 * c.right,
                         c.missed ? " (search: the true key scores higher)" : "");
    }
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("| %s | %zu | %zu | %.1f %% (goal %.0f %%) | %.3f |\n", label, length, cases.size(),
              100.0 * solved / static_cast<double>(cases.size()), goal, seconds[seconds.size() / 2]);
  if (show) (void)std::fprintf(stderr, "%s, %zu letters: %d of the misses are the search's\n", label, length, missed);
}

// The built-in Spanish table as --solve reads a cipher: over A-Z for bytes,
// or with Ñ kept and the accented vowels folded.
bool SpanishTable(bool enye, const std::string& file, NgramTable& table) {
  if (!enye && !file.empty()) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    return ReadTableFile(bytes.data(), bytes.size(), table, problem);
  }
  NgramTable es;
  if (!BuiltinTable("es", es)) return false;
  return enye ? ReduceLetters(es, {kEnye}, table) : ReduceToBasicLatin(es, table);
}

}  // namespace

int SpanishQuality(int argc, char** argv) {
  RowPlan plan;
  std::string file;
  int a = 1;
  for (; a < argc && argv[a][0] == '-'; ++a) {
    if (std::strcmp(argv[a], "--quick") == 0) plan.ciphers = 30;
    plan.show = plan.show || std::strcmp(argv[a], "--show") == 0;
    if (std::strncmp(argv[a], "--ngrams=", 9) == 0) file = argv[a] + 9;
    if (std::strncmp(argv[a], "--seed-set=", 11) == 0)
      plan.seedSet = static_cast<int>(std::strtol(argv[a] + 11, nullptr, 10));
    if (std::strncmp(argv[a], "--count=", 8) == 0)
      plan.ciphers = std::max(1, static_cast<int>(std::strtol(argv[a] + 8, nullptr, 10)));
  }
  const std::vector<std::string> files(argv + a, argv + argc);
  std::printf("\n--solve, Spanish in groups of five, no crib (solved: >= 95 %% of the letters right)\n\n");
  std::printf("| letters read | letters | ciphers | solved | s a cipher, one core (median) |\n|---|---|---|---|---|\n");
  for (const bool enye : {false, true}) {
    SpanishText text;
    NgramTable raw;
    if (files.empty() || !LoadText(files, enye, text) || !SpanishTable(enye, file, raw)) {
      (void)std::fprintf(stderr,
                         "usage: quality_benchmark --part=spanish [--quick] [--show] [--ngrams=FILE] [--seed-set=N] "
                         "[--count=N] TEXTFILE...\n");
      return 2;
    }
    const ScaledTable table = ScaleTable(raw);
    const unsigned alphabet = enye ? 27 : 26;
    const char* label = enye ? "UTF-8, A-Z and Ñ" : "bytes, A-Z";
    SpanishRow(text, table, alphabet, label, 100, 90, plan);
    SpanishRow(text, table, alphabet, label, 200, 98, plan);
  }
  return 0;
}
