/*
 * Holds the three standard streams; the two output streams share one handle but buffer separately,
 * so flush order sets output order.
 */
#include "textio/StandardStreams.h"

TextStream ConsoleInput;
TextStream ConsoleOutput;
TextStream ReportOutput;

void SetUpStandardStreams() {
  BindStream(ConsoleInput, PlatformStandardInput(), StreamMode::Input);
  BindStream(ConsoleOutput, PlatformStandardOutput(), StreamMode::Output);
  BindStream(ReportOutput, PlatformStandardOutput(), StreamMode::Output);
}
