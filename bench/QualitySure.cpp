// --part=sure: how far "sure" may be trusted. Ciphers without a crib at
// short lengths, under keys with no letter for itself, laid out as a file
// holds them (with word divisions, or in groups of five) and solved as
// --solve solves them (SolveAndJudge).
#include "bench/QualitySure.h"

#include <cstdio>
#include <string>

#include "bench/BenchRun.h"
#include "bench/QualityWords.h"
#include "solve/Sure.h"

namespace {

struct SureCase {
  WordCase cipher;
  size_t top;
  std::vector<JudgedSolution> judged;
  bool right = false;     // the first solution
  bool amongTop = false;  // any of them
};

double ShareRightOf(const WordCase& w, const std::vector<int8_t>& key) {
  size_t right = 0;
  for (size_t i = 0; i < w.plain.size(); ++i) right += key[w.keyed.text[i]] == w.plain[i] - 'A' ? size_t{1} : size_t{0};
  return w.plain.empty() ? 0 : static_cast<double>(right) / static_cast<double>(w.plain.size());
}

void SolveOne(void* context, unsigned index) {
  SureCase& s = (*static_cast<std::vector<SureCase>*>(context))[index];
  const std::vector<ClimbProblem> problems{ProblemOf(s.cipher)};
  const std::vector<uint8_t> starts = s.cipher.divided ? s.cipher.starts : std::vector<uint8_t>{};
  s.judged = SolveAndJudge(problems, starts, 1, RunInOrder, 1, s.top);
  for (size_t k = 0; k < s.judged.size(); ++k) {
    bool right = ShareRightOf(s.cipher, s.judged[k].solution.result.key) >= 0.95;
    s.right = s.right || (k == 0 && right);
    s.amongTop = s.amongTop || right;
  }
}

struct SureCounts {
  int ciphers = 0, solved = 0, sure = 0, sureRight = 0, amongTop = 0;
};

// The best solution's evidence and whether it was right, for the thresholds.
struct Judged {
  SureEvidence evidence;
  bool right;
};

SureCounts SureCell(const BenchSetup& setup, size_t length, bool divisions, size_t top, int ciphers, bool show,
                    uint64_t seeds, std::vector<Judged>* judged = nullptr) {
  std::vector<SureCase> cases(static_cast<size_t>(ciphers));
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].cipher.setup = &setup;
    cases[i].top = top;
    LayWords(cases[i].cipher, length, divisions, seeds + (divisions ? 100000 : 0) + 1000 * length + i);
    ReadLayout(cases[i].cipher);
  }
  PlatformRunParallel(PlatformCoreCount(), static_cast<unsigned>(cases.size()), SolveOne, &cases);
  SureCounts n;
  for (const SureCase& s : cases) {
    const JudgedSolution& best = s.judged[0];
    const bool sure = best.doubt == Doubt::None;
    ++n.ciphers;
    n.solved += s.right ? 1 : 0;
    n.sure += sure ? 1 : 0;
    n.sureRight += sure && s.right ? 1 : 0;
    n.amongTop += s.amongTop ? 1 : 0;
    if (judged != nullptr) judged->push_back({best.evidence, s.right});
    if (!show) continue;
    // length, divisions, top, right, among the top, agreeing, restarts, margin, words, listed words in a
    // thousand, letters right in a thousand: for the thresholds.
    const SureEvidence& e = best.evidence;
    std::fprintf(stderr, "sure %zu %d %zu %d %d %u %u %lld %lld %lld %.0f\n", length, divisions ? 1 : 0, top,
                 s.right ? 1 : 0, s.amongTop ? 1 : 0, e.agreeing, e.restarts,
                 static_cast<long long>(e.margin == kNoRival ? 9999999 : e.margin),
                 static_cast<long long>(e.words == kNoWordScore ? -99999 : e.words), static_cast<long long>(e.listed),
                 1000 * ShareRightOf(s.cipher, best.solution.result.key));
  }
  return n;
}

double Percent(int part, int whole) { return whole == 0 ? 0 : 100.0 * part / whole; }

