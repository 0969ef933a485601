// --rank and --solve through the real program: the JSON contract of a
// ranking against the unranked search, the same output on any number of
// threads, seeds, and a table file made by --make-ngrams read back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <set>
#include <sstream>

#include "tests/Transcript.h"
#include "tests/TranscriptRunner.h"

namespace {

// Prose of our own (not from any text the built-in tables were made from)
// under a random simple key, in groups of five: 129 letters.
const char kPorter[] =
    "PKBWM OUWCP BCEGM ZBOQG XZGMW IVPKB\n"
    "BDUPS UMGPF WCDXW TIPJI VPKBM GDUYP\n"
    "KGPYP JMMQT CIBOK BKGOO WIBPK JYFWC\n"
    "PKJCP SSBGC YGIOZ IBEBL BCSXC GXZJI\n"
    "PKBYP WIBY\n";
const char kPorterPlain[] =
    "THEOLDPORTERWALKEDBACKALONGTHEEMPTYPLATFORMCOUNTINGTHELAMPSTHATSTILLBURNEDHEHADDONETHISFORTHIRTYYEARSAND"
    "KNEWEVERYCRACKINTHESTONES";
// LAMPS stands at 55; its five distinct letters fit 73 windows.
constexpr size_t kLampsAt = 55;

// The story the cipher comes from, longer: the text a table is made from.
const char kStory[] =
    "When the night train left the station the old porter walked back along the empty platform counting the "
    "lamps that still burned. He had done this for thirty years and he knew every crack in the stones. Tonight "
    "the wind came down from the hills and carried the smell of rain, and he thought of his daughter who had "
    "written from the coast to say that the boats were staying in the harbour until the storm had passed.\n";

ProcessRun RunIn(std::vector<std::string> arguments, const std::vector<TranscriptFile>& files) {
  std::string folder = MakeTempFolder();
  for (const TranscriptFile& f : files) WriteFile(folder + "/" + f.path, f.bytes);
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  ProcessRun run = RunProcess(command, folder, "");
  RemoveTree(folder);
  return run;
}

ProcessRun RunOnPorter(std::vector<std::string> arguments) {
  arguments.emplace_back("c.txt");
  return RunIn(arguments, {{"c.txt", kPorter}});
}

std::vector<nlohmann::json> JsonLines(const std::string& output) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::vector<std::string> MemberNames(const nlohmann::json& object) {
  std::vector<std::string> names;
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  return names;
}

TEST(RankContract, EveryHitOnceBestFirstWithScoreAndPlainAfterTheKey) {
  ProcessRun plain = RunOnPorter({"--json", "LAMPS"});
  ProcessRun ranked = RunOnPorter({"--json", "--rank", "LAMPS"});
  ASSERT_EQ(ranked.status, 0) << ranked.errors;
  EXPECT_EQ(ranked.errors, "");
  std::vector<nlohmann::json> before = JsonLines(plain.output);
  std::vector<nlohmann::json> after = JsonLines(ranked.output);
  ASSERT_EQ(before.size(), 73u);
  ASSERT_EQ(after.size(), before.size());
  // nlohmann's ordered_json would keep the order; compare the raw line instead.
  std::string firstLine = ranked.output.substr(0, ranked.output.find('\n'));
  size_t key = firstLine.find("\"key\":");
  size_t score = firstLine.find(",\"score\":");
  size_t plainAt = firstLine.find(",\"plain\":");
  ASSERT_NE(score, std::string::npos);
  EXPECT_LT(key, score);
  EXPECT_LT(score, plainAt);
  EXPECT_EQ(firstLine.rfind("{\"file\":\"c.txt\",\"tip\":\"LAMPS\",\"position\":", 0), 0u) << firstLine;
  std::multiset<std::string> unranked;
  for (const nlohmann::json& hit : before) unranked.insert(hit.dump());
  double lastScore = 1e9;
  for (const nlohmann::json& hit : after) {
    nlohmann::json bare = hit;
    bare.erase("score");
    bare.erase("plain");
    ASSERT_EQ(unranked.count(bare.dump()), 1u) << "not a hit of the search, or written twice: " << bare.dump();
    unranked.erase(unranked.find(bare.dump()));
    double s = hit["score"].get<double>();
    EXPECT_LE(s, lastScore);
    lastScore = s;
    std::string text = hit["plain"];
    ASSERT_EQ(text.size(), 129u);
    size_t at = hit["position"].get<size_t>() - 1;
    EXPECT_EQ(text.substr(at, 5), "LAMPS") << "the tip's pairs stay fixed";
    EXPECT_EQ(text.find('.'), std::string::npos);
  }
  EXPECT_TRUE(unranked.empty());
  EXPECT_EQ(after.front()["position"], kLampsAt);
  EXPECT_EQ(after.front()["plain"], kPorterPlain);
}

TEST(RankContract, MaxCountWritesTheBestAndCountIsUnchanged) {
  ProcessRun all = RunOnPorter({"--rank", "LAMPS"});
  ProcessRun best = RunOnPorter({"--rank", "-m", "3", "LAMPS"});
  ASSERT_EQ(best.status, 0);
  // Text: a hit is its ranked line and the text laid out under it, up to
  // the next hit's line.
  size_t fourth = all.output.find("\n4. ");
  ASSERT_NE(fourth, std::string::npos);
  EXPECT_EQ(best.output, all.output.substr(0, fourth + 1));
  EXPECT_EQ(best.output.rfind("1. ", 0), 0u);
  EXPECT_EQ(RunOnPorter({"--rank", "-c", "LAMPS"}).output, "73\n");
  EXPECT_EQ(RunOnPorter({"--rank", "-c", "-m", "5", "LAMPS"}).output, RunOnPorter({"-c", "-m", "5", "LAMPS"}).output);
}

TEST(RankAndSolve, ThreadsChangeNothingAndSeedsKeepTheAnswer) {
  ProcessRun one = RunOnPorter({"--json", "--rank", "-j", "1", "LAMPS"});
  ProcessRun four = RunOnPorter({"--json", "--rank", "-j", "4", "LAMPS"});
  EXPECT_EQ(one.output, four.output);
  ProcessRun solvedOne = RunOnPorter({"--json", "--solve", "--jobs=1"});
  ProcessRun solvedFour = RunOnPorter({"--json", "--solve", "--jobs=4"});
  ASSERT_EQ(solvedOne.status, 0) << solvedOne.errors;
  EXPECT_EQ(solvedOne.output, solvedFour.output);
  for (const char* seed : {"--seed=2", "--seed=99"}) {
    nlohmann::json solved = JsonLines(RunOnPorter({"--json", "--solve", seed}).output).at(0);
    EXPECT_EQ(solved["plain"], kPorterPlain) << seed;
    std::vector<nlohmann::json> ranked = JsonLines(RunOnPorter({"--json", "--rank", seed, "LAMPS"}).output);
    ASSERT_EQ(ranked.size(), 73u);
    EXPECT_EQ(ranked.front()["position"], kLampsAt) << seed;
  }
}

// The story's start under a simple key of its own: a second text to solve.
std::string StoryCipher(size_t letters) {
  const std::string key = "QWERTYUIOPASDFGHJKLZXCVBNM";
  std::string cipher;
  for (const char* p = kStory; *p != 0 && cipher.size() < letters; ++p) {
    char up = *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 32) : *p;
    if (up >= 'A' && up <= 'Z') cipher += key[static_cast<size_t>(up - 'A')];
  }
  return cipher + "\n";
}

