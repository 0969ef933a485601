#!/usr/bin/env bash
# Times the command line against grep on 1 GiB of random text and prints one
# table: each target, the median wall times, their ratio, the peak resident
# size of the tipsearch run, and pass, fail or skip.
#   bench/cli.sh [PROGRAM]    (default: builds and uses build/release/tipsearch)
# Needs hyperfine and /usr/bin/time, and about 5 GB free in TMPDIR (or /tmp);
# valgrind for the row of the start's instructions.
# BENCH_RUNS (default 10) sets the runs per command; BENCH_BYTES (default
# 1 GiB) the size of each input, for a quick trial; BENCH_ONLY (default
# all) a part of the labels of the rows to run.
# The inputs are made in a temporary folder that is removed at the end; each
# is made only when a row that needs it runs.
# The rows of the printers and of -d compare against `cat` of the row's own
# output, written once to a file (REFERENCE "OWN"), and hold the peak to
# ROW_RSS_KIB where a row sets it (the text kept whole) instead of 8 MiB.
#
# A row is one call of `target` (see "the rows" below):
#   target LABEL OPTION INPUT LIMIT TIPSEARCH_ARGS REFERENCE [PEAK_KIB]
# OPTION is the long option the row needs ("" for none): when `tipsearch
# --help` does not list it, the row is skipped as not built. INPUT names a
# make_* function below. In TIPSEARCH_ARGS and REFERENCE, FILE stands for
# the input's path and TIPSEARCH for the program; REFERENCE is a whole
# command. Both are split into words as a shell would, quotes and all.
# PEAK_KIB is the row's limit of the peak resident size (default 8 MiB, the
# limit of one thread).
# The make_* functions are called by name, which shellcheck cannot follow.
# shellcheck disable=SC2317
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C

# shellcheck source=bench/prelude.sh
source bench/prelude.sh "${1:-}"
for tool in hyperfine /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench/cli.sh: needs $tool" >&2; exit 2; }
done

need_kib=$((5 * 1024 * 1024))
free_kib=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
if [ "$free_kib" -lt "$need_kib" ]; then
  echo "bench/cli.sh: $work has $((free_kib / 1024)) MiB free, needs about 5 GB; set TMPDIR" >&2
  exit 2
fi

runs=${BENCH_RUNS:-10}
gib=${BENCH_BYTES:-1073741824}  # a smaller size for a quick trial
rss_limit_kib=$((8 * 1024))
failed=0
rows=()
notes=()

# --- inputs -------------------------------------------------------------------
# Each make_* function writes its input to $1 and checks it; input() calls
# them by name.

# 1 GiB of 80-character lines ending in CR LF, of A-Z, a-z, 0-9 and space,
# each character equally likely: bytes 252 to 255 are dropped and the other
# 252 map four times over onto the 63 characters. Whole lines only, so the
# file is up to 81 bytes short of 1 GiB.
make_lines() {
  local chars='A-Za-z0-9 ' lines=$((gib / 82))
  set +o pipefail  # head ends the pipe early
  head -c $((gib + gib / 8)) /dev/urandom | tr -d '\374-\377' |
    tr '\000-\373' "$chars$chars$chars$chars" | fold -w 80 | sed 's/$/\r/' | head -n "$lines" >"$1"
  set -o pipefail
  [ "$(wc -c <"$1")" -eq $((lines * 82)) ] || { echo "make_lines: wrong size" >&2; exit 2; }
  [ "$(grep -c -v -E $'^[A-Za-z0-9 ]{80}\r$' "$1")" -eq 0 ] || { echo "make_lines: a bad line" >&2; exit 2; }
}

# 1 GiB of random numbers 1 to 99, each equally likely, separated by single
# spaces (bytes 198 to 255 are dropped, the rest taken modulo 99).
make_numbers() {
  perl -e '
    my @n = map { ($_ % 99) + 1 } 0 .. 197;
    my ($left, $sep) = ('"$gib"', "");
    open my $r, "<:raw", "/dev/urandom" or die "urandom: $!";
    binmode STDOUT;
    while ($left > 0) {
      read($r, my $buf, 1 << 20) == 1 << 20 or die "urandom: short read";
      $buf =~ tr/\306-\377//d;
      my $s = $sep . join(" ", @n[unpack "C*", $buf]);
      $sep = " ";
      $s = substr($s, 0, $left) if length $s > $left;
      print $s;
      $left -= length $s;
    }' >"$1"
  [ "$(wc -c <"$1")" -eq "$gib" ] || { echo "make_numbers: wrong size" >&2; exit 2; }
  [ "$(tr -d '0-9 ' <"$1" | wc -c)" -eq 0 ] || { echo "make_numbers: a stray byte" >&2; exit 2; }
}