// For each layout and for 100 % and 99.5 % of the sure right, the
// thresholds of a grid that reach it on these ciphers and mark the most
// right ones sure: where to set kSureDivided and kSureGroups when the
// solver changes, with a margin, then held to other seeds and other text.
void SuggestThresholds(const std::vector<Judged>& judged) {
  auto text = [](const SureThresholds& t) {
    char out[96];
    std::snprintf(out, sizeof out, "{%u, %lld, %lld, %lld}", t.agreeing, static_cast<long long>(t.margin),
                  static_cast<long long>(t.words), static_cast<long long>(t.listed));
    return std::string(out);
  };
  for (bool divided : {true, false}) {
    const SureThresholds now = divided ? kSureDivided : kSureGroups;
    int right = 0;
    for (const Judged& j : judged) right += j.right && (j.evidence.listed != kNoListed) == divided ? 1 : 0;
    for (int goal : {1000, 995}) {
      SureThresholds best = now;
      int bestRight = -1, bestSure = 0;
      for (uint32_t agreeing = 2; agreeing <= 3; ++agreeing) {
        for (int64_t margin = 2000; margin <= 30000; margin += 1000) {
          for (int64_t words = -1100; words <= -800; words += 50) {
            for (int64_t listed : {int64_t{0}, int64_t{800}, int64_t{900}}) {
              const SureThresholds t{agreeing, margin, words, divided ? listed : 0};
              int sure = 0, sureRight = 0;
              for (const Judged& j : judged) {
                if ((j.evidence.listed != kNoListed) != divided || JudgeSure(j.evidence, t) != Doubt::None) continue;
                ++sure;
                sureRight += j.right ? 1 : 0;
              }
              if (1000 * sureRight < goal * sure || sureRight <= bestRight) continue;
              best = t;
              bestRight = sureRight;
              bestSure = sure;
            }
          }
        }
      }
      std::printf(
          "\n%s: thresholds that would keep %.1f %% of the sure right here and mark the most right ones sure: %s: "
          "sure and right %.1f %% of the sure, %.1f %% of the right (now %s)\n",
          divided ? "word divisions" : "groups of five", goal / 10.0, text(best).c_str(), Percent(bestRight, bestSure),
          Percent(bestRight, right), text(now).c_str());
    }
  }
}

}  // namespace

void SureTable(const BenchSetup& setup, int ciphers, bool show, uint64_t seeds) {
  std::printf(
      "\n--solve, how sure: simple substitution, no crib, keys with no letter for itself, %d ciphers a row from "
      "seeds %llu on (right: >= 95 %% of the letters)\n\n",
      ciphers, static_cast<unsigned long long>(seeds));
  std::printf(
      "| letters | word divisions | solved | sure | sure and right, of the sure | sure, of the right |\n"
      "|---|---|---|---|---|---|\n");
  SureCounts all;
  std::vector<Judged> judged;
  for (bool divisions : {true, false}) {
    for (size_t length : {size_t{40}, size_t{60}, size_t{80}, size_t{100}}) {
      SureCounts n = SureCell(setup, length, divisions, 1, ciphers, show, seeds, &judged);
      std::printf("| %zu | %s | %.1f %% | %.1f %% | %.1f %% (%d of %d) | %.1f %% (%d of %d) |\n", length,
                  divisions ? "yes" : "no", Percent(n.solved, n.ciphers), Percent(n.sure, n.ciphers),
                  Percent(n.sureRight, n.sure), n.sureRight, n.sure, Percent(n.sureRight, n.solved), n.sureRight,
                  n.solved);
      all.solved += n.solved;
      all.sure += n.sure;
      all.sureRight += n.sureRight;
    }
  }
  std::printf("\nall rows: sure and right %.1f %% of the sure (goal 99 %%), sure %.1f %% of the right (goal 80 %%)\n",
              Percent(all.sureRight, all.sure), Percent(all.sureRight, all.solved));
  SuggestThresholds(judged);
  SureCounts top = SureCell(setup, 40, true, 5, ciphers, show, seeds);
  std::printf("\n--top=5, 40 letters with word divisions: the true solution among the five in %.1f %% (%d of %d)\n",
              Percent(top.amongTop, top.ciphers), top.amongTop, top.ciphers);
}
