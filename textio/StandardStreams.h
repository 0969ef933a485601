#pragma once
#include "textio/TextStream.h"

/// Standard input, read like any file: names, tips and pauses.
extern TextStream ConsoleInput;
/// Standard output: every prompt and report line.
extern TextStream ConsoleOutput;
/// Standard output again, with its own buffer: the failure report only.
extern TextStream ReportOutput;

/// Binds the three streams to the standard handles.
void SetUpStandardStreams();
