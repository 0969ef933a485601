#pragma once

/// The usage and every option, on standard output.
void WriteHelp();
void WriteVersion();
