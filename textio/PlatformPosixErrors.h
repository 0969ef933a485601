#pragma once
#include <cstdint>

/// The Windows system error code with the same meaning as a POSIX errno, or
/// the errno in the application range of codes when there is none.
uint32_t WindowsCodeFromErrno(int err);

/// Codes with bit 29 set are the application's own on Windows: here they
/// carry an errno without a Windows code, which its text is taken from.
inline constexpr uint32_t kErrnoCodeBit = 0x20000000;
