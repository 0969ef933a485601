#pragma once
#include <cstdint>
#include <vector>

#include "solve/Complete.h"

// Whether a solve found strong evidence that its answer is the solution:
// what is measured of each solution, and the thresholds where sure begins
// (set from bench/quality.sh --part=sure). Integers throughout, so that
// every build says the same.

/// What is measured of one solution of SolveTop.
struct SureEvidence {
  uint32_t agreeing = 0;  // restarts of its placement that ended at its key
  uint32_t restarts = 0;  // restarts its placement ran
  /// Its score (ScoreKeyWithWords) over the best other reading found whose
  /// plain text differs in more than kSureSameReading of the letters: the
  /// other solutions and, for the first, NearRival's; in thousandths of
  /// log10 in all (not a letter: the evidence of a short text is its
  /// whole score); kNoRival when there is none.
  int64_t margin = 0;
  /// The best split of its plain text into the table's words (at the
  /// text's word divisions when it has them), in thousandths of log10 a
  /// letter; kNoWordScore when the table has no words.
  int64_t words = 0;
  /// Of the text's words (at its word divisions), how many in a thousand
  /// read as words of the table's list; kNoListed without divisions or words.
  int64_t listed = 0;
};

inline constexpr int64_t kNoRival = INT64_MAX;
inline constexpr int64_t kNoWordScore = INT64_MIN;
inline constexpr int64_t kNoListed = -1;

/// Two plain texts that differ in at most this many letters in a thousand
/// read the same: the one is no rival of the other.
inline constexpr int64_t kSureSameReading = 50;

/// Where sure begins; each must hold, the words' two only where the
/// margin is less than kSureWideMargin times its threshold.
struct SureThresholds {
  uint32_t agreeing;  // at least this many restarts at the key
  int64_t margin;     // at least this margin, thousandths of log10 in all
  int64_t words;      // at least this word score, thousandths a letter
  int64_t listed;     // at least this many listed words in a thousand
};
inline constexpr int64_t kSureWideMargin = 2;
/// Set with bench/quality.sh --part=sure (which prints the thresholds that
/// would do best on its ciphers) on English ciphers of 40 to 100 letters
/// from seeds 8000000 and 40000000 (none of their 1,227 sure was wrong, 82
/// and 85 % of the right were sure; the widest margin of a wrong answer
/// there that the word floors let through was 9.8 decades), and held to
/// seeds 70000000 and to fortune files the benchmark does not use (4 of
/// 2,330 sure were wrong, at 10.3 to 22 decades; 80 to 83 % of the right
/// were sure). Of the near misses whose restarts agree and whose true key
/// scores lower, 7 in 10 score within 10 decades of it. The word floors
/// are the ones set before the margin counted the near rival. To set them
/// again: --part=sure on two seed ranges, then --seeds= on others and on
/// other text files (its command line takes them).
inline constexpr SureThresholds kSureDivided{2, 10000, -950, 900};
inline constexpr SureThresholds kSureGroups{2, 10000, -900, 0};

/// Why a solution is not sure: the first threshold it misses.
enum class Doubt : uint8_t { None, Restarts, Margin, Words };

/// The evidence of solutions[index] against the others (in any order):
/// the problems and word starts (one byte a symbol, nonzero where a word
/// begins; empty for none) as solved.
SureEvidence MeasureSure(const std::vector<ClimbProblem>& problems, const std::vector<Solution>& solutions,
                         size_t index, const std::vector<uint8_t>& wordStarts);

/// The first threshold the evidence misses, or Doubt::None.
Doubt JudgeSure(const SureEvidence& evidence, const SureThresholds& thresholds);

/// JudgeSure with kSureDivided where the listed words were counted (the
/// text has word divisions), else kSureGroups.
Doubt JudgeSure(const SureEvidence& evidence);

/// A solution as --solve writes it: with its evidence and the doubt, if any.
struct JudgedSolution {
  Solution solution;
  SureEvidence evidence;
  Doubt doubt = Doubt::None;
};

/// Two solutions whose plain texts differ in at most this many letters in
/// a thousand are one reading for --top: the worse is left out.
inline constexpr int64_t kTopSameReading = 25;

/// The solutions one change of a free symbol's letter away from own's key
/// (a swap where another free symbol has that letter), scored with
/// ScoreKeyWithWords; none for a homophonic key.
std::vector<Solution> NeighboursOf(const ClimbProblem& problem, const Solution& own);

/// How NearRival looks: the neighbours of this many of the best
/// neighbours are its readings two changes away, and this many of the best
/// of all that read otherwise are climbed. A near miss is most often two
/// or three letters of its key from the truth, which its restarts did not
/// reach; climbs from the readings near it find one that scores as close
/// (bench/quality.sh --part=sure, 1,600 ciphers at a margin of 10 decades:
/// with the readings one and two changes away alone 9 of 1,247 sure
/// were wrong, with 4 climbs 2 of 1,209, with 12 none of 1,194).
inline constexpr size_t kRivalBeam = 8;
inline constexpr size_t kRivalClimbs = 12;

/// NearRival looks at texts of at most this many letters: longer ones
/// cost more a reading, and their restarts and n-grams tell enough.
inline constexpr size_t kMostRivalLetters = 200;

/// The best reading near own whose plain text differs from own's in more
/// than kSureSameReading of the letters: of own's NeighboursOf, of those of
/// its kRivalBeam best neighbours, and the kRivalClimbs best of these (that
/// read otherwise) each climbed by its best single change while one raises
/// its score and keeps it reading otherwise. Score INT64_MIN when there is
/// none (a homophonic key, a text of more than kMostRivalLetters). The
/// climbs run on run; the answer does not depend on threads.
Solution NearRival(const ClimbProblem& problem, const Solution& own, ParallelRunner run, unsigned threads);

/// What --solve does: SolveTop, its first solution judged against the
/// others and its NearRival, and with most above 1, up to most - 1 others of different
/// readings, best first, from SolveTop's and the first's NeighboursOf,
/// each judged against all of them; over the text's word starts (as
/// MeasureSure takes them).
std::vector<JudgedSolution> SolveAndJudge(const std::vector<ClimbProblem>& problems,
                                          const std::vector<uint8_t>& wordStarts, uint64_t seed, ParallelRunner run,
                                          unsigned threads, size_t most, const RoundReport& progress = {});

/// SolveAndJudge's judging of solutions as SolveTop returns them (best
/// first, each with its problem's index into problems); the near rival
/// climbs on the runner.
std::vector<JudgedSolution> JudgeSolutions(const std::vector<ClimbProblem>& problems, std::vector<Solution> all,
                                           const std::vector<uint8_t>& wordStarts, size_t most, ParallelRunner run,
                                           unsigned threads);
