#pragma once
#include <cstdint>

// Which code points are letters, and their upper case: the one fold that
// the tables, their builder and LetterIndex share.

/// The upper case of a letter (itself when it has none), or 0 when the code
/// point is no letter. Covers ASCII, Latin-1, Latin Extended-A, the pairs of
/// Latin Extended-B and Latin Extended Additional, Greek, Cyrillic and
/// Armenian; Hebrew and Arabic letters, which have no case, are themselves.
uint32_t FoldLetter(uint32_t codePoint);

/// Whether the code point is a letter and its own upper case.
bool IsUpperLetter(uint32_t c);

/// The A-Z letter a Latin letter with marks is written on (Á→A, Ñ→N, Ŀ→L),
/// the letter itself for A-Z, or 0 when there is none (ß, Æ, Greek).
uint32_t BaseLatinLetter(uint32_t c);
