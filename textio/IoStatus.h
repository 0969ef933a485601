#pragma once
#include <cstdint>

// The status itself sits in IoCodes.h, below the streams that set it; the
// failure report here sits above them.
#include "textio/IoCodes.h"

/// When IoStatus is nonzero: clears it and ends the run with the failure
/// report. The report names the place this check was called from.
void CheckIoStatus();

/// Marks the caller's caller as the start-up code, for the report's last line.
void NoteStartupReturn(const void* address);

/// Writes the run-time failure report for code and ends the process.
[[noreturn]] void ReportRunFailure(uint16_t code);
