#!/bin/bash
# How little a short tip says under --homophonic: English prose (the
# README's own, from an offset, so the figure can be made again) under a
# homophonic key of 63 symbols, 2 to 5 a letter by its frequency, each
# letter's symbols used in turn; then KILLING counted over its windows, with
# and without a known pair. Usage: bench/homophonic.sh [TIPSEARCH]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/tipsearch}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir/cipher.txt" <<'PY'
import sys, collections
letters = [c for c in open("README.md", encoding="utf-8").read().upper() if "A" <= c <= "Z"]
plain = letters[5000:5408]
counts = collections.Counter(letters)
order = sorted(counts, key=lambda c: -counts[c])
shares = {c: 2 for c in order}
for c in order[:6]:
    shares[c] += 1
for c in order[:3]:
    shares[c] += 1
for c in order[:2]:
    shares[c] += 1
symbols = iter(range(65, 128))
key = {c: [next(symbols) for _ in range(shares[c])] for c in order}
turn = collections.Counter()
out = bytearray()
for c in plain:
    out.append(key[c][turn[c] % len(key[c])])
    turn[c] += 1
open(sys.argv[1], "wb").write(bytes(out))
print("symbols in the key:", sum(shares.values()), "cipher length:", len(out))
PY
windows=$(( $(wc -c < "$dir/cipher.txt") - 6 ))
echo "windows of 7 symbols: $windows"
echo "--homophonic -c KILLING: $("$program" --homophonic -c KILLING "$dir/cipher.txt")"
echo "-c KILLING: $("$program" -c KILLING "$dir/cipher.txt" || true)"
k=$(head -c 1 "$dir/cipher.txt")
echo "--homophonic -c --known=K=$k KILLING: $("$program" --homophonic -c "--known=K=$k" KILLING "$dir/cipher.txt" || true)"