// Files solved side by side: the same bytes for any -j, in the order of the
// files, each file's part as it is solved alone, and the failing files
// (unreadable, too short) keep their messages, in order, and the status.
// Ten files cross a batch of files on one thread. A name given twice is
// read once at a time, with the same result.
TEST(RankAndSolve, ManyFilesSolvedSideBySideKeepTheirOrder) {
  std::vector<TranscriptFile> files = {{"short.txt", "ABCDEF\n"}};
  std::vector<std::string> names;
  for (int k = 0; k < 10; ++k) {
    std::string name = "c" + std::to_string(k) + ".txt";
    files.push_back({name, k % 3 == 0 ? std::string(kPorter) : StoryCipher(k % 3 == 1 ? 150 : 300)});
    names.push_back(k == 2 ? "missing.txt" : k == 5 ? "short.txt" : name);
  }
  auto solve = [&files](const char* jobs, const std::vector<std::string>& operands) {
    std::vector<std::string> arguments = {"--json", "--solve", "-j", jobs};
    arguments.insert(arguments.end(), operands.begin(), operands.end());
    return RunIn(arguments, files);
  };
  ProcessRun one = solve("1", names);
  ProcessRun four = solve("4", names);
  EXPECT_EQ(one.status, 2);
  EXPECT_EQ(four.status, 2);
  EXPECT_EQ(one.output, four.output);
  const std::string errors =
      "tipsearch: missing.txt: No such file or directory\n"
      "tipsearch: short.txt: 6 symbols, too few to solve (at least 8)\n";
  EXPECT_EQ(one.errors, errors);
  EXPECT_EQ(four.errors, errors);
  std::string alone;
  for (const std::string& name : names) {
    if (name == "missing.txt" || name == "short.txt") continue;
    ProcessRun run = RunIn({"--json", "--solve", "-H", name}, files);
    ASSERT_EQ(run.status, 0) << name << run.errors;
    alone += run.output;
  }
  EXPECT_EQ(four.output, alone);
  EXPECT_EQ(JsonLines(four.output).at(0)["plain"], kPorterPlain);
  ProcessRun twice = solve("4", {"c0.txt", "c1.txt", "c0.txt"});
  ASSERT_EQ(twice.status, 0) << twice.errors;
  EXPECT_EQ(twice.output, solve("1", {"c0.txt", "c1.txt", "c0.txt"}).output);
  EXPECT_EQ(JsonLines(twice.output).size(), 3u);
}

