#include <algorithm>

#include "aids/Combine.h"
#include "aids/Decrypt.h"
#include "output/Output.h"

// Reporting from a text kept whole: hits with their decryption, and the
// choices of one hit per tip whose keys join into one key.

static bool Reached(const HitOptions& options, uint64_t n) {
  return options.maxCount >= 0 && n >= static_cast<uint64_t>(options.maxCount);
}

static bool Prints(const HitOptions& options) { return !options.count && !options.quiet; }

template <typename Sym>
HitView<Sym> HitViewOf(const HitPlan& plan, const WholeText<Sym>& text, const WholeHit& hit) {
  size_t at = static_cast<size_t>(hit.position);
  HitView<Sym> view{&TipsOf<Sym>(plan)[hit.tip], hit.position + 1, text.offsets.empty() ? 0 : text.offsets[at],
                    text.symbols.data() + at};
  if (!text.wordStarts.empty()) view.windowStarts = text.wordStarts.data() + at;
  return view;
}

std::vector<WholeHit> HitsInOrder(const std::vector<WholeHit>& hits) {
  std::vector<WholeHit> sorted = hits;
  // At one position the tips keep their order: the sort is stable.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const WholeHit& a, const WholeHit& b) { return a.position < b.position; });
  return sorted;
}

template <typename Sym>
uint64_t ReportWholeHits(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text) {
  const HitOptions& options = *plan.options;
  std::vector<WholeHit> hits = HitsInOrder(text.hits);
  Key key;
  uint64_t reported = 0;
  for (const WholeHit& hit : hits) {
    if (Reached(options, reported) || (options.quiet && reported > 0) || plan.print.out->failed) break;
    ++reported;
    if (!Prints(options)) continue;
    HitView<Sym> view = HitViewOf(plan, text, hit);
    DecryptView<Sym> decrypt;
    if (options.decrypt) {
      ClearKey(key);
      AddKnownToKey(key, plan.known);
      AddToKey(key, view.tip->symbols.data(), view.window, view.tip->symbols.size());
      decrypt = TextUnderKey(key, text.symbols, text.wordStarts);
      view.decrypt = &decrypt;
    }
    PrintHit(plan.print, name, view);
  }
  return reported;
}

namespace {

// The joined key of the hits chosen so far, with the means to take back the
// last hit: every entry it set is logged. Tables by symbol, grown to the
// largest symbol seen, since symbols are numbered densely.
struct JoinedKey {
  bool exact = true;
  std::vector<uint32_t> cipherOf;              // for each plain symbol, kKeySilent for none
  std::vector<uint32_t> plainOf;               // for each cipher symbol
  std::vector<std::pair<bool, uint32_t>> log;  // (a plain symbol's entry?, symbol)
};

template <typename Sym>
struct Combiner {
  const HitPlan& plan;
  const std::string& name;
  const WholeText<Sym>& text;
  // For each tip, its hits in order, then the hits that may join the key of
  // the hits chosen so far: the last live[u] of candidates[u], in order. A
  // narrowing that keeps fewer than half of them copies those to the end,
  // and the walk's return drops the copy; one that keeps more leaves them
  // all, to be tried again below. So the copies of a tip come to fewer than
  // its hits however deep the walk goes, and at most half of the hits a
  // narrowing tries are ones that an earlier narrowing let stay.
  std::vector<std::vector<uint64_t>> candidates;
  std::vector<size_t> live;
  std::vector<std::pair<size_t, size_t>> narrowed;  // (tip, live before) of each copy, undone in reverse
  std::vector<uint64_t> kept;                       // the hits a narrowing keeps, while it counts them
  std::vector<uint64_t> chosen;
  JoinedKey key;
  Key plainKey;  // for -d
  uint64_t found = 0;
  bool stop = false;
  std::vector<std::vector<WholeHit>>* list = nullptr;  // collects the choices instead of reporting them
  // Kept from choice to choice, so that writing one allocates nothing.
  std::vector<HitView<Sym>> views;
  std::vector<KeyEntry> entries;
};

}  // namespace

static void Undo(JoinedKey& key, size_t mark) {
  while (key.log.size() > mark) {
    auto [plain, symbol] = key.log.back();
    key.log.pop_back();
    (plain ? key.cipherOf : key.plainOf)[symbol] = kKeySilent;
  }
}

