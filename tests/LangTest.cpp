// Language statistics: the fold, the scorer against a plain recomputation,
// the built-in tables, the table file's reader and writer, and the builder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "corpus/TableBuild.h"
#include "lang/Letters.h"
#include "lang/NgramTable.h"
#include "lang/TableFile.h"
#include "lang/WordList.h"
#include "score/KeyedScore.h"

namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

NgramTable Builtin(const char* name) {
  NgramTable t;
  EXPECT_TRUE(BuiltinTable(name, t)) << name;
  return t;
}

TEST(Lang, FoldLetterTable) {
  struct Case {
    uint32_t c;
    uint32_t upper;
  };
  const Case cases[] = {
      {'a', 'A'},       {'Z', 'Z'},     {'1', 0},       {' ', 0},       {0xE9, 0xC9},   {0xC9, 0xC9},   {0xF1, 0xD1},
      {0xFF, 0x178},    {0xD7, 0},      {0xF7, 0},      {0xDF, 0xDF},   {0xB5, 0x39C},  {0xAA, 0},      {0x101, 0x100},
      {0x131, 'I'},     {0x130, 0x130}, {0x142, 0x141}, {0x17E, 0x17D}, {0x17F, 'S'},   {0x149, 0x149}, {0x219, 0x218},
      {0x3C2, 0x3A3},   {0x3AC, 0x386}, {0x3AF, 0x38A}, {0x3CE, 0x38F}, {0x3C9, 0x3A9}, {0x390, 0x390}, {0x3A2, 0},
      {0x44F, 0x42F},   {0x451, 0x401}, {0x463, 0x462}, {0x4CF, 0x4C0}, {0x4C2, 0x4C1}, {0x561, 0x531}, {0x5D0, 0x5D0},
      {0x1EA1, 0x1EA0}, {0x1E9E, 0xDF}, {0x300, 0},     {0x2019, 0},    {0x4E00, 0},    {0x10FFFF, 0},  {0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldLetter(c.c), c.upper) << std::hex << c.c;
  // Every letter's upper case is its own.
  for (uint32_t c = 0; c < 0x2000; ++c)
    if (FoldLetter(c) != 0) EXPECT_EQ(FoldLetter(FoldLetter(c)), FoldLetter(c)) << std::hex << c;
}

TEST(Lang, LetterIndexFoldsWithinTheTablesAlphabet) {
  const NgramTable en = Builtin("en");
  const NgramTable es = Builtin("es");
  EXPECT_EQ(LetterIndex(en, 'a'), 0);
  EXPECT_EQ(LetterIndex(en, 'Z'), 25);
  EXPECT_EQ(LetterIndex(en, 0xE9), kNoLetter);  // é is no letter of English
  EXPECT_EQ(LetterIndex(en, '-'), kNoLetter);
  ASSERT_EQ(es.letters.size(), 33u);
  EXPECT_EQ(es.letters[static_cast<size_t>(LetterIndex(es, 0xF1))], 0xD1u);  // ñ
  EXPECT_EQ(LetterIndex(es, 0xF1), LetterIndex(es, 0xD1));
  EXPECT_EQ(LetterIndex(es, 0xFC), LetterIndex(es, 0xDC));  // ü
  EXPECT_NE(LetterIndex(es, 0xE1), LetterIndex(es, 'a'));   // á is a letter of its own
  EXPECT_EQ(LetterIndex(es, 0xE0), kNoLetter);              // à is not Spanish
}

// The definition itself: each window's index written out digit by digit.
double PlainScore(const NgramTable& t, const std::vector<uint8_t>& run) {
  double sum = 0;
  for (size_t i = 0; i + t.order <= run.size(); ++i) {
    size_t index = 0;
    for (size_t j = 0; j < t.order; ++j) index = index * t.letters.size() + run[i + j];
    sum += t.logProb[index];
  }
  return sum;
}

TEST(Lang, ScoreLettersIsTheSumOfTheWindows) {
  std::mt19937 random(7);
  for (unsigned order : {2u, 3u, 4u, 5u}) {
    NgramTable t;
    t.order = order;
    t.letters = {'A', 'B', 'C', 'D', 'E'};
    size_t count = 1;
    for (unsigned i = 0; i < order; ++i) count *= t.letters.size();
    std::uniform_real_distribution<float> value(-8, 0);
    for (size_t i = 0; i < count; ++i) t.logProb.push_back(value(random));
    for (size_t length : {size_t{0}, size_t{1}, size_t{order - 1}, size_t{order}, size_t{order + 1}, size_t{97}}) {
      std::vector<uint8_t> run(length);
      for (uint8_t& l : run) l = static_cast<uint8_t>(random() % t.letters.size());
      EXPECT_NEAR(ScoreLetters(t, run.data(), run.size()), PlainScore(t, run), 1e-9) << order << " " << length;
    }
  }
}

std::vector<uint8_t> Indices(const NgramTable& t, const std::string& text) {
  std::vector<uint8_t> run;
  for (const uint32_t c : LettersOfText(Bytes(text), text.size())) {
    const int i = LetterIndex(t, c);
    if (i != kNoLetter) run.push_back(static_cast<uint8_t>(i));
  }
  return run;
}

// How often the true text outscores it under a random key, of 200 keys.
int WinsOverShuffledKeys(const NgramTable& t, const std::string& text) {
  const std::vector<uint8_t> run = Indices(t, text);
  std::mt19937 random(11);
  std::vector<uint8_t> key(t.letters.size());
  std::iota(key.begin(), key.end(), uint8_t{0});
  int wins = 0;
  for (int k = 0; k < 200; ++k) {
    std::shuffle(key.begin(), key.end(), random);
    std::vector<uint8_t> other(run);
    for (uint8_t& l : other) l = key[l];
    wins += ScoreLetters(t, run.data(), run.size()) > ScoreLetters(t, other.data(), other.size());
  }
  return wins;
}

TEST(Lang, BuiltInTablesRankTrueTextAboveShuffledKeys) {
  const NgramTable en = Builtin("en");
  const NgramTable es = Builtin("es");
  NgramTable none;
  EXPECT_FALSE(BuiltinTable("fr", none));
  EXPECT_FALSE(BuiltinTable("", none));
  for (const NgramTable* t : {&en, &es}) {
    EXPECT_NEAR(std::accumulate(t->letterFrequency.begin(), t->letterFrequency.end(), 0.0), 1.0, 1e-9);
    EXPECT_EQ(t->order, 4u);
    for (const float p : t->logProb) ASSERT_TRUE(p >= t->floor && p <= 0);
  }
  EXPECT_EQ(en.letters.size(), 26u);
  const auto commonest = std::max_element(en.letterFrequency.begin(), en.letterFrequency.end());
  EXPECT_EQ(en.letters[static_cast<size_t>(commonest - en.letterFrequency.begin())], uint32_t{'E'});
  // Short texts of neither table's sources.
  EXPECT_EQ(WinsOverShuffledKeys(en, "Permission is hereby granted to any person obtaining a copy"), 200);
  EXPECT_EQ(WinsOverShuffledKeys(es, "El niño pidió un café y leyó el periódico en la estación"), 200);
  // Each table prefers its own language.
  const std::string english = "the weather was fine and we walked along the river until evening";
  const std::string spanish = "hacía buen tiempo y caminamos junto al río hasta la tarde";
  auto perLetter = [](const NgramTable& t, const std::string& s) {
    const std::vector<uint8_t> run = Indices(t, s);
    return ScoreLetters(t, run.data(), run.size()) / static_cast<double>(run.size());
  };
  EXPECT_GT(perLetter(en, english) - perLetter(en, spanish), 0.3);
  EXPECT_GT(perLetter(es, spanish) - perLetter(es, english), 0.3);
}

NgramTable SmallTable() {
  NgramTable t;
  t.name = "small";
  t.order = 2;
  t.letters = {'A', 'B', 0xD1};
  t.logProb = {-1.0f, -2.0f, -3.0f, -0.5f, -6.0f, -6.0f, -4.0f, -6.0f, -1.5f};
  t.floor = -6.0f;
  t.letterFrequency = {0.5, 0.25, 0.25};
  return t;
}

std::vector<uint8_t> SmallFile() {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(WriteTableFile(SmallTable(), bytes));
  return bytes;
}

std::vector<uint8_t> SmallFileWithWords() {
  NgramTable t = SmallTable();
  t.words =
      "5 AB\n12 B\xC3\x91"
      "A\n";  // AB, BÑA
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(WriteTableFile(t, bytes));
  return bytes;
}

// A table file may carry words: version 2, read back as the table's word
// list; a file without them is version 1 as before and has none.
TEST(Lang, TableFileCarriesItsWords) {
  const std::vector<uint8_t> plain = SmallFile();
  const std::vector<uint8_t> worded = SmallFileWithWords();
  EXPECT_EQ(plain[4], 1);
  EXPECT_EQ(worded[4], 2);
  NgramTable read;
  std::string problem;
  ASSERT_TRUE(ReadTableFile(plain.data(), plain.size(), read, problem)) << problem;
  EXPECT_EQ(read.words, "");
  WordList words;
  EXPECT_FALSE(BuiltinWords(read, words));
  ASSERT_TRUE(ReadTableFile(worded.data(), worded.size(), read, problem)) << problem;
  EXPECT_EQ(read.words,
            "5 AB\n12 B\xC3\x91"
            "A\n");
  EXPECT_EQ(read.logProb.size(), 9u);
  ASSERT_TRUE(BuiltinWords(read, words));
  EXPECT_FALSE(ScaleTable(read).words.Empty());
  std::vector<int64_t> scratch;
  const int8_t abbna[] = {0, 1, 1, 2, 0};
  EXPECT_EQ(ScoreWords(words, abbna, 5, scratch), -500 - 1200);
  size_t length = 0;
  ASSERT_TRUE(TableFileLength(worded.data(), worded.size(), length, problem));
  EXPECT_EQ(length, worded.size());
  // Words of letters the table lacks, an empty section and a cut one are refused.
  auto refused = [&](std::vector<uint8_t> bytes, const std::string& why) {
    EXPECT_FALSE(ReadTableFile(bytes.data(), bytes.size(), read, problem)) << why;
    EXPECT_NE(problem.find(why), std::string::npos) << problem;
  };
  std::vector<uint8_t> bad = worded;
  bad[bad.size() - 2] = 'C';
  refused(bad, "words are not lines");
  refused(std::vector<uint8_t>(worded.begin(), worded.end() - 1), "truncated table file (in the words)");
  bad = worded;
  bad.push_back('\n');
  refused(bad, "bytes after its words");
  NgramTable none = SmallTable();
  none.words = std::string(size_t{1} << 26 | 1, 'A');
  EXPECT_FALSE(WriteTableFile(none, bad));
}

TEST(Lang, WriterAndReaderRoundTrip) {
  const NgramTable original = Builtin("es");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(WriteTableFile(original, bytes));
  NgramTable read;
  std::string problem;
  ASSERT_TRUE(ReadTableFile(bytes.data(), bytes.size(), read, problem)) << problem;
  EXPECT_EQ(read.name, "es");
  EXPECT_EQ(read.letters, original.letters);
  EXPECT_EQ(read.logProb, original.logProb);
  std::vector<uint8_t> again;
  ASSERT_TRUE(WriteTableFile(read, again));
  EXPECT_EQ(again, bytes);
  // A table of any values comes back within half a step of each.
  const NgramTable small = SmallTable();
  ASSERT_TRUE(ReadTableFile(SmallFile().data(), SmallFile().size(), read, problem)) << problem;
  EXPECT_EQ(read.letters, small.letters);
  EXPECT_EQ(read.order, 2u);
  EXPECT_EQ(read.floor, small.floor);
  for (size_t i = 0; i < small.logProb.size(); ++i) EXPECT_NEAR(read.logProb[i], small.logProb[i], 5.5 / 255 / 2) << i;
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(read.letterFrequency[i], small.letterFrequency[i], 1e-7);
  NgramTable bad = small;
  bad.logProb[3] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(WriteTableFile(bad, bytes));
  bad = small;
  bad.letters[1] = 'b';
  EXPECT_FALSE(WriteTableFile(bad, bytes));
  bad.letters[1] = 'A';
  EXPECT_FALSE(WriteTableFile(bad, bytes));
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutFloat(std::vector<uint8_t>& b, size_t at, float f) {
  uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  PutU32(b, at, v);
}

TEST(Lang, ReaderRefusesBrokenFiles) {
  // The small file's layout: header 9, name 5, letters 12, frequencies 12,
  // floor at 38, step at 42, body length at 46, body from 50.
  const std::vector<uint8_t> good = SmallFile();
  ASSERT_EQ(good.size(), 50 + size_t{good[46]});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* problem;
  };
  auto edit = [&good](auto change) {
    std::vector<uint8_t> b = good;
    change(b);
    return b;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"empty", {}, "not a table file"},
      {"magic", edit([](auto& b) { b[0] = 't'; }), "not a table file"},
      {"version", edit([](auto& b) { b[4] = 3; }), "another version"},
      {"version high byte", edit([](auto& b) { b[5] = 1; }), "another version"},
      {"order 1", edit([](auto& b) { b[6] = 1; }), "order"},
      {"order 7", edit([](auto& b) { b[6] = 7; }), "order"},
      {"one letter", edit([](auto& b) { b[7] = 1; }), "fewer than 2 letters"},
      {"too many n-grams", edit([](auto& b) { b[6] = 6, b[7] = 255; }), "more than 16,777,216"},
      {"long name", edit([](auto& b) { b[8] = 64; }), "longer than 63"},
      {"name", edit([](auto& b) { b[9] = 0x7F; }), "printable"},
      {"lower case letter", edit([](auto& b) { b[14] = 'a'; }), "no upper-case letter"},
      {"no letter", edit([](auto& b) { b[14] = '7'; }), "no upper-case letter"},
      {"letter 0", edit([](auto& b) { b[14] = 0; }), "no upper-case letter"},
      {"beyond Unicode", edit([](auto& b) { PutU32(b, 14, 0x110000); }), "no upper-case letter"},
      {"letter twice", edit([](auto& b) { b[18] = 'A'; }), "twice"},
      {"frequency NaN", edit([&](auto& b) { PutFloat(b, 26, nan); }), "letter frequency"},
      {"frequency negative", edit([](auto& b) { PutFloat(b, 26, -0.5f); }), "letter frequency"},
      {"frequencies sum", edit([](auto& b) { PutFloat(b, 26, 0.25f); }), "sum to 1"},
      {"floor NaN", edit([&](auto& b) { PutFloat(b, 38, nan); }), "floor"},
      {"floor 0", edit([](auto& b) { PutFloat(b, 38, 0); }), "floor"},
      {"floor low", edit([](auto& b) { PutFloat(b, 38, -61); }), "floor"},
      {"step NaN", edit([&](auto& b) { PutFloat(b, 42, nan); }), "step"},
      {"step 0", edit([](auto& b) { PutFloat(b, 42, 0); }), "step"},
      {"step infinite", edit([](auto& b) { PutFloat(b, 42, std::numeric_limits<float>::infinity()); }), "step"},
      {"step above 1", edit([](auto& b) { PutFloat(b, 42, 1); }), "step"},
      {"body longer than file", edit([](auto& b) { b[46] += 1; }), "truncated"},
      {"body length huge", edit([](auto& b) { PutU32(b, 46, 0xFFFFFFFF); }), "more bytes than its sizes allow"},
      {"body longer than 5 bytes an n-gram", edit([](auto& b) { b.resize(50 + 46), b[46] = 46; }),
       "more bytes than its sizes allow"},
      {"byte after body", edit([](auto& b) { b.push_back(1); }), "bytes after"},
      {"too many n-grams in body", edit([](auto& b) { b.push_back(1), b[46] += 1; }), "more n-grams"},
      {"run too long", edit([](auto& b) {
         b.insert(b.end(), {0, 0x7F}), b[46] += 2;
       }),
       "more n-grams"},
      {"run cut", edit([](auto& b) { b.push_back(0), b[46] += 1; }), "inside a run"},
      {"run of five bytes", edit([](auto& b) {
         b.insert(b.end(), {0, 0x80, 0x80, 0x80, 0x80, 0}), b[46] += 6;
       }),
       "inside a run"},
      {"too few n-grams", edit([](auto& b) { b.pop_back(), b[46] -= 1; }), "fewer n-grams"},
  };
  for (const Case& c : cases) {
    NgramTable table = SmallTable();
    table.name = "untouched";
    std::string problem;
    EXPECT_FALSE(ReadTableFile(c.bytes.data(), c.bytes.size(), table, problem)) << c.what;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    EXPECT_EQ(table.name, "untouched") << c.what;
  }
  // Cut anywhere, the file is refused as truncated or as too short a body.
  for (size_t size = 0; size < good.size(); ++size) {
    NgramTable table;
    std::string problem;
    EXPECT_FALSE(ReadTableFile(good.data(), size, table, problem)) << size;
    EXPECT_FALSE(problem.empty());
  }
}