// The program with standard input and output on pipes the test holds, and
// its messages thrown away.
struct PipedRun {
  pid_t pid = -1;
  int input = -1;
  int output = -1;
};

PipedRun StartPiped(const std::vector<std::string>& arguments, const std::string& folder) {
  int in[2];
  int out[2];
  PipedRun run;
  if (pipe(in) != 0 || pipe(out) != 0) return run;
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  run.pid = fork();
  if (run.pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(in[1]);
    close(out[0]);
    ExecInFolder(command, folder);
  }
  close(in[0]);
  close(out[1]);
  run.input = in[1];
  run.output = out[0];
  return run;
}

// Reads fd until it has given lines whole lines or has ended, for at most
// seconds; true when it gave them.
bool ReadLines(int fd, size_t lines, double seconds, std::string& got) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  pollfd p{fd, POLLIN, 0};
  char buf[4096];
  while (static_cast<size_t>(std::count(got.begin(), got.end(), '\n')) < lines) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    got.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// Each file's result goes out as soon as it and the files before it are
// solved, in their order: the last file is standard input, which the test
// gives only once the two files before it have come out, on one thread and
// side by side. Held to the end, they would never come.
TEST(RankAndSolve, EachSolvedFileIsWrittenBeforeTheNextIsDone) {
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/c0.txt", kPorter);
  WriteFile(folder + "/c1.txt", StoryCipher(150));
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(jobs);
    PipedRun run = StartPiped({"--json", "--solve", "-j", jobs, "c0.txt", "c1.txt", "-"}, folder);
    ASSERT_GT(run.pid, 0);
    std::string got;
    // Generous: a fault shows as the wait running out, not as a slow pass.
    EXPECT_TRUE(ReadLines(run.output, 2, 60, got)) << "before standard input was given: " << got;
    std::string before = got;
    ASSERT_EQ(write(run.input, kPorter, sizeof kPorter - 1), static_cast<ssize_t>(sizeof kPorter - 1));
    close(run.input);
    ReadLines(run.output, 3, 60, got);
    close(run.output);
    int status = 0;
    waitpid(run.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::vector<nlohmann::json> lines = JsonLines(got);
    ASSERT_EQ(lines.size(), 3u) << got;
    EXPECT_EQ(JsonLines(before).size(), 2u);
    EXPECT_EQ(lines[0]["file"], "c0.txt");
    EXPECT_EQ(lines[1]["file"], "c1.txt");
    EXPECT_EQ(lines[0]["plain"], kPorterPlain);
    EXPECT_EQ(lines[2]["plain"], kPorterPlain);
  }
  RemoveTree(folder);
}

