#pragma once
// Pattern words and repeat matches by their plain definitions, slowly.
#include <string>
#include <vector>

/// For each byte but the last: 0 when it does not recur, else the distance d
/// to its next occurrence, written '0' + d up to 9 and byte (55 + d) mod 256
/// above.
std::string ModelPatternWord(const std::string& s);

/// 1-based starts of the windows w of text, as long as tip, with
/// (w[i] == w[j]) == (tip[i] == tip[j]) for every i, j. An empty tip fits
/// at every position up to one past the end.
std::vector<int> ModelMatches(const std::string& text, const std::string& tip);