struct HeadRead {
  bool read = false;
  std::string problem;
  size_t taken = 0;  // bytes of the file taken
};

// Takes a file as --ngrams reads it: as far as its header says, a byte
// more to see that it ends there, and then all of that as a table.
HeadRead ReadAsFarAsTheHeaderSays(const std::vector<uint8_t>& file) {
  HeadRead r;
  size_t length = 0;
  while (TableFileLength(file.data(), r.taken, length, r.problem) && length > r.taken && r.taken < file.size())
    r.taken = std::min(length, file.size());
  if (!r.problem.empty()) return r;
  r.taken = std::min(length + 1, file.size());
  NgramTable table;
  r.read = ReadTableFile(file.data(), r.taken, table, r.problem);
  return r;
}

TEST(Lang, AFileIsJudgedAsFarAsItsHeaderSays) {
  const std::vector<uint8_t> good = SmallFile();
  std::vector<uint8_t> english;
  ASSERT_TRUE(WriteTableFile(Builtin("en"), english));
  std::vector<std::vector<uint8_t>> files = {good, english};
  // Any edit of a byte, cut or a byte more gives the verdict of the whole
  // file, from no more than the file's bytes and one; with words too.
  for (const std::vector<uint8_t>& one : {good, SmallFileWithWords()}) {
    for (size_t at = 0; at < one.size(); ++at) {
      for (const uint8_t value : {0, 1, 2, 7, 0x41, 0x80, 0xFF}) {
        files.push_back(one);
        files.back()[at] = value;
      }
      files.emplace_back(one.begin(), one.begin() + static_cast<ptrdiff_t>(at));
    }
    files.push_back(one);
    files.back().push_back(0);
  }
  for (const std::vector<uint8_t>& file : files) {
    NgramTable table;
    std::string problem;
    const bool whole = ReadTableFile(file.data(), file.size(), table, problem);
    const HeadRead head = ReadAsFarAsTheHeaderSays(file);
    EXPECT_EQ(head.read, whole);
    EXPECT_EQ(head.problem, problem);
  }
  // A file of another version, or whose body is longer than its n-grams
  // can take, is judged from its header alone however long it is.
  std::vector<uint8_t> versionThree = good;
  versionThree[4] = 3;
  versionThree.resize(size_t{1} << 20);
  EXPECT_EQ(ReadAsFarAsTheHeaderSays(versionThree).taken, 8u);
  std::vector<uint8_t> longBody = good;
  PutU32(longBody, 46, 46);
  longBody.resize(size_t{1} << 20);
  EXPECT_EQ(ReadAsFarAsTheHeaderSays(longBody).taken, 50u);
  EXPECT_EQ(ReadAsFarAsTheHeaderSays(longBody).problem, "table file's n-grams take more bytes than its sizes allow");
  std::vector<uint8_t> trailing = good;
  trailing.resize(size_t{1} << 20);
  EXPECT_EQ(ReadAsFarAsTheHeaderSays(trailing).taken, good.size() + 1);
}

