#!/bin/sh
# Runs a Linux program and its Windows build under wine and compares what
# they print (the Windows console's CR LF read as LF); the difference, if
# any, is shown.
#   SameOutput.sh LINUX-PROGRAM WINDOWS-EXE
set -u
if [ $# -ne 2 ]; then
  echo "usage: SameOutput.sh LINUX-PROGRAM WINDOWS-EXE" >&2
  exit 2
fi
linux=$("$1") || { echo "$1 failed:"; echo "$linux"; exit 1; }
windows=$(wine "$2" </dev/null | tr -d '\r')
echo "$linux"
[ "$linux" = "$windows" ] && exit 0
echo "the Windows build prints otherwise:"
echo "$windows"
exit 1
