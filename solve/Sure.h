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
  uint32_t agreeing;  // at least this many restarts at the key
  int64_t margin;     // at least this margin, thousandths a letter
  int64_t words;      // at least this word score, thousandths a letter
};
/// From 800 English ciphers of 40 to 100 letters: 99 % of the sure were
/// right, where looser margins or word scores let near misses in.
inline constexpr SureThresholds kSure{2, 800, -850};

/// Why a solution is not sure: the first threshold it misses.
enum class Doubt : uint8_t { None, Restarts, Margin, Words };

/// The evidence of solutions[index]: the problems and word starts (one
/// byte a symbol, nonzero where a word begins; empty for none) as solved.
SureEvidence MeasureSure(const std::vector<ClimbProblem>& problems, const std::vector<Solution>& solutions,
                         size_t index, const std::vector<uint8_t>& wordStarts);

/// The first threshold of kSure the evidence misses, or Doubt::None.
Doubt JudgeSure(const SureEvidence& evidence, const SureThresholds& thresholds = kSure);

/// A solution as --solve writes it: with its evidence and the doubt, if any.
struct JudgedSolution {
  Solution solution;
  SureEvidence evidence;
  Doubt doubt = Doubt::None;
};

/// What --solve does: SolveTop, and its first most solutions judged, over
/// the text's word starts (as MeasureSure takes them).
std::vector<JudgedSolution> SolveAndJudge(const std::vector<ClimbProblem>& problems,
                                          const std::vector<uint8_t>& wordStarts, uint64_t seed, ParallelRunner run,
                                          unsigned threads, size_t most, RoundReport progress = {});
