#!/usr/bin/env bash
# A word list as the tips: /usr/share/dict/words (package wamerican) over a
# 400-letter cipher and over 10 MB of random letters, against
# `grep -c -F -f` with the same list; the first line out; and -m 1 against
# -q with 3,000 tips. Prints one table with a pass or fail for each target.
#   bench/wordlist.sh [PROGRAM]   (default: builds build/release/tipsearch)
# Needs hyperfine and /usr/bin/time. BENCH_RUNS (default 10) sets the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
# shellcheck source=bench/prelude.sh
source bench/prelude.sh "${1:-}"
words=/usr/share/dict/words
[ -r "$words" ] || { echo "bench/wordlist.sh: needs $words (apt-get install wamerican)" >&2; exit 2; }
runs=${BENCH_RUNS:-10}

python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
r = random.Random(400)
letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
open(work + "/c400.txt", "w").write("".join(r.choice(letters) for _ in range(400)) + "\n")
with open(work + "/c10m.txt", "w") as f:
    for _ in range(10 * 1000 * 1000 // 80):
        f.write("".join(r.choice(letters) for _ in range(79)) + "\n")
PY
awk 'NR % 34 == 0' "$words" | head -3000 > "$work/t3000.txt"
cat "$work/c10m.txt" "$words" > /dev/null

# median wall time of a shell command, in seconds
median() {
  hyperfine -N --runs "$runs" --warmup 1 --export-json "$work/h.json" "$1" >/dev/null 2>&1 ||
    hyperfine --runs "$runs" --warmup 1 --export-json "$work/h.json" "$1" >/dev/null
  python3 -c "import json;print('%.3f' % json.load(open('$work/h.json'))['results'][0]['median'])"
}
peak_kib() {
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 || true
  cat "$work/rss"
}
verdict() { python3 -c "import sys; print('pass' if $1 else 'fail')"; }

list_kib=$(( $(stat -L -c %s "$words") / 1024 ))
echo "| target | measured | ok |"
echo "|---|---|---|"
t=$(median "$program -c -f $words $work/c400.txt")
m=$(peak_kib "$program" -c -f "$words" "$work/c400.txt")
echo "| \`-c -f words\` over 400 letters (<= 0.1 s, <= 64 MiB over the list's $list_kib KiB) | $t s, $((m / 1024)) MiB | $(verdict "$t <= 0.1 and $m <= 65536 + $list_kib") |"
t=$(median "bash -c '$program -f $words $work/c400.txt >/dev/null'")
lines=$("$program" -f "$words" "$work/c400.txt" | wc -l)
echo "| \`-f words\` over 400 letters, $lines lines to /dev/null (no target) | $t s | - |"
t=$(median "$program -c -f $words $work/c10m.txt")
g=$(median "grep -c -F -f $words $work/c10m.txt")
m=$(peak_kib "$program" -c -f "$words" "$work/c10m.txt")
echo "| \`-c -f words\` over 10 MB vs \`grep -c -F -f words\` (<= 15 x, <= 64 MiB over the list) | $t s / $g s = $(python3 -c "print('%.1f' % ($t / $g))") x, $((m / 1024)) MiB | $(verdict "$t <= 15 * $g and $m <= 65536 + $list_kib") |"
t=$(median "bash -c '$program -f $words $work/c10m.txt | head -1 >/dev/null'")
echo "| first line of \`-f words\` over 10 MB (<= 1 s) | $t s | $(verdict "$t <= 1") |"
a=$(median "$program -m 1 -f $work/t3000.txt $work/c10m.txt")
b=$(median "$program -q -f $work/t3000.txt $work/c10m.txt")
echo "| \`-m 1\` vs \`-q\`, 3,000 tips over 10 MB (<= 2 x) | $a s / $b s = $(python3 -c "print('%.1f' % ($a / max($b, 1e-9)))") x | $(verdict "$a <= 2 * $b") |"
