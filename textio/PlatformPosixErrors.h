#pragma once
#include <cstdint>

/// The Windows system error code with the same meaning as a POSIX errno, or
/// the errno itself when there is none.
uint32_t WindowsCodeFromErrno(int err);
