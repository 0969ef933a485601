#pragma once

/// The orderly end: writes out waiting output and exits with 0, or with 101
/// when that last write failed and the output was lost.
[[noreturn]] void EndRun();

/// Writes out the console output, then the report stream, each only while
/// IoStatus is 0, and exits with status.
[[noreturn]] void EndProcess(int status);
