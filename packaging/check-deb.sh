#!/usr/bin/env bash
# The .deb has proper metadata and exactly the program, its gzipped manual
# page, the copyright file, the changelog and the lintian overrides; the
# program unpacked from it passes the ATTACK transcript.
# Usage: check-deb.sh DEB VERSION BUILT_PROGRAM MAN_SOURCE TRANSCRIPT_TESTS LICENSE
set -euo pipefail
. "$(dirname "$0")/test-lib.sh"
deb=$1 version=$2 built=$3 man_source=$4 transcript_tests=$5 licence=$6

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
doc=./usr/share/doc/tipsearch
expected=$(printf '%s\n' ./usr/bin/tipsearch ./usr/share/bash-completion/completions/tipsearch $doc/changelog.gz $doc/copyright \
  ./usr/share/lintian/overrides/tipsearch ./usr/share/man/man1/tipsearch.1.gz)
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"

root=$scratch/root
dpkg -x "$deb" "$root"
# A stale package would not carry the program just built. The packaged one
# is stripped, so the two are compared by the build ID the linker gave them.
build_id() { readelf -n "$1" | sed -n 's/^ *Build ID: //p'; }
[ -n "$(build_id "$built")" ] || fail "$built has no build ID"
[ "$(build_id "$root/usr/bin/tipsearch")" = "$(build_id "$built")" ] ||
  fail "the packaged program is not the one built: package again"

check_copyright "$root/$doc/copyright" "$licence"
# Debian's changelog: gzipped without name or time (gzip -n), its latest
# entry for this version and by the package's maintainer.
changelog=$root/$doc/changelog.gz
gzip -t "$changelog" || fail "changelog.gz is not valid gzip"
# Bytes 3 to 7 of a gzip header: the flags (8 = a name follows) and the time.
[ "$(od -An -tx1 -j3 -N5 "$changelog" | tr -d ' ')" = 0000000000 ] ||
  fail "changelog.gz carries a file name or time: gzip it with -n"
gzip -dc "$changelog" >"$scratch/changelog"
entry() { dpkg-parsechangelog -l "$scratch/changelog" -S "$1"; }
[ "$(entry Source)" = tipsearch ] || fail "the changelog is for '$(entry Source)'"
[ "$(entry Version)" = "$version" ] || fail "the changelog's latest entry is $(entry Version), not $version"
[ "$(entry Maintainer)" = "$(field Maintainer)" ] ||
  fail "the changelog's latest entry is by '$(entry Maintainer)', the package's maintainer is '$(field Maintainer)'"
gzip -t "$root/usr/share/man/man1/tipsearch.1.gz" || fail "the manual page is not valid gzip"
cmp -s <(gzip -dc "$root/usr/share/man/man1/tipsearch.1.gz") "$man_source" ||
  fail "the packaged manual page differs from $man_source"
check_man_renders "$root/usr/share/man/man1/tipsearch.1.gz"
run_attack_case "$transcript_tests" "$root/usr/bin/tipsearch"
