#!/usr/bin/env bash
# cmake --install into a fresh prefix gives bin/tipsearch, which passes the
# ATTACK transcript, share/man/man1/tipsearch.1, the copyright file and the
# changelog in share/doc/tipsearch, and nothing else.
# Usage: check-install.sh CMAKE BUILD_DIR MAN_SOURCE TRANSCRIPT_TESTS LICENSE
set -euo pipefail
. "$(dirname "$0")/test-lib.sh"
cmake=$1 build=$2 man_source=$3 transcript_tests=$4 licence=$5

prefix=$scratch/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
files=$(cd "$prefix" && find . -type f | sort)
expected=$(printf '%s\n' ./bin/tipsearch ./share/bash-completion/completions/tipsearch ./share/doc/tipsearch/changelog \
  ./share/doc/tipsearch/copyright ./share/man/man1/tipsearch.1)
[ "$files" = "$expected" ] || fail "the install holds:"$'\n'"$files"
cmp -s "$prefix/share/man/man1/tipsearch.1" "$man_source" || fail "the installed manual page differs from $man_source"
check_copyright "$prefix/share/doc/tipsearch/copyright" "$licence"
run_attack_case "$transcript_tests" "$prefix/bin/tipsearch"
