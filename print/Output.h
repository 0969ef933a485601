#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "textio/Platform.h"

/// Standard output of the command line: held in one buffer and written in
/// large blocks. After a failed write it takes nothing more.
struct Output {
  PlatformHandle handle = 0;
  size_t used = 0;
  bool failed = false;
  uint8_t buffer[1 << 16];
};

extern Output StandardOut;

void OpenStandardOut();
void Put(Output& out, std::string_view bytes);
void PutByte(Output& out, uint8_t byte);
void PutNumber(Output& out, uint64_t n);
/// Writes out what is held; false when this or an earlier write failed.
bool FlushOutput(Output& out);
