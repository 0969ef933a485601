// -j searches a large file in chunks side by side. Chunks of a few bytes
// (set in the environment) make small texts cross many chunk edges; every
// case must give the same output, messages and status as one thread.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include "tests/Transcript.h"
#include "tests/TranscriptRunner.h"

namespace {

// Letters with separators and lower case, 2,500 bytes: ABBA and ATTACK
// shapes at many places, words of every length, and runs of non-symbols
// longer than a chunk.
std::string MixedText() {
  const char pieces[] = "ABCDEFGHabcd  ,.\r\n";
  std::string text;
  uint32_t state = 12345;
  while (text.size() < 2500) {
    state = state * 1103515245u + 12345u;
    char c = pieces[(state >> 16) % (sizeof pieces - 1)];
    text += c;
    if ((state >> 8) % 97 == 0) text += "QRRQST          @@@@@@@@";
  }
  return text;
}

std::string Repeated(const std::string& piece, size_t times) {
  std::string text;
  for (size_t k = 0; k < times; ++k) text += piece;
  return text;
}

// UTF-8 of 1-, 2-, 3- and (with astral) 4-byte characters, lower case,
// spaces and commas, 2,500 bytes: chunks of 5 and 64 bytes cut characters
// of every length.
std::string MixedUtf8(bool astral) {
  const char* pieces[] = {"A",
                          "B",
                          "C",
                          "a",
                          "b",
                          "\xc3\x84",
                          "\xc3\x96",
                          "\xc3\xa9",
                          "\xe2\x88\x80",
                          "\xe2\x88\x83",
                          " ",
                          ",",
                          "\n",
                          "\xf0\x9d\x94\xb8",
                          "\xf0\x9d\x94\xb9"};
  size_t count = sizeof pieces / sizeof pieces[0] - (astral ? 0 : 2);
  std::string text;
  uint32_t state = 777;
  while (text.size() < 2500) {
    state = state * 1103515245u + 12345u;
    text += pieces[(state >> 16) % count];
    if ((state >> 8) % 89 == 0) text += "QRRQST \xc3\x84\xe2\x88\x80\xe2\x88\x80\xc3\x84 ";
  }
  return text;
}

// Words joined by apostrophes and hyphens, and parted where two of them
// stand together or at a word's edge, 2,500 bytes: a chunk may start
// after the joiner, on it or on the second of two.
std::string Joined(bool utf8) {
  const char* pieces[] = {"AB",
                          "C",
                          "a",
                          "'",
                          "-",
                          "''",
                          "--",
                          " ",
                          ",",
                          utf8 ? "\xc3\x84" : "D",
                          utf8 ? "\xe2\x88\x80" : "b",
                          utf8 ? "\xf0\x9d\x94\xb8" : "E"};
  std::string text;
  uint32_t state = 2024;
  while (text.size() < 2500) {
    state = state * 1103515245u + 12345u;
    text += pieces[(state >> 16) % (sizeof pieces / sizeof pieces[0])];
  }
  return text;
}

// ASCII with hits up to byte at, then bad, then more hits: the bytes
// around a chunk edge of 64 (and of 5 and of 1) where one thread finds
// invalid UTF-8.
std::string BadUtf8At(size_t at, const std::string& bad) {
  std::string text = Repeated("XYYX QRRQ ", at / 10 + 1).substr(0, at);
  return text + bad + " ABBA CDDC";
}

// A hit and more than 2048 different characters above U+FFFF.
std::string ManyAstral() {
  std::string text = "XYYX ";
  for (uint32_t c = 0x10000; c < 0x10000 + 2049; ++c) {
    text += FourByteUtf8(c);
    if (c % 300 == 0) text += " QRRQ ";
  }
  return text + " ABBA";
}

// Tokens of 1 to 12 bytes (past the 7 that pack into one word), some in
// lower case, between spaces, commas, tabs and line ends, 2,500 bytes.
std::string MixedTokens() {
  const char* tokens[] = {"17", "42", "3", "ab", "AB", "x", "1234567", "12345678", "abcdefghijkl", "99"};
  const char* gaps[] = {" ", ",", "\t", "\n", ", ", "  "};
  std::string text;
  uint32_t state = 4242;
  while (text.size() < 2500) {
    state = state * 1103515245u + 12345u;
    text += tokens[(state >> 16) % 10];
    state = state * 1103515245u + 12345u;
    text += gaps[(state >> 16) % 6];
  }
  return text;
}

// Hits, a token of the given length from byte 60 on, more hits.
std::string TokenOfLength(size_t length) {
  return Repeated("1 2 2 1 ", 7) + "9 9 " + std::string(length, 'x') + " 5 6 6 5";
}

std::string ManyTips() {
  std::string tips;
  const char* words[] = {"abba", "attack", "noon",   "level",  "babab",  "cabbac",     "deed",
                         "aabb", "abcabc", "otto",   "xyzzyx", "hannah", "bookkeeper", "ab",
                         "aab",  "ABA",    "coffee", "tattoo", "banana"};
  for (const char* w : words) tips += std::string(w) + "\n";
  return tips;
}

struct ChunkCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;  // of one thread, so that no case compares two empty runs
};

