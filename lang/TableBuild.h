#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lang/NgramTable.h"

// Making a table from a user's running text.

/// Builds a table of n-grams of the given order (2 to 6) from UTF-8 text.
/// The letters are the code points FoldLetter accepts, folded to upper case;
/// every other code point, and any byte that is not well-formed UTF-8, is
/// skipped, so the text counts as one run of letters joined across spaces,
/// punctuation and line breaks, as cipher text in groups of five reads. A
/// letter followed by a combining accent (U+0300-U+0308) counts as the
/// precomposed letter where Latin-1 or Latin Extended-A has one. The
/// alphabet is the letters seen, in code point order; when A^order would
/// exceed kMaxNgrams the rarest letters are dropped (read as their base
/// letter where that stays, skipped otherwise).
/// An unseen n-gram scores log10(0.5 / N) for N n-grams counted: half a
/// count, below every n-gram seen. The name
/// is left empty. False, with problem said, for a text with fewer than two
/// distinct letters or fewer letters than the order.
bool BuildTable(const uint8_t* utf8, size_t size, unsigned order, NgramTable& table, std::string& problem);

/// As BuildTable, over a given alphabet of upper-case letters (2 to 255,
/// A^order at most kMaxNgrams): a letter outside it counts as its base
/// letter (BaseLatinLetter) when that is in it, and is skipped otherwise.
bool BuildTableOver(const uint8_t* utf8, size_t size, unsigned order, const std::vector<uint32_t>& alphabet,
                    NgramTable& table, std::string& problem);

/// The letters of UTF-8 text, folded to upper case, in order: what the
/// builder counts.
std::vector<uint32_t> LettersOfText(const uint8_t* utf8, size_t size);
