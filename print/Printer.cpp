#include "print/Printer.h"

#include "print/PrintParts.h"

template <typename Sym>
void PrintHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit) {
  if (settings.json) return PrintJsonHit(settings, file, hit);
  PrintTextHit(settings, file, hit);
}

template <typename Sym>
void PrintCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                      const std::vector<KeyEntry>& key, const DecryptView<Sym>* decrypt, const RankedView* ranked) {
  if (settings.json) return PrintJsonCombination(settings, file, hits, key, decrypt, ranked);
  PrintTextCombination(settings, file, hits, key, decrypt, ranked);
}

void PrintSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution) {
  if (settings.json) return PrintJsonSolution(settings, file, solution);
  PrintTextSolution(settings, file, solution);
}

template void PrintHit(const PrintSettings&, const std::string&, const HitView<uint8_t>&);
template void PrintHit(const PrintSettings&, const std::string&, const HitView<uint16_t>&);
template void PrintHit(const PrintSettings&, const std::string&, const HitView<uint32_t>&);
template void PrintCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint8_t>>&,
                               const std::vector<KeyEntry>&, const DecryptView<uint8_t>*, const RankedView*);
template void PrintCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint16_t>>&,
                               const std::vector<KeyEntry>&, const DecryptView<uint16_t>*, const RankedView*);
template void PrintCombination(const PrintSettings&, const std::string&, const std::vector<HitView<uint32_t>>&,
                               const std::vector<KeyEntry>&, const DecryptView<uint32_t>*, const RankedView*);
