#include <algorithm>

#include "cli/Decrypt.h"
#include "cli/Search.h"

// Reporting from a text kept whole: hits with their decryption, and the
// choices of one hit per tip whose keys join into one key.

static bool Reached(const Options& options, uint64_t n) {
  return options.maxCount >= 0 && n >= static_cast<uint64_t>(options.maxCount);
}

static bool Prints(const Options& options) { return !options.count && !options.quiet; }

static HitView<uint8_t> ViewOf(const SearchPlan& plan, const WholeText& text, const WholeHit& hit) {
  size_t at = static_cast<size_t>(hit.position);
  uint64_t offset = text.offsets.empty() ? 0 : text.offsets[at];
  return HitView<uint8_t>{&plan.tips[hit.tip], hit.position + 1, offset, text.symbols.data() + at};
}

uint64_t ReportWholeHits(const SearchPlan& plan, const std::string& name, const WholeText& text) {
  const Options& options = *plan.options;
  std::vector<WholeHit> hits = text.hits;
  // At one position the tips keep their order: the sort is stable.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const WholeHit& a, const WholeHit& b) { return a.position < b.position; });
  uint64_t reported = 0;
  for (const WholeHit& hit : hits) {
    if (Reached(options, reported) || (options.quiet && reported > 0)) break;
    ++reported;
    if (!Prints(options)) continue;
    HitView<uint8_t> view = ViewOf(plan, text, hit);
    std::string decrypt;
    if (options.decrypt) {
      ByteKey key;
      AddToKey(key, view.tip->symbols.data(), view.window, view.tip->symbols.size());
      decrypt = DecryptText(key, text.symbols);
      view.decrypt = &decrypt;
    }
    PrintHit(plan.print, name, view);
  }
  return reported;
}

namespace {

// The joined key of the hits chosen so far, with the means to take back the
// last hit: every entry it set is logged.
struct JoinedKey {
  bool exact = true;
  int16_t cipherOf[256];      // for each plain symbol, -1 for none yet
  int16_t plainOf[256];       // for each cipher symbol
  std::vector<uint16_t> log;  // entries set: plain symbol, or 256 + cipher symbol
};

struct Combiner {
  const SearchPlan& plan;
  const std::string& name;
  const WholeText& text;
  std::vector<std::vector<uint64_t>> hitsOfTip;  // positions, increasing
  std::vector<uint64_t> chosen;
  JoinedKey key;
  uint64_t found = 0;
  bool stop = false;
};

}  // namespace

static void Undo(JoinedKey& key, size_t mark) {
  while (key.log.size() > mark) {
    uint16_t entry = key.log.back();
    key.log.pop_back();
    if (entry < 256) {
      key.cipherOf[entry] = -1;
    } else {
      key.plainOf[entry - 256] = -1;
    }
  }
}

// Joins what the tip says at window into the key; false, with the key as it
// was, when they disagree.
static bool Join(JoinedKey& key, const std::vector<uint8_t>& tip, const uint8_t* window) {
  size_t mark = key.log.size();
  for (size_t j = 0; j < tip.size(); ++j) {
    uint8_t p = tip[j];
    uint8_t c = window[j];
    bool clash =
        (key.plainOf[c] >= 0 && key.plainOf[c] != p) || (key.exact && key.cipherOf[p] >= 0 && key.cipherOf[p] != c);
    if (clash) {
      Undo(key, mark);
      return false;
    }
    if (key.plainOf[c] < 0) {
      key.plainOf[c] = p;
      key.log.push_back(static_cast<uint16_t>(256 + c));
    }
    if (key.exact && key.cipherOf[p] < 0) {
      key.cipherOf[p] = c;
      key.log.push_back(p);
    }
  }
  return true;
}

// The key as printed: plain symbols in order of first appearance over the
// tips, each with its cipher symbols in order of first appearance.
static std::vector<KeyEntry> EntriesOf(const std::vector<HitView<uint8_t>>& hits) {
  std::vector<KeyEntry> entries;
  for (const HitView<uint8_t>& hit : hits) {
    const std::vector<uint8_t>& tip = hit.tip->symbols;
    for (size_t j = 0; j < tip.size(); ++j) {
      auto entry = std::find_if(entries.begin(), entries.end(), [&](const KeyEntry& e) { return e.plain == tip[j]; });
      if (entry == entries.end()) entry = entries.insert(entries.end(), KeyEntry{tip[j], ""});
      char c = static_cast<char>(hit.window[j]);
      if (entry->cipher.find(c) == std::string::npos) entry->cipher += c;
    }
  }
  return entries;
}

static void ReportChoice(Combiner& combiner) {
  const Options& options = *combiner.plan.options;
  ++combiner.found;
  if (Reached(options, combiner.found) || options.quiet) combiner.stop = true;
  if (!Prints(options)) return;
  std::vector<HitView<uint8_t>> views;
  for (uint32_t t = 0; t < combiner.chosen.size(); ++t) {
    views.push_back(ViewOf(combiner.plan, combiner.text, WholeHit{combiner.chosen[t], t}));
  }
  std::string decrypt;
  if (options.decrypt) {
    ByteKey key;
    for (const HitView<uint8_t>& view : views)
      AddToKey(key, view.tip->symbols.data(), view.window, view.tip->symbols.size());
    decrypt = DecryptText(key, combiner.text.symbols);
  }
  PrintCombination(combiner.plan.print, combiner.name, views, EntriesOf(views), options.decrypt ? &decrypt : nullptr);
}

// Depth first over the tips in order, each over its hits in order: the
// choices come out sorted by their positions. A key that already clashes is
// never extended.
static void Extend(Combiner& combiner, size_t t) {
  if (t == combiner.plan.tips.size()) return ReportChoice(combiner);
  const std::vector<uint8_t>& tip = combiner.plan.tips[t].symbols;
  for (uint64_t position : combiner.hitsOfTip[t]) {
    if (combiner.stop) return;
    size_t mark = combiner.key.log.size();
    if (!Join(combiner.key, tip, combiner.text.symbols.data() + static_cast<size_t>(position))) continue;
    combiner.chosen.push_back(position);
    Extend(combiner, t + 1);
    combiner.chosen.pop_back();
    Undo(combiner.key, mark);
  }
}

uint64_t ReportCombinations(const SearchPlan& plan, const std::string& name, const WholeText& text) {
  Combiner combiner{plan, name, text, {}, {}, {}, 0, false};
  combiner.hitsOfTip.resize(plan.tips.size());
  for (const WholeHit& hit : text.hits) combiner.hitsOfTip[hit.tip].push_back(hit.position);
  for (std::vector<uint64_t>& positions : combiner.hitsOfTip) std::sort(positions.begin(), positions.end());
  combiner.key.exact = !plan.options->homophonic;
  std::fill(std::begin(combiner.key.cipherOf), std::end(combiner.key.cipherOf), int16_t{-1});
  std::fill(std::begin(combiner.key.plainOf), std::end(combiner.key.plainOf), int16_t{-1});
  Extend(combiner, 0);
  return combiner.found;
}
