#!/usr/bin/env bash
# Debian's own package checker finds no error and no warning in the .deb,
# and the one tag the package overrides (its static program) is the one
# lintian reports.
# Usage: check-lintian.sh DEB
set -euo pipefail
. "$(dirname "$0")/test-lib.sh"
deb=$1

[ -f "$deb" ] || fail "$deb is missing: run cpack (cmake --workflow --preset package) first"
command -v lintian >/dev/null || fail "lintian is not installed: apt-get install lintian"
status=0
out=$(lintian --fail-on error,warning "$deb" 2>"$scratch/stderr") || status=$?
[ -z "$out" ] || echo "$out"
# Less its note about running as root, which CI does.
grep -vx 'running with root privileges is not recommended!' "$scratch/stderr" >&2 || true
[ "$status" -eq 0 ] || fail "lintian exited with status $status"
! grep -q '^[EW]: ' <<<"$out" || fail "lintian reports errors or warnings"
# Shown overrides count toward --fail-on, so this second run only looks.
# An override that no longer matches would show here as missing.
out=$(lintian --fail-on none --show-overrides "$deb" 2>"$scratch/stderr")
grep -qx 'O: tipsearch: statically-linked-binary \[usr/bin/tipsearch\]' <<<"$out" ||
  fail "the static program's override was not applied:"$'\n'"$out"
