// --part=cribs: what a crib costs a solve. The same ciphers solved as
// --solve solves them without a crib, with a word of their plaintext as the
// crib (every placement, and only the true one as --at gives it), with that
// word at one wrong placement, and with a word that is not in the
// plaintext; each timed on one core and, on a share of them, on every core.
#include "bench/QualityCribs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/BenchRun.h"
#include "bench/QualityWords.h"
#include "solve/CribSolve.h"

namespace {

// The ways a cipher is solved, in the table's order.
enum Way : size_t { kNone, kRight, kRightAt, kWrongAt, kAbsent, kWays };
const char* const kWayNames[kWays] = {"none", "a word of the plaintext", "that word at its place (--at)",
                                      "that word at a wrong place (--at)", "a word not in the plaintext"};

// One cipher and what each way of solving it gave.
struct CribCase {
  const BenchSetup* setup = nullptr;
  Cipher cipher;
  CipherWords words;  // with word divisions
  bool divided = false;
  std::string crib, absent;
  std::vector<uint32_t> fits, absentFits;  // starts of the windows that fit
  uint32_t truePlace = 0, wrongPlace = 0;
  bool hasWrong = false;
  double right[kWays] = {};
  double seconds[kWays] = {};
  double walls[kWays] = {};
};

// The 0-based starts of the windows whose symbols have the crib's shape.
std::vector<uint32_t> Fits(const Cipher& c, const std::string& crib) {
  std::vector<uint32_t> starts;
  const std::vector<uint16_t>& text = c.keyed.text;
  for (size_t s = 0; s + crib.size() <= text.size(); ++s) {
    bool fit = true;
    for (size_t i = 0; i < crib.size() && fit; ++i) {
      for (size_t j = 0; j < i && fit; ++j) {
        const bool samePlain = crib[i] == crib[j];
        const bool sameCipher = text[s + i] == text[s + j];
        fit = c.kind == KeyKind::Simple ? samePlain == sameCipher : samePlain || !sameCipher;
      }
    }
    if (fit) starts.push_back(static_cast<uint32_t>(s));
  }
  return starts;
}

ClimbProblem FreeProblem(const CribCase& k) {
  ClimbProblem p{&k.setup->table, &k.cipher.keyed, k.cipher.kind,
                 std::vector<int8_t>(k.cipher.keyed.symbols, kFreeSymbol)};
  if (k.divided) p.words = &k.words;
  return p;
}

std::vector<ClimbProblem> Placed(const CribCase& k, const std::string& crib, const std::vector<uint32_t>& starts) {
  std::vector<ClimbProblem> problems;
  for (uint32_t start : starts) {
    problems.push_back(FreeProblem(k));
    for (size_t j = 0; j < crib.size(); ++j) {
      FixPair(problems.back().fixed, k.cipher.kind, k.cipher.keyed.text[start + j], static_cast<int8_t>(crib[j] - 'A'));
    }
  }
  return problems;
}

std::vector<uint8_t> StartsOf(const CribCase& k) {
  if (!k.divided) return {};
  std::vector<uint8_t> starts(k.cipher.plain.size(), 0);
  // The letters after the last whole word are a word of their own.
  for (size_t w = 0; w < k.cipher.wordStart.size(); ++w) {
    starts[k.cipher.wordStart[w]] = 1;
    const size_t end = k.cipher.wordStart[w] + k.cipher.wordLength[w];
    if (end < starts.size()) starts[end] = 1;
  }
  starts[0] = 1;
  return starts;
}

// The solve of one way, as the program solves it: the best solution's key.
std::vector<int8_t> SolveWay(const CribCase& k, Way way, ParallelRunner run, unsigned threads) {
  const ClimbProblem known = FreeProblem(k);
  std::vector<ClimbProblem> placements;
  if (way == kNone) placements = {known};
  if (way == kRight) placements = Placed(k, k.crib, k.fits);
  if (way == kRightAt) placements = Placed(k, k.crib, {k.truePlace});
  if (way == kWrongAt) placements = Placed(k, k.crib, {k.wrongPlace});
  if (way == kAbsent) placements = Placed(k, k.absent, k.absentFits);
  std::vector<JudgedSolution> judged = SolveAndJudgeWithCribs(placements, known, StartsOf(k), 1, run, threads, 1);
  return judged.empty() ? std::vector<int8_t>{} : judged[0].solution.result.key;
}

bool Applies(const CribCase& k, size_t way) { return way != kWrongAt || k.hasWrong; }

void SolveCaseOnOneCore(void* context, unsigned index) {
  CribCase& k = (*static_cast<std::vector<CribCase>*>(context))[index];
  for (size_t w = 0; w < kWays; ++w) {
    if (!Applies(k, w)) continue;
    const double t0 = ThreadSeconds();
    std::vector<int8_t> key = SolveWay(k, static_cast<Way>(w), RunInOrder, 1);
    k.seconds[w] = ThreadSeconds() - t0;
    k.right[w] = key.empty() ? 0 : ShareRight(k.cipher, key);
  }
}

// Its crib, a wrong placement of it and a crib from the next ciphers' words
// that this plaintext lacks; false when it has no word to take.
bool ChooseCribs(CribCase& k, const std::vector<std::string>& others) {
  k.crib = PickCrib(k.cipher, 6, 10);
  if (k.crib.empty()) return false;
  k.fits = Fits(k.cipher, k.crib);
  for (uint32_t s : k.fits) {
    if (k.cipher.plain.compare(s, k.crib.size(), k.crib) == 0) {
      k.truePlace = s;
    } else if (!k.hasWrong) {
      k.wrongPlace = s;
      k.hasWrong = true;
    }
  }
  for (const std::string& other : others) {
    if (other.empty() || k.cipher.plain.find(other) != std::string::npos) continue;
    k.absentFits = Fits(k.cipher, other);
    if (k.absentFits.empty()) continue;
    k.absent = other;
    return true;
  }
  return false;
}

std::vector<CribCase> MakeCases(const BenchSetup& setup, KeyKind kind, size_t length, bool divided, int ciphers,
                                uint64_t set) {
  std::vector<Cipher> made;
  for (uint64_t i = 0; static_cast<int>(made.size()) < ciphers + 8; ++i) {
    const uint64_t seed = set + 6100000 + 1000 * length + i;
    made.push_back(kind == KeyKind::Simple ? MakeSimpleCipher(setup, length, seed)
                                           : MakeHomophonicCipher(setup, length, 54, seed));
  }
  std::vector<CribCase> cases;
  for (size_t i = 0; i + 8 < made.size() && static_cast<int>(cases.size()) < ciphers; ++i) {
    CribCase k;
    k.setup = &setup;
    k.cipher = made[i];
    k.divided = divided;
    std::vector<std::string> others;
    for (size_t j = i + 1; j < i + 8; ++j) others.push_back(PickCrib(made[j], 6, 10));
    if (!ChooseCribs(k, others)) continue;
    cases.push_back(std::move(k));
  }
  for (CribCase& k : cases) {
    if (k.divided) k.words = MakeCipherWords(StartsOf(k), k.cipher.keyed);
  }
  return cases;
}

// The share-th part of the way up the sorted values (0.9: the 90th percentile).
double ShareOf(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(share * static_cast<double>(v.size())))];
}

