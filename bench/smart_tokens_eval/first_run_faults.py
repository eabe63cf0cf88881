#!/usr/bin/env python3
"""Tally of the faults of every fresh passage group's first run, by cause and by the kind of
entry behind them, as a Markdown table (first-run-faults.md holds its output).

The kind is told by building the phrase list as build-longphrs.sh does and asking where the
text matched comes from: a reviewed entry of common_phrases.txt, or one of WordNet's single
words, compound nouns, phrasal verbs or other phrases (adverbs, adjectives, idioms); a form
the build made (a past, a plural) is counted as a generated form. An entry since left out is
looked up in WordNet's index and in the reviewed list's drops.

The second part tallies the real inflected uses (inflected-uses.tsv) that the first runs of
the groups in USE_GROUPS missed, by kind of use and by why, with those found now (the verdicts
of judgments.tsv on data/longphrs.dat); FAULTS=-v lists them.

Usage: first_run_faults.py [WORDNET] [SCOWL]
"""

import glob
import os
import re
import sys
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "phrasedb"))
import wordnet_phrases  # noqa: E402
from evaluate import read_judgments, group_of  # noqa: E402

FILES = ["fresh", "second-fresh", "third-fresh", "fourth-fresh", "fifth-fresh", "sixth-fresh",
         "seventh-fresh", "eighth-fresh", "ninth-fresh", "tenth-fresh", "eleventh-fresh",
         "twelfth-fresh", "thirteenth-fresh", "fourteenth-fresh"]
# The groups whose first runs' missed inflected uses are tallied, with the files of those runs.
USE_GROUPS = [("v", "tenth-fresh"), ("w", "eleventh-fresh"), ("x", "twelfth-fresh"),
              ("y", "thirteenth-fresh"), ("z", "fourteenth-fresh"), ("aa", "fifteenth-fresh"),
              ("ab", "sixteenth-fresh"), ("ac", "seventeenth-fresh"), ("ad", "eighteenth-fresh"),
              ("ae", "nineteenth-fresh"), ("af", "twentieth-fresh"), ("ag", "twenty-first-fresh"),
              ("ah", "twenty-second-fresh")]
USE_KINDS = [
    ("phrasal", "phrasal verb -ed/-ing/-s with its particle (came out, growing up, picking up)"),
    ("preposition", "verb + preposition (focused on, thinking about, waved at)"),
    ("plural", "plural compound noun (thrift stores, family members, lug nuts)"),
    ("idiom", "verb idiom (took her time, lost count of, fell back into)"),
    ("get", "got/getting + word (got there, got into, got the hint)"),
    ("keep", "-ing or \"to\" after keep/start/stop/begin (kept saying, started filling)"),
]
WHYS = [("none", "no key at all"), ("wordnet", "WordNet's, left out (several meanings)"),
        ("forms", "key only in other forms"), ("offered", "offered, no alternative right"),
        ("since", "key added since")]
PARTICLE_WORDS = frozenset("up out down off over back away around along in through together "
                           "apart by".split())
PREPOSITION_WORDS = frozenset("of on at for to with from about into onto upon against after "
                              "like".split())
GET_FORMS = frozenset("get gets got getting gotten".split())
ASPECT_VERBS = frozenset("keep keeps kept keeping start starts started starting stop stops "
                         "stopped stopping begin begins began begun beginning".split())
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


def missed_uses(rows, uses):
    """The uses of [(passage, use)] that no token with an alternative that reads right holds
    (as evaluate.inflected_found counts them), each with whether some token held it at all."""
    good, held = defaultdict(list), defaultdict(list)
    tokens = defaultdict(list)
    for row in rows:
        tokens[(row["passage"], row["token"])].append(row)
    for token in tokens.values():
        matched = " %s " % token[0]["matched"].lower()
        held[token[0]["passage"]].append(matched)
        if any(r["verdict"] == "ok" for r in token):
            good[token[0]["passage"]].append(matched)
    missed = []
    for passage, use in uses:
        holding = next((m for m in good[passage] if " %s " % use in m), None)
        if holding is None:
            missed.append((passage, use, any(" %s " % use in m for m in held[passage])))
        else:
            good[passage].remove(holding)
    return missed


