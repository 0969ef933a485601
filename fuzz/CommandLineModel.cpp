/*
 * Applies classified arguments in order to one Parsed record, then finds by direct comparison
 * which windows of a text fit a tip. The outcome field steers the parse: once it leaves Run,
 * ParseItems applies no further item and returns without settling tips or files. Positionals are
 * held back until the loop ends, since a later option can change what the first one means. Tips
 * and text pass through the same symbol filter and Fold, so FitsTip compares like with like.
 */
#include "fuzz/CommandLineModel.h"

#include <cstring>

namespace {

// Decimal digits only; false for anything else or above 2^64 - 1.
bool ParseNumber(const std::string& text, uint64_t* value) {
  if (text.empty()) return false;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests for overflow before multiplying. With n = 1844674407370955161, digit 5 still gives
    // 2^64 - 1, but for digit 6 the bound drops to 1844674407370955160 and the number is refused.
    if (n > (UINT64_MAX - digit) / 10) return false;
    n = n * 10 + digit;
  }
  *value = n;
  return true;
}

std::string Usage(const std::string& message) { return "tipsearch: " + message + "\nTry 'tipsearch --help'.\n"; }

// Only records the result; the caller has to return by itself.
void Stop(Parsed& p, Parsed::Outcome outcome, const std::string& errors) {
  p.outcome = outcome;
  p.errors = errors;
}

// "A\n\nB\n" gives "A", "" and "B": a final newline adds no extra tip, and a last line without one
// still counts.
void AddLines(const std::string& all, Parsed& p) {
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    p.tipTexts.push_back(all.substr(start, end - start));
    p.tipFromFile.push_back(true);
    start = end + 1;
  }
}

void ReadTips(const std::string& name, Source (*find)(const std::string&), Parsed& p) {
  Source s = find(name);
  if (!s.exists || s.failsOnRead) return Stop(p, Parsed::Failed, "tipsearch: " + name + ": " + s.failure + "\n");
  if (s.standardInput) {
    // Standard input can be read to its end only once, so a second use yields no lines.
    if (p.standardInputTaken) s.data.clear();
    p.standardInputTaken = true;
  }
  AddLines(s.data, p);
}

void TakeOption(const Item& item, Source (*find)(const std::string&), bool& tipsGiven, Parsed& p) {
  uint64_t n = 0;
  switch (item.effect) {
    case Item::IgnoreCase:
      p.ignoreCase = true;
      return;
    case Item::Count:
      p.count = true;
      return;
    case Item::IgnoreCount:
      p.ignoreCase = p.count = true;
      return;
    case Item::Quiet:
      p.quiet = true;
      return;
    case Item::WithName:
      p.withFilename = 1;
      return;
    case Item::NoName:
      p.withFilename = 0;
      return;
    case Item::NameKey:
      p.withFilename = 1;
      p.key = true;
      return;
    case Item::Key:
      p.key = true;
      return;
    case Item::Json:
      p.json = true;
      return;
    case Item::MaxCount:
      if (!ParseNumber(item.value, &n) || n > INT64_MAX)
        return Stop(p, Parsed::UsageError, Usage("invalid value '" + item.value + "' for --max-count"));
      p.maxCount = static_cast<int64_t>(n);
      return;
    case Item::First:
      // Zero is refused here because ModelHits takes first == 0 as no limit.
      if (!ParseNumber(item.value, &n) || n == 0)
        return Stop(p, Parsed::UsageError, Usage("invalid value '" + item.value + "' for --first"));
      p.first = n;
      return;
    case Item::Tip:
      tipsGiven = true;
      p.tipTexts.push_back(item.value);
      p.tipFromFile.push_back(false);
      return;
    case Item::TipFile:
      // Set even if the file holds no lines, so the first positional stays a file name.
      tipsGiven = true;
      return ReadTips(item.value, find, p);
    case Item::Help:
      return Stop(p, Parsed::Help, "");
    case Item::Version:
      return Stop(p, Parsed::Version, "");
    case Item::Unknown:
      return Stop(p, Parsed::UsageError, Usage("unknown or ambiguous option '" + item.value + "'"));
    case Item::NoValue:
      Stop(p, Parsed::UsageError, "");
      p.errorsKnown = false;  // only "tipsearch: option '...' needs a value"
      return;
    case Item::Positional:
      return;
  }
}

