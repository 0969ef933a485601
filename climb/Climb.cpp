#include "climb/Climb.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "climb/Random.h"
#include "climb/WordFit.h"
#include "score/Spread.h"

namespace {

// -ln((i + 0.5) / 256) * 256: a draw from the exponential distribution, so
// that "delta > -heat * draw" accepts a worse key with probability e^(delta/heat).
constexpr uint16_t kExponential[256] = {
    1597, 1316, 1185, 1099, 1035, 983, 940, 904, 872, 843, 818, 794, 773, 753, 735, 718, 702, 687, 673, 659, 646, 634,
    623,  611,  601,  590,  581,  571, 562, 553, 545, 536, 528, 521, 513, 506, 499, 492, 485, 478, 472, 466, 460, 454,
    448,  442,  437,  431,  426,  421, 416, 411, 406, 401, 396, 391, 387, 382, 378, 374, 369, 365, 361, 357, 353, 349,
    345,  341,  337,  334,  330,  327, 323, 319, 316, 313, 309, 306, 303, 299, 296, 293, 290, 287, 284, 281, 278, 275,
    272,  269,  266,  263,  261,  258, 255, 252, 250, 247, 245, 242, 239, 237, 234, 232, 229, 227, 225, 222, 220, 217,
    215,  213,  210,  208,  206,  204, 202, 199, 197, 195, 193, 191, 189, 187, 185, 182, 180, 178, 176, 174, 172, 171,
    169,  167,  165,  163,  161,  159, 157, 155, 154, 152, 150, 148, 146, 145, 143, 141, 139, 138, 136, 134, 133, 131,
    129,  128,  126,  124,  123,  121, 120, 118, 116, 115, 113, 112, 110, 109, 107, 106, 104, 103, 101, 100, 98,  97,
    95,   94,   92,   91,   89,   88,  87,  85,  84,  82,  81,  80,  78,  77,  76,  74,  73,  72,  70,  69,  68,  66,
    65,   64,   63,   61,   60,   59,  58,  56,  55,  54,  53,  51,  50,  49,  48,  46,  45,  44,  43,  42,  41,  39,
    38,   37,   36,   35,   34,   32,  31,  30,  29,  28,  27,  26,  25,  24,  22,  21,  20,  19,  18,  17,  16,  15,
    14,   13,   12,   11,   10,   9,   8,   7,   6,   5,   4,   3,   2,   1};

// A letter index as an index into the per-letter arrays.
inline size_t Slot(int8_t letter) { return static_cast<uint8_t>(letter); }

// One restart's working state.
struct Climber {
  const ClimbProblem* problem;
  KeyedScore score;
  Random random;
  std::vector<unsigned> freeSymbols;
  std::vector<int8_t> freeLetters;  // simple: the letters no fixed pair holds
  std::vector<int> owner;           // simple: the symbol holding each letter, or -1
  LetterSpread spread;              // homophonic
  WordTrack words;                  // simple, with word divisions
  bool divided = false;
  bool split = false;      // simple, short and without divisions: the word split counts
  int64_t splitScore = 0;  // the split's score under the key
  std::vector<int64_t> scratch;
  int64_t length = 1;
  /// homophonic, in a later restart: kShareSlots letters, each as often as
  /// its share of the language, which half the moves draw their letters from
  std::vector<int8_t> shareLetters;
};

int64_t Objective(const Climber& c) {
  if (c.problem->kind != KeyKind::Simple) return c.score.total - SpreadCost(c.spread.countLogs);
  if (c.divided) return c.score.total + kDividedWeight * c.words.total;
  return c.split ? c.score.total + kWordWeight * c.splitScore : c.score.total;
}

int64_t SplitNow(Climber& c) { return SplitScore(*c.problem, c.score.plain.data(), c.score.plain.size(), c.scratch); }

// The letter of a homophonic key's free symbol at the start: drawn by the
// language's letter shares, so the start already looks like the language.
int8_t DrawLetter(Climber& c) {
  const std::vector<uint32_t>& weight = c.problem->table->letterWeight;
  uint32_t total =
      std::accumulate(weight.begin(), weight.end(), 0u, [](uint32_t sum, uint32_t w) { return sum + (w >> 8); });
  uint32_t pick = RandomBelow(c.random, total == 0 ? 1 : total);
  for (size_t l = 0; l < weight.size(); ++l) {
    uint32_t w = weight[l] >> 8;
    if (pick < w) return static_cast<int8_t>(l);
    pick -= w;
  }
  return static_cast<int8_t>(RandomBelow(c.random, static_cast<uint32_t>(weight.size())));
}

std::vector<int8_t> StartKey(Climber& c) {
  const ClimbProblem& p = *c.problem;
  if (ClimbsOnWords(p)) return WordFitKey(p, c.random);
  std::vector<int8_t> key(p.fixed);
  if (p.kind == KeyKind::Simple) {
    std::vector<int8_t> letters(c.freeLetters);
    for (size_t i = letters.size(); i > 1; --i) {
      std::swap(letters[i - 1], letters[RandomBelow(c.random, static_cast<uint32_t>(i))]);
    }
    for (size_t i = 0; i < c.freeSymbols.size(); ++i) key[c.freeSymbols[i]] = letters[i];
  } else {
    for (unsigned s : c.freeSymbols) key[s] = DrawLetter(c);
  }
  return key;
}

// Puts key in place, with what the moves keep beside it.
void LoadKey(Climber& c, const std::vector<int8_t>& key) {
  const ClimbProblem& problem = *c.problem;
  StartKeyedScore(c.score, *problem.table, *problem.text, key.data());
  c.owner.assign(problem.table->letters, -1);
  for (unsigned s = 0; s < problem.text->symbols; ++s) {
    if (key[s] >= 0) c.owner[Slot(key[s])] = static_cast<int>(s);
  }
  if (problem.kind == KeyKind::Homophonic) StartSpread(c.spread, problem.table->letters, *problem.text, key.data());
  c.divided = UsesDivisions(problem);
  if (c.divided) StartWordTrack(c.words, problem.table->words, *problem.words, *problem.text, key.data());
  if (c.split) c.splitScore = SplitNow(c);
}

// Sets the climber up over problem, from key where given, else from a start of its own.
void StartClimber(Climber& c, const ClimbProblem& problem, const ClimbEffort& effort, uint64_t seed, uint32_t restart,
                  const std::vector<int8_t>* key = nullptr) {
  c.problem = &problem;
  c.split = SplitsWords(problem, effort);
  c.random = SeedRandom(MixSeed(seed, restart));
  c.length = std::max<int64_t>(1, static_cast<int64_t>(problem.text->text.size()));
  const unsigned letters = problem.table->letters;
  std::vector<bool> taken(letters, false);
  for (unsigned s = 0; s < problem.text->symbols; ++s) {
    int8_t f = problem.fixed[s];
    if (f == kFreeSymbol) {
      c.freeSymbols.push_back(s);
    } else if (f >= 0) {
      taken[Slot(f)] = true;
    }
  }
  for (unsigned l = 0; l < letters; ++l) {
    if (!taken[l]) c.freeLetters.push_back(static_cast<int8_t>(l));
  }
  LoadKey(c, key != nullptr ? *key : StartKey(c));
}

// A proposed move: symbol a takes letter; in a simple key the letter's
// holder b (if any) takes a's letter.
struct Move {
  unsigned a;
  int8_t letter;
  int b;  // -1 when the letter was unheld
  int64_t delta;
  int64_t countLogs;  // homophonic: the sum of c log2 c after it
  int64_t words = 0;  // of delta: the words' part, weighed
};

// The climb on the word split after the n-grams' own: a quarter of its
// moves, from this heat (bench/quality.sh, 50 letters in groups of five:
// 400 solves 57 % of 30, 1000 63 %, 2000 71 % of 100, 3000 70 %).
constexpr uint64_t kSplitMoves = 64;  // in 256ths of the n-grams' moves
constexpr int64_t kSplitHeat = 2000;

// A change whose n-grams lose more than this is not worth splitting words
// for: no heat of the climb takes it.
constexpr int64_t kHopeless = int64_t{30} * kScoreScale;

// Gives every position of symbol the letter in the decryption alone.
void SetPlain(Climber& c, unsigned symbol, int8_t letter) {
  const KeyedText& text = *c.problem->text;
  for (uint32_t i = text.firstPosition[symbol]; i < text.firstPosition[symbol + 1]; ++i) {
    c.score.plain[text.positions[i]] = letter;
  }
}

// What the move changes in the weighed word split: the decryption changed,
// split, and put back.
int64_t SplitDelta(Climber& c, const Move& m) {
  if (m.delta < -kHopeless) return -kHopeless;
  const int8_t old = c.score.key[m.a];
  SetPlain(c, m.a, m.letter);
  if (m.b >= 0) SetPlain(c, static_cast<unsigned>(m.b), old);
  const int64_t after = SplitNow(c);
  SetPlain(c, m.a, old);
  if (m.b >= 0) SetPlain(c, static_cast<unsigned>(m.b), m.letter);
  return kWordWeight * (after - c.splitScore);
}

Move MeasureMove(Climber& c, unsigned a, int8_t letter) {
  Move m{a, letter, -1, 0, c.spread.countLogs, 0};
  if (c.problem->kind == KeyKind::Simple) {
    m.b = c.owner[Slot(letter)];
    m.delta = m.b >= 0 ? SwapDelta(c.score, a, static_cast<unsigned>(m.b)) : ChangeDelta(c.score, a, letter);
    if (c.divided) m.words = kDividedWeight * WordMoveDelta(c.words, c.score.key.data(), a, letter, m.b);
    if (c.split) m.words = SplitDelta(c, m);
    m.delta += m.words;
    return m;
  }
  m.countLogs = CountLogsAfter(c.spread, c.score.key[a], letter, c.problem->text->Count(a));
  m.delta = ChangeDelta(c.score, a, letter) - (SpreadCost(m.countLogs) - SpreadCost(c.spread.countLogs));
  return m;
}

void MakeMove(Climber& c, const Move& m) {
  int8_t old = c.score.key[m.a];
  if (c.problem->kind == KeyKind::Simple) {
    const int64_t ngrams = m.delta - m.words;
    if (m.b >= 0) {
      ApplySwap(c.score, m.a, static_cast<unsigned>(m.b), ngrams);
      c.owner[Slot(old)] = m.b;
    } else {
      ApplyChange(c.score, m.a, m.letter, ngrams);
      c.owner[Slot(old)] = -1;
    }
    c.owner[Slot(m.letter)] = static_cast<int>(m.a);
    if (c.divided) ApplyWordMove(c.words, c.score.key.data(), m.a, m.b);
    if (c.split) c.splitScore = SplitNow(c);
    return;
  }
  int64_t spreadChange = SpreadCost(m.countLogs) - SpreadCost(c.spread.countLogs);
  ApplyChange(c.score, m.a, m.letter, m.delta + spreadChange);
  MoveSpread(c.spread, old, m.letter, c.problem->text->Count(m.a));
}

constexpr uint32_t kShareSlots = 1024;

// A random move's letter for symbol a: any letter a simple key may give it
// (a free one), any letter at all in a homophonic key; never a's own. Where
// the shares are set, half the letters are drawn by them: fewer moves go to
// letters the text barely has, and from bench/homophonic.sh's ciphers 2, 9
// and 10 the top is reached 1.3 to 1.8 times as often.
int8_t RandomLetter(Climber& c, unsigned a) {
  const bool simple = c.problem->kind == KeyKind::Simple;
  uint32_t choices = simple ? static_cast<uint32_t>(c.freeLetters.size()) : c.problem->table->letters;
  if (!c.shareLetters.empty() && RandomBelow(c.random, 2) == 0) {
    const int8_t letter = c.shareLetters[RandomBelow(c.random, kShareSlots)];
    if (letter != c.score.key[a]) return letter;
  }
  for (;;) {
    uint32_t pick = RandomBelow(c.random, choices);
    int8_t letter = simple ? c.freeLetters[pick] : static_cast<int8_t>(pick);
    if (letter != c.score.key[a]) return letter;
  }
}

// Tries every move from the current key and takes each that gains, until
// none does.
void Polish(Climber& c) {
  const bool simple = c.problem->kind == KeyKind::Simple;
  const unsigned letters = c.problem->table->letters;
  for (bool gained = true; gained;) {
    gained = false;
    for (unsigned a : c.freeSymbols) {
      for (unsigned i = 0; i < (simple ? c.freeLetters.size() : letters); ++i) {
        int8_t letter = simple ? c.freeLetters[i] : static_cast<int8_t>(i);
        if (letter == c.score.key[a]) continue;
        Move m = MeasureMove(c, a, letter);
        if (m.delta > 0) {
          MakeMove(c, m);
          gained = true;
        }
      }
    }
  }
}

}  // namespace

