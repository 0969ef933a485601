#pragma once
#include <string>

#include "args/Options.h"

/// Why some options given do nothing in this run (in the options' own
/// order, each named once), or "" when each of them acts. Such options are
/// a usage error: they would pass unseen.
std::string UnusedOptions(const Options& options);
