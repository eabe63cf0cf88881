#!/bin/sh
# Runs Smart Tokens on every passage with the database before this change (the commit
# below) and with data/longphrs.dat, writing tokens-old.tsv and tokens-new.tsv: one line
# per alternative offered (passage, token number, text matched, alternative, the words
# around). judgments.tsv holds a reader's verdict on each; evaluate.py prints the figures.
# Usage: bench/smart_tokens_eval/run.sh [BUILD]   (default: build-tests)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cli=$root/${1:-build-tests}/bin/loomcraft-cli
old_commit=c62189d
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$root" show "$old_commit:data/longphrs.dat" > "$work/old.dat"
for db in old new; do
    dat=$work/old.dat
    [ "$db" = new ] && dat=$root/data/longphrs.dat
    for passage in "$here"/passages/*.txt; do
        "$cli" smart-tokens --phrases "$dat" "$passage" > "$work/$db-$(basename "$passage")"
    done
    python3 "$here/evaluate.py" --tokens "$work/$db-" > "$here/tokens-$db.tsv"
done