int64_t SplitScore(const ClimbProblem& problem, const int8_t* plain, size_t count, std::vector<int64_t>& scratch) {
  if (problem.kind == KeyKind::Simple) return ScoreWordsWithPairs(problem.table->words, plain, count, scratch);
  return ScoreWords(problem.table->words, plain, count, scratch);
}

bool SplitsWords(const ClimbProblem& problem, const ClimbEffort& effort) {
  return effort.splitWords && problem.kind == KeyKind::Simple && problem.words == nullptr &&
         !problem.table->words.Empty() && problem.text->text.size() <= MostSplitLetters(*problem.table);
}

// The numbers come from bench/quality.sh: the fewest moves that keep the
// true placement first and the ciphers solved there.
ClimbEffort RankEffort(KeyKind kind) {
  ClimbEffort e;
  e.movesPerSymbol = kind == KeyKind::Simple ? 160 : 500;
  e.startHeat = 1200;
  e.restartsPerRound = 2;
  return e;
}

ClimbEffort RankRefineEffort(KeyKind kind) {
  ClimbEffort e = RankEffort(kind);
  e.firstRestart = 1000;
  return e;
}

// A homophonic restart either finds the top or ends far below it, and a
// hotter, shorter one finds it more often for its moves (bench/homophonic.sh:
// 4000 moves at a heat of 1000 reach it about twice as often a move as 8000
// at 400). Its rounds of 4, 4, 8 and then 16 restarts end a solve soon
// once two agree on a reading; the most restarts stay 128. A text that its
// first four leave in doubt climbs with later restarts, which reheat.
ClimbEffort SolveEffort(KeyKind kind, bool divided) {
  const bool simple = kind == KeyKind::Simple;
  ClimbEffort e;
  e.movesPerSymbol = simple ? 1000 : 4000;
  e.startHeat = simple ? 1200 : 1000;
  e.restartsPerRound = 16;
  e.firstRoundRestarts = simple ? 0 : 4;
  e.maxRounds = simple ? 8 : 10;
  e.agreeing = 3;
  if (!simple) {
    // Two restarts whose texts read alike found the top's neighbourhood,
    // and reheating the best key then reaches the top: on bench/homophonic.sh's
    // ciphers the answers were those of three restarts at one score, in
    // fewer restarts. Later restarts cost half as much again.
    e.restartsPerRound = 12;
    e.readingAgreeing = 2;
    e.sameReading = 150;
    e.laterRestart = 4;
    e.laterMoves = 3000;
    e.reheats = 3;
    e.reheatMoves = 1000;
    e.reheatHeat = 600;
    e.polishRestarts = 4;
  }
  // A divided text's word scores change by whole words at a move: the
  // annealing needs more heat to get out of a wrong word (from
  // bench/quality.sh with the older word list: 1200 solves 69 % of 40
  // letters, 6000 79 %, 12000 73 %).
  if (divided) e.startHeat = 6000;
  e.splitWords = kind == KeyKind::Simple;
  return e;
}

