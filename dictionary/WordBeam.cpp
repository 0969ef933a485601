#include "dictionary/WordBeam.h"

#include <algorithm>
#include <functional>
#include <queue>

#include "climb/WordFit.h"

namespace {

// A cipher word's spelling, read once however often it occurs.
struct Spelling {
  uint32_t word;  // its first occurrence
  uint32_t count;
};

bool SameSpelling(const ClimbProblem& p, uint32_t a, uint32_t b) {
  const CipherWords& w = *p.words;
  const uint32_t length = w.start[a + 1] - w.start[a];
  if (w.start[b + 1] - w.start[b] != length) return false;
  const uint16_t* text = p.text->text.data();
  return std::equal(text + w.start[a], text + w.start[a] + length, text + w.start[b]);
}

std::vector<Spelling> SpellingsOf(const ClimbProblem& p) {
  std::vector<Spelling> spellings;
  for (uint32_t k = 0; k < p.words->Count(); ++k) {
    auto same =
        std::find_if(spellings.begin(), spellings.end(), [&](const Spelling& s) { return SameSpelling(p, s.word, k); });
    if (same == spellings.end()) {
      spellings.push_back({k, 1});
    } else {
      ++same->count;
    }
  }
  return spellings;
}

// The order the spellings are read in: the longest first, then always the
// one with the most letters the words before have given (the fewest
// readings fit it), of those the longest, then the earliest.
std::vector<Spelling> ReadingOrder(const ClimbProblem& p, std::vector<Spelling> left) {
  std::vector<bool> given(p.text->symbols);
  for (unsigned s = 0; s < p.text->symbols; ++s) given[s] = p.fixed[s] != kFreeSymbol;
  std::vector<Spelling> order;
  while (!left.empty()) {
    size_t best = 0;
    uint64_t bestRank = 0;
    for (size_t i = 0; i < left.size(); ++i) {
      const uint32_t w = left[i].word;
      uint64_t known = 0;
      for (uint32_t q = p.words->start[w]; q < p.words->start[w + 1]; ++q) known += given[p.text->text[q]] ? 1U : 0U;
      const uint64_t rank = known << 32 | (p.words->start[w + 1] - p.words->start[w]);
      if (rank > bestRank) {
        bestRank = rank;
        best = i;
      }
    }
    const uint32_t w = left[best].word;
    for (uint32_t q = p.words->start[w]; q < p.words->start[w + 1]; ++q) given[p.text->text[q]] = true;
    order.push_back(left[best]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return order;
}

// A partial key and the score of the words it has read.
struct Partial {
  std::vector<int8_t> key;  // kFreeSymbol where open
  std::vector<bool> used;   // of each letter
  int64_t score = 0;
};

// A partial key one spelling on: its parent, the parent's fit it reads the
// spelling as (kUnread: none), and its score.
struct Step {
  uint32_t parent;
  uint32_t fit;
  int64_t score;
};

constexpr uint32_t kUnread = UINT32_MAX;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The scores of the best `width` steps so far, the least on top: a step
// that cannot beat it would not be kept (of equal scores the earlier is).
struct Bar {
  std::priority_queue<int64_t, std::vector<int64_t>, std::greater<>> best;
  size_t width;
  bool Passes(int64_t score) const { return best.size() < width || score > best.top(); }
  void Take(int64_t score) {
    best.push(score);
    if (best.size() > width) best.pop();
  }
};

// The beam after reading one more spelling. The beam is best first, so the
// bar rises soon and the list's words below it are not searched at all.
std::vector<Partial> ReadSpelling(const ClimbProblem& p, std::vector<Partial>& beam, const Spelling& spelling,
                                  size_t width) {
  std::vector<std::vector<WordFitting>> fits(beam.size());
  std::vector<Step> steps;
  Bar bar{{}, width};
  const int64_t count = spelling.count;
  for (uint32_t b = 0; b < beam.size(); ++b) {
    // A fit scoring at most floor cannot pass the bar.
    int64_t floor = kNoWord;
    if (bar.best.size() >= width) floor = std::max<int64_t>(kNoWord, FloorDiv(bar.best.top() - beam[b].score, count));
    FitsOfWord(p, beam[b].key, beam[b].used, spelling.word, static_cast<int32_t>(floor), fits[b]);
    for (uint32_t f = 0; f < fits[b].size(); ++f) {
      const int64_t score = beam[b].score + count * fits[b][f].score;
      if (!bar.Passes(score)) continue;
      bar.Take(score);
      steps.push_back({b, f, score});
    }
    const int64_t unread = beam[b].score + count * kUnlistedWord;
    if (!bar.Passes(unread)) continue;
    bar.Take(unread);
    steps.push_back({b, kUnread, unread});
  }
  std::stable_sort(steps.begin(), steps.end(), [](const Step& x, const Step& y) { return x.score > y.score; });
  if (steps.size() > width) steps.resize(width);
  std::vector<Partial> next;
  for (const Step& s : steps) {
    Partial child = beam[s.parent];
    child.score = s.score;
    if (s.fit != kUnread) {
      const std::vector<int8_t>& letters = fits[s.parent][s.fit].letters;
      for (uint32_t q = p.words->start[spelling.word]; q < p.words->start[spelling.word + 1]; ++q) {
        const int8_t letter = letters[q - p.words->start[spelling.word]];
        child.key[p.text->text[q]] = letter;
        child.used[static_cast<uint8_t>(letter)] = true;
      }
    }
    next.push_back(std::move(child));
  }
  return next;
}

// The partial key made whole: the open symbols, commonest first, get the
// unused letters, commonest first.
std::vector<int8_t> Completed(const ClimbProblem& p, const Partial& partial) {
  std::vector<unsigned> open;
  for (unsigned s = 0; s < p.text->symbols; ++s) {
    if (partial.key[s] == kFreeSymbol) open.push_back(s);
  }
  std::stable_sort(open.begin(), open.end(),
                   [&p](unsigned a, unsigned b) { return p.text->Count(a) > p.text->Count(b); });
  std::vector<int8_t> letters;
  for (unsigned l = 0; l < p.table->letters; ++l) {
    if (!partial.used[l]) letters.push_back(static_cast<int8_t>(l));
  }
  const std::vector<uint32_t>& weight = p.table->letterWeight;
  std::stable_sort(letters.begin(), letters.end(), [&weight](int8_t a, int8_t b) {
    return weight[static_cast<uint8_t>(a)] > weight[static_cast<uint8_t>(b)];
  });
  std::vector<int8_t> key = partial.key;
  for (size_t i = 0; i < open.size(); ++i) key[open[i]] = i < letters.size() ? letters[i] : kNotLetter;
  return key;
}

}  // namespace

std::vector<std::vector<int8_t>> WordBeamKeys(const ClimbProblem& problem, size_t width, size_t most) {
  Partial start{problem.fixed, std::vector<bool>(problem.table->letters, false), 0};
  for (int8_t l : problem.fixed) {
    if (l >= 0) start.used[static_cast<uint8_t>(l)] = true;
  }
  std::vector<Partial> beam{start};
  for (const Spelling& spelling : ReadingOrder(problem, SpellingsOf(problem))) {
    beam = ReadSpelling(problem, beam, spelling, width);
  }
  std::vector<std::vector<int8_t>> keys;
  for (const Partial& partial : beam) {
    if (keys.size() >= most) break;
    std::vector<int8_t> key = Completed(problem, partial);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
  }
  return keys;
}