static bool Clashes(const std::vector<uint32_t>& map, uint32_t from, uint32_t to) {
  return from < map.size() && map[from] != kKeySilent && map[from] != to;
}

// True when what the tip says at window agrees with the key. A hit agrees
// with itself, so a set of hits that agree two by two joins into one key:
// a clash needs two entries, and they come from two hits.
template <typename Sym>
static bool Fits(const JoinedKey& key, const std::vector<Sym>& tip, const Sym* window) {
  for (size_t j = 0; j < tip.size(); ++j) {
    if (Clashes(key.plainOf, window[j], tip[j]) || (key.exact && Clashes(key.cipherOf, tip[j], window[j]))) {
      return false;
    }
  }
  return true;
}

static void SetEntry(JoinedKey& key, bool plain, uint32_t from, uint32_t to) {
  std::vector<uint32_t>& map = plain ? key.cipherOf : key.plainOf;
  if (from >= map.size()) map.resize(static_cast<size_t>(from) + 1, kKeySilent);
  if (map[from] != kKeySilent) return;
  map[from] = to;
  key.log.push_back({plain, from});
}

// Joins what the tip says at window into the key; false, with the key as it
// was, when they disagree.
template <typename Sym>
static bool Join(JoinedKey& key, const std::vector<Sym>& tip, const Sym* window) {
  if (!Fits(key, tip, window)) return false;
  for (size_t j = 0; j < tip.size(); ++j) {
    SetEntry(key, false, window[j], tip[j]);
    if (key.exact) SetEntry(key, true, tip[j], window[j]);
  }
  return true;
}

// The key as printed: plain symbols in order of first appearance over the
// tips, each with its cipher symbols in order of first appearance.
// The key of the hits into entries, whose room it takes over from the last
// key: a choice's number of plain symbols is that of every other choice.
template <typename Sym>
static void KeyOfHitsInto(const std::vector<HitView<Sym>>& hits, std::vector<KeyEntry>& entries) {
  size_t used = 0;
  for (const HitView<Sym>& hit : hits) {
    const std::vector<Sym>& tip = hit.tip->symbols;
    for (size_t j = 0; j < tip.size(); ++j) {
      uint32_t p = tip[j];
      uint32_t c = hit.window[j];
      auto end = entries.begin() + static_cast<ptrdiff_t>(used);
      auto entry = std::find_if(entries.begin(), end, [p](const KeyEntry& e) { return e.plain == p; });
      if (entry == end) {
        if (used == entries.size()) entries.emplace_back();
        entry = entries.begin() + static_cast<ptrdiff_t>(used++);
        entry->plain = p;
        entry->ciphers.clear();
      }
      if (std::find(entry->ciphers.begin(), entry->ciphers.end(), c) == entry->ciphers.end()) {
        entry->ciphers.push_back(c);
      }
    }
  }
  entries.resize(used);
}

template <typename Sym>
std::vector<KeyEntry> KeyOfHits(const std::vector<HitView<Sym>>& hits) {
  std::vector<KeyEntry> entries;
  KeyOfHitsInto(hits, entries);
  return entries;
}

template <typename Sym>
static void ReportChoice(Combiner<Sym>& combiner) {
  const HitOptions& options = *combiner.plan.options;
  ++combiner.found;
  if (combiner.list != nullptr) {
    std::vector<WholeHit>& choice = combiner.list->emplace_back();
    for (uint32_t t = 0; t < combiner.chosen.size(); ++t) choice.push_back({combiner.chosen[t], t});
    return;
  }
  if (Reached(options, combiner.found) || options.quiet || combiner.plan.print.out->failed) combiner.stop = true;
  if (!Prints(options)) return;
  std::vector<HitView<Sym>>& views = combiner.views;
  views.clear();
  for (uint32_t t = 0; t < combiner.chosen.size(); ++t) {
    views.push_back(HitViewOf(combiner.plan, combiner.text, WholeHit{combiner.chosen[t], t}));
  }
  DecryptView<Sym> decrypt;
  if (options.decrypt) {
    Key& key = combiner.plainKey;
    ClearKey(key);
    AddKnownToKey(key, combiner.plan.known);
    for (const HitView<Sym>& view : views)
      AddToKey(key, view.tip->symbols.data(), view.window, view.tip->symbols.size());
    decrypt = TextUnderKey(key, combiner.text.symbols, combiner.text.wordStarts);
  }
  KeyOfHitsInto(views, combiner.entries);
  PrintCombination(combiner.plan.print, combiner.name, views, combiner.entries, options.decrypt ? &decrypt : nullptr);
}

