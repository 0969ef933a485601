// --homophonic and --combine against their plain definitions, on random
// small texts over few letters, through the real program.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "tests/TranscriptRunner.h"

namespace {

using Positions = std::vector<size_t>;  // 1-based, one per tip

std::string RandomWord(std::mt19937& random, size_t length, const char* letters) {
  std::string word;
  size_t n = std::char_traits<char>::length(letters);
  for (size_t k = 0; k < length; ++k) word += letters[random() % n];
  return word;
}

// The plain definition: equal cipher symbols only under equal plain ones,
// and under the exact rule the converse too.
bool Fits(const std::string& window, const std::string& tip, bool homophonic) {
  for (size_t i = 0; i < tip.size(); ++i) {
    for (size_t j = 0; j < tip.size(); ++j) {
      if (window[i] == window[j] && tip[i] != tip[j]) return false;
      if (!homophonic && tip[i] == tip[j] && window[i] != window[j]) return false;
    }
  }
  return true;
}

// One key from all the chosen windows: no cipher symbol for two plain ones,
// and under the exact rule no plain symbol with two cipher ones.
bool Joins(const std::string& text, const std::vector<std::string>& tips, const Positions& at, bool homophonic) {
  std::vector<std::pair<char, char>> pairs;
  for (size_t t = 0; t < tips.size(); ++t) {
    for (size_t j = 0; j < tips[t].size(); ++j) pairs.push_back({tips[t][j], text[at[t] - 1 + j]});
  }
  for (const auto& a : pairs) {
    for (const auto& b : pairs) {
      if (a.second == b.second && a.first != b.first) return false;
      if (!homophonic && a.first == b.first && a.second != b.second) return false;
    }
  }
  return true;
}

std::vector<Positions> ModelCombinations(const std::string& text, const std::vector<std::string>& tips,
                                         bool homophonic) {
  std::vector<Positions> found;
  Positions at(tips.size(), 0);
  // Odometer over every choice, the first tip slowest: lexicographic order.
  std::function<void(size_t)> extend = [&](size_t t) {
    if (t == tips.size()) {
      if (Joins(text, tips, at, homophonic)) found.push_back(at);
      return;
    }
    for (size_t p = 1; p + tips[t].size() <= text.size() + 1; ++p) {
      if (!Fits(text.substr(p - 1, tips[t].size()), tips[t], homophonic)) continue;
      at[t] = p;
      extend(t + 1);
    }
  };
  extend(0);
  return found;
}

// "P,P,...:W,W,..." lines into their positions.
std::vector<Positions> ParsePositions(const std::string& output) {
  std::vector<Positions> all;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    Positions at;
    std::istringstream numbers(line.substr(0, line.find(':')));
    for (std::string n; std::getline(numbers, n, ',');) at.push_back(std::stoul(n));
    all.push_back(at);
  }
  return all;
}

std::vector<Positions> RunPositions(const std::vector<std::string>& arguments, const std::string& text) {
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::string folder = MakeTempFolder();
  ProcessRun run = RunProcess(command, folder, text);
  RemoveTree(folder);
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.errors;
  return ParsePositions(run.output);
}

TEST(CommandLineProperty, HomophonicHitsAreThoseOfTheDefinition) {
  std::mt19937 random(11);
  for (int round = 0; round < 30; ++round) {
    std::string text = RandomWord(random, 8 + random() % 20, "ABCD");
    std::string tip = RandomWord(random, 1 + random() % 5, "PQR");
    std::vector<Positions> expected = ModelCombinations(text, {tip}, true);
    EXPECT_EQ(RunPositions({"--homophonic", tip, "-"}, text), expected) << text << " " << tip;
  }
}

TEST(CommandLineProperty, CombinationsAreThoseOfTheDefinition) {
  std::mt19937 random(23);
  for (int round = 0; round < 40; ++round) {
    bool homophonic = round % 2 == 1;
    std::string text = RandomWord(random, 8 + random() % 16, "ABCDE");
    std::vector<std::string> tips;
    size_t count = 2 + random() % 2;
    for (size_t t = 0; t < count; ++t) tips.push_back(RandomWord(random, 2 + random() % 3, "PQRS"));
    std::vector<std::string> arguments = {"--combine"};
    if (homophonic) arguments.push_back("--homophonic");
    for (const std::string& tip : tips) arguments.insert(arguments.end(), {"-e", tip});
    arguments.push_back("-");
    std::vector<Positions> expected = ModelCombinations(text, tips, homophonic);
    EXPECT_EQ(RunPositions(arguments, text), expected) << text << (homophonic ? " homophonic" : "");
  }
}

}  // namespace
