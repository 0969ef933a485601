#pragma once
#include "bench/QualityCiphers.h"
#include "textio/Platform.h"

/// The rows of --part=sure: how often --solve is right, how often sure, and
/// how far sure holds, ciphers a cell made from seeds on (another number
/// gives ciphers to hold the thresholds to); show writes each cipher's
/// evidence to standard error.
void SureTable(const BenchSetup& setup, int ciphers, bool show, uint64_t seeds);
