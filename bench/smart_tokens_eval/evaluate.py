#!/usr/bin/env python3
"""Figures of Smart Tokens on the evaluation passages, from a reader's verdicts.

judgments.tsv has one line per alternative offered, as run.sh lists them in tokens-old.tsv
and tokens-new.tsv (database, passage, token, text matched, alternative), then the verdict:
"ok" (reads right if chosen in that place) or why not: "sense" (wrong sense), "rare" (a rare
or dated word), "fit" (does not fit the words around it), "pos" (wrong part of speech or
number), "article" (needs the other of "a"/"an"), then "inflected" when the text matched is
an inflected form (ended up, tomato plants), and a note.

Usage: evaluate.py                    prints the figures of both databases
       evaluate.py --tokens PREFIX    lists the alternatives of Smart Tokens' outputs PREFIX*.txt
"""

import glob
import os
import re
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
TOKEN = re.compile(r"\{([^{}]*)\}")


def list_tokens(prefix):
    print("db\tpassage\ttoken\tmatched\talternative\tcontext")
    for path in sorted(glob.glob(prefix + "*.txt")):
        name = os.path.basename(path)[len(os.path.basename(prefix)):]
        text = open(path, encoding="utf-8").read().replace("\r\n", " ").replace("\n", " ")
        db = "old" if "old-" in os.path.basename(prefix) else "new"
        for number, m in enumerate(TOKEN.finditer(text), 1):
            pieces = m.group(1).split("|")
            before = text[max(0, m.start() - 30):m.start()].split("}")[-1]
            after = text[m.end():m.end() + 30].split("{")[0]
            for alternative in pieces[1:]:
                print("\t".join([db, name[:2], str(number), pieces[0], alternative,
                                 (before + "[]" + after).replace("\t", " ")]))


def figures(rows):
    tokens = defaultdict(list)
    for row in rows:
        tokens[(row["passage"], row["token"])].append(row)
    alternatives = len(rows)
    right = sum(r["verdict"] == "ok" for r in rows)
    usable = sum(any(r["verdict"] == "ok" for r in t) for t in tokens.values())
    inflected = [t for t in tokens.values() if t[0]["inflected"] == "inflected"]
    inflected_right = sum(any(r["verdict"] == "ok" for r in t) for t in inflected)
    rare_words = {r["alternative"] for r in rows if r["verdict"] == "rare"}
    return {
        "tokens": len(tokens),
        "alternatives": alternatives,
        "alternatives that read correctly if chosen":
            "%d of %d, %.0f%%" % (right, alternatives, 100.0 * right / max(alternatives, 1)),
        "tokens without a usable alternative":
            "%d of %d, %.0f%%" % (len(tokens) - usable, len(tokens),
                                  100.0 * (len(tokens) - usable) / max(len(tokens), 1)),
        "tokens with a usable alternative": str(usable),
        "inflected uses found with an alternative in the same form":
            "%d (of %d inflected tokens)" % (inflected_right, len(inflected)),
        '"a"/"an" errors': str(sum(r["verdict"] == "article" for r in rows)),
        "alternatives with a rare word": "%d (%s)" % (len(rare_words), ", ".join(sorted(rare_words))),
        "faults": ", ".join("%s %d" % (v, sum(r["verdict"] == v for r in rows))
                            for v in ("sense", "rare", "fit", "pos", "article")),
    }


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--tokens":
        list_tokens(sys.argv[2])
        return
    fields = ["db", "passage", "token", "matched", "alternative", "verdict", "inflected", "note"]
    rows = defaultdict(list)
    with open(os.path.join(HERE, "judgments.tsv"), encoding="utf-8") as lines:
        next(lines)
        for line in lines:
            values = line.rstrip("\n").split("\t")
            row = dict(zip(fields, values + [""] * len(fields)))
            rows[row["db"]].append(row)
    old, new = figures(rows["old"]), figures(rows["new"])
    width = max(len(k) for k in old)
    print("%-*s | %-28s | %s" % (width, "measure", "old database", "new database"))
    for key in old:
        print("%-*s | %-28s | %s" % (width, key, old[key], new[key]))
    missed = os.path.join(HERE, "inflected-uses.tsv")
    if os.path.exists(missed):
        uses = [l.rstrip("\n").split("\t") for l in open(missed, encoding="utf-8")][1:]
        found = sum(u[2] == "found" for u in uses)
        print("%-*s | %d of %d found" % (width, "real inflected uses (inflected-uses.tsv)",
                                         found, len(uses)))


if __name__ == "__main__":
    main()
