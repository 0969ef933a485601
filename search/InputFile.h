#pragma once
#include <cstdint>
#include <string>

#include "textio/Platform.h"

/// A text being read: a named file, or standard input for "-".
struct InputFile {
  PlatformHandle handle = 0;
  bool standardInput = false;
};

/// Opens the text; 0, or the system's code with nothing opened.
uint32_t OpenInput(const std::string& name, InputFile* file);
void CloseInput(const InputFile& file);

/// One read of at most capacity bytes: 0 with *got == 0 at the end.
uint32_t ReadInput(const InputFile& file, uint8_t* buffer, uint32_t capacity, uint32_t* got);

/// "tipsearch: NAME: REASON" for a file that could not be opened or read.
void ReportInputFailure(const std::string& name, uint32_t code);