// The live hits of tip u, as a range.
template <typename Sym>
static const uint64_t* LiveHits(const Combiner<Sym>& combiner, size_t u) {
  const std::vector<uint64_t>& hits = combiner.candidates[u];
  return hits.data() + hits.size() - combiner.live[u];
}

// Narrows the live hits of tip u to those that join the key, where that
// keeps fewer than half of them; returns how many join.
template <typename Sym>
static size_t NarrowTip(Combiner<Sym>& combiner, size_t u) {
  const std::vector<Sym>& tip = TipsOf<Sym>(combiner.plan)[u].symbols;
  const Sym* symbols = combiner.text.symbols.data();
  const uint64_t* hits = LiveHits(combiner, u);
  const size_t before = combiner.live[u];
  std::vector<uint64_t>& kept = combiner.kept;
  kept.clear();
  for (size_t i = 0; i < before; ++i) {
    if (Fits(combiner.key, tip, symbols + static_cast<size_t>(hits[i]))) kept.push_back(hits[i]);
  }
  if (kept.empty() || 2 * kept.size() >= before) return kept.size();
  combiner.candidates[u].insert(combiner.candidates[u].end(), kept.begin(), kept.end());
  combiner.narrowed.push_back({u, before});
  combiner.live[u] = kept.size();
  return kept.size();
}

// Narrows, for the depth below t, the hits of each later tip; false when
// some tip is left with none that joins the key: no choice lies below.
template <typename Sym>
static bool NarrowCandidates(Combiner<Sym>& combiner, size_t t) {
  // The last tip, when it is walked next, stays as it is: its walk tries
  // each of its hits anyway.
  if (t + 2 == combiner.candidates.size()) return true;
  for (size_t u = t + 1; u < combiner.candidates.size(); ++u) {
    if (NarrowTip(combiner, u) == 0) return false;
  }
  return true;
}

// Drops the copies made after mark: each tip's live hits are again those
// of the depth above.
template <typename Sym>
static void Widen(Combiner<Sym>& combiner, size_t mark) {
  while (combiner.narrowed.size() > mark) {
    auto [u, before] = combiner.narrowed.back();
    combiner.narrowed.pop_back();
    combiner.candidates[u].resize(combiner.candidates[u].size() - combiner.live[u]);
    combiner.live[u] = before;
  }
}

// The choices below depth t when only their number matters: each hit of
// the last tip that joins the key completes one.
template <typename Sym>
static bool CountsLastTip(Combiner<Sym>& combiner, size_t t) {
  const HitOptions& options = *combiner.plan.options;
  const std::vector<Tip<Sym>>& tips = TipsOf<Sym>(combiner.plan);
  if (combiner.list != nullptr || Prints(options) || t + 2 != tips.size()) return false;
  const uint64_t* hits = LiveHits(combiner, t + 1);
  uint64_t n = 0;
  for (size_t i = 0; i < combiner.live[t + 1]; ++i) {
    n += Fits(combiner.key, tips[t + 1].symbols, combiner.text.symbols.data() + static_cast<size_t>(hits[i]));
  }
  if (options.maxCount >= 0) n = std::min(n, static_cast<uint64_t>(options.maxCount) - combiner.found);
  combiner.found += n;
  if (Reached(options, combiner.found) || options.quiet) combiner.stop = true;
  return true;
}