// A letter run of 25 that never repeats within itself, n letters, with
// ATTACK's shape (QRRQST) once at position at (from 1).
std::string CycleWithAttack(size_t n, size_t at) {
  std::string text;
  const char letters[] = "BCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t k = 0; k < n; ++k) text += letters[k % 25];
  text.replace(at - 1, 6, "QRRQST");
  return text + "\n";
}

// A placement costs its stretch of the text, not the whole text: one in
// 400,000 letters (which took seconds to climb over them all).
TEST(RankLimits, APlacementInALongTextCostsOnlyItsStretch) {
  double start = ChildSeconds();
  ProcessRun run = RunIn({"--rank", "ATTACK", "t.txt"}, {{"t.txt", CycleWithAttack(400000, 300001)}});
  double seconds = ChildSeconds() - start;
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  std::istringstream lines(run.output);
  std::string ranked;
  std::string plain;
  std::getline(lines, ranked);
  std::getline(lines, plain);
  EXPECT_EQ(ranked.substr(ranked.find("  ")), "  300001:QRRQST") << ranked;
  ASSERT_EQ(plain.size(), 400000u);
  EXPECT_EQ(plain.substr(300000, 6), "ATTACK");
  EXPECT_LT(seconds, OneSecond());
}

// The porter's cipher over and over, 1,500 letters: THEEMPTY fits each of
// its 11 passes and 12 other windows. Each is ranked over its stretch of
// 1,000 letters, the same on any number of threads, and the best key reads
// the whole text.
TEST(RankLimits, ALongTextRanksTheSameOnAnyThreads) {
  std::string letters;
  for (const char* p = kPorter; *p != 0; ++p) {
    if (*p >= 'A' && *p <= 'Z') letters += *p;
  }
  std::string text;
  std::string plain;
  while (text.size() < 1500) {
    text += letters;
    plain += kPorterPlain;
  }
  text.resize(1500);
  plain.resize(1500);
  ProcessRun one = RunIn({"--json", "--rank", "-j", "1", "THEEMPTY", "c.txt"}, {{"c.txt", text}});
  ProcessRun four = RunIn({"--json", "--rank", "-j", "4", "THEEMPTY", "c.txt"}, {{"c.txt", text}});
  ASSERT_EQ(one.status, 0) << one.errors;
  EXPECT_EQ(one.output, four.output);
  std::vector<nlohmann::json> ranked = JsonLines(one.output);
  ASSERT_EQ(ranked.size(), 23u);
  EXPECT_EQ(ranked.front()["plain"], plain);
  EXPECT_EQ(plain.compare(ranked.front()["position"].get<size_t>() - 1, 8, "THEEMPTY"), 0);
}

// The most placements a text over a stretch long may have are ranked: XY
// over and over fits AB at each of its 30,000 windows (one more is refused,
// in the command-line table). Each leaves no symbol free, so they are quick.
TEST(RankLimits, TheMostPlacementsOfATextAreRanked) {
  std::string text;
  while (text.size() < 30001) text += text.size() % 2 == 0 ? 'X' : 'Y';
  ProcessRun run = RunIn({"--rank", "-m", "1", "AB", "x.txt"}, {{"x.txt", text}});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2);
  EXPECT_EQ(run.output.rfind("1. ", 0), 0u);
}

void LimitMemory() {
  rlimit space = {256 << 20, 256 << 20};
  setrlimit(RLIMIT_AS, &space);
}

