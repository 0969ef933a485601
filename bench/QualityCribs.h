#pragma once
#include "bench/QualityCiphers.h"
#include "textio/Platform.h"

/// The rows of --part=cribs: the same ciphers solved without a crib and
/// with cribs right, misplaced and absent, each way's solved share and
/// time, ciphers a row of simple keys (fewer of homophonic ones); seedSet
/// draws another set of ciphers (1 the usual).
void CribTable(const BenchSetup& setup, int ciphers, int seedSet);
