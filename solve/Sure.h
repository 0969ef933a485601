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
  /// Its score (ScoreKeyWithWords) over the best other solution whose
  /// plain text differs in more than kSureSameReading of the letters, in
  /// thousandths of log10 a letter; kNoRival when there is none.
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

/// Where sure begins; each must hold.
struct SureThresholds {
  uint32_t agreeing;       // at least this many restarts at the key
  int64_t margin;          // at least this margin, thousandths a letter,
  uint32_t manyAgreeing;   // or, with at least this many restarts at the key,
  int64_t marginWithMany;  // at least this one
  int64_t words;           // at least this word score, thousandths a letter
  int64_t listed;          // at least this many listed words in a thousand
};
/// Calibrated on 800 English ciphers of 40 to 100 letters, half with word
/// divisions and half in groups of five, and held to 800 more: of the sure,
/// 99 % were right; of the right, 80 % were sure. Most of the sure that are
/// wrong are near misses whose restarts all agree.
inline constexpr SureThresholds kSureDivided{2, 500, 4, 100, -950, 900};
inline constexpr SureThresholds kSureGroups{2, 500, 5, 300, -900, 0};

/// Why a solution is not sure: the first threshold it misses.
enum class Doubt : uint8_t { None, Restarts, Margin, Words };

/// The evidence of solutions[index]: the problems and word starts (one
/// byte a symbol, nonzero where a word begins; empty for none) as solved.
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

/// What --solve does: SolveTop, its first solution judged against the
/// others, and with most above 1, up to most - 1 others of different
/// readings, best first, from SolveTop's and the first's NeighboursOf,
/// each judged against all of them; over the text's word starts (as
/// MeasureSure takes them).
std::vector<JudgedSolution> SolveAndJudge(const std::vector<ClimbProblem>& problems,
                                          const std::vector<uint8_t>& wordStarts, uint64_t seed, ParallelRunner run,
                                          unsigned threads, size_t most, const RoundReport& progress = {});

/// SolveAndJudge's judging of solutions as SolveTop returns them (best
/// first, each with its problem's index into problems).
std::vector<JudgedSolution> JudgeSolutions(const std::vector<ClimbProblem>& problems, std::vector<Solution> all,
                                           const std::vector<uint8_t>& wordStarts, size_t most);
