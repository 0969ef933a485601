#!/bin/bash
# Homophonic ciphers of 408 symbols, two measures.
#
# tips: how little a short tip says under --homophonic: English prose (408
# letters of the README as it stood when the figure was made, kept below so
# the figure can be made again) under a
# homophonic key of 63 symbols, 2 to 5 a letter by its frequency, each
# letter's symbols used in turn; then KILLING counted over its windows, with
# and without a known pair.
#
# solve: `tipsearch --solve --homophonic` without a crib, the whole program
# timed, over ciphers made from fixed seeds out of English prose the tables
# were not made from (Debian's fortune files, as bench/quality.sh) under
# keys of 54 symbols given to letters by their frequency. Ciphers 1 to 5 are
# clean: a letter's symbols chosen evenly at random. Ciphers 6 to 10 carry
# the faults of a cipher made by hand: misspelt words, 1 or 2 % of the
# symbols enciphered wrongly (another letter's symbol), homophones used
# unevenly (each its own weight, some cycled in turn with slips), and up to
# 18 letters of filler at the end. A letter is right when the solved key
# gives its symbol the letter the enciphering key gave it.
#
# Usage: bench/homophonic.sh [--part=tips|solve] [--seeds=N] [--jobs=N] [--keep=DIR] [--show] [TIPSEARCH]
# (--jobs: the -j of each solve, default every core; the letters right do
# not depend on it. --keep: the ciphers are left in DIR, as cipherN.txt.
# --show: each solve below 98 % with its score and the true key's.) The solve part needs python3 and the package fortunes.
set -euo pipefail
cd "$(dirname "$0")/.."
part=all
seeds=5
jobs=0
show=0
keep=
program=build/release/tipsearch
for arg in "$@"; do
  case $arg in
    --part=*) part=${arg#--part=} ;;
    --seeds=*) seeds=${arg#--seeds=} ;;
    --jobs=*) jobs=${arg#--jobs=} ;;
    --show) show=1 ;;
    --keep=*) keep=${arg#--keep=} ;;
    *) program=$arg ;;
  esac
done
program=$(realpath "$program")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dir=$tmp
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  dir=$(realpath "$keep")
fi

tips() {
  python3 - "$dir/cipher.txt" <<'PY'
import sys, collections
# Letters 5000 to 5408 of that README, and all its letters by frequency:
# the README has changed since, and with it the cipher it would give.
plain = ("MINGEACHTEXTISREADONCEINBLOCKSTHEMEMORYDOESNOTGROWWITHTHELENGTHOFTHEINPUTSEECOMMANDLINEUNDERPERFORMANCE"
         "OPTIONWHATITDOESETIPTIPTIPSEARCHFORTIPMAYBEGIVENMORETHANONCEFFILEFILEFILESEARCHFORTHETIPSINFILEONEALINE"
         "ALINEWITHOUTASYMBOLISSKIPPEDIIGNORECASEFOLDAZTOAZINTEXTSANDTIPSFIRSTNSEARCHONLYTHEFIRSTNSYMBOLSOFEACH"
         "TEXTNCCOUNTWRITEONLYTHENUMBEROFHITSOFEACHFILEFILENQQUIETWRITENOTHINGENDATTHEFIRSTHITTHEEXITSTATUSTELL")
order = "ETASINORHLPDCWMUFBYGKXVZQJ"
assert len(plain) == 408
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
  windows=$(($(wc -c <"$dir/cipher.txt") - 6))
  echo "windows of 7 symbols: $windows"
  echo "--homophonic -c KILLING: $("$program" --homophonic -c KILLING "$dir/cipher.txt")"
  echo "-c KILLING: $("$program" -c KILLING "$dir/cipher.txt" || true)"
  k=$(head -c 1 "$dir/cipher.txt")
  echo "--homophonic -c --known=K=$k KILLING: $("$program" --homophonic -c "--known=K=$k" KILLING "$dir/cipher.txt" || true)"
}

