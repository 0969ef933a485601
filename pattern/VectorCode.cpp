/*
 * Runs the count or the scan of windows at the vector width the caller picks. Each overload of
 * CountWindowsBy and ScanWindowsBy hands its symbols and marks to one template, Count or Scan,
 * which branches to the 32-byte copy or goes on with the 16-byte one. That path does not ask the
 * processor again, so the code passed in has to be one VectorCodeRuns accepts, such as
 * FastestVectorCode's.
 */
#include "pattern/VectorCode.h"

#include "pattern/WindowScan.h"

// The AVX2 copy is the templates of WindowScan.h inlined whole into
// functions built for AVX2 (flatten): nothing else of the program is built
// for it, so no shared inline function can carry its instructions to a
// processor without them. The 32-bit Windows build and the web keep the
// plain copy alone.
#if defined(__x86_64__)
#define TIPSEARCH_AVX2_COPY 1
#define TIPSEARCH_AVX2 __attribute__((target("avx2,bmi2,popcnt"), flatten))
#endif

bool VectorCodeRuns(VectorCode code) {
  if (code == VectorCode::Plain) return true;
#ifdef TIPSEARCH_AVX2_COPY
  // The copy is built with all three, so a processor lacking just one must get the plain copy.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

VectorCode FastestVectorCode() {
  static const VectorCode fastest = VectorCodeRuns(VectorCode::Avx2) ? VectorCode::Avx2 : VectorCode::Plain;
  return fastest;
}

namespace {

#ifdef TIPSEARCH_AVX2_COPY
template <typename Sym, typename Marks>
TIPSEARCH_AVX2 uint64_t CountAvx2(const Sym* span, size_t from, size_t count, const TipShape& tip, Marks& marks) {
  // A vector holds 32, 16 or 8 starts for symbols of 1, 2 or 4 bytes, so a row of eight pair-tests
  // 256, 128 or 64 together.
  return CountWindowsIn<32>(span, from, count, tip, marks);
}

template <typename Sym, typename Marks>
TIPSEARCH_AVX2 void ScanAvx2(const Sym* span, size_t from, size_t count, const TipShape& tip, Marks& marks,
                             HitSink sink) {
  // The start reported counts from span, not from the first start tried.
  ScanWindowsIn<32>(span, from, count, tip, marks, [sink](size_t start) { sink.hit(sink.context, start); });
}
#endif

template <typename Sym, typename Marks>
uint64_t Count(VectorCode code, const Sym* span, size_t from, size_t count, const TipShape& tip, Marks& marks) {
#ifdef TIPSEARCH_AVX2_COPY
  if (code == VectorCode::Avx2) return CountAvx2(span, from, count, tip, marks);
#endif
  (void)code;
  return CountWindowsIn<kPlainVectorBytes>(span, from, count, tip, marks);
}

template <typename Sym, typename Marks>
void Scan(VectorCode code, const Sym* span, size_t from, size_t count, const TipShape& tip, Marks& marks,
          HitSink sink) {
#ifdef TIPSEARCH_AVX2_COPY
  // Returning here keeps the plain scan below from reporting every hit twice.
  if (code == VectorCode::Avx2) return ScanAvx2(span, from, count, tip, marks, sink);
#endif
  (void)code;
  ScanWindowsIn<kPlainVectorBytes>(span, from, count, tip, marks,
                                   [sink](size_t start) { sink.hit(sink.context, start); });
}

}  // namespace

// count is where the starts end, not how many there are: from 100 with count 300 tries 200.
uint64_t CountWindowsBy(VectorCode code, const uint8_t* span, size_t from, size_t count, const TipShape& tip,
                        ByteMarks& marks) {
  return Count(code, span, from, count, tip, marks);
}
// Wide marks need SizeMarks for the tip's length first: an unsized table has no slots, and a full
// one would keep SlotOf probing for ever.
uint64_t CountWindowsBy(VectorCode code, const uint16_t* span, size_t from, size_t count, const TipShape& tip,
                        WideMarks& marks) {
  return Count(code, span, from, count, tip, marks);
}
uint64_t CountWindowsBy(VectorCode code, const uint32_t* span, size_t from, size_t count, const TipShape& tip,
                        WideMarks& marks) {
  return Count(code, span, from, count, tip, marks);
}

void ScanWindowsBy(VectorCode code, const uint8_t* span, size_t from, size_t count, const TipShape& tip,
                   ByteMarks& marks, HitSink sink) {
  Scan(code, span, from, count, tip, marks, sink);
}
void ScanWindowsBy(VectorCode code, const uint16_t* span, size_t from, size_t count, const TipShape& tip,
                   WideMarks& marks, HitSink sink) {
  Scan(code, span, from, count, tip, marks, sink);
}
void ScanWindowsBy(VectorCode code, const uint32_t* span, size_t from, size_t count, const TipShape& tip,
                   WideMarks& marks, HitSink sink) {
  Scan(code, span, from, count, tip, marks, sink);
}
