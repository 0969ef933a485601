#pragma once
// What a search of the texts needs, and what it tells of each text.
#include <cstdint>
#include <string>
#include <vector>

#include "aids/Combine.h"
#include "aids/HitPlan.h"
#include "aids/HitRules.h"
#include "rank/Rank.h"
#include "shapes/ShapeGroups.h"
#include "symbols/Symbols.h"

/// Everything a search of one file needs besides the file.
struct SearchPlan : HitPlan {
  /// Bytes are searched as bytes, code points as 16-bit numbers (see
  /// AstralTable), tokens as 32-bit numbers.
  size_t symbolBytes = 1;
  size_t longestTip = 0;
  uint32_t symbolsAbove = kLettersAbove;  // a symbol is a byte or code point above this
  HitRules rules;
  /// Grow as the texts show new tokens and code points above U+FFFF.
  TokenTable* tokens = nullptr;
  AstralTable* astral = nullptr;
  /// --decrypt, --combine, --rank and --solve read each text to its end,
  /// so that what ends it is always reported; all but a count or -q under
  /// --decrypt need the whole text once it is read.
  bool readsWholeText = false;
  bool keepsWholeText = false;
  /// --rank and --solve: the statistics and the climbs' settings.
  const LanguagePlan* language = nullptr;
  /// The tips' shapes, each searched once; with many of them, their index.
  std::vector<ShapeGroup> groups;
  ShapeIndex index;
  bool walks = false;
  /// -j: a large file is searched in chunks of chunkBytes on this many threads.
  unsigned threads = 1;
  uint32_t chunkBytes = 0;  // 0: as many as fit the room of a chunk
  /// A plain file larger than this that would be kept whole is left for
  /// later (FileOutcome::deferred): files kept whole side by side stay small.
  uint64_t mostKeptBytes = UINT64_MAX;
};

struct FileOutcome {
  uint64_t hits = 0;
  bool failed = false;    // the message is written
  bool counted = false;   // read to its end or to a bad sequence: its count stands
  bool deferred = false;  // not read: larger than the plan keeps whole here
};
