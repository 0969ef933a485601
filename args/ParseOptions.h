#pragma once

#include "args/Options.h"

enum class ParseOutcome { Run, Done, UsageError, Failed };

/// Fills options from the arguments. Done: --help or --version was written
/// and the exit status is 0. UsageError: the message is written. Without
/// readTipFiles, -f is passed over: for a second look at the arguments,
/// which must not read a tip file (perhaps standard input) again.
ParseOutcome ParseOptions(int argc, char** argv, Options& options, bool readTipFiles = true);
