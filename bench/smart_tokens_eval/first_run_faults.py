#!/usr/bin/env python3
"""Tally of the faults of every fresh passage group's first run, by cause and by the kind of
entry behind them, as a Markdown table (first-run-faults.md holds its output).

The kind is told by building the phrase list as build-longphrs.sh does and asking where the
text matched comes from: a reviewed entry of common_phrases.txt, or one of WordNet's single
words, compound nouns, phrasal verbs or other phrases (adverbs, adjectives, idioms); a form
the build made (a past, a plural) is counted as a generated form. An entry since left out is
looked up in WordNet's index and in the reviewed list's drops.

Usage: first_run_faults.py [WORDNET] [SCOWL]
"""

import glob
import os
import sys
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "phrasedb"))
import wordnet_phrases  # noqa: E402
from evaluate import read_judgments  # noqa: E402

FILES = ["fresh", "second-fresh", "third-fresh", "fourth-fresh", "fifth-fresh", "sixth-fresh",
         "seventh-fresh", "eighth-fresh", "ninth-fresh", "tenth-fresh", "eleventh-fresh",
         "twelfth-fresh", "thirteenth-fresh", "fourteenth-fresh"]
CAUSES = [("sense", "wrong sense"), ("rare", "rare/dated"), ("fit", "does not fit around"),
          ("pos", "part of speech/number"), ("article", "a/an")]
BASE_KINDS = ["WordNet single word", "WordNet compound noun", "WordNet phrasal verb",
              "WordNet other phrase", "reviewed entry"]
KINDS = BASE_KINDS + ["generated form of a " + k for k in BASE_KINDS] + ["unknown"]


def builder_and_curated(wordnet_dir, scowl_dir):
    wordnet = wordnet_phrases.WordNet(wordnet_phrases.Path(wordnet_dir))
    sizes = wordnet_phrases.read_scowl(scowl_dir)
    speller = wordnet_phrases.Speller()
    curated = wordnet_phrases.read_curated(wordnet_phrases.CURATED)
    wordnet_phrases.Builder(wordnet, sizes, speller.recording).build(curated)
    speller.check_asked()
    builder = wordnet_phrases.Builder(wordnet, sizes, speller)
    builder.entries = dict(builder.build(curated))
    return builder, curated


def bases_of(word, exceptions):
    """Base forms a verb or noun form may come from."""
    found = [base for base, forms in exceptions.items() if word in forms]
    for cut, add in (("ing", ""), ("ing", "e"), ("ed", ""), ("ed", "e"), ("ied", "y"),
                     ("es", ""), ("s", ""), ("d", "")):
        if word.endswith(cut) and len(word) > len(cut) + 1:
            stem = word[:-len(cut)] + add
            found.append(stem)
            if len(stem) > 2 and stem[-1] == stem[-2]:
                found.append(stem[:-1])
    return found


def kind_of(matched, alternative, builder, curated_keys):
    """The kind of entry that offered alternative for matched: today's entry if it still
    offers it, else the one it came from before a review replaced or dropped it."""
    key = matched.lower()
    words = key.split(" ")
    if words[0] in wordnet_phrases.CONTRACTION_ENDS and key not in builder.origins:
        words = words[1:]
        key = " ".join(words)
    origin = builder.origins.get(key)
    if origin is not None and alternative.lower() in builder.entries.get(key, []):
        source, base = origin
        kind = kind_of_source(source, base)
        return kind if base == key else "generated form of a " + kind
    # no longer in the list: where it came from, with its first or last word's base
    candidates = [(key, False)]
    for base in bases_of(words[0], builder.wn.exceptions["v"]):
        candidates.append((" ".join([base] + words[1:]), True))
    for base in bases_of(words[-1], builder.wn.exceptions["n"]):
        candidates.append((" ".join(words[:-1] + [base]), True))
    for candidate, is_form in candidates:
        for pos in ("n", "v", "a", "r"):
            if builder.wn.senses(candidate, pos) and (" " in candidate or pos in "ar"):
                kind = kind_of_source(pos, candidate)
                return "generated form of a " + kind if is_form else kind
    for candidate, is_form in candidates:
        if candidate in curated_keys:
            return "generated form of a reviewed entry" if is_form else "reviewed entry"
    return "unknown"


