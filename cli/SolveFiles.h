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

/// True when a name is given twice: the file would be read twice at once
/// (standard input split between the two, and Windows lets a file be
/// opened once at a time), so such files go one at a time.
bool NamesRepeat(std::vector<std::string> files);

/// The tables that grow as a text shows new tokens and code points, a
/// file's own when files run side by side: no file's numbers then depend
/// on which others came first.
struct OwnSymbolTables {
  TokenTable tokens;
  AstralTable astral;
};
void GiveOwnTables(SearchPlan& plan, OwnSymbolTables& tables);
