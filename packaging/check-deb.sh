#!/usr/bin/env bash
# The .deb has proper metadata and exactly the program and its gzipped
# manual page; the program unpacked from it passes the ATTACK transcript.
# Usage: check-deb.sh DEB VERSION BUILT_PROGRAM MAN_SOURCE TRANSCRIPT_TESTS
set -euo pipefail
. "$(dirname "$0")/test-lib.sh"
deb=$1 version=$2 built=$3 man_source=$4 transcript_tests=$5

[ -f "$deb" ] || fail "$deb is missing: run cpack (cmake --workflow --preset package) first"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tipsearch ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no Description"
# Debian wants a short first line and an indented long description.
[ "$(field Description | head -1 | wc -c)" -le 81 ] || fail "the Description's first line is too long"
[ "$(field Description | wc -l)" -ge 2 ] || fail "no long Description"
if file -L "$built" | grep -q 'statically linked'; then
  [ -z "$(field Depends)" ] || fail "a static program, yet Depends is '$(field Depends)'"
else
  [ -n "$(field Depends)" ] || fail "a dynamically linked program without Depends"
fi

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$(printf '%s\n' ./usr/bin/tipsearch ./usr/share/man/man1/tipsearch.1.gz)
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"

root=$scratch/root
dpkg -x "$deb" "$root"
# A stale package would not carry the program just built.
cmp -s "$root/usr/bin/tipsearch" "$built" || fail "the packaged program is not the one built: package again"
gzip -t "$root/usr/share/man/man1/tipsearch.1.gz" || fail "the manual page is not valid gzip"
cmp -s <(gzip -dc "$root/usr/share/man/man1/tipsearch.1.gz") "$man_source" ||
  fail "the packaged manual page differs from $man_source"
check_man_renders "$root/usr/share/man/man1/tipsearch.1.gz"
run_attack_case "$transcript_tests" "$root/usr/bin/tipsearch"
