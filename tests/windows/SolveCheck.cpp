// Completes fixed keys and writes every score and key, on 1 thread and on 4
// (a simple solve's word pass and a ranking over stretches included):
// the Linux and the Windows build must write the same bytes, and each must
// find the same on both thread counts (exit status 1 when not).
#include <cstdio>
#include <string>

#include "rank/RankStretches.h"
#include "solve/Complete.h"
#include "textio/Platform.h"

namespace {

// Written for this check; under a shifted alphabet as a simple cipher, and
// with every third E, T, A, O as a symbol of its own as a homophonic one.
const char kPlain[] =
    "THEOLDMILLSTOODBYTHERIVERFORMORETHANAHUNDREDYEARSANDTHEVILLAGECHILDRENBELIEVEDTHATAGHOSTLIVEDINITSATTIC"
    "EVERYAUTUMNTHEWATERROSEANDTHEWHEELTURNEDAGAINASIFSOMEONEHADWOKENITFROMALONGSLEEPBUTNOBODYEVERSAWWHO";

void Run(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult*) {
  PlatformRunParallel(threads, jobs, job, context);
}

std::string Describe(const std::vector<ClimbResult>& results) {
  std::string out;
  for (const ClimbResult& r : results) {
    out += std::to_string(r.score) + " ";
    for (int8_t l : r.key) out += l < 0 ? '.' : static_cast<char>('A' + l);
    out += "\n";
  }
  return out;
}

// The placements of Complete as a ranking's source: RIVER's three, then none.
void PlaceRiver(const void* context, size_t index, std::vector<int8_t>& fixed, uint64_t* from, uint64_t* to) {
  fixed = (*static_cast<const std::vector<ClimbProblem>*>(context))[index].fixed;
  *from = index < 3 ? 20 + index * 7 : 0;
  *to = index < 3 ? *from + 5 : 0;
}

// The ranking over stretches of 120 symbols, shorter than the text.
std::string RankOverStretches(const std::vector<ClimbProblem>& problems, unsigned threads) {
  const ClimbProblem whole{problems[0].table, problems[0].text, problems[0].kind, {}};
  const PlacementSource source{problems.size(), PlaceRiver, &problems};
  std::string out;
  for (const RankedPlacement& r : RankStretches(whole, source, 120, problems.size(), 8, Run, threads)) {
    out += std::to_string(r.index) + " " + Describe({ClimbResult{StretchKey(whole, source, 120, r), r.result.score}});
  }
  return out;
}

std::string Complete(const ScaledTable& table, KeyKind kind, unsigned threads) {
  std::vector<uint16_t> cipher;
  std::vector<int> dense(128, -1);
  int count[26] = {};
  unsigned symbols = 0;
  for (const char* p = kPlain; *p != 0; ++p) {
    size_t l = static_cast<size_t>(*p - 'A');
    size_t s = (l + 3) % 26;
    if (kind == KeyKind::Homophonic && (l == 4 || l == 19 || l == 0 || l == 14) && ++count[l] % 3 == 0) s = 26 + l;
    if (dense[s] < 0) dense[s] = static_cast<int>(symbols++);
    cipher.push_back(static_cast<uint16_t>(dense[s]));
  }
  KeyedText text = MakeKeyedText(cipher.data(), cipher.size(), symbols);
  std::vector<ClimbProblem> problems;
  for (size_t placed = 0; placed < 3; ++placed) {
    problems.push_back(ClimbProblem{&table, &text, kind, std::vector<int8_t>(symbols, kFreeSymbol)});
    // "RIVER" where it stands, then at two wrong places.
    for (size_t j = 0; j < 5; ++j) {
      FixPair(problems.back().fixed, kind, text.text[20 + placed * 7 + j], static_cast<int8_t>("RIVER"[j] - 'A'));
    }
  }
  problems.push_back(ClimbProblem{&table, &text, kind, std::vector<int8_t>(symbols, kFreeSymbol)});
  ClimbEffort effort = SolveEffort(kind);
  effort.movesPerSymbol /= 4;
  effort.restartsPerRound = 6;
  effort.firstRoundRestarts = 0;
  effort.maxRounds = 1;
  std::string out =
      Describe(CompleteEach(problems, effort, 5, Run, threads)) + Describe(RankPlacements(problems, 6, Run, threads));
  out += RankOverStretches(problems, threads);
  // A simple solve ends with the word pass, which must agree as well.
  if (kind == KeyKind::Simple) {
    size_t which = 0;
    ClimbResult solved = SolvePlacements(problems, 7, Run, threads, &which);
    out += "solved " + std::to_string(which) + " " + Describe({solved});
  }
  return out;
}

}  // namespace

int main() {
  NgramTable raw;
  if (!BuiltinTable("en", raw)) return 2;
  ScaledTable table = ScaleTable(raw);
  std::string out = "neutral " + std::to_string(table.neutral) + "\n";
  bool same = true;
  for (KeyKind kind : {KeyKind::Simple, KeyKind::Homophonic}) {
    std::string one = Complete(table, kind, 1);
    same = same && one == Complete(table, kind, 4);
    out += one;
  }
  std::fputs(out.c_str(), stdout);
  return same ? 0 : 1;
}
