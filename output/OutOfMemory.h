#pragma once
#include <string>

/// From here on a failed allocation writes out the whole lines found so
/// far, then "tipsearch: [NAME: ]out of memory", and ends the run with
/// status 2, instead of the runtime's abort.
void EndRunWhenMemoryFails();

/// The file this thread is reading, for that message; nullptr when there is none.
void NoteFileInUse(const std::string* name);