def is_offered(matched, alternative, builder):
    """Whether today's list still offers alternative for matched."""
    key = matched.lower()
    if key not in builder.entries and key.split(" ")[0] in wordnet_phrases.CONTRACTION_ENDS:
        key = key.split(" ", 1)[1]
    return alternative.lower() in builder.entries.get(key, [])


def kind_of_source(source, key):
    if source == "reviewed":
        return "reviewed entry"
    if " " not in key:
        return "WordNet single word"
    return {"n": "WordNet compound noun", "v": "WordNet phrasal verb"}.get(
        source, "WordNet other phrase")


def main():
    builder, curated = builder_and_curated(
        sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wordnet",
        sys.argv[2] if len(sys.argv) > 2 else "/usr/share/dict/scowl")
    curated_keys = {key for kind, key, _ in curated if kind != "drop"}
    wrong = defaultdict(Counter)
    still = Counter()
    unusable = defaultdict(Counter)
    examples = defaultdict(list)
    total_rows = total_tokens = 0
    for name in FILES:
        rows = read_judgments(os.path.join(HERE, name + "-first-run.tsv"))["new"]
        total_rows += len(rows)
        tokens = defaultdict(list)
        for row in rows:
            tokens[(row["passage"], row["token"])].append(row)
        total_tokens += len(tokens)
        for token in tokens.values():
            faults = [r for r in token if r["verdict"] != "ok"]
            for row in faults:
                kind = kind_of(row["matched"], row["alternative"], builder, curated_keys)
                wrong[kind][row["verdict"]] += 1
                still[kind] += is_offered(row["matched"], row["alternative"], builder)
                examples[kind].append("%s %s|%s (%s)" % (row["passage"], row["matched"],
                                                         row["alternative"], row["verdict"]))
            if len(faults) == len(token):
                kind = kind_of(faults[0]["matched"], faults[0]["alternative"], builder,
                               curated_keys)
                unusable[kind][faults[0]["verdict"]] += 1
    print("# Faults of the first runs\n")
    print("Every alternative judged wrong and every token without a usable alternative in the")
    print("first runs of the fresh groups (%s), by cause and by the kind of entry behind it;"
          % ", ".join(f + "-first-run.tsv" for f in (FILES[0], FILES[-1])))
    print("%d alternatives, %d tokens. Printed by first_run_faults.py.\n" % (total_rows, total_tokens))
    for title, table in (("alternatives judged wrong", wrong),
                         ("tokens without a usable alternative (cause of the first)", unusable)):
        print("%s\n" % title.capitalize())
        offered = table is wrong
        print("| kind of entry | %s | all |%s" % (" | ".join(c[1] for c in CAUSES),
                                                  " still offered today |" if offered else ""))
        print("|---|%s---|%s" % ("---|" * len(CAUSES), "---|" if offered else ""))
        for kind in KINDS:
            if table[kind]:
                print("| %s | %s | %d |%s" % (kind, " | ".join(str(table[kind][c]) for c, _ in CAUSES),
                                              sum(table[kind].values()),
                                              " %d |" % still[kind] if offered else ""))
        print("| all | %s | %d |%s\n" % (" | ".join(str(sum(t[c] for t in table.values()))
                                                    for c, _ in CAUSES),
                                         sum(sum(t.values()) for t in table.values()),
                                         " %d |" % sum(still.values()) if offered else ""))
    if "-v" in os.environ.get("FAULTS", ""):
        for kind in KINDS:
            print(kind, "\n  " + "\n  ".join(examples[kind]))


if __name__ == "__main__":
    main()
