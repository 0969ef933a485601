#pragma once
// The streaming searcher: reads each text once, in blocks, through a span of
// symbols with a carried tail, hands the windows to the matcher, and settles
// hits in order before the printers get them; or keeps the text whole for
// the aids that need it. Which bytes make symbols, and how hits look in the
// output, are for the rooms below.
#include <string>

#include "search/SearchPlan.h"

/// The shape groups of the plan's tips, and their index where it pays.
void PrepareShapes(SearchPlan& plan);

/// Reads the file once, in blocks, and reports its hits as they are found.
FileOutcome SearchFile(const SearchPlan& plan, const std::string& name);
