/*
 * Picks a window of a long text around given hits, restates the climb problem over it with its own
 * symbol numbers, and maps a key found there back to the whole text through wholeSymbol.
 */
#include "rank/Stretch.h"

#include <algorithm>

size_t StretchStart(size_t textLength, size_t length, uint64_t from, uint64_t to) {
  if (length >= textLength) return 0;
  // The middle of the hits, with as much text before as after where it can.
  uint64_t middle = from + (to - from) / 2;
  // The test keeps the unsigned subtraction from wrapping. With 6000 symbols, length 1000 and hits
  // [5800, 5820), middle is 5810 and start 5310, which the next line caps at 5000.
  uint64_t start = middle > length / 2 ? middle - length / 2 : 0;
  return static_cast<size_t>(std::min<uint64_t>(start, textLength - length));
}

void CutStretch(const ClimbProblem& whole, size_t from, size_t length, StretchProblem& cut) {
  const std::vector<uint16_t>& text = whole.text->text;
  cut.wholeSymbol.clear();
  cut.problem = whole;
  // The empty wholeSymbol left here tells WholeKey to return the key unchanged.
  if (from == 0 && length >= text.size()) return;
  const size_t end = std::min(text.size(), from + length);
  constexpr uint32_t kUnseen = UINT32_MAX;
  std::vector<uint32_t> ownOf(whole.text->symbols, kUnseen);
  std::vector<uint16_t> own;
  own.reserve(end - from);
  for (size_t k = from; k < end; ++k) {
    uint32_t& number = ownOf[text[k]];
    if (number == kUnseen) {
      number = static_cast<uint32_t>(cut.wholeSymbol.size());
      cut.wholeSymbol.push_back(text[k]);
    }
    own.push_back(static_cast<uint16_t>(number));
  }
  for (unsigned s = 0; s < whole.text->symbols; ++s) {
    if (ownOf[s] == kUnseen && whole.fixed[s] >= 0) cut.wholeSymbol.push_back(s);
  }
  cut.text = MakeKeyedText(own.data(), own.size(), static_cast<unsigned>(cut.wholeSymbol.size()));
  // This points into cut itself, so cut must stay in place while its problem is used.
  cut.problem.text = &cut.text;
  cut.problem.fixed.resize(cut.wholeSymbol.size());
  for (size_t s = 0; s < cut.wholeSymbol.size(); ++s) cut.problem.fixed[s] = whole.fixed[cut.wholeSymbol[s]];
}

std::vector<int8_t> WholeKey(const ClimbProblem& whole, const StretchProblem& cut, const std::vector<int8_t>& key) {
  if (cut.wholeSymbol.empty()) return key;
  std::vector<int8_t> wholeKey(whole.fixed);
  // Done before the stretch's letters are copied in, so those overwrite it.
  std::replace(wholeKey.begin(), wholeKey.end(), kFreeSymbol, kNotLetter);
  for (size_t s = 0; s < cut.wholeSymbol.size(); ++s) wholeKey[cut.wholeSymbol[s]] = key[s];
  return wholeKey;
}