// Depth first over the tips in order, each over its hits in order: the
// choices come out sorted by their positions. A hit is tried only where it
// joins every hit chosen above it, and a hit that leaves a later tip
// without such a hit is not tried further.
template <typename Sym>
static void Extend(Combiner<Sym>& combiner, size_t t) {
  const std::vector<Tip<Sym>>& tips = TipsOf<Sym>(combiner.plan);
  if (t == tips.size()) return ReportChoice(combiner);
  // Only later tips narrow, so tip t's live hits hold still while it walks them.
  const uint64_t* hits = LiveHits(combiner, t);
  const size_t live = combiner.live[t];
  for (size_t i = 0; i < live; ++i) {
    if (combiner.stop) return;
    uint64_t position = hits[i];
    size_t mark = combiner.key.log.size();
    if (!Join(combiner.key, tips[t].symbols, combiner.text.symbols.data() + static_cast<size_t>(position))) continue;
    combiner.chosen.push_back(position);
    if (!CountsLastTip(combiner, t)) {
      size_t narrowed = combiner.narrowed.size();
      if (NarrowCandidates(combiner, t)) Extend(combiner, t + 1);
      Widen(combiner, narrowed);
    }
    combiner.chosen.pop_back();
    Undo(combiner.key, mark);
  }
}

template <typename Sym>
static uint64_t Combine(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text,
                        std::vector<std::vector<WholeHit>>* list) {
  Combiner<Sym> combiner{plan, name, text, {}, {}, {}, {}, {}, {}, {}, 0, false, list, {}, {}};
  std::vector<std::vector<uint64_t>>& all = combiner.candidates;
  all.resize(TipsOf<Sym>(plan).size());
  // Room for the hits alone, which the first copy doubles: then no copy
  // ever needs more.
  std::vector<size_t> counts(all.size());
  for (const WholeHit& hit : text.hits) ++counts[hit.tip];
  for (size_t u = 0; u < all.size(); ++u) all[u].reserve(counts[u]);
  for (const WholeHit& hit : text.hits) all[hit.tip].push_back(hit.position);
  for (std::vector<uint64_t>& positions : all) {
    // A tip without a hit leaves no choice at all: nothing to try.
    if (positions.empty()) return 0;
    std::sort(positions.begin(), positions.end());
    combiner.live.push_back(positions.size());
  }
  combiner.key.exact = !plan.options->homophonic;
  Extend(combiner, 0);
  return combiner.found;
}

template <typename Sym>
uint64_t ReportCombinations(const HitPlan& plan, const std::string& name, const WholeText<Sym>& text) {
  return Combine(plan, name, text, nullptr);
}

template <typename Sym>
std::vector<std::vector<WholeHit>> ListCombinations(const HitPlan& plan, const WholeText<Sym>& text) {
  std::vector<std::vector<WholeHit>> list;
  Combine(plan, std::string(), text, &list);
  return list;
}

template uint64_t ReportWholeHits(const HitPlan&, const std::string&, const WholeText<uint8_t>&);
template uint64_t ReportWholeHits(const HitPlan&, const std::string&, const WholeText<uint16_t>&);
template uint64_t ReportWholeHits(const HitPlan&, const std::string&, const WholeText<uint32_t>&);
template uint64_t ReportCombinations(const HitPlan&, const std::string&, const WholeText<uint8_t>&);
template uint64_t ReportCombinations(const HitPlan&, const std::string&, const WholeText<uint16_t>&);
template uint64_t ReportCombinations(const HitPlan&, const std::string&, const WholeText<uint32_t>&);
template HitView<uint8_t> HitViewOf(const HitPlan&, const WholeText<uint8_t>&, const WholeHit&);
template HitView<uint16_t> HitViewOf(const HitPlan&, const WholeText<uint16_t>&, const WholeHit&);
template HitView<uint32_t> HitViewOf(const HitPlan&, const WholeText<uint32_t>&, const WholeHit&);
template std::vector<KeyEntry> KeyOfHits(const std::vector<HitView<uint8_t>>&);
template std::vector<KeyEntry> KeyOfHits(const std::vector<HitView<uint16_t>>&);
template std::vector<KeyEntry> KeyOfHits(const std::vector<HitView<uint32_t>>&);
template std::vector<std::vector<WholeHit>> ListCombinations(const HitPlan&, const WholeText<uint8_t>&);
template std::vector<std::vector<WholeHit>> ListCombinations(const HitPlan&, const WholeText<uint16_t>&);
template std::vector<std::vector<WholeHit>> ListCombinations(const HitPlan&, const WholeText<uint32_t>&);
