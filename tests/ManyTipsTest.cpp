// Many tips through the real program: tips of one shape are one search, so
// the hits must be those of one search per tip, in the same order (files,
// position, then tips as given); and the memory of a word list's worth of
// tips with hundreds of thousands of hits stays bounded by the tips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/TranscriptRunner.h"

namespace {

std::string RandomText(std::mt19937& random, size_t n, const char* letters, bool lines) {
  std::string text;
  size_t count = std::char_traits<char>::length(letters);
  for (size_t k = 0; k < n; ++k) {
    text += letters[random() % count];
    if (lines && random() % 13 == 0) text += random() % 2 == 0 ? " " : "\r\n";
  }
  return text;
}

// The plain definition: equal symbols in the window exactly where the tip
// has them, a window of the text's symbols (bytes above 64).
bool Fits(const std::string& window, const std::string& tip) {
  for (size_t i = 0; i < tip.size(); ++i) {
    for (size_t j = 0; j < tip.size(); ++j) {
      if ((window[i] == window[j]) != (tip[i] == tip[j])) return false;
    }
  }
  return true;
}

std::string Symbols(const std::string& text) {
  std::string symbols;
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 64) symbols += c;
  }
  return symbols;
}

// A window agrees with the known pair P=A: A exactly where the tip has P.
bool AgreesWithPA(const std::string& window, const std::string& tip) {
  for (size_t j = 0; j < tip.size(); ++j) {
    if ((tip[j] == 'P') != (window[j] == 'A')) return false;
  }
  return true;
}

// The lines one search per tip gives, merged in the documented order.
std::string ModelLines(const std::string& text, const std::vector<std::string>& tips, long maxCount,
                       bool knownPA = false) {
  std::string symbols = Symbols(text);
  std::string lines;
  long written = 0;
  for (size_t p = 0; p < symbols.size(); ++p) {
    for (const std::string& tip : tips) {
      if (p + tip.size() > symbols.size() || !Fits(symbols.substr(p, tip.size()), tip)) continue;
      if (knownPA && !AgreesWithPA(symbols.substr(p, tip.size()), tip)) continue;
      if (maxCount >= 0 && written == maxCount) return lines;
      lines += std::to_string(p + 1) + ":" + tip + ":" + symbols.substr(p, tip.size()) + "\n";
      ++written;
    }
  }
  return lines;
}

ProcessRun RunWithTips(const std::vector<std::string>& arguments, const std::vector<std::string>& tips,
                       const std::string& text) {
  std::string folder = MakeTempFolder();
  std::string list;
  for (const std::string& tip : tips) list += tip + "\n";
  WriteFile(folder + "/tips.txt", list);
  WriteFile(folder + "/t.txt", text);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  command.insert(command.end(), {"-f", "tips.txt", "t.txt"});
  ProcessRun run = RunProcess(command, folder, "");
  RemoveTree(folder);
  return run;
}

// Tips over few letters share their shapes: dozens of tips, a handful of
// shapes each, given more than once and in any order.
std::vector<std::string> RandomTips(std::mt19937& random, size_t count, size_t longest) {
  std::vector<std::string> tips;
  for (size_t t = 0; t < count; ++t) tips.push_back(RandomText(random, 1 + random() % longest, "PQRS", false));
  return tips;
}

TEST(ManyTips, HitsAreThoseOfOneSearchPerTipInOrder) {
  std::mt19937 random(53);
  for (int round = 0; round < 24; ++round) {
    // Few tips search each shape on its own, many through the shapes' index.
    size_t count = round % 3 == 0 ? 2 + random() % 3 : 10 + random() % 60;
    std::vector<std::string> tips = RandomTips(random, count, 1 + random() % 9);
    std::string text = RandomText(random, 20 + random() % 200, "ABCDE", true);
    long maxCount = round % 4 == 1 ? static_cast<long>(random() % 20) : -1;
    bool known = round % 5 == 2;
    std::vector<std::string> arguments;
    if (maxCount >= 0) arguments = {"-m", std::to_string(maxCount)};
    if (known) arguments.push_back("--known=P=A");
    ProcessRun run = RunWithTips(arguments, tips, text);
    std::string expected = ModelLines(text, tips, maxCount, known);
    EXPECT_EQ(run.output, expected) << text;
    EXPECT_EQ(run.status, expected.empty() ? 1 : 0) << run.errors;
  }
}

// A text of several read blocks: the windows across the ends of blocks, for
// tips of many lengths, come in order as well.
TEST(ManyTips, HitsAcrossReadBlocksAreInOrder) {
  std::mt19937 random(59);
  std::vector<std::string> tips = RandomTips(random, 300, 12);
  std::string text = RandomText(random, 300000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true);
  ProcessRun run = RunWithTips({}, tips, text);
  EXPECT_EQ(run.output, ModelLines(text, tips, -1));
  ProcessRun count = RunWithTips({"-c"}, tips, text);
  size_t lines = 0;
  for (char c : run.output) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(count.output, std::to_string(lines) + "\n");
}

// -m 1 and -q end at the first hit, however many tips there are.
TEST(ManyTips, MaxCountAndQuietEndAtTheFirstHit) {
  std::mt19937 random(61);
  std::vector<std::string> tips = RandomTips(random, 3000, 12);
  std::string text = RandomText(random, 2000000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true);
  auto start = std::chrono::steady_clock::now();
  ProcessRun first = RunWithTips({"-m", "1"}, tips, text);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(first.output, ModelLines(text.substr(0, 200), tips, 1));
  ProcessRun quiet = RunWithTips({"-q"}, tips, text);
  EXPECT_EQ(quiet.output, "");
  EXPECT_EQ(quiet.status, 0);
  std::printf("-m 1 with 3000 tips over 2 MB: %.2f s\n", seconds);
}

