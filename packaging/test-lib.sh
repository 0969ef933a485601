# Shared by the package checks: failing, a scratch folder, the ATTACK case.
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
