#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lang/NgramTable.h"

// The table file: an NgramTable as bytes, the same on every platform. The
// format is described at the top of TableFile.cpp.

/// The largest number of n-grams (A to the power n) a table may hold.
inline constexpr size_t kMaxNgrams = size_t{1} << 24;

/// Reads a table file. On failure says why in problem (one line, no file
/// name) and leaves table untouched; any bytes at all are safe to pass.
bool ReadTableFile(const uint8_t* bytes, size_t size, NgramTable& table, std::string& problem);

/// How long the table file that starts with these bytes is, from its header
/// alone: the first bytes of a file are enough to refuse it, and a reader
/// need take no more than the length says. Sets length to the whole file's
/// size once the header is all there, or else to the size the start must
/// reach for the header to go on; false, with problem said as
/// ReadTableFile says it, when the header breaks a rule.
bool TableFileLength(const uint8_t* bytes, size_t size, size_t& length, std::string& problem);

/// The bytes of a table file for table, its log probabilities quantised to
/// 255 steps above the floor. False when the table cannot be written so
/// (sizes out of range, values not finite, a letter FoldLetter rejects).
bool WriteTableFile(const NgramTable& table, std::vector<uint8_t>& bytes);
