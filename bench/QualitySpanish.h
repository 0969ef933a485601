#pragma once

/// --part=spanish: the quality of --solve on Spanish ciphers made from the
/// UTF-8 texts given; returns the exit status.
int SpanishQuality(int argc, char** argv);
