#pragma once
#include <cstdint>
#include <vector>

#include "climb/Problem.h"

// The climbers that complete a key: the fixed pairs (a crib's placement, the
// known letters) stay as given, and a simulated annealing over the other key
// entries maximises the language score of the whole text. Pure and single
// threaded: one restart is a function of its inputs alone, so the caller may
// run restarts on any number of threads and get the same answer.

/// How much a text's best split into words counts beside the n-grams:
/// from bench/quality.sh, where 1.5 to 3 times solve about as well and
/// once solves fewer.
inline constexpr int64_t kWordWeight = 2;

/// How much the words of a divided text count beside the n-grams: from
/// bench/quality.sh, 40 letters with word divisions: once solves 74 %,
/// twice 82 %, three times 83 %, four times 76 %, six times 81 %; with the
/// word pairs and the search through the list, on six sets of 100 (four
/// of the bench's fortune files, two of ten others), twice 89, 94, 93,
/// 93, 89 and 84 %, three times 89, 94, 94, 94, 90 and 86 % (at 60
/// letters one fewer of the six sets of 100, at 80 one more).
inline constexpr int64_t kDividedWeight = 3;

/// True when the problem's score includes its cipher words.
bool UsesDivisions(const ClimbProblem& problem);

/// A divided text of more letters than this anneals on its n-grams alone
/// from a random start, and its words count from the greedy finish on: its
/// n-grams find the key, and the words would make each move cost several
/// times as much (a 20,000-letter text took 7.1 s instead of 2.2).
inline constexpr size_t kMostWordClimbLetters = 1000;

/// True when the annealing itself climbs on the cipher words.
bool ClimbsOnWords(const ClimbProblem& problem);

/// How hard one restart tries and how many restarts a problem gets.
struct ClimbEffort {
  uint32_t movesPerSymbol = 0;  // of one restart, for each free symbol
  int32_t startHeat = 0;        // the annealing's first temperature, in score units per occurrence
  uint32_t restartsPerRound = 1;
  /// When not 0, the first two rounds hold this many restarts and each
  /// round after twice the one before, up to restartsPerRound: a solve
  /// whose first restarts agree ends sooner on one thread, and one whose
  /// restarts seldom agree still fills many threads.
  uint32_t firstRoundRestarts = 0;
  uint32_t maxRounds = 1;
  /// After a round, stop once this many restarts have reached the best
  /// score; 0 runs every round.
  uint32_t agreeing = 0;
  /// When not 0, a solve that has not stopped also ends once this many
  /// restarts read as the best key does: their plain texts differ from its
  /// in at most sameReading letters a thousand, their scores at it or below
  /// (counted among the best few distinct keys the solve keeps). A text
  /// with faults seldom brings restarts to one score. Such a solve first
  /// runs one more round, of polishRestarts restarts that each reheat the
  /// best key (ReheatFrom): most take a key near the top to it.
  uint32_t readingAgreeing = 0;
  uint32_t sameReading = 0;
  uint32_t polishRestarts = 0;
  /// When not 0, restarts numbered from this one on climb as later
  /// restarts: a first anneal of laterMoves a symbol, then reheats more
  /// from the best key found, each from reheatHeat over reheatMoves a
  /// symbol; a homophonic key draws half its moves' letters by the
  /// language's letter shares.
  uint32_t laterRestart = 0;
  uint32_t laterMoves = 0;
  uint32_t reheats = 0;
  uint32_t reheatMoves = 0;
  int32_t reheatHeat = 0;
  /// The number of the first restart, so that a second pass draws anew.
  uint32_t firstRestart = 0;
  /// A short text without word divisions climbs on the n-grams and its
  /// best split into the table's words together (ScoreKeyWithWords).
  bool splitWords = false;
};

/// How many restarts round (from 0) of effort holds.
uint32_t RestartsInRound(const ClimbEffort& effort, uint32_t round);

/// A text of at most this many letters climbs on its split into words as
/// well, where the effort asks for it: longer ones have n-grams enough
/// (bench/quality.sh, 100 letters in groups of five, seed sets 1 and 2 and
/// two of held-out text: 98, 96, 94, 95 % solved without the split, 100,
/// 99, 96, 99 % with it; Spanish, as bytes and under --utf8, 90 and 88 %
/// without, 95 and 94 % with).
inline constexpr size_t kMostSplitLetters = 100;

