#pragma once
#include <string>
#include <vector>

#include "rank/Rank.h"
#include "search/Search.h"

/// --solve over the files: several are solved side by side, each on a share
/// of language's threads, and each file's output and messages are written
/// in the order of the files, so that any number of threads writes the same
/// bytes. Returns the exit status (0: a file solved, 1: none, 2: trouble);
/// output that failed is left for the caller to see.
int SolveFiles(const SearchPlan& plan, LanguagePlan& language, const std::vector<std::string>& files);
