#pragma once
#include <cstddef>
#include <cstdint>

// The built-in tables as table files, made by lang/make-tables.sh. Plain
// constant arrays: nothing runs before main, and only BuiltinTable reads
// them.

extern const uint8_t kEnglishTableFile[];
extern const size_t kEnglishTableFileSize;
extern const uint8_t kSpanishTableFile[];
extern const size_t kSpanishTableFileSize;
/// The built-in words, lines of ReadWordList's form in UTF-8.
extern const char kEnglishWords[];
extern const size_t kEnglishWordsSize;
/// The built-in English word pairs, lines of ReadWordPairs' form.
extern const char kEnglishPairs[];
extern const size_t kEnglishPairsSize;
extern const char kSpanishWords[];
extern const size_t kSpanishWordsSize;
