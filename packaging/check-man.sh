#!/usr/bin/env bash
# The manual page renders without warnings, has its sections, and shows the
# prompts and the ATTACK report exactly as the program writes them.
# Usage: check-man.sh PAGE PROGRAM VERSION
set -euo pipefail
. "$(dirname "$0")/test-lib.sh"
page=$(realpath "$1") program=$(realpath "$2") version=$3

grep -q "^\.TH TIPSEARCH 1 \"[^\"]*\" \"tipsearch $version\"" "$page" || fail "the page's .TH line does not name version $version"

check_man_renders "$page"
MANWIDTH=200 man -l "$page" 2>/dev/null >"$scratch/page.txt"
# Only runs of spaces differ between a filled page and the program's lines.
sed -e 's/^ *//' -e 's/  */ /g' -e 's/ *$//' "$scratch/page.txt" >"$scratch/page.norm"

for section in NAME SYNOPSIS DESCRIPTION DIALOGUE LETTERS "TIP COMPARISON" REPORT \
    "STANDARD INPUT" BUFFERING DIAGNOSTICS "EXIT STATUS" PLATFORMS EXAMPLES; do
  grep -qx "$section" "$scratch/page.txt" || fail "no section $section in $page"
done

cd "$scratch"
printf 'XBOOB QZRWE EWPTU VSLLS K\r\n' >cipher.txt
status=0
printf 'cipher.txt\nattack\n\n' | "$program" >out.txt || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
# The answers are not echoed, so the prompts run into the first report line.
tr -d '\r' <out.txt | sed -e 's/: /:\n/g' >lines.txt
[ "$(wc -l <lines.txt)" -ge 7 ] || fail "short output: $(cat out.txt)"
grep -q 'Number of tip matches = 2' lines.txt || fail "unexpected report: $(cat out.txt)"
while IFS= read -r line; do
  norm=$(sed -e 's/^ *//' -e 's/  */ /g' -e 's/ *$//' <<<"$line")
  [ -z "$norm" ] && continue
  grep -qF -- "$norm" page.norm || fail "the page does not show the program's line: '$line'"
done <lines.txt
# The table layout of the report is shown as written, spaces and all.
grep -qF ' Tip match at position   2 BOOBQZ' page.txt || fail "the example report lost its alignment"
