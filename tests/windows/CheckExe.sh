#!/bin/sh
# Checks that a Windows program is what we ship: a 32-bit console program
# that needs no DLL a plain Windows lacks (no libstdc++, libgcc or
# winpthread DLLs beside it).
#
#   CheckExe.sh format  FILE-PROGRAM   EXE   "PE32 ... (console) Intel 80386"
#   CheckExe.sh imports OBJDUMP        EXE   only system DLLs are imported
set -u
if [ $# -ne 3 ]; then
  echo "usage: CheckExe.sh format|imports TOOL EXE" >&2
  exit 2
fi
mode=$1 tool=$2 exe=$3

case $mode in
  format)
    kind=$("$tool" -b "$exe") || exit 1
    echo "$exe: $kind"
    case $kind in
      "PE32 executable (console) Intel 80386"*) exit 0 ;;
    esac
    echo "not a 32-bit Windows console program"
    exit 1
    ;;
  imports)
    dlls=$("$tool" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p') || exit 1
    if [ -z "$dlls" ]; then
      echo "$exe: no imported DLLs found in the output of $tool -p"
      exit 1
    fi
    bad=0
    for dll in $dlls; do
      case $(printf '%s' "$dll" | tr 'A-Z' 'a-z') in
        kernel32.dll | msvcrt.dll | ntdll.dll | user32.dll | advapi32.dll | shell32.dll | ws2_32.dll | \
          api-ms-win-*.dll)
          echo "system DLL: $dll" ;;
        *)
          echo "not a system DLL: $dll"
          bad=1 ;;
      esac
    done
    exit $bad
    ;;
  *)
    echo "unknown check: $mode" >&2
    exit 2
    ;;
esac
