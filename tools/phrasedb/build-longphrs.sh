#!/bin/sh
# Rebuilds data/longphrs.dat from Debian packages alone: WordNet (wordnet-base) for the
# phrases, SCOWL (scowl) for how common a word is and Hunspell (hunspell, hunspell-en-us)
# to check inflected forms, with the reviewed list common_phrases.txt beside this script; see
# wordnet_phrases.py for the rules. The packages it needs are listed in the file "packages"
# beside it; the `hunspell` program is needed only to build the file, so it is not among the
# project's packages (scripts/packages). The script installs whichever of them is missing,
# as scripts/test does, with sudo unless run as root.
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

missing=
for package in $(grep -v '^#' "$here/packages"); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $package"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing || {
        echo "build-longphrs.sh needs the packages:$missing" >&2
        exit 1
    }
fi
sevenzip=$(command -v 7zz || command -v 7z)
if [ ! -f "$wordnet/cntlist.rev" ] || [ ! -d "$scowl" ] || ! command -v hunspell > /dev/null ||
    [ ! -f /usr/share/hunspell/en_US.dic ] || [ -z "$sevenzip" ]; then
    echo "build-longphrs.sh needs: $(grep -v '^#' "$here/packages" | tr '\n' ' ')" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/wordnet_phrases.py" "$wordnet" "$scowl" > "$work/longphrs.txt"
(cd "$work" && "$sevenzip" a -tzip -mm=Copy -mem=AES128 -p"$pass" phrases.zip longphrs.txt > /dev/null)
"$phrasedb" from-zip "$work/phrases.zip" "$root/data/longphrs.dat"
echo "data/longphrs.dat: $(wc -l < "$work/longphrs.txt") phrases, $(wc -c < "$root/data/longphrs.dat") bytes"
