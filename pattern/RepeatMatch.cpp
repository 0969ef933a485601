#include "pattern/RepeatMatch.h"

// Windows are compared by the distance of each byte back to its previous
// occurrence (0 for none). Seen from a window that starts k bytes back, a
// distance above k points outside the window and reads as 0. With that rule
// the prefix-function scan of string matching carries over, so one pass
// over the text finds every window: linear, not one comparison per window
// and position.

static void BackDistances(const Str255& s, uint8_t back[kStr255Max]) {
  int16_t lastAt[256] = {};
  for (int i = 1; i <= s.length; ++i) {
    uint8_t c = CharAt(s, i);
    back[i - 1] = lastAt[c] == 0 ? uint8_t{0} : static_cast<uint8_t>(i - lastAt[c]);
    lastAt[c] = static_cast<int16_t>(i);
  }
}

// The back distance as seen from a window in which it is byte number k + 1.
static uint8_t Seen(uint8_t back, int k) { return back <= k ? back : uint8_t{0}; }

// border[q] is the length of the longest proper prefix of the tip's first q
// bytes that repeats exactly like the end of those q bytes.
static void Borders(const uint8_t* tipBack, int m, int16_t border[kStr255Max + 1]) {
  border[0] = 0;
  if (m > 0) border[1] = 0;
  int k = 0;
  for (int q = 1; q < m; ++q) {
    while (k > 0 && Seen(tipBack[q], k) != tipBack[k]) k = border[k];
    if (Seen(tipBack[q], k) == tipBack[k]) ++k;
    border[q + 1] = static_cast<int16_t>(k);
  }
}

int FindRepeatMatches(const Str255& text, const Str255& tip, int16_t positions[kMaxMatches]) {
  int n = text.length;
  int m = tip.length;
  int found = 0;
  if (m == 0) {
    for (int p = 1; p <= n + 1; ++p) positions[found++] = static_cast<int16_t>(p);
    return found;
  }
  if (m > n) return 0;
  uint8_t tipBack[kStr255Max];
  uint8_t textBack[kStr255Max];
  int16_t border[kStr255Max + 1];
  BackDistances(tip, tipBack);
  BackDistances(text, textBack);
  Borders(tipBack, m, border);
  int q = 0;
  for (int i = 0; i < n; ++i) {
    while (q > 0 && Seen(textBack[i], q) != tipBack[q]) q = border[q];
    if (Seen(textBack[i], q) == tipBack[q]) ++q;
    if (q == m) {
      positions[found++] = static_cast<int16_t>(i - m + 2);
      q = border[m];
    }
  }
  return found;
}
