#include "symbols/ByteSymbols.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TIPSEARCH_SHUFFLE_COPY 1
#endif
// The 32-bit Windows build keeps the 16-byte copy.
#if defined(__x86_64__)
#define TIPSEARCH_AVX2_SHUFFLE_COPY 1
#endif

template <bool kFold, bool kOffsets>
static size_t CopyOneByOne(const uint8_t* in, size_t n, size_t room, uint8_t* out, uint64_t* offsets, uint64_t offset,
                           uint8_t above = 64) {
  size_t k = 0;
  for (size_t i = 0; i < n && k < room; ++i) {
    uint8_t c = in[i];
    uint8_t small = static_cast<uint8_t>(c - 'a') < 26 ? 32 : 0;
    out[k] = kFold ? static_cast<uint8_t>(c - small) : c;
    if (kOffsets) offsets[k] = offset + i;
    k += c > above ? 1 : 0;
  }
  return k;
}

#ifdef TIPSEARCH_SHUFFLE_COPY
// 16 bytes at a time: a table gives, for each pattern of symbols among 8
// bytes, the shuffle that moves those bytes to the front.
struct ShuffleTable {
  uint8_t moves[256][8];
  uint8_t counts[256];
};

static ShuffleTable MakeShuffleTable() {
  ShuffleTable table{};
  for (int mask = 0; mask < 256; ++mask) {
    int k = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if ((mask >> bit) & 1) table.moves[mask][k++] = static_cast<uint8_t>(bit);
    }
    table.counts[mask] = static_cast<uint8_t>(k);
  }
  return table;
}

static const ShuffleTable& Shuffles() {
  static const ShuffleTable table = MakeShuffleTable();
  return table;
}

__attribute__((target("ssse3"))) static size_t CopyByShuffles(const uint8_t* in, size_t n, size_t room, bool fold,
                                                              uint8_t* out) {
  const ShuffleTable& table = Shuffles();
  const __m128i floor = _mm_set1_epi8(65);
  const __m128i smallA = _mm_set1_epi8('a');
  const __m128i span = _mm_set1_epi8(25);
  const __m128i caseBit = _mm_set1_epi8(32);
  const __m128i highHalf = _mm_set_epi32(0x08080808, 0x08080808, 0, 0);
  size_t i = 0;
  size_t k = 0;
  for (; i + 16 <= n && k + 16 <= room; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    __m128i keep = _mm_cmpeq_epi8(_mm_max_epu8(v, floor), v);
    if (fold) {
      __m128i t = _mm_sub_epi8(v, smallA);
      __m128i small = _mm_cmpeq_epi8(_mm_min_epu8(t, span), t);
      v = _mm_sub_epi8(v, _mm_and_si128(small, caseBit));
    }
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(keep));
    unsigned low = mask & 0xFF;
    unsigned high = mask >> 8;
    uint64_t lowMoves;
    uint64_t highMoves;
    std::memcpy(&lowMoves, table.moves[low], 8);
    std::memcpy(&highMoves, table.moves[high], 8);
    __m128i moves =
        _mm_add_epi8(_mm_set_epi64x(static_cast<long long>(highMoves), static_cast<long long>(lowMoves)), highHalf);
    __m128i packed = _mm_shuffle_epi8(v, moves);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), packed);
    k += table.counts[low];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_unpackhi_epi64(packed, packed));
    k += table.counts[high];
  }
  size_t rest = fold ? CopyOneByOne<true, false>(in + i, n - i, room - k, out + k, nullptr, 0)
                     : CopyOneByOne<false, false>(in + i, n - i, room - k, out + k, nullptr, 0);
  return k + rest;
}
#endif