// The words a table file gets: runs of the table's letters, an apostrophe
// inside dropped, a word of a letter the table skips left out, and of one
// letter only what is one word in a thousand.
TEST(Lang, BuilderCountsTheWordsWhenAsked) {
  std::string text = "Don\xE2\x80\x99t stop: the cat's hat, the CAT. ";
  text += "a a " + std::string(33, 'x') + " xx" + "\xCE\xA9 q ";  // a word too long, one with omega
  for (int i = 0; i < 996; ++i) text += "zz ";
  TableCount count;
  std::string problem;
  ASSERT_TRUE(StartCount(count, 2, {'A', 'C', 'D', 'E', 'H', 'N', 'O', 'P', 'Q', 'S', 'T', 'X', 'Z'}, problem));
  count.words.on = true;
  CountText(count, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  NgramTable table;
  ASSERT_TRUE(FinishTable(count, table, problem)) << problem;
  // 1,006 words: ZZ 996 times (0.99: 0 tenths), A and THE twice, Q once.
  EXPECT_EQ(table.words, "0 ZZ\n27 A\n27 THE\n30 CAT\n30 CATS\n30 DONT\n30 HAT\n30 STOP\n");
  ASSERT_TRUE(BuildTable(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 2, table, problem));
  EXPECT_EQ(table.words, "") << "counted only when asked";
}

// Keeping fewer letters after the count gives the table of a count over
// them where each letter left out reads as its base letter; with words.
TEST(Lang, KeepingLettersAfterTheCountIsCountingOverThem) {
  const std::string text =
      "Caf\xC3\xA9 au lait, d\xC3\xA9j\xC3\xA0 vu: the cafe's na\xC3\xAFve idea of a faded fa\xC3\xA7"
      "ade.";
  const std::vector<uint32_t> kept = {'A', 'C', 'D', 'E', 'F', 'H', 'I', 'J', 'L', 'N', 'O', 'S', 'T', 'U', 'V'};
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  TableCount after;
  TableCount over;
  std::string problem;
  ASSERT_TRUE(StartCount(after, 3, {}, problem));
  ASSERT_TRUE(StartCount(over, 3, kept, problem));
  after.words.on = over.words.on = true;
  CountText(after, bytes, text.size());
  CountText(over, bytes, text.size());
  EndText(after);
  ASSERT_EQ(LettersSeen(after).size(), kept.size() + 4);
  ASSERT_TRUE(KeepLetters(after, kept, problem)) << problem;
  NgramTable a;
  NgramTable b;
  ASSERT_TRUE(FinishTable(after, a, problem));
  ASSERT_TRUE(FinishTable(over, b, problem));
  EXPECT_EQ(a.letters, b.letters);
  EXPECT_EQ(a.letterFrequency, b.letterFrequency);
  EXPECT_EQ(a.logProb, b.logProb);
  EXPECT_EQ(a.words, b.words);
  EXPECT_NE(a.words.find(" CAFE\n"), std::string::npos);
}

TEST(Lang, BuilderCountsJoinedRunsOfFoldedLetters) {
  // a b a b a b joined across the space and the bad byte: AB three times,
  // BA twice, of five bigrams.
  const std::string text =
      "ab,a\xFF"
      "b Ab";
  NgramTable t;
  std::string problem;
  ASSERT_TRUE(BuildTable(Bytes(text), text.size(), 2, t, problem)) << problem;
  ASSERT_EQ(t.letters, (std::vector<uint32_t>{'A', 'B'}));
  EXPECT_FLOAT_EQ(t.logProb[1], std::log10(3.0f / 5));
  EXPECT_FLOAT_EQ(t.logProb[2], std::log10(2.0f / 5));
  EXPECT_FLOAT_EQ(t.logProb[0], std::log10(0.5f / 5));
  EXPECT_EQ(t.logProb[3], t.floor);
  EXPECT_EQ(t.letterFrequency, (std::vector<double>{0.5, 0.5}));
  // Combining accents compose, Greek and Cyrillic fold, any order goes.
  const std::string marks =
      "e\xCC\x81"
      "E\xC3\xA9 \xCF\x82\xCE\xA3 \xD1\x8F";  // é É é ς Σ я
  ASSERT_TRUE(BuildTable(Bytes(marks), marks.size(), 3, t, problem)) << problem;
  EXPECT_EQ(t.letters, (std::vector<uint32_t>{'E', 0xC9, 0x3A3, 0x42F}));
  EXPECT_EQ(t.order, 3u);
  // A fixed alphabet reads other Latin letters as their base letters.
  const std::string spanish = "Ñandú ÑANDÚ";
  ASSERT_TRUE(BuildTableOver(Bytes(spanish), spanish.size(), 2, {'A', 'D', 'N', 'U'}, t, problem)) << problem;
  EXPECT_FLOAT_EQ(t.letterFrequency[2], 0.4f);  // N of NANDU NANDU
  for (const auto& bad : {std::string(), std::string("aaaa"), std::string("a1b")}) {
    EXPECT_FALSE(BuildTable(Bytes(bad), bad.size(), bad.size() == 3 ? 4 : 2, t, problem)) << bad;
    EXPECT_FALSE(problem.empty());
  }
  EXPECT_FALSE(BuildTable(Bytes(text), text.size(), 7, t, problem));
}

// A count of text given in blocks of any size, however the blocks cut its
// characters, its accents from their letters or its bad bytes, makes the
// table of the text given whole, and notes the same first bad byte.
TEST(Lang, ACountInBlocksIsTheCountOfTheWholeText) {
  const std::string text =
      "Ni\xC3\xB1o e\xCC\x81t\xC3\xA9 \xCF\x82\xCE\xA3 \xD1\x8F\xF0\x9F\x98\x80 caf\xE9 "
      "\xED\xA0\x80 \xF4\x90\x80\x80 A\xCC\x88\xCC\x81 end\xC3";
  for (const unsigned order : {2u, 3u}) {
    NgramTable whole;
    std::string problem;
    ASSERT_TRUE(BuildTable(Bytes(text), text.size(), order, whole, problem)) << problem;
    TableCount reference;
    ASSERT_TRUE(StartCount(reference, order, {}, problem));
    CountText(reference, Bytes(text), text.size());
    EndText(reference);
    EXPECT_EQ(reference.invalidAt, 28u);  // the Latin-1 e acute
    for (size_t block = 1; block <= 8; ++block) {
      TableCount count;
      ASSERT_TRUE(StartCount(count, order, {}, problem));
      for (size_t at = 0; at < text.size(); at += block)
        CountText(count, Bytes(text) + at, std::min(block, text.size() - at));
      EXPECT_EQ(count.invalidAt, reference.invalidAt) << block;
      NgramTable table;
      ASSERT_TRUE(FinishTable(count, table, problem)) << problem;
      EXPECT_EQ(table.letters, whole.letters) << block;
      EXPECT_EQ(table.logProb, whole.logProb) << block;
      EXPECT_EQ(table.letterFrequency, whole.letterFrequency) << block;
      EXPECT_EQ(table.floor, whole.floor) << block;
    }
  }
  // Two texts join their letters, but an accent that starts the second
  // joins no letter of the first.
  TableCount two;
  std::string problem;
  ASSERT_TRUE(StartCount(two, 2, {}, problem));
  CountText(two, Bytes("ABA"), 3);
  EndText(two);
  CountText(two,
            Bytes("\xCC\x81"
                  "B"),
            3);
  NgramTable joined;
  ASSERT_TRUE(FinishTable(two, joined, problem)) << problem;
  EXPECT_EQ(joined.letters, (std::vector<uint32_t>{'A', 'B'}));
  EXPECT_FLOAT_EQ(joined.letterFrequency[0], 0.5f);
  // Every letter lies below kLetterEnd, which the count's tables take.
  for (uint32_t c = kLetterEnd; c < 0x110000; ++c) ASSERT_EQ(FoldLetter(c), 0u) << c;
}

TEST(Lang, ReducedTableIsTheTableOfTheStrippedText) {
  const std::string accented = "ñaña caña piñata ñu";
  const std::string plain = "nana cana pinata nu";
  NgramTable full;
  NgramTable stripped;
  std::string problem;
  ASSERT_TRUE(BuildTable(Bytes(accented), accented.size(), 3, full, problem));
  ASSERT_TRUE(BuildTable(Bytes(plain), plain.size(), 3, stripped, problem));
  NgramTable reduced;
  ASSERT_TRUE(ReduceToBasicLatin(full, reduced));
  EXPECT_EQ(reduced.letters, stripped.letters);
  for (size_t i = 0; i < reduced.letterFrequency.size(); ++i)
    EXPECT_NEAR(reduced.letterFrequency[i], stripped.letterFrequency[i], 1e-12);
  ASSERT_EQ(reduced.logProb.size(), stripped.logProb.size());
  for (size_t i = 0; i < reduced.logProb.size(); ++i) EXPECT_NEAR(reduced.logProb[i], stripped.logProb[i], 1e-5) << i;
  const NgramTable es = Builtin("es");
  ASSERT_TRUE(ReduceToBasicLatin(es, reduced));
  EXPECT_EQ(reduced.letters.size(), 26u);
  const std::string greek = "\xCE\xB1\xCE\xB2\xCE\xB3";
  ASSERT_TRUE(BuildTable(Bytes(greek), greek.size(), 2, full, problem));
  EXPECT_FALSE(ReduceToBasicLatin(full, reduced));
}

// --- words ---------------------------------------------------------------

// A table over A, B and C alone, for word lists of those letters.
NgramTable AbcTable() {
  NgramTable t;
  t.name = "abc";
  t.letters = {'A', 'B', 'C'};
  return t;
}

struct ListedWord {
  std::string word;
  int32_t score;
};

// The best split by trying every way to cut, as the definition says: each
// piece a listed word, a stray letter, a symbol that is no letter (free),
// or at the very end the start of a listed word. A word after a listed
// word (no stray letter or other symbol between) gains the pair's bonus; a
// word the end cuts gains none.
int64_t SplitByRecursion(const std::vector<ListedWord>& list, const std::map<std::string, int32_t>& pairs,
                         const std::vector<int8_t>& plain, size_t from, const std::string& before) {
  if (from == plain.size()) return 0;
  if (plain[from] < 0) return SplitByRecursion(list, pairs, plain, from + 1, "");
  int64_t best = -4500 + SplitByRecursion(list, pairs, plain, from + 1, "");
  for (const ListedWord& w : list) {
    size_t n = 0;
    while (n < w.word.size() && from + n < plain.size() && plain[from + n] == w.word[n] - 'A') ++n;
    if (n < w.word.size() && from + n == plain.size()) best = std::max<int64_t>(best, w.score);
    if (n < w.word.size()) continue;
    const auto pair = pairs.find(before + " " + w.word);
    const int64_t bonus = pair == pairs.end() ? 0 : pair->second;
    best = std::max(best, w.score + bonus + SplitByRecursion(list, pairs, plain, from + n, w.word));
  }
  return best;
}

// The split the trie finds is the best of all splits, on random texts over
// a small random list (words that are prefixes of others among them).
TEST(Lang, WordSplitIsTheBestOfAllSplits) {
  std::mt19937 random(5);
  const NgramTable t = AbcTable();
  std::vector<int64_t> scratch;
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<ListedWord> list;
    std::string text;
    for (int k = 0; k < 8; ++k) {
      std::string w(1 + random() % 4, 'A');
      for (char& c : w) c = static_cast<char>('A' + random() % 3);
      const int tenths = static_cast<int>(5 + random() % 40);
      list.push_back({w, -tenths * 100});
      text += std::to_string(tenths) + " " + w + "\n";
    }
    // The same word listed twice keeps its better score.
    for (size_t i = 0; i < list.size(); ++i) {
      for (ListedWord& other : list) {
        if (other.word == list[i].word) other.score = std::max(other.score, list[i].score);
      }
    }
    WordList words;
    ASSERT_TRUE(ReadWordList(text.data(), text.size(), t, words)) << text;
    std::vector<int8_t> plain(random() % 13);
    for (int8_t& l : plain) l = static_cast<int8_t>(random() % 7 == 0 ? kNotLetter : static_cast<int>(random() % 3));
    EXPECT_EQ(ScoreWords(words, plain.data(), plain.size(), scratch), SplitByRecursion(list, {}, plain, 0, ""))
        << "trial " << trial << "\n"
        << text;
  }
}