// 20,000 tips over 1,000 letters fit some 19 million times, past the 30,000
// placements the text may have: refused before any climb, and only as many
// hits as that are ever held (all of them, and their keys, ran out of memory).
TEST(RankLimits, ManyTipsOverAShortTextAreRefusedWithLittleMemory) {
  std::string tips;
  int made = 0;
  for (char a = 'A'; a <= 'Z' && made < 20000; ++a) {
    for (char b = 'A'; b <= 'Z' && made < 20000; ++b) {
      for (char c = 'A'; c <= 'Z' && made < 20000; ++c) {
        for (char d = 'A'; d <= 'Z' && made < 20000; ++d) {
          if (a == b || a == c || a == d || b == c || b == d || c == d) continue;
          tips += std::string{a, b, c, d, 'Z' == d ? 'Y' : 'Z'} + "\n";
          ++made;
        }
      }
    }
  }
  std::string folder = MakeTempFolder();
  WriteFile(folder + "/tips.txt", tips);
  WriteFile(folder + "/t.txt", CycleWithAttack(1000, 500));
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"--rank", "-f", "tips.txt", "t.txt"});
  bool limited = ProgramPlatform() == "linux";
#ifdef __SANITIZE_ADDRESS__
  limited = false;  // AddressSanitizer reserves terabytes of address space
#endif
  ProcessRun run = RunProcess(command, folder, "", "", limited ? LimitMemory : nullptr);
  RemoveTree(folder);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors,
            "tipsearch: t.txt: more placements than --rank completes in a text of this length (at most 30000): use "
            "a longer tip, fewer tips, --known pairs or a shorter text\n");
}

// Reads the terminal until text has appeared, for at most seconds.
bool ReadTerminalUntil(int fd, const std::string& text, double seconds, std::string& seen) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  pollfd p{fd, POLLIN, 0};
  char buf[4096];
  while (seen.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// On a terminal a ranking that has taken a second says how far it is, on
// one line written over: the placements done of how many. The run would
// take half a minute on one thread; it is ended once the line is there.
TEST(RankLimits, OnATerminalARankingShowsItsProgressAfterASecond) {
  if (ProgramPlatform() != "linux") GTEST_SKIP() << "the terminal case runs on the Linux build";
  std::string folder = MakeTempFolder();
  std::string text;
  for (int k = 0; k < 20; ++k) text += kPorter;
  WriteFile(folder + "/c.txt", text);
  ProcessRun counted = RunIn({"-c", "LAMPS", "c.txt"}, {{"c.txt", text}});
  std::string all = counted.output.substr(0, counted.output.find('\n'));
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), {"--rank", "-j", "1", "LAMPS", "c.txt"});
  int master = -1;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) ExecInFolder(command, folder);
  ASSERT_GT(pid, 0);
  std::string seen;
  bool shown = ReadTerminalUntil(master, " placements", 60, seen);
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  RemoveTree(folder);
  ASSERT_TRUE(shown) << seen;
  EXPECT_GE(waited, 1.0);
  size_t line = seen.find("\rtipsearch: ranking, ");
  ASSERT_NE(line, std::string::npos) << seen;
  std::string rest = seen.substr(line + 21);
  EXPECT_EQ(rest.substr(rest.find(" of ")), " of " + all + " placements") << seen;
  EXPECT_EQ(seen.substr(0, line), "") << "nothing before it";
}

TEST(RankAndSolve, SolveWithACribKeepsItAndGivesTheKeyOfThePlain) {
  ProcessRun run = RunOnPorter({"--json", "--solve", "-e", "PLATFORM"});
  ASSERT_EQ(run.status, 0) << run.errors;
  nlohmann::json solved = JsonLines(run.output).at(0);
  EXPECT_EQ(MemberNames(solved),
            (std::vector<std::string>{"file", "key", "placement", "plain", "score", "sure", "words"}));
  EXPECT_EQ(solved["plain"], kPorterPlain);
  // Each plain letter's ciphers decrypt to it, and every cipher symbol is there once.
  std::string cipher;
  for (char c : std::string(kPorter)) {
    if (c > 64) cipher += c;
  }
  std::set<char> seen;
  for (auto it = solved["key"].begin(); it != solved["key"].end(); ++it) {
    for (char c : it.value().get<std::string>()) {
      EXPECT_TRUE(seen.insert(c).second) << c;
      for (size_t k = 0; k < cipher.size(); ++k) {
        if (cipher[k] == c) EXPECT_EQ(std::string(1, kPorterPlain[k]), it.key());
      }
    }
  }
  EXPECT_EQ(seen.size(), std::set<char>(cipher.begin(), cipher.end()).size());
}

