#pragma once
#include <string>
#include <vector>

#include "args/TipSource.h"

/// Adds each line of the file name (- for standard input) as a tip.
/// False, with the message written, when the file cannot be read.
bool ReadTipFile(const std::string& name, std::vector<TipSource>& tips);
