/*
 * Ends the process, writing console output before report output: both use standard output, and a
 * failure in the first skips the second.
 */
#include "textio/ProcessEnd.h"

#include "textio/IoCodes.h"
#include "textio/Platform.h"
#include "textio/StandardStreams.h"

void EndProcess(int status) {
  if (IoStatus == 0) FlushStream(ConsoleOutput);
  if (IoStatus == 0) FlushStream(ReportOutput);
  PlatformExit(status);
}

void EndRun() {
  if (IoStatus == 0) FlushStream(ConsoleOutput);
  if (IoStatus == 0) FlushStream(ReportOutput);
  PlatformExit(IoStatus == 0 ? 0 : kWriteFailed);
}