void PrintTo(const ChunkCase& c, std::ostream* os) { *os << c.name; }

// count different characters from first up, each a 4-byte sequence and a space.
std::string AstralCharacters(uint32_t first, uint32_t count) {
  std::string text;
  for (uint32_t c = first; c < first + count; ++c) {
    text += FourByteUtf8(c);
    text += ' ';
  }
  return text;
}

// The text's own files: the mixed text, the same ended by a byte 26 in its
// middle, one shorter than every tip, an empty one, a tip list of many
// shapes, one of UTF-8 with code points above U+FFFF, and two of numbers.
std::vector<std::pair<std::string, std::string>> Files() {
  std::string ended = MixedText();
  ended.insert(1234, "\x1a");
  return {
      {"text.txt", MixedText()},
      {"ended.txt", ended},
      {"short.txt", "AB"},
      {"empty.txt", ""},
      {"tips.txt", ManyTips()},
      {"u8.txt", Repeated("\xc3\x84\xc3\x96\xc3\x96\xc3\x84 \xc3\xa9\xc3\xa8\xc3\xa9 \xf0\x9d\x94\xb8\xf0\x9d\x94\xb9"
                          "\xf0\x9d\x94\xb9\xf0\x9d\x94\xb8 ABBA,\n",
                          40)},
      {"numbers.txt", Repeated("17 42 42 17 3 99 3 5 17 8 8 17\n", 40)},
      {"numbers2.txt", Repeated("1 2 2 1 70 70 12 13 13 12\n", 30)},
      {"astral1.txt", "ABBA " + AstralCharacters(0x10000, 1500)},
      {"astral2.txt", "ABBA " + AstralCharacters(0x10000 + 1500, 1500)},
      {"joined.txt", Joined(false)},
      {"u8joined.txt", Joined(true)},
      {"u8mixed.txt", MixedUtf8(false)},
      {"u8astral.txt", MixedUtf8(true)},
      {"many_astral.txt", ManyAstral()},
      // A stray continuation byte at a chunk's start, a lead byte at a
      // chunk's end before no continuation byte, a sequence the read on
      // past the end shows cut, a stray continuation byte after a
      // character that ends past the chunk's end (2 and 4 bytes), a bad
      // byte at the edge, a lead byte before the byte 26 that ends the
      // text, and a text that ends in a cut sequence.
      {"stray.txt", BadUtf8At(64, "\x80")},
      {"lead_end.txt", BadUtf8At(63,
                                 "\xc3"
                                 "A")},
      {"cut_on.txt", BadUtf8At(62,
                               "\xe2\x88"
                               "A")},
      {"stray_after_2.txt", BadUtf8At(63, "\xc3\x84\x80")},
      {"stray_after_4.txt", BadUtf8At(62, "\xf0\x9d\x94\xb8\x80")},
      {"bad_byte.txt", BadUtf8At(64, "\xff")},
      {"lead_eot.txt", BadUtf8At(63, "\xc3\x1a")},
      {"cut_end.txt", BadUtf8At(70, "\xf0\x9d\x94")},
      {"tokens.txt", MixedTokens()},
      {"longest_token.txt", TokenOfLength(1024)},
      {"too_long_token.txt", TokenOfLength(1025)},
      {"tokens_ended.txt", Repeated("1 2 2 1 ", 9) + "12345\x1a"
                                                     "678 3 4 4 3"}};
}

