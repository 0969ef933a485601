#include "pattern/RepeatMatch.h"

#include <cstring>

// Windows are compared by the distance of each byte back to its previous
// occurrence (0 for none). Seen from a window in which a byte is number
// k + 1, a distance above k points outside the window and reads as 0. With
// that rule the prefix-function scan of string matching carries over, so
// one pass over the text finds every window: linear, not one comparison per
// window and position.

static void BackDistances(const Str255& s, uint8_t back[kStr255Max]) {
  uint8_t lastAt[256];  // 1-based position of each byte's last occurrence
  std::memset(lastAt, 0, sizeof lastAt);
  for (int i = 1; i <= s.length; ++i) {
    uint8_t c = s.chars[i - 1];
    uint8_t last = lastAt[c];
    back[i - 1] = last == 0 ? uint8_t{0} : static_cast<uint8_t>(i - last);
    lastAt[c] = static_cast<uint8_t>(i);
  }
}

// The back distance as seen from a window in which it is byte number k + 1.
static uint8_t Seen(uint8_t back, int k) { return back <= k ? back : uint8_t{0}; }

// border[q] is the length of the longest proper prefix of the tip's first q
// bytes that repeats exactly like the end of those q bytes.
static void Borders(const uint8_t* tipBack, int m, uint8_t border[kStr255Max + 1]) {
  border[0] = 0;
  border[1] = 0;
  int k = 0;
  for (int q = 1; q < m; ++q) {
    while (k > 0 && Seen(tipBack[q], k) != tipBack[k]) k = border[k];
    if (Seen(tipBack[q], k) == tipBack[k]) ++k;
    border[q + 1] = static_cast<uint8_t>(k);
  }
}

static int ScanText(const uint8_t* textBack, int n, const uint8_t* tipBack, int m, int16_t positions[kMaxMatches]) {
  uint8_t border[kStr255Max + 1];
  Borders(tipBack, m, border);
  int found = 0;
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

// A window can only match where it repeats like the tip at the tip's last
// repeat: back distance d at offset j. One byte search over the text's
// distances rules most texts out before any scan.
static bool MayMatchSomewhere(const uint8_t* textBack, int n, const uint8_t* tipBack, int m) {
  int j = m - 1;
  while (j > 0 && tipBack[j] == 0) --j;
  if (j == 0) return true;  // no repeat in the tip to look for
  return std::memchr(textBack + j, tipBack[j], static_cast<size_t>(n) - static_cast<size_t>(m) + 1) != nullptr;
}

int FindRepeatMatches(const Str255& text, const Str255& tip, int16_t positions[kMaxMatches]) {
  int n = text.length;
  int m = tip.length;
  if (m == 0) {
    for (int p = 1; p <= n + 1; ++p) positions[p - 1] = static_cast<int16_t>(p);
    return n + 1;
  }
  if (m > n) return 0;
  uint8_t tipBack[kStr255Max];
  uint8_t textBack[kStr255Max];
  BackDistances(tip, tipBack);
  BackDistances(text, textBack);
  // One window: no distance can point outside it, so compare them directly.
  if (m == n) {
    if (std::memcmp(tipBack, textBack, static_cast<size_t>(m)) != 0) return 0;
    positions[0] = 1;
    return 1;
  }
  if (!MayMatchSomewhere(textBack, n, tipBack, m)) return 0;
  return ScanText(textBack, n, tipBack, m, positions);
}
