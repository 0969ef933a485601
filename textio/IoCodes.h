#pragma once
#include <cstdint>

/// The pending I/O failure of the whole process, 0 when there is none. Set by
/// the failing operation, cleared by the I/O check or by whoever takes it.
extern uint16_t IoStatus;

inline constexpr uint16_t kWriteFailed = 101;
inline constexpr uint16_t kStreamClosed = 103;
inline constexpr uint16_t kStreamNotInput = 104;
inline constexpr uint16_t kStreamNotOutput = 105;
inline constexpr uint32_t kBrokenPipe = 109;

/// The status a failed open or read leaves for a system error code.
uint16_t StatusFromSystemError(uint32_t code);

/// The exit status after a failure with this code: its low 8 bits, except
/// that a code whose low 8 bits are 0 must not read as success.
int ExitStatusForCode(uint16_t code);