# Random capital letters without line ends: a tenth of the size (100 MB by
# default) and a hundredth (10 MB), for the rows that keep the text whole
# or write much per hit.
make_letters() {  # path, random bytes to take, size
  local az=ABCDEFGHIJKLMNOPQRSTUVWXYZ
  head -c "$2" /dev/urandom | tr -d '\320-\377' | tr '\000-\317' "$az$az$az$az$az$az$az$az" | head -c "$3" >"$1"
  [ "$(tr -d "$az" <"$1" | wc -c)" -eq 0 ] || { echo "make_letters: a stray byte" >&2; exit 2; }
}
make_letters100() {
  set +o pipefail  # head ends the pipe early
  make_letters "$1" $((gib * 2 / 10)) $((gib / 10))
  set -o pipefail
  [ "$(wc -c <"$1")" -eq $((gib / 10)) ] || { echo "make_letters100: wrong size" >&2; exit 2; }
}
make_letters10() {
  set +o pipefail
  make_letters "$1" $((gib * 2 / 100)) $((gib / 100))
  set -o pipefail
  [ "$(wc -c <"$1")" -eq $((gib / 100)) ] || { echo "make_letters10: wrong size" >&2; exit 2; }
}

# The input's path, made on first use and put in the page cache.
input() {
  local path=$work/$1.txt
  if [ ! -e "$path" ]; then
    "make_$1" "$path"
    sync  # no write-back of the new file while it is timed
    cat "$path" >/dev/null
  fi
  echo "$path"
}

# --- measuring ------------------------------------------------------------------
has_option() { "$program" --help | grep -q -e "--$1\b"; }

# The command with FILE and TIPSEARCH put in.
expand() { local c=${1//TIPSEARCH/$program}; echo "${c//FILE/$2}"; }

# Median wall seconds of command A and of command B, side by side. grep -c
# and tipsearch -c end with status 1 when they find nothing; that is kept.
medians() {
  hyperfine -N -i --warmup 2 --runs "$runs" --export-csv "$work/t.csv" "$1" "$2" >/dev/null 2>&1
  awk -F, 'NR == 2 { a = $4 } NR == 3 { b = $4 } END { printf "%.3f %.3f\n", a, b }' "$work/t.csv"
}

# Runs the command once under /usr/bin/time: "STATUS PEAK_KIB OUTPUT".
run_once() {
  local status=0
  eval "set -- $1"
  /usr/bin/time -f %M -o "$work/rss" "$@" >"$work/out" 2>"$work/err" || status=$?
  echo "$status $(tail -n 1 "$work/rss") $(head -c 60 "$work/out" | tr '\n' ' ')"
}

row() {  # target, tipsearch, reference, ratio, peak, verdict
  local IFS=$'\t'
  rows+=("$*")
  case $6 in pass | skip*) ;; *) failed=1 ;; esac
}

target() {
  local label=$1 option=$2 name=$3 limit=$4 args=$5 reference=$6 file a b ratio verdict
  local rss_kib=${7:-${ROW_RSS_KIB:-$rss_limit_kib}}
  [[ $label == *"${BENCH_ONLY:-}"* ]] || return 0
  label="$label (<= $limit x)"
  if [ -n "$option" ] && ! has_option "$option"; then
    row "$label" - - - - "skip: not built"
    return
  fi
  file=$(input "$name")
  local mine theirs
  mine=$(expand "TIPSEARCH $args FILE" "$file")
  if [ "$reference" = OWN ]; then
    eval "set -- $mine"
    "$@" >"$work/own" || [ $? -eq 1 ]
    sync
    theirs="cat $work/own"
  else
    theirs=$(expand "$reference" "$file")
  fi
  read -r a b < <(medians "$mine" "$theirs")
  read -r status peak out < <(run_once "$mine")
  read -r rstatus _ rout < <(run_once "$theirs")
  notes+=("$label: tipsearch $args -> $out (status $status); reference -> $rout (status $rstatus)")
  ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')
  verdict=pass
  awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r <= l) }' || verdict="fail: time"
  [ "$peak" -le "$rss_kib" ] || verdict="fail: memory"
  [ "$status" -le 1 ] || verdict="fail: status $status"
  row "$label" "${a} s" "${b} s" "$ratio x" "$(awk -v k="$peak" 'BEGIN { printf "%.1f MiB", k / 1024 }')" "$verdict"
  rm -f "$work/own" "$work/out"
}

# The instructions of a start that searches nothing, under callgrind:
# `-c X /dev/null` against /bin/true. Skipped without valgrind.
instructions() {  # the program's status (1: no hit) is no failure here
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}
start_row() {
  local label="start: -c X /dev/null, instructions (<= 160,000)" mine truecount verdict=pass
  [[ $label == *"${BENCH_ONLY:-}"* ]] || return 0
  if ! command -v valgrind >/dev/null; then
    row "$label" - - - - "skip: no valgrind"
    return
  fi
  mine=$(instructions "$program" -c X /dev/null)
  truecount=$(instructions /bin/true)
  [ "$mine" -le 160000 ] || verdict="fail: instructions"
  row "$label" "$mine" "/bin/true: $truecount" - - "$verdict"
}