uint32_t RestartsInRound(const ClimbEffort& effort, uint32_t round) {
  const uint32_t most = std::max(1u, effort.restartsPerRound);
  if (effort.firstRoundRestarts == 0) return most;
  uint64_t restarts = effort.firstRoundRestarts;
  for (uint32_t r = 1; r < round && restarts < most; ++r) restarts *= 2;
  return static_cast<uint32_t>(std::min<uint64_t>(restarts, most));
}

size_t MostSplitLetters(const ScaledTable& table) {
  return table.name == "es" ? kMostSpanishSplitLetters : kMostSplitLetters;
}

bool UsesDivisions(const ClimbProblem& problem) {
  return problem.words != nullptr && problem.kind == KeyKind::Simple && !problem.table->words.Empty();
}

bool ClimbsOnWords(const ClimbProblem& problem) {
  return UsesDivisions(problem) && problem.text->text.size() <= kMostWordClimbLetters;
}

bool FixPair(std::vector<int8_t>& fixed, KeyKind kind, unsigned symbol, int8_t letter) {
  if (fixed[symbol] == letter) return true;
  if (fixed[symbol] != kFreeSymbol) return false;
  if (kind == KeyKind::Simple && letter >= 0 && std::find(fixed.begin(), fixed.end(), letter) != fixed.end()) {
    return false;
  }
  fixed[symbol] = letter;
  return true;
}

