// The built-in tables' bytes, which lang/make-tables.sh writes into
// lang/tables/ as lists of numbers.
#include "lang/BuiltinData.h"

const uint8_t kEnglishTableFile[] = {
#include "lang/tables/english.inc"
};
const size_t kEnglishTableFileSize = sizeof kEnglishTableFile;

const uint8_t kSpanishTableFile[] = {
#include "lang/tables/spanish.inc"
};
const size_t kSpanishTableFileSize = sizeof kSpanishTableFile;

const char kEnglishWords[] =
#include "lang/tables/english-words.inc"
    ;
const size_t kEnglishWordsSize = sizeof kEnglishWords - 1;

const char kEnglishPairs[] =
#include "lang/tables/english-pairs.inc"
    ;
const size_t kEnglishPairsSize = sizeof kEnglishPairs - 1;

const char kSpanishWords[] =
#include "lang/tables/spanish-words.inc"
    ;
const size_t kSpanishWordsSize = sizeof kSpanishWords - 1;