// Under -d, -m N ends the search at the N-th hit too: the text is then
// only read on for its decryption. Each of the 15,600 tips of three
// different letters fits nearly every window, so searching on through
// the first read block took 11 s of processor time (one shape) and 13 s
// (with four shapes more, through the shapes' index) where this takes 0.02.
TEST(ManyTips, DecryptEndsTheSearchAtTheNthHit) {
  std::mt19937 random(67);
  std::vector<std::string> tips;
  for (char a = 'A'; a <= 'Z'; ++a) {
    for (char b = 'A'; b <= 'Z'; ++b) {
      for (char c = 'A'; c <= 'Z'; ++c) {
        if (a != b && b != c && a != c) tips.push_back({a, b, c});
      }
    }
  }
  std::string text = RandomText(random, 200000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", false);
  for (bool index : {false, true}) {
    if (index) tips.insert(tips.end(), {"AA", "ABA", "AAB", "ABCA"});
    double start = ChildSeconds();
    ProcessRun decrypted = RunWithTips({"-d", "-m", "3"}, tips, text);
    double seconds = ChildSeconds() - start;
    ProcessRun stream = RunWithTips({"-m", "3"}, tips, text);
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < decrypted.output.size(); at = end + 1) {
      end = decrypted.output.find('\n', at);
      lines.push_back(decrypted.output.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0] + "\n" + lines[2] + "\n" + lines[4] + "\n", stream.output);
    for (size_t k = 1; k < 6; k += 2) EXPECT_EQ(lines[k].size(), text.size());
    std::printf("-d -m 3 with %zu tips over 200,000 letters: %.2f s of processor time\n", tips.size(), seconds);
    EXPECT_LT(seconds, OneSecond());
  }
}

// A reader that has gone (| head -1) ends the run at once and quietly,
// status 2, with hits still to come for thousands of tips.
TEST(ManyTips, AReaderThatIsGoneEndsTheRunQuietly) {
  std::mt19937 random(71);
  std::vector<std::string> tips = RandomTips(random, 3000, 12);
  std::string folder = MakeTempFolder();
  std::string list;
  for (const std::string& tip : tips) list += tip + "\n";
  WriteFile(folder + "/tips.txt", list);
  WriteFile(folder + "/t.txt", RandomText(random, 4000000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true));
  std::string program;
  for (const std::string& word : ProgramCommand()) program += "'" + word + "' ";
  // Processor time, which a busy machine does not stretch: going on to the
  // end of the text spends about 2 s of it, ending at once 0.1 s.
  double start = ChildSeconds();
  ProcessRun run =
      RunProcess({"/bin/bash", "-c", program + "-f tips.txt t.txt | head -1; exit ${PIPESTATUS[0]}"}, folder, "");
  double seconds = ChildSeconds() - start;
  RemoveTree(folder);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1);
  std::printf("ended after %.2f s of processor time\n", seconds);
  EXPECT_LT(seconds, OneSecond());
}

// 64,000 tips, each of one of a few hundred shapes, and some 560,000 hits:
// the hits go out as they are found, so the peak memory is the tips' and
// a constant, not tips times hits.
TEST(ManyTips, MemoryIsBoundedByTheTipsNotTheHits) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's shadow and quarantine memory are not the program's own";
#endif
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the peak memory is measured with GNU time on Linux";
  if (access("/usr/bin/time", X_OK) != 0) GTEST_SKIP() << "GNU time (package time) measures the peak memory";
  std::mt19937 random(67);
  std::vector<std::string> tips;
  // Tips of three letters repeat, so each fits a window of random letters
  // now and then: some 560,000 hits over 40,000 letters.
  for (size_t t = 0; t < 64000; ++t) tips.push_back(RandomText(random, 5 + random() % 4, "PQR", false));
  std::string text = RandomText(random, 40000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", true);
  std::string folder = MakeTempFolder();
  std::string list;
  for (const std::string& tip : tips) list += tip + "\n";
  WriteFile(folder + "/tips.txt", list);
  WriteFile(folder + "/t.txt", text);
  std::vector<std::string> command = {"/usr/bin/time", "-f", "%M", "-o", folder + "/.rss"};
  for (const std::string& word : ProgramCommand()) command.push_back(word);
  std::vector<std::string> count = command;
  count.insert(count.end(), {"-c", "-f", "tips.txt", "t.txt"});
  ProcessRun counted = RunProcess(count, folder, "");
  command.insert(command.end(), {"-f", "tips.txt", "t.txt"});
  ProcessRun run = RunProcess(command, folder, "", "/dev/null");
  long peakKiB = -1;
  if (FILE* rss = std::fopen((folder + "/.rss").c_str(), "r")) {
    if (std::fscanf(rss, "%ld", &peakKiB) != 1) peakKiB = -1;
    std::fclose(rss);
  }
  RemoveTree(folder);
  EXPECT_EQ(run.status, 0) << run.errors;
  unsigned long hits = std::stoul(counted.output);
  std::printf("%lu hits, peak resident %ld KiB\n", hits, peakKiB);
  EXPECT_GT(hits, 300000u);
  // The tips' own room is about 200 bytes a tip; the block, the span and
  // the output buffer a few MiB.
  EXPECT_GT(peakKiB, 0);
  EXPECT_LT(peakKiB, 64000 * 200 / 1024 + 16 * 1024);
}

}  // namespace