// Must run after the last item, because an ignoreCase given after a tip still folds it. Lines from
// a file without symbols are skipped, so tips can be shorter than tipTexts and their indexes may
// differ.
void PrepareTips(Parsed& p) {
  for (size_t k = 0; k < p.tipTexts.size(); ++k) {
    std::string symbols = TipSymbols(p.tipTexts[k], p.ignoreCase);
    if (!symbols.empty()) {
      p.tips.push_back(symbols);
    } else if (!p.tipFromFile[k]) {
      return Stop(p, Parsed::UsageError, Usage("the tip '" + p.tipTexts[k] + "' has no symbol to search"));
    }
  }
  if (p.tips.empty()) Stop(p, Parsed::UsageError, Usage("no tip with a symbol to search"));
}

}  // namespace

Parsed ParseItems(const std::vector<Item>& items, Source (*find)(const std::string& name)) {
  Parsed p;
  bool tipsGiven = false;
  std::vector<std::string> positionals;
  for (const Item& item : items) {
    if (item.effect == Item::Positional) positionals.push_back(item.value);
    if (p.outcome == Parsed::Run) TakeOption(item, find, tipsGiven, p);
  }
  if (p.outcome != Parsed::Run) return p;
  size_t at = 0;
  if (!tipsGiven) {
    if (positionals.empty()) {
      Stop(p, Parsed::UsageError, Usage("no tip given"));
      return p;
    }
    // Positionals "ABC", "f.txt" mean tip and file here; with a tip option both would be files.
    p.tipTexts.push_back(positionals[at++]);
    p.tipFromFile.push_back(false);
  }
  p.files.assign(positionals.begin() + static_cast<std::ptrdiff_t>(at), positionals.end());
  if (p.files.empty()) p.files.emplace_back("-");
  PrepareTips(p);
  return p;
}

static char Fold(char c, bool fold) { return fold && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string TipSymbols(const std::string& text, bool fold) {
  std::string symbols;
  for (char c : text) {
    // The cast keeps bytes from 128 up, which are negative where char is signed.
    if (static_cast<uint8_t>(c) > 64) symbols += Fold(c, fold);
  }
  return symbols;
}

bool FitsTip(const std::string& window, const std::string& tip) {
  if (window.size() != tip.size()) return false;
  int toWindow[256];
  int toTip[256];
  std::memset(toWindow, -1, sizeof toWindow);
  std::memset(toTip, -1, sizeof toTip);
  for (size_t i = 0; i < tip.size(); ++i) {
    uint8_t t = static_cast<uint8_t>(tip[i]);
    uint8_t w = static_cast<uint8_t>(window[i]);
    // Maps both ways, so no two symbols share an image: tip "ABA" fits "XYX", but not "XYZ" (A is
    // already X) nor "XXX" (X is already taken by A).
    if (toWindow[t] == -1 && toTip[w] == -1) toWindow[t] = w, toTip[w] = t;
    if (toWindow[t] != w || toTip[w] != t) return false;
  }
  return true;
}

// Expects a tip from TipSymbols with the same fold. For "a  bcb" folded and tip "XYX", the symbols
// are "ABCB" at offsets 0, 3, 4, 5, and the one hit is {2, 3, "BCB"}.
std::vector<ModelHit> ModelHits(const std::string& data, bool fold, uint64_t first, const std::string& tip) {
  std::string symbols;
  std::vector<uint64_t> offsets;
  for (size_t i = 0; i < data.size() && data[i] != 26; ++i) {
    if (first != 0 && symbols.size() == first) break;
    if (static_cast<uint8_t>(data[i]) <= 64) continue;
    symbols += Fold(data[i], fold);
    offsets.push_back(i);
  }
  std::vector<ModelHit> hits;
  // Adding on the left avoids an unsigned wrap when the text has fewer symbols than the tip.
  for (size_t p = 0; p + tip.size() <= symbols.size(); ++p) {
    std::string window = symbols.substr(p, tip.size());
    if (FitsTip(window, tip)) hits.push_back({p + 1, offsets[p], window});
  }
  return hits;
}

std::string Latin1ToUtf8(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      // Two bytes are enough up to 0xFF: 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
