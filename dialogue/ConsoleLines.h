#pragma once
#include "textio/Str255.h"

// Console statements, each followed by the I/O check.

/// Writes text without a line end; on a console it is visible at once.
void Say(const char* text);
/// Writes text and a line end.
void SayLine(const char* text);
/// Reads at most 255 bytes of the next console line and skips the rest.
void ReadConsoleLine(Str255& line);
