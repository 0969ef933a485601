#!/usr/bin/env bash
# Measures the program against the machine's floor and prints one table:
# each target, what was measured, and pass or fail.
#   bench/run.sh [PROGRAM]    (default: builds and uses build/release/tipsearch)
# Needs hyperfine and valgrind. Inputs (3 GiB) go to a temporary folder that
# is removed at the end; the files should fit in the page cache.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=bench/prelude.sh
source bench/prelude.sh "${1:-}"
runs=${BENCH_RUNS:-10}
failed=0
rows=()

row() {  # target, measured, verdict
  rows+=("$(printf '| %-58s | %-26s | %-4s |' "$1" "$2" "$3")")
  [ "$3" = pass ] || failed=1
}

# --- inputs -----------------------------------------------------------------
gib=1073741824
set +o pipefail  # yes ends by a broken pipe
line=$(printf 'THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG, the quick brown fox jumps over th')
yes "${line:0:78}"$'\r' | head -c $gib > "$work/lines.txt"
yes 'ABCDE FGHIJ KLMNO PQRST UVWXY ' | tr -d '\n' | head -c $gib > "$work/oneline.txt"
yes '0123456789 ,.;:!?()[] 12:30 -- 1,024.5' | head -c $gib > "$work/noletters.txt"
set -o pipefail
for f in lines oneline noletters; do printf '%s\nattack\n\n' "$work/$f.txt" > "$work/$f.in"; done
printf -- '-1\n' > "$work/quit.in"
# 255 letters, none repeating within 191 positions: bytes 65 to 255, then 65 to 128.
{ for b in $(seq 65 255) $(seq 65 128); do printf "\\$(printf '%03o' "$b")"; done; } > "$work/worst.txt"
[ "$(wc -c < "$work/worst.txt")" -eq 255 ]
printf '%s\n-1\n' "$work/worst.txt" > "$work/tipquit.in"
sync  # no write-back of the new files while they are timed
cat "$work"/*.txt > /dev/null  # into the page cache

# Median wall seconds of command A and of command B, side by side, over
# $3 runs (default $runs).
compare() {
  hyperfine -N --warmup 2 --runs "${3:-$runs}" --export-csv "$work/t.csv" "$1" "$2" >/dev/null 2>&1
  awk -F, 'NR==2{a=$4} NR==3{b=$4} END{printf "%.5f %.5f\n", a, b}' "$work/t.csv"
}

ratio_row() {  # label, A, B, limit, runs
  read -r a b < <(compare "$2" "$3" "${5:-}")
  r=$(awk -v a="$a" -v b="$b" 'BEGIN{printf "%.2f", a/b}')
  v=$(awk -v r="$r" -v l="$4" 'BEGIN{print (r <= l) ? "pass" : "fail"}')
  row "$1 (<= $4 x)" "$r x (${a}s / ${b}s)" "$v"
}

# --- 1. reading ---------------------------------------------------------------
for f in lines oneline noletters; do
  run="sh -c 'exec $program < $work/$f.in > /dev/null'"
  ratio_row "read 1 GiB $f.txt vs wc -l" "$run" "sh -c 'exec wc -l $work/$f.txt > /dev/null'" 1.0
  ratio_row "read 1 GiB $f.txt vs cat > /dev/null" "$run" "sh -c 'exec cat $work/$f.txt > /dev/null'" 1.1
done

# --- 2. start -----------------------------------------------------------------
instructions() {  # command input
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" < "$2" 2>&1 >/dev/null |
    awk '/refs:/{gsub(",", "", $NF); print $NF}'
}
start=$(instructions "$program" "$work/quit.in")
truecount=$(instructions /bin/true /dev/null)
row "start: quit at the first prompt, instructions (<= 65,000)" "$start (/bin/true: $truecount)" \
  "$([ "$start" -le 65000 ] && echo pass || echo fail)"
# A run of a millisecond needs many runs for a steady median.
ratio_row "start: wall time vs /bin/true" "sh -c 'exec $program < $work/quit.in > /dev/null'" \
  "sh -c 'exec /bin/true < $work/quit.in > /dev/null'" 1.0 300

# --- 3. search ----------------------------------------------------------------
# Every tip length 2 to 255, first and last character equal, middle distinct.
# Where windows do match, the bytes of their lines are allowed on top at up
# to 4 instructions each.
base=$(instructions "$program" "$work/tipquit.in")
bytes_of() { for b in "$@"; do printf "\\$(printf '%03o' "$b")"; done; }
bytes_of $(seq 1 255 | grep -vxE '10|13|26|97') > "$work/middle.bin"
worst=0 worstlen=0 worstbytes=0
for len in $(seq 2 255); do
  { printf '%s\na' "$work/worst.txt"; head -c $((len - 2)) "$work/middle.bin"; printf 'a\n\n'; } > "$work/tip.in"
  cost=$(( $(instructions "$program" "$work/tip.in") - base ))
  bytes=$("$program" < "$work/tip.in" | grep -a 'Tip match at' | wc -c || true)
  over=$(( cost - 20000 - 4 * bytes ))
  if [ $over -gt $(( worst - 20000 - 4 * worstbytes )) ] || [ $worstlen -eq 0 ]; then
    worst=$cost worstlen=$len worstbytes=$bytes
  fi
done
row "search: worst tip length, instructions over quitting (<= 20,000 + 4/byte of match lines)" \
  "$worst at length $worstlen ($worstbytes match bytes)" \
  "$([ $(( worst - 4 * worstbytes )) -le 20000 ] && echo pass || echo fail)"

# --- the table ------------------------------------------------------------------
echo "machine: $(nproc) cores, $(awk '/model name/{sub(/.*: /, ""); print; exit}' /proc/cpuinfo), $(uname -sr)"
printf '| %-58s | %-26s | %-4s |\n' target measured ok
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 60))" "$(printf -- '-%.0s' $(seq 28))" "------"
printf '%s\n' "${rows[@]}"
exit $failed