# --- the rows ---------------------------------------------------------------------
# Under --tokens each symbol of the text is one number; the tip's letters
# stand for numbers one for one. The rows of one thread (-j 1) hold the
# search block by block to grep's time and to 8 MiB; -j 8 searches the file
# in chunks on 8 threads, with 8 chunks' room (8 MiB each) and the rest.
target "-j 1 -c ATTACK vs grep -c -F ATTACK" "" lines 1.0 "-j 1 -c ATTACK" "grep -c -F ATTACK FILE"
target "-j 1 -c WITHINTHEHOUR vs grep -c -F WITHINTHEHOUR" "" lines 1.0 "-j 1 -c WITHINTHEHOUR" \
  "grep -c -F WITHINTHEHOUR FILE"
target "-j 1 -c QUICKBROWNFX vs grep -c -F QUICKBROWNFX" "" lines 1.5 "-j 1 -c QUICKBROWNFX" \
  "grep -c -F QUICKBROWNFX FILE"
target "-j 1 -c --homophonic ATTACK vs grep -c -F ATTACK" homophonic lines 1.5 "-j 1 -c --homophonic ATTACK" \
  "grep -c -F ATTACK FILE"
target "-j 1 --utf8 -c ATTACK vs -j 1 -c ATTACK" utf8 lines 1.5 "-j 1 --utf8 -c ATTACK" "TIPSEARCH -j 1 -c ATTACK FILE"
target "-j 1 --tokens -c ATTACK, numbers, vs grep -c -F '17 42'" tokens numbers 3.0 "-j 1 --tokens -c ATTACK" \
  "grep -c -F '17 42' FILE"
target "-j 8 -c ATTACK vs cat" "" lines 2.0 "-j 8 -c ATTACK" "cat FILE" $((72 * 1024))
# UTF-8 and tokens in chunks must beat their own one thread.
target "-j 8 --utf8 -c ATTACK vs -j 1 --utf8 -c ATTACK" utf8 lines 0.9 "-j 8 --utf8 -c ATTACK" \
  "TIPSEARCH -j 1 --utf8 -c ATTACK FILE" $((72 * 1024))
target "-j 8 --tokens -c ATTACK vs -j 1 --tokens -c ATTACK" tokens numbers 0.6 "-j 8 --tokens -c ATTACK" \
  "TIPSEARCH -j 1 --tokens -c ATTACK FILE" $((72 * 1024))

# A text kept whole (-d) may take at most twice its size; -m ends the
# search at the tenth hit, and the rest is one read of the text. A whole -d
# over 10 MB would write 10 MB for each of its ten million hits: -m 20.
text_kib=$((gib / 10 / 1024))
ROW_RSS_KIB=$((2 * text_kib + rss_limit_kib)) target "-d -m 10 AB, 100 MB, vs cat of its output" "" letters100 \
  5.0 "-d -m 10 AB" OWN
ROW_RSS_KIB=$((2 * text_kib + rss_limit_kib)) target "-d -c -m 10 AB, 100 MB, vs cat of the text" "" letters100 \
  5.0 "-d -c -m 10 AB" "cat FILE"
# On every core a chunk holds at most 4 MiB of its hits besides its room.
per_cores_kib=$(($(nproc) * 10 * 1024))
target "-k AB, 10 MB, vs cat of its output" "" letters10 5.0 "-k AB" OWN "$per_cores_kib"
target "--json AB, 10 MB, vs cat of its output" "" letters10 5.0 "--json AB" OWN "$per_cores_kib"
ROW_RSS_KIB=$((gib * 2 / 100 / 1024 + rss_limit_kib)) target "-d -m 20 AB, 10 MB, vs cat of its output" "" \
  letters10 5.0 "-d -m 20 AB" OWN

start_row

# --- the table ----------------------------------------------------------------------
echo "machine: $(nproc) cores, $(lscpu | awk -F: '/Model name/ { sub(/^ */, "", $2); print $2; exit }'), $(uname -sr)"
echo "whole-process wall times, medians of $runs runs; peak RSS of one tipsearch run (<= 8 MiB; twice the text kept whole and 8 MiB, or what the row says)"
{
  printf 'target\ttipsearch\treference\tratio\tpeak RSS\tok\n'
  printf '%s\n' "${rows[@]}"
} | awk -F'\t' '
  { for (i = 1; i <= NF; i++) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } }
  END {
    for (r = 1; r <= NR; r++) {
      line = "|"
      for (i = 1; i <= 6; i++) line = line sprintf(" %-*s |", w[i], cell[r, i])
      print line
      if (r == 1) {
        line = "|"
        for (i = 1; i <= 6; i++) { dash = sprintf("%*s", w[i] + 2, ""); gsub(/ /, "-", dash); line = line dash "|" }
        print line
      }
    }
  }'
echo
printf '%s\n' "${notes[@]}"
exit $failed
