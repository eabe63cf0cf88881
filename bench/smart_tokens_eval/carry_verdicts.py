#!/usr/bin/env python3
"""Carries the verdicts of judgments.tsv over to a new run of run.sh (tokens-new.tsv).

The rows of data/longphrs.dat ("new") of a passage whose alternatives changed are written
again where the passage's first such row stood, in the order of tokens-new.tsv; each takes
the verdict of the row of the same passage, text matched and alternative (the k-th such row
the k-th verdict), else the one given in a verdicts file (passage, text matched, alternative,
verdict, inflected, note; a token number instead of the text matched picks one place). Rows
of other passages and of the old database stay as they are. Alternatives left without a
verdict are listed and the file is not written.

Usage: carry_verdicts.py [VERDICTS.tsv]
"""

import os
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))


def rows_of(path):
    with open(path, encoding="utf-8") as lines:
        header = next(lines)
        return header, [line.rstrip("\n").split("\t") for line in lines]


def main():
    header, judged = rows_of(os.path.join(HERE, "judgments.tsv"))
    _, tokens = rows_of(os.path.join(HERE, "tokens-new.tsv"))
    given = {}
    if len(sys.argv) > 1:
        for fields in rows_of(sys.argv[1])[1]:
            fields += [""] * (6 - len(fields))
            given[(fields[0], fields[1].lower(), fields[2].lower())] = fields[3:6]
    earlier = defaultdict(list)
    for row in judged:
        if row[0] == "new":
            earlier[(row[1], row[3].lower(), row[4].lower())].append(row[5:8])
    now = defaultdict(list)
    for row in tokens:
        now[row[1]].append(row[:5])
    taken = defaultdict(int)
    rewritten = {}
    unjudged = []
    for passage, rows in now.items():
        mine = []
        for db, _, token, matched, alternative in rows:
            key = (passage, matched.lower(), alternative.lower())
            verdicts = earlier.get(key, [])
            if taken[key] < len(verdicts):
                verdict = verdicts[taken[key]]
                taken[key] += 1
            else:
                verdict = given.get((passage, token, alternative.lower())) or given.get(key)
            if verdict is None:
                unjudged.append("\t".join([passage, token, matched, alternative]))
                continue
            mine.append([db, passage, token, matched, alternative] + list(verdict))
        rewritten[passage] = mine
    if unjudged:
        print("without a verdict:\n" + "\n".join(unjudged))
        sys.exit(1)
    previous = defaultdict(list)
    for row in judged:
        if row[0] == "new":
            previous[row[1]].append(row[:5])
    out = [header.rstrip("\n")]
    written = set()
    for row in judged:
        passage = row[1]
        if row[0] != "new" or [r[2:5] for r in previous[passage]] == \
                [r[2:5] for r in rewritten.get(passage, [])]:
            out.append("\t".join(row))
        elif passage not in written:
            written.add(passage)
            out += ["\t".join(r) for r in rewritten.get(passage, [])]
    for passage, rows in rewritten.items():  # passages with no row before
        if passage not in previous:
            out += ["\t".join(r) for r in rows]
    with open(os.path.join(HERE, "judgments.tsv"), "w", encoding="utf-8") as lines:
        lines.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