bool CanComplete(const ClimbProblem& problem) {
  if (problem.kind == KeyKind::Homophonic) return problem.table->letters > 0;
  std::vector<bool> taken(problem.table->letters, false);
  size_t free = 0;
  for (int8_t f : problem.fixed) {
    if (f == kFreeSymbol) ++free;
    if (f >= 0) taken[Slot(f)] = true;
  }
  return free <= static_cast<size_t>(std::count(taken.begin(), taken.end(), false));
}

int64_t ScoreKey(const ClimbProblem& problem, const int8_t* key) {
  int64_t total = ScoreWholeText(*problem.table, *problem.text, key);
  if (problem.kind == KeyKind::Simple) return total;
  LetterSpread spread;
  StartSpread(spread, problem.table->letters, *problem.text, key);
  return total - SpreadCost(spread.countLogs);
}

namespace {

// Simulated annealing from the key in place: moves moves, the heat falling
// from heat to nothing; best keeps the best key seen.
void Anneal(Climber& c, uint64_t moves, int64_t heat, ClimbResult& best) {
  int64_t current = Objective(c);
  for (uint64_t i = 0; i < moves; ++i) {
    unsigned a = c.freeSymbols[RandomBelow(c.random, static_cast<uint32_t>(c.freeSymbols.size()))];
    Move m = MeasureMove(c, a, RandomLetter(c, a));
    int64_t t = heat * static_cast<int64_t>(moves - i) / static_cast<int64_t>(moves);
    if (m.delta < 0 && m.delta * 256 <= -t * kExponential[NextRandom(c.random) >> 24]) continue;
    MakeMove(c, m);
    // A split's delta is a bound when the n-grams lose hopelessly; the score itself is exact.
    current = c.split ? Objective(c) : current + m.delta;
    if (current > best.score) {
      best.score = current;
      best.key = c.score.key;
    }
  }
}

// Fills the share slots (a lookup, where a search of the summed shares
// cost a sixth of the climb in mispredicted branches); none when the table
// has no shares.
void SetShares(Climber& c) {
  const std::vector<uint32_t>& weight = c.problem->table->letterWeight;
  const uint64_t total = std::accumulate(weight.begin(), weight.end(), uint64_t{0});
  if (total == 0) return;
  uint64_t upTo = 0;
  size_t letter = 0;
  for (uint32_t slot = 0; slot < kShareSlots; ++slot) {
    // Slot takes the letter whose summed share first passes the slot's middle.
    const uint64_t middle = (2 * uint64_t{slot} + 1) * total / (uint64_t{2} * kShareSlots);
    while (letter < weight.size() && upTo + weight[letter] <= middle) upTo += weight[letter++];
    c.shareLetters.push_back(static_cast<int8_t>(std::min(letter, weight.size() - 1)));
  }
}

// A later restart's anneals after its first: each heats the best key found
// again and cools it, which takes a key that came near the top the rest of
// the way and may bring one from a wrong top to the right one
// (bench/homophonic.sh: a restart of 3,000 moves and three of 1,000 from
// 0.6 of the heat reaches the top of cipher 10 about twice as often for its
// moves as one of 4,000, of ciphers 2 and 9 as often or more).
void Reheat(Climber& c, const ClimbEffort& effort, ClimbResult& best) {
  const int64_t heat = static_cast<int64_t>(effort.reheatHeat) * c.length / c.problem->text->symbols;
  const uint64_t moves = static_cast<uint64_t>(effort.reheatMoves) * c.freeSymbols.size();
  for (uint32_t k = 0; k < effort.reheats; ++k) {
    LoadKey(c, best.key);
    Anneal(c, moves, heat, best);
  }
}

}  // namespace

