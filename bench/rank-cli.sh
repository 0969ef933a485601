#!/usr/bin/env bash
# The command line's --rank and --solve on ciphers made from text the tables
# were not made from (Debian's fortune files, as bench/quality.sh): from a
# fixed seed, N ciphers a length under random simple keys in groups of five,
# a 6-10-letter word of each as the crib. Prints how often the true
# placement is the first hit of `tipsearch --rank --json` (over all the
# ciphers, also those where the crib fits once), how often
# `tipsearch --solve` gets 95 % of the letters right, and the wall time of
# the whole runs.
#   bench/rank-cli.sh [PROGRAM] [N]   (default: build/release/tipsearch, 40)
# Needs python3 and the package fortunes.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/tipsearch}")
count=${2:-40}
dir=/usr/share/games/fortunes
[ -f "$dir/literature" ] || { echo "bench/rank-cli.sh: apt-get install fortunes" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$program" "$count" "$work" "$dir" <<'PY'
import json, random, re, subprocess, sys, time
program, count, work, folder = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
text = ""
for name in ["wisdom", "people", "politics", "work", "science"]:
    for line in open(f"{folder}/{name}", encoding="utf-8", errors="ignore"):
        if line.startswith("%") or line.lstrip().startswith("--"):
            continue
        text += line
letters = re.sub("[^A-Z]", "", text.upper())
random.seed(20261220)
alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
print("| letters | ciphers | --rank: true placement first | --rank s (all) | --solve: >= 95 % right | --solve s (all) |")
print("|---|---|---|---|---|---|")
for length in (60, 100, 200, 400):
    first = solved = 0
    rank_s = solve_s = 0.0
    for n in range(count):
        start = random.randrange(len(letters) - length)
        plain = letters[start:start + length]
        words = [w for w in re.findall("[A-Z]+", text.upper()) if 6 <= len(w) <= 10 and w in plain]
        if not words:
            continue
        crib = random.choice(words)
        truth = plain.find(crib) + 1
        key = list(alphabet)
        random.shuffle(key)
        cipher = plain.translate(str.maketrans(alphabet, "".join(key)))
        path = f"{work}/c.txt"
        open(path, "w").write(" ".join(cipher[i:i + 5] for i in range(0, len(cipher), 5)) + "\n")
        t = time.perf_counter()
        out = subprocess.run([program, "--rank", "--json", "-m", "1", crib, path], capture_output=True, text=True).stdout
        rank_s += time.perf_counter() - t
        # A crib that repeats in the plaintext has several true places.
        hit = json.loads(out.splitlines()[0])
        first += plain[hit["position"] - 1:hit["position"] - 1 + len(crib)] == crib
        t = time.perf_counter()
        out = subprocess.run([program, "--solve", "--json", path], capture_output=True, text=True).stdout
        solve_s += time.perf_counter() - t
        got = json.loads(out)["plain"]
        solved += sum(a == b for a, b in zip(got, plain)) >= 0.95 * length
    print(f"| {length} | {count} | {100 * first / count:.1f} % | {rank_s:.2f} | {100 * solved / count:.1f} % | {solve_s:.2f} |")
PY
