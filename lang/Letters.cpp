#include "lang/Letters.h"

#include <cstddef>

namespace {

// Blocks where upper and lower case alternate: the upper case is the code
// point of each pair whose lowest bit is upperBit.
struct PairBlock {
  uint32_t first;
  uint32_t last;
  uint32_t upperBit;
};
constexpr PairBlock kPairBlocks[] = {
    {0x0100, 0x012F, 0}, {0x0132, 0x0137, 0}, {0x0139, 0x0148, 1}, {0x014A, 0x0177, 0}, {0x0179, 0x017E, 1},
    {0x0200, 0x021F, 0}, {0x0222, 0x0233, 0}, {0x0460, 0x0481, 0}, {0x048A, 0x04BF, 0}, {0x04C1, 0x04CE, 1},
    {0x04D0, 0x052F, 0}, {0x1E00, 0x1E95, 0}, {0x1EA0, 0x1EFF, 0},
};

uint32_t FoldPair(uint32_t c) {
  for (const PairBlock& block : kPairBlocks) {
    if (c < block.first || c > block.last) continue;
    return (c & 1u) == block.upperBit ? c : c - 1;
  }
  return 0;
}

uint32_t FoldLatin1(uint32_t c) {
  if (c == 0xD7 || c == 0xF7) return 0;  // × and ÷
  if (c == 0xB5) return 0x039C;          // the micro sign is Greek mu
  if (c == 0xDF) return c;               // ß has no one-letter upper case here
  if (c == 0xFF) return 0x0178;
  if (c >= 0xC0 && c <= 0xDE) return c;
  if (c >= 0xE0 && c <= 0xFE) return c - 0x20;
  return 0;
}

uint32_t FoldGreek(uint32_t c) {
  if (c == 0x0386 || (c >= 0x0388 && c <= 0x038A) || c == 0x038C || c == 0x038E || c == 0x038F) return c;
  if ((c >= 0x0391 && c <= 0x03A1) || (c >= 0x03A3 && c <= 0x03AB)) return c;
  if (c == 0x0390 || c == 0x03B0) return c;  // no one-letter upper case
  if (c == 0x03AC) return 0x0386;
  if (c >= 0x03AD && c <= 0x03AF) return c - 0x25;
  if (c == 0x03C2) return 0x03A3;  // final sigma
  if ((c >= 0x03B1 && c <= 0x03C1) || (c >= 0x03C3 && c <= 0x03CB)) return c - 0x20;
  if (c == 0x03CC) return 0x038C;
  if (c == 0x03CD || c == 0x03CE) return c - 0x3F;
  return 0;
}

uint32_t FoldCyrillicArmenian(uint32_t c) {
  if (c >= 0x0400 && c <= 0x042F) return c;
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  if (c == 0x04C0) return c;
  if (c == 0x04CF) return 0x04C0;
  if (c >= 0x0531 && c <= 0x0556) return c;
  if (c >= 0x0561 && c <= 0x0586) return c - 0x30;
  return FoldPair(c);
}

}  // namespace

uint32_t FoldLetter(uint32_t c) {
  if (c < 0x80) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    return (c >= 'A' && c <= 'Z') ? c : 0;
  }
  if (c < 0x100) return FoldLatin1(c);
  if (c < 0x180) {
    if (c == 0x0130 || c == 0x0138 || c == 0x0149 || c == 0x0178) return c;  // İ ĸ ŉ Ÿ
    if (c == 0x0131) return 'I';
    if (c == 0x017F) return 'S';  // long s
    return FoldPair(c);
  }
  if (c >= 0x0370 && c < 0x0400) return FoldGreek(c);
  if (c >= 0x0400 && c < 0x0590) return FoldCyrillicArmenian(c);
  if ((c >= 0x05D0 && c <= 0x05EA) || (c >= 0x0620 && c <= 0x064A)) return c;
  if (c == 0x1E9E) return 0xDF;  // capital sharp s reads as ß
  return FoldPair(c);
}

namespace {

// The base letters of U+00C0-U+00DE and U+0100-U+017F, '.' where none.
constexpr char kLatin1Base[] = "AAAAAA.CEEEEIIII.NOOOOO.OUUUUY.";
constexpr char kExtendedABase[] =
    "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIII..JJKK.LLLLLLLLLLNNNNNNN..OOOOOO..RRRRRRSSSSSSSSTTTTTTUUUUUUUUUU"
    "UUWWYYYZZZZZZS";

}  // namespace

bool IsUpperLetter(uint32_t c) { return c != 0 && FoldLetter(c) == c; }

uint32_t BaseLatinLetter(uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c;
  char base = '.';
  if (c >= 0xC0 && c <= 0xDE) base = kLatin1Base[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) base = kExtendedABase[c - 0x100];
  if (c == 0x0178) base = 'Y';
  return base == '.' ? 0 : static_cast<uint32_t>(base);
}

uint32_t ComposeLetter(uint32_t base, uint32_t mark) {
  // Grave, acute, circumflex, tilde and diaeresis over the Latin vowels and
  // N, C, Y: the letters of the languages Latin-1 was made for.
  struct Pair {
    uint32_t mark;
    const char* bases;
    const uint32_t* letters;
  };
  static constexpr uint32_t kGrave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9};
  static constexpr uint32_t kAcute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0x106, 0x143, 0x15A, 0x179};
  static constexpr uint32_t kCircumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB};
  static constexpr uint32_t kTilde[] = {0xC3, 0xD1, 0xD5};
  static constexpr uint32_t kDiaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0x178};
  static constexpr Pair kPairs[] = {{0x300, "AEIOU", kGrave},
                                    {0x301, "AEIOUYCNSZ", kAcute},
                                    {0x302, "AEIOU", kCircumflex},
                                    {0x303, "ANO", kTilde},
                                    {0x308, "AEIOUY", kDiaeresis}};
  for (const Pair& p : kPairs) {
    if (p.mark != mark) continue;
    for (size_t i = 0; p.bases[i] != 0; ++i)
      if (static_cast<uint32_t>(p.bases[i]) == base) return p.letters[i];
  }
  return 0;
}
