#!/usr/bin/env bash
# The key completion's quality and speed: how often --rank puts the true
# crib placement first, how often --solve finds the plaintext, and what a
# placement and a move cost. Ciphers come from fixed seeds out of English
# prose the tables were not made from: the fortune files of Debian's
# `fortunes` package (quotations and anecdotes; the "-- author" lines and
# the % separators are left out).
#   bench/quality.sh [--quick] [--part=moves|rank|rank-long|solve|cribs|homophonic|homophonic-rank|sure|words|spanish] [--show] [--ngrams=FILE]
#   [--seeds=N] (--part=sure: make its ciphers from seed N on, to hold its thresholds to other ciphers)
#   [--seed-set=N] [--count=N] (--part=spanish: another set of ciphers; ciphers a row)
# Needs the packages fortunes and libbenchmark-dev (the bench build's other program).
# --part=spanish makes its ciphers of the Spanish fortune files instead
# (package fortunes-es: proverbs and quotations).
set -euo pipefail
cd "$(dirname "$0")/.."

dir=/usr/share/games/fortunes
files=(literature wisdom humorists people politics miscellaneous education love men-women work law medicine news
  science food pets platitudes sports)
for f in "${files[@]}"; do
  [ -f "$dir/$f" ] || { echo "bench/quality.sh: $dir/$f is missing: apt-get install fortunes" >&2; exit 2; }
done

cmake --preset release -DTIPSEARCH_BENCH=ON >/dev/null
cmake --build build/release -j "$(nproc)" --target quality_benchmark >/dev/null
echo "machine: $(nproc) cores, $(awk '/model name/{sub(/.*: /, ""); print; exit}' /proc/cpuinfo), $(uname -sr)"
if [[ " $* " == *" --part=spanish "* ]]; then
  spanish=("$dir"/es/*.fortunes)
  [ -f "${spanish[0]}" ] || { echo "bench/quality.sh: $dir/es is missing: apt-get install fortunes-es" >&2; exit 2; }
  build/release/bench/quality_benchmark "$@" "${spanish[@]}"
  exit
fi
build/release/bench/quality_benchmark "$@" "${files[@]/#/$dir/}"
