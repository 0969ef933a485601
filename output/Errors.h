#pragma once
#include <cstdint>
#include <string>

/// "tipsearch: MESSAGE" on standard error.
void WriteError(const std::string& message);
/// The same, then how to get help: for a command line that cannot run.
void WriteUsageError(const std::string& message);
/// While held is set, this thread's messages are kept there instead, to be
/// written later in their turn with PutHeldErrors; nullptr writes them again.
void HoldErrors(std::string* held);
/// Writes messages that a thread held.
void PutHeldErrors(const std::string& held);
/// "tipsearch: NAME: REASON" for a file that failed with a system code.
void WriteFileError(const std::string& name, uint32_t code);
/// What a system error code means, in words.
std::string ReasonForCode(uint32_t code);