void CribRow(const BenchSetup& setup, const char* label, KeyKind kind, size_t length, bool divided, int ciphers,
             int walled, uint64_t set) {
  std::vector<CribCase> cases = MakeCases(setup, kind, length, divided, ciphers, set);
  PlatformRunParallel(PlatformCoreCount(), static_cast<unsigned>(cases.size()), SolveCaseOnOneCore, &cases);
  // Wall time on every core, one solve at a time.
  for (size_t i = 0; i < cases.size() && static_cast<int>(i) < walled; ++i) {
    for (size_t w = 0; w < kWays; ++w) {
      if (!Applies(cases[i], w)) continue;
      const double t0 = WallSeconds();
      SolveWay(cases[i], static_cast<Way>(w), RunOnCores, PlatformCoreCount());
      cases[i].walls[w] = WallSeconds() - t0;
    }
  }
  for (size_t w = 0; w < kWays; ++w) {
    int solved = 0, slower = 0, n = 0, worse = 0;
    std::vector<double> seconds, ratios, walls;
    for (size_t i = 0; i < cases.size(); ++i) {
      const CribCase& k = cases[i];
      if (!Applies(k, w)) continue;
      ++n;
      solved += k.right[w] >= 0.95 ? 1 : 0;
      worse += k.right[w] < k.right[kNone] ? 1 : 0;
      seconds.push_back(k.seconds[w]);
      ratios.push_back(k.seconds[w] / k.seconds[kNone]);
      slower += k.seconds[w] > 1.1 * k.seconds[kNone] ? 1 : 0;
      if (static_cast<int>(i) < walled) walls.push_back(k.walls[w]);
    }
    std::printf("| %s | %s | %d | %.1f %% | %d | %.3f | %.2f | %.2f | %.2f | %d | %.3f | %.3f |\n", label, kWayNames[w],
                n, 100.0 * solved / std::max(1, n), worse, MedianOf(seconds), MedianOf(ratios), ShareOf(ratios, 0.9),
                ShareOf(ratios, 1.0), slower, MedianOf(walls), ShareOf(walls, 1.0));
  }
}

}  // namespace

void CribTable(const BenchSetup& setup, int ciphers, int seedSet) {
  const uint64_t set = seedSet <= 1 ? 0 : 100000000 * static_cast<uint64_t>(seedSet);
  const int walled = std::max(4, ciphers / 6);
  std::printf(
      "\n--solve with a crib and without, the same ciphers (solved: >= 95 %% of the letters right; wall times over "
      "the first %d ciphers a row)\n\n",
      walled);
  std::printf(
      "| cipher | crib | ciphers | solved | fewer letters right than none | s a cipher, one core (median) | against "
      "none, one core (median) | (90th percentile) | (worst) | slower than none by > 10 %% | wall s, %u threads "
      "(median) | (worst) |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n",
      PlatformCoreCount());
  CribRow(setup, "60 letters", KeyKind::Simple, 60, false, ciphers, walled, set);
  CribRow(setup, "60 letters, word divisions", KeyKind::Simple, 60, true, ciphers, walled, set);
  CribRow(setup, "100 letters", KeyKind::Simple, 100, false, ciphers, walled, set);
  CribRow(setup, "200 letters", KeyKind::Simple, 200, false, ciphers, walled, set);
  CribRow(setup, "homophonic, 408 letters", KeyKind::Homophonic, 408, false, std::max(4, ciphers / 12),
          std::max(2, walled / 4), set);
}