/// The same for Spanish, whose 4-grams leave short texts to the words for
/// longer (bench/quality.sh --part=spanish, groups of five, 500 ciphers a
/// row: without the split 90.6 % solved at 100 letters and 98.6 % at 200,
/// with it 96.8 and 99.6 %; 99 to 99.7 % at 250 and 300 without it).
inline constexpr size_t kMostSpanishSplitLetters = 250;

/// The longest text that climbs on its split into words over table.
size_t MostSplitLetters(const ScaledTable& table);

/// The short climb of --rank: a few restarts for each placement.
ClimbEffort RankEffort(KeyKind kind);

/// The second look --rank takes at its best few placements.
ClimbEffort RankRefineEffort(KeyKind kind);

/// The climb of --solve: rounds of restarts until several agree on the best
/// key, or a round limit; hotter for a text with word divisions.
ClimbEffort SolveEffort(KeyKind kind, bool divided = false);

/// A completed key (one entry a symbol: a letter index or kNotLetter) and
/// its score: higher is better, comparable between problems over the same
/// text, table and kind.
struct ClimbResult {
  std::vector<int8_t> key;
  int64_t score = 0;
};

/// Fixes symbol to letter (a letter index or kNotLetter). False, changing
/// nothing, when the symbol is fixed to another letter already or, in a
/// simple key, the letter to another symbol.
bool FixPair(std::vector<int8_t>& fixed, KeyKind kind, unsigned symbol, int8_t letter);

/// True when the free symbols can be given letters: in a simple key, no
/// more free symbols than letters that no fixed pair has taken.
bool CanComplete(const ClimbProblem& problem);

/// The score a key gets (ScoreWholeText, and in a homophonic key the spread
/// term that keeps symbols off the commonest letters).
int64_t ScoreKey(const ClimbProblem& problem, const int8_t* key);

/// The split into words a short text without divisions climbs on: its
/// word pairs count in a simple key (ScoreWordsWithPairs), a homophonic
/// key's longer text splits by its words alone (ScoreWords).
int64_t SplitScore(const ClimbProblem& problem, const int8_t* plain, size_t count, std::vector<int64_t>& scratch);

/// True when a restart of problem under effort climbs on the split into
/// words as well: a simple key's short text without divisions.
bool SplitsWords(const ClimbProblem& problem, const ClimbEffort& effort);

/// How many restarts a round of --solve holds when it splits words and has
/// one problem (no crib's placements): the split's restarts reach the true
/// key less often than the n-grams' alone.
inline constexpr uint32_t kSplitRestartsPerRound = 32;

/// One restart: the best key it found and its score: ScoreKey, with a
/// divided text's words added (UsesDivisions), or ScoreKeyWithWords where
/// the effort splits words and the text is short enough. The same inputs
/// give the same result on every build.
ClimbResult ClimbOnce(const ClimbProblem& problem, const ClimbEffort& effort, uint64_t seed, uint32_t restart);

/// From key (one of problem's), the reheats of a later restart of effort
/// and the greedy finish, drawing as restart of seed: what a solve runs
/// to take a key that came near the top the rest of the way.
ClimbResult ReheatFrom(const ClimbProblem& problem, const ClimbEffort& effort, uint64_t seed, uint32_t restart,
                       const std::vector<int8_t>& key);

/// The greedy pass that ends a restart, from key (every free symbol given a
/// letter, in a simple key each its own): its result as ClimbOnce's.
ClimbResult PolishKey(const ClimbProblem& problem, const std::vector<int8_t>& key);

/// The score a key gets with the word evidence added: ScoreKey plus the
/// best split of its decryption into the table's words, weighed. Just
/// ScoreKey when the table has no words.
int64_t ScoreKeyWithWords(const ClimbProblem& problem, const int8_t* key);

/// From key, takes the single change of a free symbol's letter (a swap in
/// a simple key) that raises ScoreKeyWithWords most, until none does: the
/// last step of a solve, which short texts and homophonic keys need because
/// their n-grams alone favour a key a few rarer symbols off. The result's
/// score is ScoreKeyWithWords. Only key when ScoreKeyWithWords is just
/// ScoreKey.
ClimbResult PolishWithWords(const ClimbProblem& problem, const std::vector<int8_t>& key);
