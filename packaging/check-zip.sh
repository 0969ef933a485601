#!/usr/bin/env bash
# The Windows .zip holds one folder with tipsearch.exe, a 32-bit console
# program, README.txt and LICENSE.txt, both with CR LF line ends.
# Usage: check-zip.sh ZIP VERSION LICENSE
set -euo pipefail
. "$(dirname "$0")/test-lib.sh"
zip=$1 version=$2 licence=$3

[ -f "$zip" ] || fail "$zip is missing: run cpack (cmake --workflow --preset package-windows) first"
top=$(basename "$zip" .zip)
unzip -l "$zip"
files=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' "$top/LICENSE.txt" "$top/README.txt" "$top/tipsearch.exe")
[ "$files" = "$expected" ] || fail "the zip holds:"$'\n'"$files"

unzip -q "$zip" -d "$scratch"
exe=$scratch/$top/tipsearch.exe
readme=$scratch/$top/README.txt
kind=$(file -b "$exe")
[[ "$kind" == "PE32 executable (console) Intel 80386"* ]] || fail "tipsearch.exe is: $kind"

# Every line end CR LF, and no other CR.
check_crlf() {
  local text=$1 name lines crlf crs
  name=$(basename "$text")
  [ -s "$text" ] || fail "$name is empty"
  lines=$(tr -cd '\n' <"$text" | wc -c)
  crlf=$(grep -c $'\r$' "$text" || true)
  crs=$(tr -cd '\r' <"$text" | wc -c)
  [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] && [ "$crs" -eq "$lines" ] ||
    fail "$name: $lines line ends, $crlf of them CR LF, $crs CRs"
  [ "$(tail -c 2 "$text" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "$name does not end with CR LF"
}
check_crlf "$readme"
check_crlf "$scratch/$top/LICENSE.txt"
cmp -s <(tr -d '\r' <"$scratch/$top/LICENSE.txt") "$licence" || fail "LICENSE.txt differs from $licence"
grep -q "^tipsearch $version for Windows"$'\r$' "$readme" || fail "README.txt does not name version $version"
grep -qF ' Tip match at position   2 BOOBQZ' "$readme" || fail "README.txt lacks the example"
