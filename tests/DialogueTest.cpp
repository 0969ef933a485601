// The whole program over the in-memory platform: chunked input, injected
// failures, terminal or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <regex>

#include "tests/FakePlatform.h"

namespace {

const std::string kPrompts = " ENTER THE FILE NAME (\"-1\" to quit):  ENTER THE TIP (\"-1\" to quit): ";
const std::string kAttackReport =
    " XBOOBQZRWEEWPTUVSLLSK\r\n"
    " Length= 21, Tip=ATTACK, Tip pattern word=31000\r\n"
    " Tip match at position   2 BOOBQZ\r\n"
    " Tip match at position   9 WEEWPT\r\n"
    " Number of tip matches = 2\r\n";
const std::string kFinalPause = " PRESS <RETURN>:";

fake::Result RunAttack(fake::Setup setup, const std::string& file) {
  fake::AddFile("c.txt", file);
  setup.input = "c.txt\r\nattack\r\n\r\n";
  return fake::RunProgram(setup);
}

TEST(Dialogue, SameReportForEveryChunkSizeAndLineEnd) {
  const char* files[] = {"XBOOB QZRWE\r\nEWPTU VSLLS K\r\n", "XBOOBQZRWE\nEWPTUVSLLSK", "XBOOBQZRWE\rEWPTUVSLLSK\n\r",
                         "XBO,OBQ 12 ZRWEEWPTUVSLLSK\x1a"
                         "ABC"};
  for (uint32_t chunk : {1u, 2u, 3u, 7u, 64u, 255u, 256u}) {
    for (const char* file : files) {
      fake::Setup setup;
      setup.chunk = chunk;
      fake::Result r = RunAttack(setup, file);
      EXPECT_EQ(r.output, kPrompts + kAttackReport + kFinalPause) << "chunk " << chunk << " file " << file;
      EXPECT_EQ(r.status, 0);
    }
  }
}

// The report for a failure in a read of the letter file, read number 2.
fake::Result FailFileRead(uint32_t code) {
  fake::Setup setup;
  setup.failReadNumber = 2;
  setup.failReadCode = code;
  return RunAttack(setup, "ABC\r\n");
}

TEST(Dialogue, ReadFailureEndsWithTheReportAndItsStatus) {
  struct Case {
    uint32_t systemCode;
    const char* shown;
    int status;
  } cases[] = {
      {300, "300", 44},   // passed on unchanged, low 8 bits
      {512, "512", 255},  // low 8 bits 0 must not read as success
      {20, "151", 151},   // 19 to 31 move up by 131
      {32, "5", 5},       // sharing violation reads as access denied
      {2, "2", 2},
  };
  const std::regex address("  \\$([0-9A-F]{8})\r\n");
  for (const Case& c : cases) {
    fake::Result r = FailFileRead(c.systemCode);
    EXPECT_EQ(r.status, c.status) << c.systemCode;
    const std::string prompt = " ENTER THE FILE NAME (\"-1\" to quit): ";
    ASSERT_EQ(r.output.substr(0, prompt.size()), prompt);
    std::string report = r.output.substr(prompt.size());
    std::smatch m;
    ASSERT_TRUE(
        std::regex_match(report, m,
                         std::regex(std::string("Runtime error ") + c.shown +
                                    " at \\$([0-9A-F]{8})\r\n  \\$([0-9A-F]{8})\r\n  \\$([0-9A-F]{8})\r\n\r\n")))
        << report;
    EXPECT_EQ(m[1], m[2]);
    EXPECT_NE(m[2], m[3]);
  }
}

TEST(Dialogue, BrokenPipeOnReadIsTheEndOfTheData) {
  fake::Result r = FailFileRead(109);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find(" Length=  0, Tip=ATTACK"), std::string::npos) << r.output;
}

TEST(Dialogue, LostOutputAtTheOrderlyEndIsAFailure) {
  fake::Setup setup;
  setup.failWriteNumber = 1;
  fake::Result r = RunAttack(setup, "XBOOBQZRWEEWPTUVSLLSK");
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.trace.find('W'), r.trace.rfind('W')) << "no report after the lost output: " << r.trace;
}

TEST(Dialogue, OnATerminalEachPromptGoesOutBeforeTheAnswerIsRead) {
  fake::Setup setup;
  setup.outputIsTerminal = true;
  setup.chunk = 8;
  fake::Result r = RunAttack(setup, "XBOOBQZRWEEWPTUVSLLSK");
  EXPECT_EQ(r.output, kPrompts + kAttackReport + kFinalPause);
  EXPECT_EQ(r.trace.substr(0, 2), "WR");
  // The final pause is out before its answer is read.
  EXPECT_EQ(r.trace.back(), 'R');
}

