#!/bin/sh
# Rebuilds data/longphrs.dat from Debian packages alone: WordNet (wordnet-base) for the
# phrases, SCOWL (scowl) for how common a word is and Hunspell (hunspell, hunspell-en-us)
# to check inflected forms, with the reviewed list common_phrases.txt beside this script; see
# wordnet_phrases.py for the rules. These are needed only to
# build the file, so they are not among the project's packages:
#   sudo apt-get install wordnet-base scowl hunspell hunspell-en-us
# The file is encrypted by 7-Zip (package 7zip), an implementation of the layout
# independent of ours: a ZIP entry with AES-128 and Store holds exactly the phrase file's
# bytes, which phrasedb takes out.
# Usage: build-longphrs.sh [PHRASEDB]   (default: build-tests/bin/phrasedb)
# Environment: PASSPHRASE (default tuvo47mzqe), WORDNET (default /usr/share/wordnet),
# SCOWL (default /usr/share/dict/scowl).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
phrasedb=${1:-$root/build-tests/bin/phrasedb}
pass=${PASSPHRASE:-tuvo47mzqe}
wordnet=${WORDNET:-/usr/share/wordnet}
scowl=${SCOWL:-/usr/share/dict/scowl}
sevenzip=$(command -v 7zz || command -v 7z)
if [ ! -f "$wordnet/cntlist.rev" ] || [ ! -d "$scowl" ] || ! command -v hunspell > /dev/null ||
    [ ! -f /usr/share/hunspell/en_US.dic ]; then
    echo "needs: sudo apt-get install wordnet-base scowl hunspell hunspell-en-us" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/wordnet_phrases.py" "$wordnet" "$scowl" > "$work/longphrs.txt"
(cd "$work" && "$sevenzip" a -tzip -mm=Copy -mem=AES128 -p"$pass" phrases.zip longphrs.txt > /dev/null)
"$phrasedb" from-zip "$work/phrases.zip" "$root/data/longphrs.dat"
echo "data/longphrs.dat: $(wc -l < "$work/longphrs.txt") phrases, $(wc -c < "$root/data/longphrs.dat") bytes"
