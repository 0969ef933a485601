#pragma once
#include <string>
#include <vector>

#include "search/Search.h"

/// The search over the files, with -c's count after each. Several files
/// are searched side by side, each on one thread, their output and messages
/// held and written in the order of the files, so that any number of
/// threads writes the same bytes; a file whose hits outgrow what it may
/// hold is searched again in its turn, straight into the output, and so is
/// a large file that would be kept whole. --rank gives each file side by
/// side a share of language's threads (nullptr: no ranking). Returns the
/// exit status (0: a hit, 1: none, 2: trouble); output that failed is left
/// for the caller to see.
int SearchFiles(const SearchPlan& plan, LanguagePlan* language, const std::vector<std::string>& files);
