#!/bin/sh
# Runs a Linux program and its Windows twin under wine; both must succeed
# and write the same output (line ends aside).
#   SameOutput.sh LINUX_PROGRAM WINDOWS_EXE
set -u
linux=$("$1") || { echo "$1 failed"; exit 1; }
windows=$(wine "$2" | tr -d '\r') || { echo "$2 failed under wine"; exit 1; }
if [ "$linux" != "$windows" ]; then
  echo "the builds differ:"
  printf '%s\n' "$linux" > "${TMPDIR:-/tmp}/same-linux.$$"
  printf '%s\n' "$windows" > "${TMPDIR:-/tmp}/same-windows.$$"
  diff "${TMPDIR:-/tmp}/same-linux.$$" "${TMPDIR:-/tmp}/same-windows.$$"
  rm -f "${TMPDIR:-/tmp}/same-linux.$$" "${TMPDIR:-/tmp}/same-windows.$$"
  exit 1
fi
echo "same output: $(printf '%s\n' "$linux" | wc -l) lines"