const std::vector<ChunkCase>& Cases() {
  static const std::vector<ChunkCase> cases = {
      {"hits", {"ABBA", "text.txt"}, 0},
      {"several_tips", {"-e", "ABBA", "-e", "ATTACK", "-e", "ab", "-e", "QRRQST", "text.txt"}, 0},
      {"many_tips", {"-f", "tips.txt", "text.txt"}, 0},
      {"many_tips_count", {"-c", "-f", "tips.txt", "text.txt"}, 0},
      {"words", {"--words", "ABBA", "text.txt"}, 0},
      {"words_several", {"--words", "-e", "ABBA", "-e", "abc", "-e", "a", "text.txt"}, 0},
      {"words_joined", {"--words", "-e", "ABBA", "-e", "abc", "-e", "a", "-e", "it's", "joined.txt"}, 0},
      {"count", {"-c", "ATTACK", "text.txt"}, 0},
      {"count_several", {"-c", "-e", "ABBA", "-e", "ATTACK", "text.txt"}, 0},
      {"json_offsets", {"--json", "-e", "ABBA", "-e", "ATTACK", "text.txt"}, 0},
      {"json_words", {"--json", "--words", "ATTACK", "text.txt"}, 0},
      {"max", {"-m", "23", "-e", "ABBA", "-e", "ATTACK", "text.txt"}, 0},
      {"max_count", {"-c", "-m", "23", "ABBA", "text.txt"}, 0},
      {"max_many_tips", {"-m", "40", "-f", "tips.txt", "text.txt"}, 0},
      {"quiet", {"-q", "ATTACK", "text.txt"}, 0},
      {"quiet_none", {"-q", "AAAAAAAA", "text.txt"}, 1},
      {"key", {"-k", "ATTACK", "text.txt"}, 0},
      {"known", {"--known", "A=B", "ABBA", "text.txt"}, 0},
      {"no_self", {"--no-self", "ATTACK", "text.txt"}, 0},
      {"ignore_case", {"-i", "-c", "abba", "text.txt"}, 0},
      {"ignore_case_hits", {"-i", "attack", "text.txt"}, 0},
      {"symbols_all", {"--symbols=all", "ABBA", "text.txt"}, 0},
      {"homophonic", {"--homophonic", "-c", "ATTACK", "text.txt"}, 0},
      {"short_and_empty_files", {"-H", "ATTACK", "short.txt", "text.txt", "empty.txt", "short.txt"}, 0},
      {"counts_of_files", {"-c", "ABBA", "short.txt", "text.txt", "empty.txt"}, 0},
      {"end_of_text_byte", {"-e", "ABBA", "-e", "ATTACK", "ended.txt"}, 0},
      {"end_of_text_byte_count", {"-c", "ABBA", "ended.txt", "text.txt"}, 0},
      {"missing_file", {"ABBA", "text.txt", "gone.txt", "text.txt"}, 2},
      // Different files are searched side by side, written in their order.
      {"files_side_by_side", {"-H", "-k", "ATTACK", "text.txt", "short.txt", "gone.txt", "ended.txt", "empty.txt"}, 2},
      {"files_counted", {"-c", "-e", "ABBA", "-e", "ATTACK", "ended.txt", "empty.txt", "text.txt", "tips.txt"}, 0},
      {"files_quiet", {"-q", "ABBA", "empty.txt", "gone.txt", "text.txt", "short.txt"}, 0},
      {"files_json_max", {"--json", "-m", "3", "ABBA", "text.txt", "ended.txt", "tips.txt"}, 0},
      {"files_utf8", {"--utf8", "-k", "ABBA", "u8.txt", "text.txt", "u8.txt"}, 0},
      {"files_utf8_side_by_side", {"--utf8", "--json", "-k", "ABBA", "u8.txt", "text.txt", "gone.txt"}, 2},
      {"files_tokens", {"--tokens", "-k", "ABBA", "numbers.txt", "numbers2.txt"}, 0},
      // Each file has the room for characters above U+FFFF to itself.
      {"files_astral_each_its_own_room", {"--utf8", "-c", "ABBA", "astral1.txt", "astral2.txt"}, 0},
      {"decrypt_count_max", {"-d", "-c", "-m", "5", "ABBA", "text.txt"}, 0},
      {"decrypt_quiet", {"-d", "-q", "ATTACK", "text.txt"}, 0},
      // Files kept whole go side by side too.
      {"files_decrypt", {"-d", "-m", "3", "ABBA", "text.txt", "short.txt", "gone.txt", "ended.txt"}, 2},
      {"files_combine", {"--combine", "-m", "5", "-e", "ABBA", "-e", "AB", "text.txt", "ended.txt", "short.txt"}, 0},
      {"files_rank", {"--rank", "--json", "-m", "2", "ATTACK", "short.txt", "text.txt", "empty.txt", "ended.txt"}, 0},
      // One UTF-8 file in chunks (one file each: several go side by side): characters cut by chunk edges, the
      // character before a chunk for --words, offsets, and characters above
      // U+FFFF numbered in order of first sight.
      {"utf8_hits", {"--utf8", "-k", "ABBA", "u8mixed.txt"}, 0},
      {"utf8_several_tips", {"--utf8", "-e", "ABBA", "-e", "\xc3\x84\xc3\xa9", "-e", "QRRQST", "u8mixed.txt"}, 0},
      {"utf8_many_tips", {"--utf8", "-f", "tips.txt", "u8mixed.txt"}, 0},
      {"utf8_json_offsets", {"--utf8", "--json", "-e", "ABBA", "-e", "ab", "u8mixed.txt"}, 0},
      {"utf8_words", {"--utf8", "--words", "-e", "ABBA", "-e", "ab", "-e", "a", "u8mixed.txt"}, 0},
      {"utf8_json_words", {"--utf8", "--json", "--words", "ABC", "u8astral.txt"}, 0},
      {"utf8_words_joined", {"--utf8", "--words", "-e", "ABBA", "-e", "abc", "-e", "a", "u8joined.txt"}, 0},
      {"utf8_ignore_case", {"--utf8", "-i", "-k", "abba", "u8mixed.txt"}, 0},
      {"utf8_symbols_all", {"--utf8", "--symbols=all", "-k", "ABBA", "u8mixed.txt"}, 0},
      {"utf8_homophonic", {"--utf8", "--homophonic", "-c", "ATTACK", "u8mixed.txt"}, 0},
      {"utf8_count", {"--utf8", "-c", "-e", "ABBA", "-e", "ATTACK", "u8astral.txt"}, 0},
      {"utf8_max", {"--utf8", "-m", "9", "-k", "ABBA", "u8astral.txt"}, 0},
      {"utf8_quiet", {"--utf8", "-q", "ATTACK", "u8mixed.txt"}, 0},
      {"utf8_astral",
       {"--utf8", "-k", "-e", "ABBA", "-e",
        "\xf0\x9d\x94\xb9"
        "A",
        "u8astral.txt"},
       0},
      {"utf8_astral_json", {"--utf8", "--json", "ABBA", "u8astral.txt"}, 0},
      {"utf8_too_many_astral", {"--utf8", "-k", "ABBA", "many_astral.txt"}, 2},
      {"utf8_too_many_astral_count", {"--utf8", "-c", "ABBA", "many_astral.txt"}, 2},
      {"utf8_too_many_astral_max", {"--utf8", "-m", "2", "ABBA", "many_astral.txt"}, 0},
      // Invalid UTF-8 around a chunk edge ends the text where one thread
      // finds it; where -m or -q stops at a hit before it, it is not told.
      {"utf8_stray_continuation", {"--utf8", "-k", "ABBA", "stray.txt"}, 2},
      {"utf8_lead_at_the_end", {"--utf8", "--json", "ABBA", "lead_end.txt"}, 2},
      {"utf8_cut_by_the_next_byte", {"--utf8", "-c", "ABBA", "cut_on.txt"}, 2},
      {"utf8_stray_after_two_bytes", {"--utf8", "--words", "ABBA", "stray_after_2.txt"}, 2},
      {"utf8_stray_after_four_bytes", {"--utf8", "-e", "ABBA", "-e", "AB", "stray_after_4.txt"}, 2},
      {"utf8_bad_byte", {"--utf8", "-i", "abba", "bad_byte.txt"}, 2},
      {"utf8_lead_before_the_end_byte", {"--utf8", "ABBA", "lead_eot.txt"}, 2},
      {"utf8_cut_at_the_end", {"--utf8", "--json", "ABBA", "cut_end.txt"}, 2},
      {"utf8_max_before_the_bad_byte", {"--utf8", "-m", "3", "ABBA", "bad_byte.txt"}, 0},
      {"utf8_quiet_before_the_bad_byte", {"--utf8", "-q", "ABBA", "stray_after_4.txt"}, 0},
      {"utf8_max_past_the_bad_byte", {"--utf8", "-m", "30", "ABBA", "cut_on.txt"}, 2},
      // One file of tokens in chunks: tokens cut by chunk edges, numbered
      // in each chunk's own table and then in the shared one in order.
      {"tokens_hits", {"--tokens", "-k", "ABCA", "tokens.txt"}, 0},
      {"tokens_several_tips", {"--tokens", "-e", "ABBA", "-e", "ABCAB", "-e", "AA", "tokens.txt"}, 0},
      {"tokens_many_tips", {"--tokens", "-f", "tips.txt", "tokens.txt"}, 0},
      {"tokens_json_offsets", {"--tokens", "--json", "-e", "ABBA", "-e", "ABC", "tokens.txt"}, 0},
      {"tokens_count", {"--tokens", "-c", "-e", "ABBA", "-e", "ABA", "tokens.txt"}, 0},
      {"tokens_ignore_case", {"--tokens", "-i", "-k", "abcba", "tokens.txt"}, 0},
      {"tokens_homophonic", {"--tokens", "--homophonic", "-c", "ATTACK", "tokens.txt"}, 0},
      {"tokens_known", {"--tokens", "--known=A=17", "ABCA", "tokens.txt"}, 0},
      {"tokens_max", {"--tokens", "-m", "7", "-k", "ABCA", "tokens.txt"}, 0},
      {"tokens_quiet", {"--tokens", "-q", "ABCBA", "tokens.txt"}, 0},
      {"tokens_longest", {"--tokens", "-k", "ABBA", "longest_token.txt"}, 0},
      {"tokens_too_long", {"--tokens", "--json", "ABBA", "too_long_token.txt"}, 2},
      {"tokens_too_long_count", {"--tokens", "-c", "ABBA", "too_long_token.txt"}, 2},
      {"tokens_max_before_too_long", {"--tokens", "-m", "2", "ABBA", "too_long_token.txt"}, 0},
      {"tokens_end_byte_in_a_token", {"--tokens", "-k", "ABBA", "tokens_ended.txt"}, 0},
      {"utf8_decrypt_count_reads_on", {"--utf8", "-d", "-c", "-m", "2", "ABBA", "bad_byte.txt"}, 2},
  };
  return cases;
}