solve() {
  local fortunes=/usr/share/games/fortunes
  [ -f "$fortunes/literature" ] || {
    echo "bench/homophonic.sh: $fortunes/literature is missing: apt-get install fortunes" >&2
    exit 2
  }
  python3 - "$program" "$dir" "$fortunes" "$seeds" "$jobs" "$show" <<'PY'
import json, os, random, re, statistics, subprocess, sys, time
program, work, folder = sys.argv[1], sys.argv[2], sys.argv[3]
seeds, jobs, show = int(sys.argv[4]), int(sys.argv[5]), sys.argv[6] == "1"
LENGTH, SYMBOLS, CLEAN, FAULTY = 408, 54, 5, 5

words = []
for name in ["literature", "wisdom", "humorists", "people", "politics", "miscellaneous", "education", "love",
             "men-women", "work", "law", "medicine", "news", "science", "food", "pets", "platitudes", "sports"]:
    for line in open(f"{folder}/{name}", encoding="utf-8", errors="ignore"):
        if line.strip() == "%" or line.lstrip().startswith("--"):
            continue
        words += re.findall("[A-Z]+", line.upper().replace("'", ""))
counts = {c: 0 for c in map(chr, range(65, 91))}
for w in words:
    for c in w:
        counts[c] += 1
alphabet = sorted(counts)
frequency = [counts[c] for c in alphabet]

def shares():
    # One symbol a letter, the rest each to the letter with most text a symbol.
    share = {c: 1 for c in alphabet}
    for _ in range(SYMBOLS - 26):
        best = max(alphabet, key=lambda c: counts[c] / share[c])
        share[best] += 1
    return share

def misspell(word, rng):
    i = rng.randrange(len(word))
    kind = rng.randrange(4)
    if kind == 0:
        return word[:i] + word[i + 1:]
    if kind == 1:
        return word[:i] + word[i] + word[i:]
    if kind == 2 and i + 1 < len(word):
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    return word[:i] + rng.choices(alphabet, frequency)[0] + word[i + 1:]

def plaintext(rng, faulty):
    filler = rng.randrange(6, 19) if faulty else 0
    start = rng.randrange(len(words) - 200)
    text = ""
    for w in words[start:]:
        if faulty and len(w) >= 3 and rng.random() < 0.08:
            w = misspell(w, rng)
        text += w
        if len(text) >= LENGTH - filler:
            break
    text = text[:LENGTH - filler]
    return text + "".join(rng.choices(alphabet, frequency, k=filler))

def encipher(plain, rng, faulty):
    share = shares()
    order = list(range(SYMBOLS))
    rng.shuffle(order)
    key, at = {}, 0
    for c in alphabet:
        key[c] = order[at:at + share[c]]
        at += share[c]
    weight = {c: [rng.uniform(0.1, 1.0) ** 2 if faulty else 1.0 for _ in key[c]] for c in alphabet}
    cycled = {c: faulty and rng.random() < 0.5 for c in alphabet}
    turn = {c: 0 for c in alphabet}
    wrong = rng.choice([0.01, 0.02]) if faulty else 0.0
    letterOf = {s: c for c in alphabet for s in key[c]}
    out = []
    for c in plain:
        if cycled[c] and rng.random() < 0.8:
            s = key[c][turn[c] % len(key[c])]
            turn[c] += 1
        else:
            s = rng.choices(key[c], weight[c])[0]
        if rng.random() < wrong:
            s = rng.choice([t for t in range(SYMBOLS) if letterOf[t] != c])
        out.append(s)
    return out, letterOf

rows, passed = [], 0
for n in range(CLEAN + FAULTY):
    faulty = n >= CLEAN
    rng = random.Random(20261220 + n)
    plain = plaintext(rng, faulty)
    cipher, letterOf = encipher(plain, rng, faulty)
    truth = "".join(letterOf[s] for s in cipher)
    path = f"{work}/cipher{n + 1}.txt"
    with open(path, "wb") as f:
        f.write(bytes(65 + s for s in cipher) + b"\n")
    rights, walls = [], []
    for seed in range(1, seeds + 1):
        command = [program, "--solve", "--homophonic", "--json", f"--seed={seed}", path]
        if jobs:
            command.insert(1, f"-j{jobs}")
        t0 = time.perf_counter()
        result = subprocess.run(command, capture_output=True, text=True, check=True)
        walls.append(time.perf_counter() - t0)
        found = json.loads(result.stdout)["plain"]
        right = sum(a == b for a, b in zip(found, truth)) / LENGTH
        rights.append(right)
        if show and right < 0.98:
            # The true key's score, every symbol fixed: above the one found, the search fell short.
            known = ",".join(f"{letterOf[s]}={chr(65 + s)}" for s in sorted(set(cipher)))
            fixed = subprocess.run(command + [f"--known={known}"], capture_output=True, text=True, check=True)
            scores = (json.loads(result.stdout)["score"], json.loads(fixed.stdout)["score"])
            print(f"cipher {n + 1} seed {seed}: score {scores[0]}, true key {scores[1]}\n{truth}\n{found}\n",
                  file=sys.stderr)
    good = sum(r >= 0.98 for r in rights)
    passed += good * 5 >= seeds * 4
    rows.append(f"| {n + 1} | {'faults' if faulty else 'clean'} | {len(set(cipher))} | "
                f"{' '.join(f'{100 * r:.1f}' for r in rights)} | {good} of {seeds} | {statistics.median(walls):.2f} |")
print(f"tipsearch --solve --homophonic, {LENGTH} letters, a key of {SYMBOLS} symbols, seeds 1 to {seeds}, "
      f"-j {jobs or os.cpu_count()}\n")
print("| cipher | kind | symbols used | letters right, by seed (%) | seeds >= 98 % | wall s (median) |")
print("|---|---|---|---|---|---|")
print("\n".join(rows))
print(f"\nciphers with >= 98 % right for at least 4 in 5 seeds: {passed} of {CLEAN + FAULTY}")
PY
}

case $part in
  tips) tips ;;
  solve) solve ;;
  all) tips && solve ;;
  *)
    echo "bench/homophonic.sh: --part is tips or solve" >&2
    exit 2
    ;;
esac
