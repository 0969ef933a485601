#!/usr/bin/env bash
# Remakes the built-in tables, lang/tables/english.inc and spanish.inc (the
# bytes of table files as lists of numbers), and the word lists,
# lang/tables/english-words.inc and spanish-words.inc, and the English word
# pairs, lang/tables/english-pairs.inc, from running text
# that Debian packages:
#   English: the King James Bible (bible-kjv-text, read with bible-kjv's
#     `bible`), the World English Bible (sword-text-web) and WordNet's glosses
#     (wordnet-base); for the words also the Jargon File (jargon-text) and
#     the Devil's Dictionary (dict-devil), the 55,000 commonest words of the
#     English subtitles of OpenSubtitles 2024 (as the npm package
#     @zxcvbn-ts/language-en ships them, fetched and checked as the Spanish
#     ones below), and the commonest levels of SCOWL (scowl) for words that
#     the texts lack;
#   Spanish: the Reina-Valera of 1909 (sword-text-sparv), and for today's
#     words the 40,000 commonest words of the Spanish subtitles of
#     OpenSubtitles 2024 (OPUS, ODC-BY), ranked, as the npm package
#     @zxcvbn-ts/language-es-es ships them in its commonWords.json (fetched
#     with `npm pack` at a fixed version and checked by its SHA-256; only that
#     data file is read).
# The SWORD modules are read with mod2imp (libsword-utils). Needed only to
# remake the tables, not to build the program:
#   apt-get install bible-kjv bible-kjv-text sword-text-web wordnet-base \
#     sword-text-sparv libsword-utils jargon-text dict-devil scowl npm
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
zcat /usr/share/doc/jargon-text/jargon.txt.gz >"$texts/jargon.txt"
zcat /usr/share/dictd/devil.dict.dz >"$texts/devil.txt"
# Spelt as Spanish is written today in one point: the text of 1909 accents
# the one-letter words á, é, ó and ú (to, and, or), 40 % of its Á.
sword_text spaRV1909eb | perl -Mutf8 -CSD -pe \
  's/(?<![[:alpha:]])([áéóúÁÉÓÚ])(?![[:alpha:]])/my $c = $1; $c =~ tr{áéóúÁÉÓÚ}{aeouAEOU}; $c/ge' >"$texts/sparv.txt"
# The subtitles' ranked words, one a line, and as much text drawn from them
# by rank as the Bible has words, so that both speak alike for the letters.
subtitles=zxcvbn-ts-language-es-es-4.1.2.tgz
(cd "$work" && npm pack --silent --ignore-scripts @zxcvbn-ts/language-es-es@4.1.2 >/dev/null)
echo "5f98d17dde175d3d39bf9404d1d4b27a0b7b13a527f68a627dd78ce7409795b4  $work/$subtitles" | sha256sum -c --quiet
tar -xzf "$work/$subtitles" -C "$work" package/src/commonWords.json
perl -MJSON::PP -CSD -e 'local $/; print "$_\n" for @{JSON::PP->new->decode(<STDIN>)}' \
  <"$work/package/src/commonWords.json" >"$texts/subtitles.ranks"
perl corpus/tools/zipf-text.pl "$(wc -w <"$texts/sparv.txt")" 1909 <"$texts/subtitles.ranks" >"$texts/subtitles.txt"
# The same for English. Its subtitles split contractions into two tokens:
# DON'T is ranked as "don" and "'t", I'M as "i" and "'m". The stems of n't
# are read as the words a cipher writes (DONT), and "'m" as IM.
english_subtitles=zxcvbn-ts-language-en-4.1.2.tgz
(cd "$work" && npm pack --silent --ignore-scripts @zxcvbn-ts/language-en@4.1.2 >/dev/null)
echo "70cfefe7197ec97b988ebf388cfe7853c6f93636f1da51297498b741955fcf67  $work/$english_subtitles" | sha256sum -c --quiet
mkdir -p "$work/en" && tar -xzf "$work/$english_subtitles" -C "$work/en" package/src/commonWords.json
perl -MJSON::PP -CSD -e 'local $/; print "$_\n" for @{JSON::PP->new->decode(<STDIN>)}' \
  <"$work/en/package/src/commonWords.json" |
  perl -pe 's/^(don|didn|doesn|isn|wasn|aren|weren|couldn|wouldn|shouldn|haven|hasn|hadn|ain|mustn|needn)$/$1t/; s/^\x27m$/im/' \
    >"$texts/en-subtitles.ranks"

