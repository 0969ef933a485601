#pragma once
// The printers, behind one sink that the searcher and the aids write hits to:
// text for people (TextPrinter.cpp), JSON Lines for programs (JsonPrinter.cpp)
// and counts (CountPrinter.cpp), each file with its format; and the messages
// on standard error. Only this room knows how output looks; it takes hits as
// they come and never decides which hits there are.
#include <cstdint>
#include <string>

#include "print/HitView.h"

/// One hit, as a line of text or a JSON object.
template <typename Sym>
void PrintHit(const PrintSettings& settings, const std::string& file, const HitView<Sym>& hit);

/// Whether PrintByteHits may print the hits of the tip: text lines, without
/// a file name, of byte symbols written as themselves.
bool PrintsByteHits(const PrintSettings& settings, const Tip<uint8_t>& tip);
/// The hits of one tip whose windows start at starts[0, n) of span, the
/// symbol at span[0] being the text's base-th: as PrintHit prints each,
/// with no rank, decryption or word starts.
void PrintByteHits(const PrintSettings& settings, const Tip<uint8_t>& tip, const uint8_t* span, uint64_t base,
                   const size_t* starts, size_t n);

/// One choice of a hit per tip that share one key (--combine). Text:
/// [FILE:]POS,POS,...:WINDOW,WINDOW,... and the key under -k. JSON:
/// {"file", "hits": [{"tip", "position", "offset", "window"}, ...], "key"},
/// and "decrypt" under -d; under --rank as the hit, from ranked.
template <typename Sym>
void PrintCombination(const PrintSettings& settings, const std::string& file, const std::vector<HitView<Sym>>& hits,
                      const std::vector<KeyEntry>& key, const DecryptView<Sym>* decrypt,
                      const RankedView* ranked = nullptr);

/// One solution of a text (--solve; under --top each of several, in order).
void PrintSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution);
/// The number of hits of one file.
void PrintCount(const PrintSettings& settings, const std::string& file, uint64_t count);

/// True when the output shows each hit's byte offset: only JSON does.
inline bool ShowsOffsets(const PrintSettings& settings) { return settings.json; }