ClimbResult ClimbOnce(const ClimbProblem& problem, const ClimbEffort& effort, uint64_t seed, uint32_t restart) {
  if (!CanComplete(problem)) return ClimbResult{problem.fixed, INT64_MIN};
  Climber c;
  StartClimber(c, problem, effort, seed, restart);
  const bool canMove = c.problem->kind == KeyKind::Simple ? c.freeLetters.size() > 1 : problem.table->letters > 1;
  ClimbResult best{c.score.key, Objective(c)};
  if (c.freeSymbols.empty() || !canMove) return best;
  // A short text without divisions anneals four times as long, on its
  // n-grams and then on the split: it misses the top less often, the more
  // so since the split counts word pairs, whose score is rougher to climb
  // (bench/quality.sh, 50 letters in groups of five, seed sets 1 to 3 and
  // two of held-out text: 72 % solved at once, 77, 78, 72, 69 and 63 % at
  // twice on words alone; on pairs, with rounds of 32 restarts, 82, 85,
  // 82, 76 and 74 % at four times).
  const bool later = effort.laterRestart != 0 && restart >= effort.laterRestart;
  if (later && problem.kind == KeyKind::Homophonic) SetShares(c);
  const uint64_t perSymbol = later ? effort.laterMoves : effort.movesPerSymbol;
  const uint64_t moves = perSymbol * c.freeSymbols.size() * (c.split ? 4 : 1);
  // The heat scales with the occurrences of a symbol, which a move's delta grows with.
  const int64_t heat = static_cast<int64_t>(effort.startHeat) * c.length / problem.text->symbols;
  // The n-grams find the neighbourhood fast; the split into words then
  // chooses within it, where its score is smooth enough to climb.
  const bool split = c.split;
  c.split = false;
  c.divided = c.divided && ClimbsOnWords(problem);
  best.score = Objective(c);
  Anneal(c, moves, heat, best);
  if (later) Reheat(c, effort, best);
  if (split) {
    c.split = true;
    LoadKey(c, best.key);
    best.score = Objective(c);
    Anneal(c, moves * kSplitMoves / 256, kSplitHeat * c.length / problem.text->symbols, best);
  }
  // Annealing ends near a top; the greedy pass climbs the rest of the way.
  LoadKey(c, best.key);
  Polish(c);
  return ClimbResult{c.score.key, Objective(c)};
}

ClimbResult ReheatFrom(const ClimbProblem& problem, const ClimbEffort& effort, uint64_t seed, uint32_t restart,
                       const std::vector<int8_t>& key) {
  Climber c;
  StartClimber(c, problem, effort, seed, restart, &key);
  ClimbResult best{c.score.key, Objective(c)};
  const bool canMove = problem.kind == KeyKind::Simple ? c.freeLetters.size() > 1 : problem.table->letters > 1;
  if (c.freeSymbols.empty() || !canMove) return best;
  if (problem.kind == KeyKind::Homophonic) SetShares(c);
  c.divided = c.divided && ClimbsOnWords(problem);
  best.score = Objective(c);
  Reheat(c, effort, best);
  LoadKey(c, best.key);
  Polish(c);
  return ClimbResult{c.score.key, Objective(c)};
}

ClimbResult PolishKey(const ClimbProblem& problem, const std::vector<int8_t>& key) {
  if (!CanComplete(problem)) return ClimbResult{problem.fixed, INT64_MIN};
  Climber c;
  StartClimber(c, problem, ClimbEffort{}, 0, 0, &key);
  Polish(c);
  return ClimbResult{c.score.key, Objective(c)};
}