// --top: different plain texts, the first the solution written alone, each
// object's members in the documented order, the same bytes on any threads.
TEST(RankAndSolve, TopWritesDifferentSolutionsTheFirstAsAlone) {
  ProcessRun alone = RunOnPorter({"--json", "--solve", "-e", "LAMPS"});
  ProcessRun top = RunOnPorter({"--json", "--solve", "--top=4", "-j", "1", "-e", "LAMPS"});
  ProcessRun threads = RunOnPorter({"--json", "--solve", "--top=4", "-j", "5", "-e", "LAMPS"});
  ASSERT_EQ(top.status, 0) << top.errors;
  EXPECT_EQ(top.output, threads.output);
  EXPECT_EQ(top.output.substr(0, top.output.find('\n') + 1), alone.output);
  std::vector<nlohmann::json> solutions = JsonLines(top.output);
  ASSERT_EQ(solutions.size(), 4u);
  std::set<std::string> plains;
  std::istringstream lines(top.output);
  for (const nlohmann::json& s : solutions) {
    EXPECT_TRUE(plains.insert(s["plain"].get<std::string>()).second) << s["plain"];
    std::string line;
    std::getline(lines, line);
    // nlohmann's ordered_json would keep the order; compare the raw line instead.
    std::vector<size_t> at;
    for (const char* name : {"{\"file\":", ",\"score\":", ",\"key\":", ",\"plain\":", ",\"sure\":"}) {
      at.push_back(line.find(name));
    }
    if (!s["sure"].get<bool>()) at.push_back(line.find(",\"doubt\":"));
    at.push_back(line.find(",\"placement\":[{\"tip\":\"LAMPS\",\"position\":"));
    EXPECT_EQ(at[0], 0u) << line;
    for (size_t k = 1; k < at.size(); ++k) EXPECT_LT(at[k - 1], at[k]) << line;
    EXPECT_NE(at.back(), std::string::npos) << line;
  }
  EXPECT_TRUE(solutions[0]["sure"].get<bool>());
  EXPECT_EQ(solutions[0]["plain"], kPorterPlain);
}

TEST(RankAndSolve, ATableMadeFromATextIsReadBack) {
  ProcessRun made = RunIn({"--make-ngrams", "story.txt"}, {{"story.txt", kStory}});
  ASSERT_EQ(made.status, 0) << made.errors;
  ASSERT_EQ(made.output.rfind("TSNG", 0), 0u);
  ProcessRun ranked = RunIn({"--json", "--rank", "-m", "1", "--ngrams=story.tsng", "LAMPS", "c.txt"},
                            {{"c.txt", kPorter}, {"story.tsng", made.output}});
  ASSERT_EQ(ranked.status, 0) << ranked.errors;
  nlohmann::json best = JsonLines(ranked.output).at(0);
  EXPECT_EQ(best["position"], kLampsAt);
  // The story's own statistics know this text better than the built-in ones.
  nlohmann::json builtin = JsonLines(RunOnPorter({"--json", "--rank", "-m", "1", "LAMPS"}).output).at(0);
  EXPECT_GT(best["score"].get<double>(), builtin["score"].get<double>());
  ProcessRun cut = RunIn({"--rank", "--ngrams=cut.tsng", "LAMPS", "c.txt"},
                         {{"c.txt", kPorter}, {"cut.tsng", made.output.substr(0, made.output.size() - 3)}});
  EXPECT_EQ(cut.status, 2);
  EXPECT_EQ(cut.output, "");
  EXPECT_EQ(cut.errors.rfind("tipsearch: cut.tsng: ", 0), 0u) << cut.errors;
}

