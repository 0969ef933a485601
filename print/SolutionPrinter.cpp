#include <algorithm>

#include "print/Layout.h"
#include "print/PrintParts.h"

// A solved text (--solve), one for each solution of --top, best first. JSON,
// one object a solution:
//   {"file": NAME, "score": S, "key": {PLAIN: CIPHERS, ...}, "plain": P,
//    "sure": true|false[, "doubt": WHY], "words": W[, "placement": [{"tip": TIP, "position": N}, ...]]}
// with the score and key as under --rank (the key's plain symbols in order
// of first appearance in P), "doubt" when it is not sure, W true when the
// solve read the text's word divisions as words, and "placement" with
// cribs: each crib and where its window starts, from 1. Text: an empty
// line before each solution but the first; the file's name on a line when
// names are shown; the text laid out as it came, each symbol's bytes
// replaced by its plain symbol and every other byte kept; an empty line;
// the key as two rows, the plain symbols in order above the cipher symbols
// they stand for, in columns (one space apart under --tokens, where a
// column is as wide as its widest symbol); a line that says whether the
// word divisions were read as words; and a line
//   score: S; sure|not sure: WHY[; placement: TIP at N, TIP at N]

static void PutCrib(Output& out, const SymbolForms& forms, const PlacedCrib& crib, bool json) {
  for (size_t k = 0; k < crib.tip.size(); ++k) {
    if (k > 0 && !crib.wordStarts.empty() && crib.wordStarts[k] != 0) PutByte(out, ' ');
    PutPlain(out, forms, crib.tip[k], json);
  }
}

void PrintJsonSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution) {
  Output& out = *settings.out;
  Put(out, "{\"file\":");
  PutJsonName(out, file);
  Put(out, ",\"score\":");
  PutScore(out, solution.score);
  Put(out, ",\"key\":");
  PutJsonKey(out, settings.forms, solution.key);
  Put(out, ",\"plain\":\"");
  PutDecrypt(out, settings.forms, *solution.plain, true);
  Put(out, solution.sure ? "\",\"sure\":true" : "\",\"sure\":false");
  if (!solution.sure) {
    Put(out, ",\"doubt\":");
    PutJsonName(out, solution.doubt);
  }
  Put(out, solution.words ? ",\"words\":true" : ",\"words\":false");
  if (!solution.placement.empty()) Put(out, ",\"placement\":[");
  for (size_t k = 0; k < solution.placement.size(); ++k) {
    Put(out, k == 0 ? "{\"tip\":\"" : ",{\"tip\":\"");
    PutCrib(out, settings.forms, solution.placement[k], true);
    Put(out, "\",\"position\":");
    PutNumber(out, solution.placement[k].position);
    PutByte(out, '}');
  }
  if (!solution.placement.empty()) PutByte(out, ']');
  Put(out, "}\n");
}

// score: S; sure|not sure: WHY[; placement: TIP at N, ...]
static void PutVerdict(Output& out, const SymbolForms& forms, const SolutionView& solution) {
  Put(out, "score: ");
  PutScore(out, solution.score);
  Put(out, solution.sure ? "; sure" : "; not sure: ");
  if (!solution.sure) Put(out, solution.doubt);
  for (size_t k = 0; k < solution.placement.size(); ++k) {
    Put(out, k == 0 ? "; placement: " : ", ");
    PutCrib(out, forms, solution.placement[k], false);
    Put(out, " at ");
    PutNumber(out, solution.placement[k].position);
  }
  PutByte(out, '\n');
}

void PrintTextSolution(const PrintSettings& settings, const std::string& file, const SolutionView& solution) {
  Output& out = *settings.out;
  if (solution.rank > 1) PutByte(out, '\n');
  if (settings.showName) {
    Put(out, file);
    Put(out, ":\n");
  }
  PutLayout(out, settings.forms, *solution.symbols, *solution.bytes, *solution.offsets);
  PutByte(out, '\n');
  PutKeyRows(out, settings.forms, solution.key, settings.keyForm);
  Put(out, solution.words ? "word divisions: read as words\n" : "word divisions: none read\n");
  PutVerdict(out, settings.forms, solution);
}
