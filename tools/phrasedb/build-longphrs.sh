#!/bin/sh
# Rebuilds data/longphrs.dat from WordNet (package wordnet-base). The file is encrypted by
# 7-Zip (package 7zip), an implementation of the layout independent of ours: a ZIP entry
# with AES-128 and Store holds exactly the phrase file's bytes, which phrasedb takes out.
# Usage: build-longphrs.sh [PHRASEDB]   (default: build-tests/bin/phrasedb)
# Environment: PASSPHRASE (default tuvo47mzqe), WORDNET (default /usr/share/wordnet).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
phrasedb=${1:-$root/build-tests/bin/phrasedb}
pass=${PASSPHRASE:-tuvo47mzqe}
wordnet=${WORDNET:-/usr/share/wordnet}
sevenzip=$(command -v 7zz || command -v 7z)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/wordnet_phrases.py" "$wordnet" > "$work/longphrs.txt"
(cd "$work" && "$sevenzip" a -tzip -mm=Copy -mem=AES128 -p"$pass" phrases.zip longphrs.txt > /dev/null)
"$phrasedb" from-zip "$work/phrases.zip" "$root/data/longphrs.dat"
echo "data/longphrs.dat: $(wc -l < "$work/longphrs.txt") phrases, $(wc -c < "$root/data/longphrs.dat") bytes"
