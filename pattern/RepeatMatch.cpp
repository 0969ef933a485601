#include "pattern/RepeatMatch.h"

#include <cstring>

// Windows are compared by the distance of each byte back to its previous
// occurrence (0 for none). Seen from a window in which a byte is number
// k + 1, a distance above k points outside the window and reads as 0. With
// that rule the prefix-function scan of string matching carries over, so
// one pass over the text finds every window: linear, not one comparison per
// window and position.

void BackDistances(const uint8_t* s, size_t n, uint32_t* back) {
  size_t lastAt[256];  // 1-based position of each byte's last occurrence
  std::memset(lastAt, 0, sizeof lastAt);
  for (size_t i = 1; i <= n; ++i) {
    uint8_t c = s[i - 1];
    size_t last = lastAt[c];
    back[i - 1] = last == 0 ? 0u : static_cast<uint32_t>(i - last);
    lastAt[c] = i;
  }
}

// The back distance as seen from a window in which it is byte number k + 1.
static uint32_t Seen(uint32_t back, uint32_t k) { return back <= k ? back : 0u; }

// border[q] is the length of the longest proper prefix of the tip's first q
// bytes that repeats exactly like the end of those q bytes.
static void Borders(const uint32_t* tipBack, uint32_t m, uint32_t* border) {
  border[0] = 0;
  border[1] = 0;
  uint32_t k = 0;
  for (uint32_t q = 1; q < m; ++q) {
    while (k > 0 && Seen(tipBack[q], k) != tipBack[k]) k = border[k];
    if (Seen(tipBack[q], k) == tipBack[k]) ++k;
    border[q + 1] = k;
  }
}

static size_t ScanText(const uint32_t* textBack, size_t n, const uint32_t* tipBack, uint32_t m, uint32_t* border,
                       uint32_t* starts) {
  Borders(tipBack, m, border);
  size_t found = 0;
  uint32_t q = 0;
  for (size_t i = 0; i < n; ++i) {
    while (q > 0 && Seen(textBack[i], q) != tipBack[q]) q = border[q];
    if (Seen(textBack[i], q) == tipBack[q]) ++q;
    if (q == m) {
      starts[found++] = static_cast<uint32_t>(i + 1 - m);
      q = border[m];
    }
  }
  return found;
}

// A window can only match where it repeats like the tip at the tip's last
// repeat: back distance d at offset j. One search over the text's distances
// rules most texts out before any scan.
static bool MayMatchSomewhere(const uint32_t* textBack, size_t n, const uint32_t* tipBack, size_t m) {
  size_t j = m - 1;
  while (j > 0 && tipBack[j] == 0) --j;
  if (j == 0) return true;  // no repeat in the tip to look for
  for (size_t i = j; i + m - 1 - j < n; ++i) {
    if (textBack[i] == tipBack[j]) return true;
  }
  return false;
}

size_t FindRepeatMatchesInSpan(const uint8_t* text, size_t n, const uint8_t* tip, size_t m, RepeatScratch scratch,
                               uint32_t* starts) {
  if (m == 0 || m > n) return 0;
  BackDistances(tip, m, scratch.tipBack);
  BackDistances(text, n, scratch.textBack);
  // One window: no distance can point outside it, so compare them directly.
  if (m == n) {
    if (std::memcmp(scratch.tipBack, scratch.textBack, m * sizeof(uint32_t)) != 0) return 0;
    starts[0] = 0;
    return 1;
  }
  if (!MayMatchSomewhere(scratch.textBack, n, scratch.tipBack, m)) return 0;
  return ScanText(scratch.textBack, n, scratch.tipBack, static_cast<uint32_t>(m), scratch.border, starts);
}

int FindRepeatMatches(const Str255& text, const Str255& tip, int16_t positions[kMaxMatches]) {
  int n = text.length;
  int m = tip.length;
  if (m == 0) {
    for (int p = 1; p <= n + 1; ++p) positions[p - 1] = static_cast<int16_t>(p);
    return n + 1;
  }
  // Filled through the scratch pointers, which cppcheck does not follow.
  uint32_t textBack[kStr255Max];  // cppcheck-suppress unassignedVariable
  uint32_t tipBack[kStr255Max];
  uint32_t border[kStr255Max + 1];  // cppcheck-suppress unassignedVariable
  uint32_t starts[kMaxMatches];
  size_t found = FindRepeatMatchesInSpan(text.chars, static_cast<size_t>(n), tip.chars, static_cast<size_t>(m),
                                         RepeatScratch{textBack, tipBack, border}, starts);
  for (size_t k = 0; k < found; ++k) positions[k] = static_cast<int16_t>(starts[k] + 1);
  return static_cast<int>(found);
}