// The chunk size the child's environment gives the program, "" for none.
std::string chunkBytes;
void SetChunkBytes() {
  if (!chunkBytes.empty()) setenv("TIPSEARCH_CHUNK_BYTES", chunkBytes.c_str(), 1);
}

ProcessRun RunWith(const std::vector<std::string>& arguments, const std::string& folder) {
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProcess(command, folder, "", "", SetChunkBytes);
}

class Chunks : public testing::TestWithParam<ChunkCase> {};

TEST_P(Chunks, SameAsOneThread) {
  const ChunkCase& c = GetParam();
  std::string folder = MakeTempFolder();
  for (const auto& [name, bytes] : Files()) WriteFile(folder + "/" + name, bytes);
  std::vector<std::string> one = {"-j", "1"};
  one.insert(one.end(), c.arguments.begin(), c.arguments.end());
  chunkBytes.clear();
  ProcessRun expected = RunWith(one, folder);
  EXPECT_EQ(expected.status, c.status) << expected.errors;
  const std::pair<const char*, const char*> runs[] = {{"1", "3"}, {"5", "2"}, {"64", "3"}, {"", "2"}};
  for (const auto& [bytes, threads] : runs) {
    chunkBytes = bytes;
    std::vector<std::string> many = {"-j", threads};
    many.insert(many.end(), c.arguments.begin(), c.arguments.end());
    ProcessRun run = RunWith(many, folder);
    SCOPED_TRACE(std::string("chunks of ") + (*bytes ? bytes : "the default") + " bytes, -j " + threads);
    EXPECT_EQ(run.status, expected.status);
    EXPECT_EQ(run.output, expected.output);
    EXPECT_EQ(run.errors, expected.errors);
  }
  chunkBytes.clear();
  RemoveTree(folder);
}