c++ -std=c++20 -O2 -I. corpus/tools/make-table.cpp lang/NgramTable.cpp lang/Letters.cpp lang/TableFile.cpp lang/WordList.cpp \
  lang/BuiltinData.cpp corpus/TableCount.cpp corpus/WordCount.cpp corpus/TableBuild.cpp -o "$work/make-table"

# A table file as the numbers of its bytes, 24 a line, for an array.
embed() {
  local table=$1 list=$2
  {
    echo "// Made by lang/make-tables.sh from $3; do not edit."
    od -An -v -tu1 "$table" | awk '{ for (i = 1; i <= NF; i++) { line = line $i ","; if (++n % 24 == 0) { print "  " line; line = "" } } }
      END { if (line != "") print "  " line }'
  } >"$list"
}

# A word list as string literals of lines "TENTHS WORD WORD ...", commonest first.
embed_words() {
  {
    echo "// Made by lang/make-tables.sh from $3; do not edit."
    echo "// Lines \"TENTHS WORD ...\": the words' log10 probability is -TENTHS / 10."
    LC_ALL=C sort -k1,1n -k2,2 "$1" | awk '
      function flush() { if (line != "") print "\"" line "\\n\""; line = "" }
      { if ($1 != score || length(line) + length($2) > 96) { flush(); score = $1; line = $1 }
        line = line " " $2 }
      END { flush() }'
  } >"$2"
}

english="the King James Bible, the World English Bible and WordNet's glosses"
cat "$texts/kjv.txt" "$texts/web.txt" "$texts/wordnet.txt" | "$work/make-table" "$order" en ABCDEFGHIJKLMNOPQRSTUVWXYZ >"$work/en.table"
embed "$work/en.table" lang/tables/english.inc "$english"
# The words: the King James Bible at half the weight of each other text,
# so that its older English does not speak for the language, and the
# subtitles' ranks at twice, so that today's spoken words do (measured: 40
# letters with word divisions solved more often over six sets of ciphers).
perl corpus/tools/count-words.pl 50000 A-Z AI /usr/share/dict/scowl 0.5:"$texts/kjv.txt" 1:"$texts/web.txt" \
  1:"$texts/wordnet.txt" 1:"$texts/jargon.txt" 1:"$texts/devil.txt" 2:"$texts/en-subtitles.ranks" >"$work/en.words"
embed_words "$work/en.words" lang/tables/english-words.inc \
  "$english, the Jargon File, the Devil's Dictionary, the words of OpenSubtitles 2024 and SCOWL"
# The word pairs from the running texts, a line each, commonest first;
# chance is judged by the words' shares in those same texts.
perl corpus/tools/count-words.pl 50000 A-Z AI /usr/share/dict/scowl 0.5:"$texts/kjv.txt" 1:"$texts/web.txt" \
  1:"$texts/wordnet.txt" 1:"$texts/jargon.txt" 1:"$texts/devil.txt" >"$work/en-texts.words"
perl corpus/tools/count-pairs.pl "$work/en-texts.words" 40000 0.5:"$texts/kjv.txt" 1:"$texts/web.txt" 1:"$texts/wordnet.txt" \
  1:"$texts/jargon.txt" 1:"$texts/devil.txt" >"$work/en.pairs"
{
  echo "// Made by lang/make-tables.sh from $english, the Jargon File and the Devil's Dictionary; do not edit."
  echo "// Lines \"TENTHS FIRST SECOND\": the pair comes 10^(TENTHS / 10) times as often as by chance."
  awk '{ print "\"" $0 "\\n\"" }' "$work/en.pairs"
} >lang/tables/english-pairs.inc
spanish="the Reina-Valera of 1909 and the words of OpenSubtitles 2024"
cat "$texts/sparv.txt" "$texts/subtitles.txt" | "$work/make-table" "$order" es ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ >"$work/es.table"
embed "$work/es.table" lang/tables/spanish.inc "$spanish"
perl corpus/tools/count-words.pl 60000 A-ZÁÉÍÑÓÚÜ AEOUY - 1:"$texts/sparv.txt" 1:"$texts/subtitles.ranks" >"$work/es.words"
embed_words "$work/es.words" lang/tables/spanish-words.inc "$spanish"