#ifdef TIPSEARCH_AVX2_SHUFFLE_COPY
// The same 32 bytes at a time; the shuffle moves bytes only within each
// half, so each half takes two of the table's moves.
__attribute__((target("avx2,bmi2,popcnt"))) static size_t CopyByShufflesAvx2(const uint8_t* in, size_t n, size_t room,
                                                                             bool fold, uint8_t* out) {
  const ShuffleTable& table = Shuffles();
  const __m256i floor = _mm256_set1_epi8(65);
  const __m256i smallA = _mm256_set1_epi8('a');
  const __m256i span = _mm256_set1_epi8(25);
  const __m256i caseBit = _mm256_set1_epi8(32);
  const __m256i highHalves = _mm256_set_epi32(0x08080808, 0x08080808, 0, 0, 0x08080808, 0x08080808, 0, 0);
  size_t i = 0;
  size_t k = 0;
  for (; i + 32 <= n && k + 32 <= room; i += 32) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    __m256i keep = _mm256_cmpeq_epi8(_mm256_max_epu8(v, floor), v);
    if (fold) {
      __m256i t = _mm256_sub_epi8(v, smallA);
      __m256i small = _mm256_cmpeq_epi8(_mm256_min_epu8(t, span), t);
      v = _mm256_sub_epi8(v, _mm256_and_si256(small, caseBit));
    }
    uint32_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(keep));
    long long moves[4];
    for (int q = 0; q < 4; ++q) std::memcpy(&moves[q], table.moves[(mask >> (8 * q)) & 0xFF], 8);
    __m256i shuffle = _mm256_add_epi8(_mm256_set_epi64x(moves[3], moves[2], moves[1], moves[0]), highHalves);
    __m256i packed = _mm256_shuffle_epi8(v, shuffle);
    __m128i low = _mm256_castsi256_si128(packed);
    __m128i high = _mm256_extracti128_si256(packed, 1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), low);
    k += static_cast<size_t>(_mm_popcnt_u32(mask & 0xFF));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_unpackhi_epi64(low, low));
    k += static_cast<size_t>(_mm_popcnt_u32(mask & 0xFF00));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), high);
    k += static_cast<size_t>(_mm_popcnt_u32(mask & 0xFF0000));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_unpackhi_epi64(high, high));
    k += static_cast<size_t>(_mm_popcnt_u32(mask & 0xFF000000));
  }
  return k + CopyByShuffles(in + i, n - i, room - k, fold, out + k);
}
#endif

bool SymbolCopyRuns(VectorCode code) {
#ifdef TIPSEARCH_AVX2_SHUFFLE_COPY
  if (code == VectorCode::Avx2) return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#endif
  return code == VectorCode::Plain;
}

size_t CopySymbolBytesBy(VectorCode code, const uint8_t* in, size_t n, size_t room, bool fold, uint8_t* out) {
#ifdef TIPSEARCH_AVX2_SHUFFLE_COPY
  if (code == VectorCode::Avx2) return CopyByShufflesAvx2(in, n, room, fold, out);
#endif
  (void)code;
#ifdef TIPSEARCH_SHUFFLE_COPY
  if (__builtin_cpu_supports("ssse3")) return CopyByShuffles(in, n, room, fold, out);
#endif
  return fold ? CopyOneByOne<true, false>(in, n, room, out, nullptr, 0)
              : CopyOneByOne<false, false>(in, n, room, out, nullptr, 0);
}

size_t CopySymbolBytes(const uint8_t* in, size_t n, size_t room, bool fold, uint8_t* out, uint64_t* offsets,
                       uint64_t offset) {
  if (offsets != nullptr) {
    return fold ? CopyOneByOne<true, true>(in, n, room, out, offsets, offset)
                : CopyOneByOne<false, true>(in, n, room, out, offsets, offset);
  }
  return CopySymbolBytesBy(FastestVectorCode(), in, n, room, fold, out);
}

size_t CopySymbolBytesAbove(uint8_t above, const uint8_t* in, size_t n, size_t room, bool fold, uint8_t* out,
                            uint64_t* offsets, uint64_t offset) {
  if (offsets != nullptr) {
    return fold ? CopyOneByOne<true, true>(in, n, room, out, offsets, offset, above)
                : CopyOneByOne<false, true>(in, n, room, out, offsets, offset, above);
  }
  return fold ? CopyOneByOne<true, false>(in, n, room, out, nullptr, 0, above)
              : CopyOneByOne<false, false>(in, n, room, out, nullptr, 0, above);
}
