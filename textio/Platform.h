#pragma once
#include <cstdint>

// What the text streams need of the operating system. One source file per
// operating system defines these; the build picks it. Nothing outside that
// file knows which system it is.
//
// Error codes are Windows system error codes on every platform, so that the
// same fault leaves the same code everywhere: a platform with other codes maps
// them here, and keeps a code without a Windows equal in the range Windows
// leaves to applications (bit 29 set). 0 means success.

/// Wide enough for a file descriptor and for a Windows HANDLE.
using PlatformHandle = intptr_t;

/// The directory separator that names are normalized to before opening.
extern const uint8_t PlatformDirSeparator;

/// Once, before any other call: process-wide settings the streams rely on,
/// and the handling of interrupts (below).
void PlatformStart();

/// Interrupts are SIGINT, SIGTERM and SIGHUP, and on Windows Ctrl-C and
/// Ctrl-Break at the console. After PlatformStart each ends the process as
/// the system would have (killed by that signal; on Windows exit status
/// 0xC000013A), but never within a piece of output: from
/// PlatformHoldInterrupts to PlatformReleaseInterrupts one only waits, and
/// ends the process at the release. Once one has come, a hold is never
/// taken: PlatformHoldInterrupts does not return, so nothing more is
/// written. Holds may overlap; the process ends at the last release. An
/// interrupt ignored when the process started stays ignored.
void PlatformHoldInterrupts();
void PlatformReleaseInterrupts();

PlatformHandle PlatformStandardInput();
PlatformHandle PlatformStandardOutput();
PlatformHandle PlatformStandardError();

/// Opens the existing file path (NUL-terminated, separators already
/// normalized) for reading only, never creating it. A directory is refused
/// with 5 (access denied). Returns 0 and sets *handle, or an error code.
uint32_t PlatformOpenRead(const char* path, PlatformHandle* handle);

/// The program's arguments as UTF-8: on a system that hands them over in
/// another encoding they are converted, elsewhere they are argv itself. The
/// strings live until the process ends. Returns their number.
int PlatformUtf8Arguments(int argc, char** argv, char*** utf8);

/// True when path names an existing folder.
bool PlatformIsDirectory(const char* path);

/// Gives back a handle that PlatformOpenRead returned.
void PlatformClose(PlatformHandle handle);

/// One read of at most capacity bytes. Returns 0 with *got > 0 for data,
/// 0 with *got == 0 at the end of the data, or an error code with *got == 0.
/// 109 (broken pipe) is a code like any other here; the caller decides that
/// it means end of data. Interrupted reads are retried inside.
uint32_t PlatformRead(PlatformHandle handle, uint8_t* buffer, uint32_t capacity, uint32_t* got);

/// One read of at most capacity bytes at offset of a plain file, leaving
/// the handle's own position alone as far as the system allows: 0 with
/// *got > 0 for data, 0 with *got == 0 at or past the end, or an error code
/// with *got == 0. Threads may read one handle this way at once.
uint32_t PlatformReadAt(PlatformHandle handle, uint64_t offset, uint8_t* buffer, uint32_t capacity, uint32_t* got);

/// One system write of count bytes; false when it failed or wrote fewer.
/// A write interrupted before it wrote anything is retried inside.
bool PlatformWrite(PlatformHandle handle, const uint8_t* bytes, uint32_t count);

/// One system write of at most count bytes: 0 with *wrote > 0 (which may
/// be fewer than count), or an error code with *wrote == 0. 109 (broken
/// pipe) means the reader has gone. Interrupted writes are retried inside.
uint32_t PlatformWritePart(PlatformHandle handle, const uint8_t* bytes, uint32_t count, uint32_t* wrote);

/// The system's own words for an error code these functions returned, for
/// codes that have no fixed text of the program's; nullptr when the system
/// has none.
const char* PlatformErrorText(uint32_t code);

/// True for a character device such as a console or terminal.
bool PlatformIsCharDevice(PlatformHandle handle);

/// True for a terminal or console, which shows what is written as it comes.
bool PlatformIsTerminal(PlatformHandle handle);

/// True for a plain file on disk, which nobody else reads through this handle.
bool PlatformIsRegularFile(PlatformHandle handle);

/// The size of a plain file in bytes, 0 for anything else or when it is not
/// known: a hint for the room to take, never a promise of what a read gives.
uint64_t PlatformFileSize(PlatformHandle handle);

/// A code address as an offset into the program's loaded image, so that it
/// is the same from run to run.
uint32_t PlatformCodeOffset(const void* address);

/// Ends the process at once with this exit status; writes out nothing.
/// An interrupt that came under a hold never released ends it instead.
[[noreturn]] void PlatformExit(int status);

/// A job of PlatformRunParallel: called once for each index, with the
/// caller's context. Jobs must not depend on the order they run in.
using PlatformJob = void (*)(void* context, unsigned index);

/// Runs job(context, i) for every i below jobs on up to threads threads
/// (the calling thread among them) and returns when all have ended. Indices
/// are handed out one at a time, so uneven jobs share out; a platform that
/// cannot start a thread runs the rest on the calling thread. The threads
/// are kept for the next call; a call from within a job gets threads of
/// its own for the time of the call.
void PlatformRunParallel(unsigned threads, unsigned jobs, PlatformJob job, void* context);

/// The processors this process may run on, at least 1.
unsigned PlatformCoreCount();

/// Milliseconds since some fixed moment, never going back: for progress
/// reports, not for anything the output depends on.
uint64_t PlatformMilliseconds();