def kind_of_use(use, builder, curated_keys):
    words = use.split(" ")
    if words[0] in GET_FORMS:
        return "get"
    if len(words) > 1 and words[0] in ASPECT_VERBS and (words[1].endswith("ing") or
                                                         words[1] == "to"):
        return "keep"
    if len(words) > 1 and builder.is_plural(words[-1]):
        singular = [" ".join(words[:-1] + [b])
                    for b in bases_of(words[-1], builder.wn.exceptions["n"])]
        if any(builder.wn.senses(s, "n") or s in curated_keys for s in singular) or \
                not builder.is_verb_form(words[0]):
            return "plural"
    if len(words) == 2 and words[1] in PARTICLE_WORDS:
        return "phrasal"
    if len(words) == 2 and words[1] in PREPOSITION_WORDS:
        return "preposition"
    return "idiom"


def why_missed(use, offered, found, builder, curated_keys):
    """Why a use had no token that read right on its first run, told from today's list."""
    if offered:
        return "offered"
    if found or use in builder.entries:
        return "since"
    words = use.split(" ")
    bases = [" ".join([b] + words[1:]) for b in bases_of(words[0], builder.wn.exceptions["v"])]
    bases += [" ".join(words[:-1] + [b]) for b in bases_of(words[-1], builder.wn.exceptions["n"])]
    if any(b in builder.entries or b in curated_keys for b in bases):
        return "forms"
    if any(builder.wn.senses(b, pos) for b in [use] + bases for _, pos in wordnet_phrases.POSES):
        return "wordnet"
    return "none"


def uses_tally(builder, curated_keys):
    """The Markdown tally of the inflected uses missed on the first runs of USE_GROUPS."""
    with open(os.path.join(HERE, "inflected-uses.tsv"), encoding="utf-8") as lines:
        uses = [tuple(l.rstrip("\n").split("\t")[:2]) for l in lines][1:]
    now = read_judgments(os.path.join(HERE, "judgments.tsv"))["new"]
    table = defaultdict(Counter)
    groups = defaultdict(set)
    found_now = Counter()
    listed = []
    total = missed_total = 0
    for letters, name in USE_GROUPS:
        mine = [u for u in uses if group_of(u[0]) == letters]
        total += len(mine)
        first = missed_uses(read_judgments(os.path.join(HERE, name + "-first-run.tsv"))["new"],
                            mine)
        still = {(p, u) for p, u, _ in missed_uses(
            [r for r in now if group_of(r["passage"]) == letters], mine)}
        for passage, use, offered in first:
            found = (passage, use) not in still
            kind = kind_of_use(use, builder, curated_keys)
            why = why_missed(use, offered, found, builder, curated_keys)
            table[kind][why] += 1
            groups[kind].add(letters)
            found_now[kind] += found
            missed_total += 1
            listed.append("%s %s: %s, %s%s" % (passage, use, kind, why, ", found now" if found else ""))
    print("## Real inflected uses missed on the first runs of %s1 to %s8\n"
          % (USE_GROUPS[0][0], USE_GROUPS[-1][0]))
    print("%d of the %d real inflected uses of those %d groups (inflected-uses.tsv) got no token"
          % (missed_total, total, len(USE_GROUPS)))
    print("with an alternative that reads right on their first run. By kind of use and by why,")
    print("the why told from today's list: no key for the use in any form; a key of WordNet's that")
    print("the build leaves out (several meanings, or one never tagged); a key only in other forms")
    print("than the one met; a token that offered only wrong alternatives; or a key in today's list")
    print("(or a longer one that finds the use now). The last column counts those found now.\n")
    print("| kind of use | %s | all | groups | found now |" % " | ".join(w for _, w in WHYS))
    print("|---|%s---|---|---|" % ("---|" * len(WHYS)))
    for kind, title in USE_KINDS:
        if table[kind]:
            print("| %s | %s | %d | %s | %d |" % (
                title, " | ".join(str(table[kind][w]) for w, _ in WHYS),
                sum(table[kind].values()),
                " ".join(l for l, _ in USE_GROUPS if l in groups[kind]), found_now[kind]))
    print("| all | %s | %d | | %d |\n" % (
        " | ".join(str(sum(t[w] for t in table.values())) for w, _ in WHYS), missed_total,
        sum(found_now.values())))
    if "-v" in os.environ.get("FAULTS", ""):
        print("\n".join(listed))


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
    uses_tally(builder, curated_keys)


if __name__ == "__main__":
    main()
