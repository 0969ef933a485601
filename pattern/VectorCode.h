#pragma once
#include <cstddef>
#include <cstdint>

#include "pattern/SymbolMarks.h"
#include "pattern/TipShape.h"

// The span search in each copy of its vector code: the plain copy runs on
// any processor; the AVX2 copy (32-byte vectors, BMI2 and POPCNT), built
// into the same program, only where the processor has them. The fastest
// is picked once at run time, and tests can run each copy that runs here.

enum class VectorCode { Plain, Avx2 };

/// True when this processor can run the copy.
bool VectorCodeRuns(VectorCode code);

/// The fastest copy this processor runs, found once.
VectorCode FastestVectorCode();

/// Where a copy's search reports each hit: hit(context, start).
struct HitSink {
  void (*hit)(void* context, size_t start);
  void* context;
};

/// CountWindowsIn (pattern/WindowScan.h) in the copy given.
uint64_t CountWindowsBy(VectorCode code, const uint8_t* span, size_t from, size_t count, const TipShape& tip,
                        ByteMarks& marks);
uint64_t CountWindowsBy(VectorCode code, const uint16_t* span, size_t from, size_t count, const TipShape& tip,
                        WideMarks& marks);
uint64_t CountWindowsBy(VectorCode code, const uint32_t* span, size_t from, size_t count, const TipShape& tip,
                        WideMarks& marks);

/// ScanWindowsIn (pattern/WindowScan.h) in the copy given.
void ScanWindowsBy(VectorCode code, const uint8_t* span, size_t from, size_t count, const TipShape& tip,
                   ByteMarks& marks, HitSink sink);
void ScanWindowsBy(VectorCode code, const uint16_t* span, size_t from, size_t count, const TipShape& tip,
                   WideMarks& marks, HitSink sink);
void ScanWindowsBy(VectorCode code, const uint32_t* span, size_t from, size_t count, const TipShape& tip,
                   WideMarks& marks, HitSink sink);
