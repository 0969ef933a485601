// The transcript table against the program named in the environment.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/Transcript.h"
#include "tests/TranscriptRunner.h"

namespace {

// Shows control bytes, so a failing comparison can be read.
std::string Visible(const std::string& s) {
  std::string v;
  // Unsigned, so that a byte above 127 is not negative and c >> 4 stays a valid index from 0 to
  // 15: byte 0x9c becomes \x9c.
  for (unsigned char c : s) {
    if (c == '\r')
      v += "\\r";
    else if (c == '\n')
      v += "\\n\n";
    else if (c < 32 || c > 126)
      v += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    else
      v += static_cast<char>(c);
  }
  return v;
}

class Transcript : public testing::TestWithParam<TranscriptCase> {};

TEST_P(Transcript, OutputAndStatus) {
  const TranscriptCase& c = GetParam();
  // Skipping comes before the folder is made, so nothing is left to remove.
  if (!c.onlyOn.empty() && c.onlyOn != ProgramPlatform()) GTEST_SKIP() << c.why;
  std::string folder = MakeTempFolder();
  // Entries are created in table order, so a folder must be listed before the files inside it.
  for (const TranscriptFile& f : c.files) {
    if (f.folder) {
      mkdir((folder + "/" + f.path).c_str(), 0755);
    } else {
      WriteFile(folder + "/" + f.path, f.bytes);
    }
  }
  ProcessRun run = RunProcess(ProgramCommand(), folder, c.input);
  // The results are already in memory, so the folder can go before the checks, whatever they find.
  RemoveTree(folder);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, c.status);
  EXPECT_TRUE(MatchesTranscript(c.output, run.output)) << "expected:\n"
                                                       << Visible(c.output) << "\nactual:\n"
                                                       << Visible(run.output);
  if (ProgramPlatform() == "linux") EXPECT_EQ(run.errors, "");
}

std::string CaseName(const testing::TestParamInfo<TranscriptCase>& info) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores here, and names must be unique: "a-b"
  // and "a b" would both become a_b and clash.
  for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, Transcript, testing::ValuesIn(TranscriptCases()), CaseName);

TEST(TranscriptMatcher, PlaceholdersTakeOnlyEightHexDigits) {
  EXPECT_TRUE(MatchesTranscript("at $????????\r\n", "at $0040A1FF\r\n"));
  // The digits must be upper case, and seven are too few.
  EXPECT_FALSE(MatchesTranscript("at $????????\r\n", "at $0040a1ff\r\n"));
  EXPECT_FALSE(MatchesTranscript("at $????????\r\n", "at $0040A1F\r\n"));
  // The whole output must match: neither extra text at the end nor a missing tail passes.
  EXPECT_FALSE(MatchesTranscript("abc", "abcd"));
  EXPECT_FALSE(MatchesTranscript("abcd", "abc"));
}

}  // namespace
