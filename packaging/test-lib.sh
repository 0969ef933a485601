# Shared by the package checks: failing, a scratch folder, the ATTACK case,
# the copyright file.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The same rendering whatever locale the caller has; man's sandbox is left
# out as it fails in some containers.
export LC_ALL=C.UTF-8 MAN_DISABLE_SECCOMP=1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one case of the transcript table against the given program. A filter
# that matches nothing passes in gtest, so the count of passed tests is checked.
run_attack_case() {
  local transcript_tests=$1 program=$2 out
  [ -x "$program" ] || fail "$program is not an executable file"
  if ! out=$(TIPSEARCH_BINARY="$program" TIPSEARCH_PLATFORM=linux \
      "$transcript_tests" --gtest_filter='Table/Transcript.OutputAndStatus/attack' 2>&1); then
    echo "$out" >&2
    fail "the ATTACK transcript fails for $program"
  fi
  grep -q '^\[  PASSED  \] 1 test\.' <<<"$out" || { echo "$out" >&2; fail "the ATTACK transcript case did not run"; }
}

# The manual page renders with neither groff nor man reporting anything.
check_man_renders() {
  local page=$1 source=$1 warnings
  # groff reads only plain text; man unpacks a gzipped page itself.
  if [[ "$page" == *.gz ]]; then
    source=$scratch/$(basename "$page" .gz)
    gzip -dc "$page" >"$source"
  fi
  warnings=$(groff -man -Tutf8 -ww -z "$source" 2>&1 >/dev/null | head -20) || fail "groff failed on $page: $warnings"
  [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
  warnings=$(MANWIDTH=80 man --warnings -l -Tutf8 "$page" 2>&1 >/dev/null | head -20) || fail "man failed on $page: $warnings"
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
}

# A copyright file in Debian's machine-readable format whose licence text is
# LICENSE's, word for word, under the same copyright line.
check_copyright() {
  local copyright=$1 licence=$2 holder body reversed
  [ -f "$copyright" ] || fail "$copyright is missing"
  head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$copyright does not start with the machine-readable Format line"
  holder=$(sed -n 's/^Copyright (c) //p' "$licence")
  [ -n "$holder" ] || fail "$licence has no 'Copyright (c) ' line"
  grep -qx 'Files: \*' "$copyright" || fail "$copyright has no 'Files: *' paragraph"
  grep -qxF "Copyright: $holder" "$copyright" || fail "$copyright does not name the copyright '$holder'"
  # The last paragraph holds the text: each line after one space, " ." for an empty line.
  # Read whole before sed quits early: a writer cut off mid-file would fail
  # the pipe under pipefail.
  reversed=$(tac "$copyright")
  body=$(sed '/^License: Expat$/q' <<<"$reversed" | tac | sed 1d)
  [ -n "$body" ] && ! grep -qv '^ ' <<<"$body" || fail "$copyright does not end with the indented text of the licence"
  [ "$(sed -e 's/^ //' -e 's/^\.$//' <<<"$body")" = "$(sed '1,/^Copyright (c) /d' "$licence" | sed '1{/^$/d}')" ] ||
    fail "the licence text in $copyright differs from $licence"
}