// Random letters, where nearly every window is a hit of AB: a chunk's or a
// file's hits then outgrow what it may hold, and it is searched again in
// its turn.
std::string Letters(size_t n) {
  std::string text;
  uint32_t state = 7;
  while (text.size() < n) {
    state = state * 1103515245u + 12345u;
    text += static_cast<char>('A' + (state >> 16) % 26);
  }
  return text;
}

TEST(Chunks, HitsBeyondAChunksHoldComeInOrder) {
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/letters.txt", Letters(2 << 20));
  WriteFile(folder + "/more.txt", Letters(1 << 20));
  // A text over 1 MiB that would be kept whole also waits for its turn.
  const std::pair<std::vector<std::string>, size_t> cases[] = {
      {{"-k", "AB", "letters.txt"}, 8 << 20},
      {{"-k", "-m", "1000000", "AB", "letters.txt"}, 8 << 20},
      {{"-k", "AB", "more.txt", "letters.txt", "more.txt"}, 8 << 20},
      {{"-k", "AB", "letters.txt", "more.txt"}, 8 << 20},
      {{"-d", "-m", "1", "AB", "letters.txt", "short.txt", "more.txt"}, 3 << 20}};
  WriteFile(folder + "/short.txt", "QRRQ ABBA");
  for (const auto& [arguments, atLeast] : cases) {
    std::vector<std::string> one = {"-j", "1"};
    one.insert(one.end(), arguments.begin(), arguments.end());
    chunkBytes.clear();
    ProcessRun expected = RunWith(one, folder);
    ASSERT_EQ(expected.status, 0) << expected.errors;
    chunkBytes = "524288";
    std::vector<std::string> many = {"-j", "3"};
    many.insert(many.end(), arguments.begin(), arguments.end());
    ProcessRun run = RunWith(many, folder);
    SCOPED_TRACE(arguments[1]);
    EXPECT_EQ(run.status, 0);
    EXPECT_GT(run.output.size(), atLeast);
    EXPECT_TRUE(run.output == expected.output);
    EXPECT_EQ(run.errors, "");
  }
  chunkBytes.clear();
  RemoveTree(folder);
}

std::string CaseName(const testing::TestParamInfo<ChunkCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, Chunks, testing::ValuesIn(Cases()), CaseName);

}  // namespace