// With pairs the split is still the best of all splits, where no more
// words end at one place than the split keeps states (words of one to
// three letters); the first line of a pair listed twice counts.
TEST(Lang, WordSplitWithPairsIsTheBestOfAllSplits) {
  std::mt19937 random(7);
  const NgramTable t = AbcTable();
  std::vector<int64_t> scratch;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<ListedWord> list;
    std::string text;
    for (int k = 0; k < 6; ++k) {
      std::string w(1 + random() % 3, 'A');
      for (char& c : w) c = static_cast<char>('A' + random() % 3);
      const int tenths = static_cast<int>(5 + random() % 40);
      list.push_back({w, -tenths * 100});
      text += std::to_string(tenths) + " " + w + "\n";
    }
    for (size_t i = 0; i < list.size(); ++i) {
      for (ListedWord& other : list) {
        if (other.word == list[i].word) other.score = std::max(other.score, list[i].score);
      }
    }
    std::map<std::string, int32_t> pairs;
    std::string pairText;
    for (int k = 0; k < 12; ++k) {
      const std::string key = list[random() % list.size()].word + " " + list[random() % list.size()].word;
      const int tenths = static_cast<int>(random() % 80);
      pairs.emplace(key, tenths * 100);
      pairText += std::to_string(tenths) + " " + key + "\n";
    }
    WordList words;
    ASSERT_TRUE(ReadWordList(text.data(), text.size(), t, words)) << text;
    ASSERT_TRUE(ReadWordPairs(pairText.data(), pairText.size(), t, words)) << pairText;
    std::vector<int8_t> plain(random() % 13);
    for (int8_t& l : plain) l = static_cast<int8_t>(random() % 7 == 0 ? kNotLetter : static_cast<int>(random() % 3));
    EXPECT_EQ(ScoreWordsWithPairs(words, plain.data(), plain.size(), scratch),
              SplitByRecursion(list, pairs, plain, 0, ""))
        << "trial " << trial << "\n"
        << text << pairText;
  }
}