// Letters rarer than 1 in 10,000 are no letters of the language: a few
// Greek and accented letters in a long text leave a table of A-Z, which
// ranks a cipher read as bytes (a table with them refused it), and read
// from a pipe once. --letters says the alphabet outright.
TEST(RankAndSolve, AFewStrayLettersAreLeftOutOfATable) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += kStory;  // 13,280 letters
  text += "caf\xC3\xA9 \xCE\xA9mega \xCE\xB1\n";
  ProcessRun made = RunIn({"--make-ngrams", "story.txt"}, {{"story.txt", text}});
  ASSERT_EQ(made.status, 0) << made.errors;
  EXPECT_EQ(made.errors,
            "tipsearch: letters rarer than 1 in 10,000 are left out, read as the letter after = or else skipped: "
            "\xC3\x89=E \xCE\x91 \xCE\xA9\n");
  ASSERT_GT(made.output.size(), 8u);
  EXPECT_EQ(made.output[7], 22) << "the story's 22 letters";
  std::string folder = MakeTempFolder();
  std::vector<std::string> command = ProgramCommand();
  command.push_back("--make-ngrams");
  ProcessRun piped = RunProcess(command, folder, text);
  RemoveTree(folder);
  EXPECT_EQ(piped.status, 0);
  EXPECT_TRUE(piped.output == made.output);
  ProcessRun ranked = RunIn({"--json", "--rank", "-m", "1", "--ngrams=story.tsng", "LAMPS", "c.txt"},
                            {{"c.txt", kPorter}, {"story.tsng", made.output}});
  ASSERT_EQ(ranked.status, 0) << ranked.errors;
  EXPECT_EQ(JsonLines(ranked.output).at(0)["position"], kLampsAt);
  ProcessRun asked =
      RunIn({"--make-ngrams", "--letters=abcdefghijklmnopqrstuvwxyz\xCE\xA9", "story.txt"}, {{"story.txt", text}});
  EXPECT_EQ(asked.status, 0);
  EXPECT_EQ(asked.errors, "");
  ASSERT_GT(asked.output.size(), 8u);
  EXPECT_EQ(asked.output[7], 27) << "A-Z and omega, whether seen or not";
}

std::string Utf8(uint32_t c) {
  std::string s;
  if (c < 0x80) return s += static_cast<char>(c);
  if (c < 0x800) return s += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  return s += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
}

// A table holds 64 letters of 4-grams. Of a text with 66, the two rarest
// are named and left out: Z-caron reads as Z and omega is skipped, so the
// table is that of the text without them. Standard input, which cannot be
// read a second time to count without them, is refused.
TEST(RankAndSolve, LettersBeyondWhatATableHoldsAreNamedAndLeftOut) {
  std::vector<uint32_t> letters;
  for (uint32_t c = 'A'; c <= 'Z'; ++c) letters.push_back(c);
  for (uint32_t c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) letters.push_back(c);
  }
  for (uint32_t c = 0x391; c <= 0x398; ++c) letters.push_back(c);
  ASSERT_EQ(letters.size(), 64u);
  std::string text;
  std::string without;
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < letters.size(); ++i) {
      std::string word = Utf8(letters[i]) + Utf8(letters[(i * 7 + static_cast<size_t>(round)) % 64]) + " ";
      text += word;
      without += word;
    }
  }
  // Z with caron, omega: a word of a letter left out is no word.
  text +=
      "ABC\xC5\xBD \xCE\xA9 "
      "DEF\n";
  without += "ABCZ DEF\n";
  ProcessRun made = RunIn({"--make-ngrams", "t.txt"}, {{"t.txt", text}});
  ProcessRun expected = RunIn({"--make-ngrams", "t.txt"}, {{"t.txt", without}});
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(made.errors,
            "tipsearch: the texts have 66 letters and a table holds 64: the 2 rarest are left out, read as the letter "
            "after = or else skipped: \xC5\xBD=Z \xCE\xA9\n");
  EXPECT_EQ(expected.status, 0);
  EXPECT_EQ(expected.errors, "");
  EXPECT_TRUE(made.output == expected.output);                  // not shown: tables of 64 letters
  EXPECT_EQ(made.output.rfind("TSNG\x02\x00\x04\x40", 0), 0u);  // with words
  std::string folder = MakeTempFolder();
  std::vector<std::string> command = ProgramCommand();
  command.push_back("--make-ngrams");
  ProcessRun piped = RunProcess(command, folder, text);
  RemoveTree(folder);
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.output, "");
  EXPECT_EQ(piped.errors,
            "tipsearch: -: the texts have 66 letters and a table holds 64: the 2 rarest (\xC5\xBD=Z \xCE\xA9) are left "
            "out on a second reading, and this text cannot be read again: give the texts as files\n");
}

}  // namespace
