#!/usr/bin/env bash
# Remakes the built-in tables, lang/BuiltinEnglish.cpp and
# lang/BuiltinSpanish.cpp, from running text that Debian packages:
#   English: the King James Bible (bible-kjv-text, read with bible-kjv's
#     `bible`), the World English Bible (sword-text-web) and WordNet's glosses
#     (wordnet-base);
#   Spanish: the Reina-Valera of 1909 (sword-text-sparv).
# The SWORD modules are read with mod2imp (libsword-utils). Needed only to
# remake the tables, not to build the program:
#   apt-get install bible-kjv bible-kjv-text sword-text-web wordnet-base \
#     sword-text-sparv libsword-utils
# Usage: lang/make-tables.sh [ORDER]   (4 unless given; the texts are left in
# $TIPSEARCH_TEXTS when that names a folder)
set -euo pipefail
cd "$(dirname "$0")/.."
order=${1:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
texts=${TIPSEARCH_TEXTS:-$work}

# The text of a SWORD module: its verses without markup, footnotes or the
# importer's headings.
sword_text() {
  mod2imp "$1" | perl -CSD -ne '
    next if /^\$\$\$/;
    s/<note\b.*?<\/note>//g; s/<[^>]*>//g;
    s/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/\x27/g; s/&amp;/&/g;
    print;'
}

bible "gen1:1-rev22:21" >"$texts/kjv.txt"
sword_text engWEB2015eb >"$texts/web.txt"
# Each synset line of WordNet's data files ends with "| " and its gloss.
sed -n 's/^[0-9]\{8\} .* | //p' /usr/share/wordnet/data.noun /usr/share/wordnet/data.verb \
  /usr/share/wordnet/data.adj /usr/share/wordnet/data.adv >"$texts/wordnet.txt"
sword_text spaRV1909eb >"$texts/sparv.txt"

c++ -std=c++20 -O2 -I. lang/tools/make-table.cpp lang/NgramTable.cpp lang/Letters.cpp lang/TableFile.cpp \
  lang/TableBuild.cpp -o "$work/make-table"

# A table file as a C++ array, 24 bytes a line.
embed() {
  local table=$1 symbol=$2 source=$3
  {
    echo "// Made by lang/make-tables.sh from $4; do not edit."
    echo '#include "lang/BuiltinData.h"'
    echo
    echo "const uint8_t ${symbol}[] = {"
    od -An -v -tu1 "$table" | awk '{ for (i = 1; i <= NF; i++) { line = line $i ","; if (++n % 24 == 0) { print "  " line; line = "" } } }
      END { if (line != "") print "  " line }'
    echo "};"
    echo "const size_t ${symbol}Size = sizeof ${symbol};"
  } >"$source"
}

cat "$texts/kjv.txt" "$texts/web.txt" "$texts/wordnet.txt" | "$work/make-table" "$order" en ABCDEFGHIJKLMNOPQRSTUVWXYZ >"$work/en.table"
embed "$work/en.table" kEnglishTableFile lang/BuiltinEnglish.cpp "the King James Bible, the World English Bible and WordNet's glosses"
"$work/make-table" "$order" es ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ <"$texts/sparv.txt" >"$work/es.table"
embed "$work/es.table" kSpanishTableFile lang/BuiltinSpanish.cpp "the Reina-Valera of 1909"
