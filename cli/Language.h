#pragma once
#include "args/Options.h"
#include "rank/Rank.h"

/// The statistics --rank and --solve climb over: --ngrams, else --lang, as
/// the symbols in use need them. False, with the message written, for a
/// language there is no table of or a table file that cannot be read. A
/// runner already in language stays; else the platform's threads.
bool PrepareLanguage(const Options& options, LanguagePlan& language);

/// --make-ngrams: writes the table file made from the texts to standard
/// output, which must not be a terminal; returns the exit status.
int MakeNgrams(const Options& options);