TEST(Dialogue, IntoAFileOrPipeOutputWaitsForTheEnd) {
  fake::Setup setup;
  setup.chunk = 8;
  fake::Result r = RunAttack(setup, "XBOOBQZRWEEWPTUVSLLSK");
  EXPECT_EQ(r.output, kPrompts + kAttackReport + kFinalPause);
  size_t firstWrite = r.trace.find('W');
  EXPECT_EQ(r.trace.find('R', firstWrite), std::string::npos) << r.trace;
}

TEST(Dialogue, FullBuffersGoOutOnlyAsMoreIsAdded) {
  // 255 letters make report lines long enough to fill the 256-byte buffer.
  fake::AddFile("long.txt", std::string(255, 'Q'));
  fake::Setup setup;
  setup.input = "long.txt\nQQ\n\n";
  fake::Result r = fake::RunProgram(setup);
  EXPECT_EQ(r.status, 0);
  EXPECT_GT(r.trace.find('W'), r.trace.rfind('R'));
  size_t expectedWrites = (r.output.size() + 255) / 256;
  EXPECT_EQ(static_cast<size_t>(std::count(r.trace.begin(), r.trace.end(), 'W')), expectedWrites);
}

TEST(Dialogue, RunsWithoutAllocating) {
  fake::Result r = RunAttack(fake::Setup{}, "XBOOBQZRWEEWPTUVSLLSK");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.allocations, 0);
}

TEST(Dialogue, FolderAndMissingFileTakeTheOpenFailurePath) {
  for (bool folder : {true, false}) {
    if (folder) fake::AddFolder("sub");
    fake::Setup setup;
    setup.input = "sub\nanything\n";
    fake::Result r = fake::RunProgram(setup);
    EXPECT_EQ(r.output, " ENTER THE FILE NAME (\"-1\" to quit):  Error opening file sub\r\n PRESS <Enter>:");
    EXPECT_EQ(r.status, 0);
  }
}

}  // namespace

namespace {

// A real use: English prose enciphered with a random substitution, searched
// for one of its words.
TEST(Dialogue, FindsAWordOfAnEncipheredText) {
  const std::string plain =
      "It was the best of times, it was the worst of times; it was the age\n"
      "of wisdom, it was the age of foolishness. It was the epoch of belief,\n"
      "it was the epoch of incredulity, it was the season of light, it was\n"
      "the season of darkness: it was the spring of hope, it was the winter\n"
      "of despair. We had everything before us.\n";
  std::mt19937 random(1859);
  std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::shuffle(key.begin(), key.end(), random);
  std::string cipher, plainLetters, cipherLetters;
  for (char c : plain) {
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    char e = up >= 'A' && up <= 'Z' ? key[static_cast<size_t>(up - 'A')] : c;
    cipher += e;
    if (up >= 'A' && up <= 'Z') {
      plainLetters += up;
      cipherLetters += e;
    }
  }
  ASSERT_GT(plainLetters.size(), 230u);
  ASSERT_LE(plainLetters.size(), 255u);
  const std::string word = "FOOLISHNESS";
  fake::AddFile("cipher.txt", cipher);
  fake::Setup setup;
  setup.input = "cipher.txt\nfoolishness\n\n";
  fake::Result r = fake::RunProgram(setup);
  ASSERT_EQ(r.status, 0);

  // Every listed window repeats exactly where the tip does.
  std::regex line(" Tip match at position +([0-9]+) ([A-Z]+)\r\n");
  std::vector<size_t> listed;
  for (std::sregex_iterator it(r.output.begin(), r.output.end(), line), end; it != end; ++it) {
    size_t position = std::stoul((*it)[1]);
    std::string window = (*it)[2];
    ASSERT_EQ(window, cipherLetters.substr(position - 1, word.size()));
    for (size_t i = 0; i < word.size(); ++i) {
      for (size_t j = 0; j < word.size(); ++j) EXPECT_EQ(word[i] == word[j], window[i] == window[j]) << window;
    }
    listed.push_back(position);
  }
  // And the true place of the word is among them.
  size_t truePlace = plainLetters.find(word) + 1;
  EXPECT_NE(std::find(listed.begin(), listed.end(), truePlace), listed.end());
  EXPECT_NE(r.output.find(" Number of tip matches = " + std::to_string(listed.size()) + "\r\n"), std::string::npos);
}

}  // namespace

namespace {

// Once 255 letters are in, the rest of the file is still read: a failure
// there is met, not ignored.
TEST(Dialogue, ReadFailureAfterTheLetterTextIsFullIsReported) {
  fake::AddFile("big.txt", std::string(300, 'L') + std::string(5000, ' ') + "Z");
  fake::Setup setup;
  setup.input = "big.txt\nab\n\n";
  setup.chunk = 512;
  setup.failReadNumber = 4;  // stdin, then the file's first chunks
  setup.failReadCode = 30;   // read fault
  fake::Result r = fake::RunProgram(setup);
  EXPECT_EQ(r.status, 161);
  EXPECT_NE(r.output.find("Runtime error 161 at $"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("ENTER THE TIP"), std::string::npos);
}

}  // namespace
