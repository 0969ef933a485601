#!/usr/bin/env bash
# The Windows .zip holds one folder with tipsearch.exe, a 32-bit console
# program, and README.txt with CR LF line ends.
# Usage: check-zip.sh ZIP VERSION
set -euo pipefail
. "$(dirname "$0")/test-lib.sh"
zip=$1 version=$2

[ -f "$zip" ] || fail "$zip is missing: run cpack (cmake --workflow --preset package-windows) first"
top=$(basename "$zip" .zip)
unzip -l "$zip"
files=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' "$top/README.txt" "$top/tipsearch.exe")
[ "$files" = "$expected" ] || fail "the zip holds:"$'\n'"$files"

unzip -q "$zip" -d "$scratch"
exe=$scratch/$top/tipsearch.exe
readme=$scratch/$top/README.txt
kind=$(file -b "$exe")
[[ "$kind" == "PE32 executable (console) Intel 80386"* ]] || fail "tipsearch.exe is: $kind"

[ -s "$readme" ] || fail "README.txt is empty"
lines=$(tr -cd '\n' <"$readme" | wc -c)
crlf=$(grep -c $'\r$' "$readme" || true)
crs=$(tr -cd '\r' <"$readme" | wc -c)
[ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] && [ "$crs" -eq "$lines" ] ||
  fail "README.txt: $lines line ends, $crlf of them CR LF, $crs CRs"
[ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "README.txt does not end with CR LF"
grep -q "^tipsearch $version for Windows"$'\r$' "$readme" || fail "README.txt does not name version $version"
grep -qF ' Tip match at position   2 BOOBQZ' "$readme" || fail "README.txt lacks the example"
