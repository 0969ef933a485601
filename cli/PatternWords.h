#pragma once
#include "cli/Options.h"

/// --pattern-words: writes the words of the language's word list (the one
/// --solve reads) that have the letter shape of the word given, commonest
/// first, up to -m; returns the exit status (1 when no word has it).
int ListPatternWords(const Options& options);
