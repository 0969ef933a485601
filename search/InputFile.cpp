#include "search/InputFile.h"

#include "output/Errors.h"
#include "textio/IoStatus.h"

static constexpr uint32_t kAccessDenied = 5;

uint32_t OpenInput(const std::string& name, InputFile* file) {
  if (name == "-") {
    file->handle = PlatformStandardInput();
    file->standardInput = true;
    return 0;
  }
  file->standardInput = false;
  // A name with a NUL byte cannot be opened as it stands.
  if (name.find('\0') != std::string::npos) return 2;
  return PlatformOpenRead(name.c_str(), &file->handle);
}

void CloseInput(const InputFile& file) {
  if (!file.standardInput) PlatformClose(file.handle);
}

uint32_t ReadInput(const InputFile& file, uint8_t* buffer, uint32_t capacity, uint32_t* got) {
  uint32_t code = PlatformRead(file.handle, buffer, capacity, got);
  // A pipe whose writer went away ends the data, as on every pipe.
  if (code == kBrokenPipe) {
    *got = 0;
    return 0;
  }
  return code;
}

void ReportInputFailure(const std::string& name, uint32_t code) {
  if (code == kAccessDenied && name != "-" && PlatformIsDirectory(name.c_str())) {
    WriteError(name + ": Is a directory");
    return;
  }
  WriteFileError(name, code);
}
