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

/// The precomposed upper-case letter of an upper-case base letter and a
/// combining accent (U+0300 to U+0308) where Latin-1 or Latin Extended-A
/// has one, or 0.
uint32_t ComposeLetter(uint32_t base, uint32_t mark);

/// Every letter FoldLetter knows lies below this code point.
inline constexpr uint32_t kLetterEnd = 0x1F00;
