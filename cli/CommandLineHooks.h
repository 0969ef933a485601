#pragma once
#include "rank/Rank.h"
#include "solve/Complete.h"

/// What a program that embeds the command line puts in place of the
/// platform's threads (the web page's workers), and who hears a solve's
/// best text so far. Unset, the command line's own.
struct CommandLineHooks {
  ParallelRunner run = nullptr;
  BestText bestText;
};
