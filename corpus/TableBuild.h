#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "corpus/TableCount.h"
#include "lang/NgramTable.h"

// Making a table from a user's running text: a count (TableCount.h) of the
// text in blocks, or of text held whole.

/// More letters were seen than a table of the order holds: their n-grams
/// were not counted, and the text must be counted again over
/// CommonestLetters.
bool TooManyLetters(const TableCount& count);

/// The letters seen (over a given alphabet: the alphabet), in code point order.
std::vector<uint32_t> LettersSeen(const TableCount& count);

/// The letters a table keeps of those seen: the commonest (the lower code
/// point first where counts tie), as many as a table of the order holds,
/// in code point order.
std::vector<uint32_t> CommonestLetters(const TableCount& count);

/// A letter rarer than 1 in kRareLetter of all letters counted is no
/// letter of the language: a stray foreign or accented letter.
inline constexpr uint64_t kRareLetter = 10000;

/// The letters seen that are no rarer than that, of them the commonest as
/// CommonestLetters keeps them, in code point order.
std::vector<uint32_t> FrequentLetters(const TableCount& count);

/// The count as it would be over the alphabet kept (StartCount's rules: a
/// letter outside it counts as its base letter where that is in it): the
/// n-grams and words of a letter that is neither are dropped. For a count
/// that did not run out of room; false, with problem said, for an alphabet
/// no count can have.
bool KeepLetters(TableCount& count, const std::vector<uint32_t>& kept, std::string& problem);

/// The table of what was counted. An unseen n-gram scores log10(0.5 / N)
/// for N n-grams counted: half a count, below every n-gram seen. The
/// alphabet is the one given, or the letters seen; the name is left empty;
/// the words, where they were counted, are WordListText's.
/// False, with problem said, for fewer than two distinct letters, fewer
/// letters than the order, or too many letters.
bool FinishTable(TableCount& count, NgramTable& table, std::string& problem);

/// Builds a table of n-grams of the given order (2 to 6) from UTF-8 text held
/// whole, as a count of it does. The alphabet is the letters seen; when more
/// than a table holds, the commonest, the others read as their base letter
/// where that stays, skipped otherwise.
bool BuildTable(const uint8_t* utf8, size_t size, unsigned order, NgramTable& table, std::string& problem);

/// As BuildTable, over a given alphabet (see StartCount).
bool BuildTableOver(const uint8_t* utf8, size_t size, unsigned order, const std::vector<uint32_t>& alphabet,
                    NgramTable& table, std::string& problem);