TEST(Lang, WordListReaderRefusesMalformedLines) {
  const NgramTable t = AbcTable();
  WordList words;
  for (const char* bad : {"AB\n", "12AB\n", "12 ABD\n", "x2 A\n", "123456 A\n"}) {
    EXPECT_FALSE(ReadWordList(bad, std::strlen(bad), t, words)) << bad;
  }
  const char good[] = "12 AB BA\n30 C";
  ASSERT_TRUE(ReadWordList(good, std::strlen(good), t, words));
  const int8_t cab[] = {2, 0, 1};
  std::vector<int64_t> scratch;
  EXPECT_EQ(ScoreWords(words, cab, 3, scratch), -3000 - 1200);
}

// The built-in words tell the likely word from its 4-gram twin, Spanish
// ones over each form of its alphabet, and a table of neither has none.
TEST(Lang, BuiltInWordsAreEnglishAndSpanish) {
  const NgramTable en = Builtin("en");
  WordList words;
  ASSERT_TRUE(BuiltinWords(en, words));
  EXPECT_FALSE(words.Empty());
  std::vector<int64_t> scratch;
  auto split = [&](const NgramTable& table, const std::string& text) {
    std::vector<int8_t> plain;
    for (size_t at = 0; at < text.size();) {
      uint32_t c = static_cast<uint8_t>(text[at]);
      const size_t length = c < 0x80 ? 1 : 2;
      if (length == 2) c = (c & 0x1F) << 6 | (static_cast<uint8_t>(text[at + 1]) & 0x3F);
      const int l = LetterIndex(table, c);
      plain.push_back(static_cast<int8_t>(l != kNoLetter ? l : LetterIndex(table, BaseLatinLetter(c))));
      at += length;
    }
    return ScoreWords(words, plain.data(), plain.size(), scratch);
  };
  EXPECT_GT(split(en, "UNPREPAREDFOREVERYDAYLIFE"), split(en, "UNPREPAREDFOREVERYDAYWIFE"));
  EXPECT_GT(split(en, "ENOUGHMONEYTOBUYPEOPLE"), split(en, "ENOUGHMONESTOCUSPEOPLE"));
  EXPECT_GT(split(en, "THEWATERWASCOLD"), 15 * -4500 / 3) << "common words, no stray letters";
  EXPECT_GT(split(en, "THECOMPUTERSOFTWARE"), 19 * -4500 / 3) << "modern words";
  EXPECT_TRUE(ScaleTable(en).words.word == words.word);
  EXPECT_TRUE(ScaleTableWithoutWords(en).words.Empty());
  EXPECT_EQ(ScaleTableWithoutWords(en).score, ScaleTable(en).score);

  const NgramTable es = Builtin("es");
  NgramTable esBytes;
  ASSERT_TRUE(ReduceToBasicLatin(es, esBytes));
  for (const NgramTable* table : {&es, static_cast<const NgramTable*>(&esBytes)}) {
    ASSERT_TRUE(BuiltinWords(*table, words)) << table->letters.size() << " letters";
    EXPECT_FALSE(ScaleTable(*table).words.Empty());
    const std::string year = table == &es ? "AÑO" : "ANO";
    EXPECT_GT(split(*table, "ELSEÑORDIJO" + year), split(*table, "ELSEÑORDIJOAÑS"));
    EXPECT_GT(split(*table, "LATIERRAYELCIELO"), 16 * -4500 / 3);
  }
  NgramTable renamed = es;
  renamed.name = "en";
  EXPECT_FALSE(BuiltinWords(renamed, words)) << "English words need the English letters";
  EXPECT_TRUE(words.Empty());
  renamed.name = "xx";
  EXPECT_FALSE(BuiltinWords(renamed, words));
  EXPECT_TRUE(ScaleTable(renamed).words.Empty());
}

