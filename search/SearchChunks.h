#pragma once
// A large file searched in chunks side by side (-j), with the same output,
// in the same order, as the search of it block by block.
#include <string>

#include "search/InputFile.h"
#include "search/SearchPlan.h"

/// True when the open file is searched in chunks: -j above 1, a plain file,
/// and a search that neither keeps the whole text nor stops at a symbol
/// count (--first, --at).
bool SearchesInChunks(const SearchPlan& plan, const InputFile& file);

/// Reads the file once, a batch of chunks at a time, searches the chunks of
/// a batch side by side and writes their hits in order.
FileOutcome SearchInChunks(const SearchPlan& plan, const std::string& name, const InputFile& file);