// A list in UTF-8: a letter the table lacks reads as its base letter where
// the table has that, and is refused where it has neither.
TEST(Lang, WordListReadsAccentedLetters) {
  NgramTable t = AbcTable();
  WordList words;
  const char accented[] =
      "10 \xC3\x81"
      "B C\xC3\x81\n";  // ÁB CÁ
  ASSERT_TRUE(ReadWordList(accented, std::strlen(accented), t, words));
  const int8_t cab[] = {2, 0, 0, 1};
  std::vector<int64_t> scratch;
  EXPECT_EQ(ScoreWords(words, cab, 4, scratch), -2000);
  for (const char* bad : {"10 \xC3\x91\n", "10 A\xC3\n", "10 A\xC3\x41\n", "10 \xC0\x81\n"}) {
    EXPECT_FALSE(ReadWordList(bad, std::strlen(bad), t, words)) << bad;
  }
  t.letters.push_back(0xC1);  // Á as a letter of its own
  t.letterFrequency.push_back(0);
  ASSERT_TRUE(ReadWordList(accented, std::strlen(accented), t, words));
  const int8_t own[] = {2, 3, 3, 1};
  EXPECT_EQ(ScoreWords(words, own, 4, scratch), -2000);
  EXPECT_LT(ScoreWords(words, cab, 4, scratch), -2000);
}

}  // namespace
