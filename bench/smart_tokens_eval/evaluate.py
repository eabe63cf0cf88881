#!/usr/bin/env python3
"""Figures of Smart Tokens on the evaluation passages, from a reader's verdicts.

judgments.tsv has one line per alternative offered, as run.sh lists them in tokens-old.tsv
and tokens-new.tsv (database, passage, token, text matched, alternative), then the verdict:
"ok" (reads right if chosen in that place) or why not: "sense" (wrong sense), "rare" (a rare
or dated word), "fit" (does not fit the words around it), "pos" (wrong part of speech or
number), "article" (needs the other of "a"/"an"), then "inflected" when the text matched is
an inflected form (ended up, tomato plants), and a note.

inflected-uses.tsv lists the real inflected uses of phrases in the passages (ended up, tomato
plants) that a reader would want found; a use counts as found when a token of it offers an
alternative that reads right.

Passages 01-13 are the ones the database's rules were worked out on; h1-h5 were added
afterwards and judged once, so their figures show how the rules do on prose they were not
made for. Their first run then prompted a review, so n1-n7 were added later still, of other
kinds of prose, and judged on their own first run (fresh-first-run.tsv) before any rule or
entry was changed for what failed there. m1-m7, of yet other kinds, were added after the
changes that n1-n7 prompted and judged on their own first run (second-fresh-first-run.tsv):
the figures of prose the database had never been tuned on. k1-k7 (fishing reports, letters to
the editor, local history) were added after the changes m1-m7 prompted and judged on their
first run (third-fresh-first-run.tsv). p1-p8 (a product review, a parenting blog, a DIY post, a
sports report, a recipe, a health article, a travel list, a pet blog) were added after the
changes k1-k7 prompted and judged on their first run (fourth-fresh-first-run.tsv); q1-q8
(restaurant reviews, hiking reports, moving house blogs, a car blog) after the changes p1-p8
prompted, judged on their first run (fifth-fresh-first-run.tsv); r1-r8 (wedding, photography,
college and small business blogs) after the changes q1-q8 prompted, judged on their first
run (sixth-fresh-first-run.tsv); s1-s8 (food bank, bike commuting, beer review and book club
blogs) after those changes and a review of WordNet's entries of common words, judged on their
first run (seventh-fresh-first-run.tsv); t1-t8 (beekeeping, stargazing, golf and backyard chicken
blogs) after those changes and a review of the entries met most often in everyday prose,
judged on their first run (eighth-fresh-first-run.tsv); u1-u6 (a camping column, garage sale,
snow storm and knitting blogs) after those changes and a pass over everyday phrasal verbs and
compounds in all their forms, judged on their first run (ninth-fresh-first-run.tsv); v1-v8 (aquarium,
cycling club, thrift store and cooking class blogs) after those changes, judged on their first
run (tenth-fresh-first-run.tsv); w1-w6 (farmers market, dog training class, quilting blogs and a home
repair column) after those changes, judged on their first run (eleventh-fresh-first-run.tsv); x1-x8
(a running club newsletter, a hardware store blog, a baking blog, a birding trip report, a
parenting question, an amateur musical review, a garden club letter and a road trip diary) after
those changes, judged on their first run (twelfth-fresh-first-run.tsv); y1-y6 (a pottery class
blog, a ski day report, a kayaking blog, a woodworking blog, a bowling league blog and an essay
on cleaning rented flats) after the changes x1-x8 prompted, judged on their first run
(thirteenth-fresh-first-run.tsv); z1-z8 (a new tent's first pitching, a block association
letter, a dog walking blog, a shelter volunteer's first day, a weeknight dinners blog, a piano
student's forum post, a swim lessons blog and a leaf raking blog) after the changes y1-y6
prompted, judged on their first run (fourteenth-fresh-first-run.tsv); aa1-aa6 (a board games night
diary, a first yoga class, an apple orchard weekend, a dentist appointment, a model railroad
progress report and a library book sale's thanks) after those changes and the tally of every
first run's faults, judged on their first run (fifteenth-fresh-first-run.tsv); ab1-ab8 (a best
man's speech, a car that will not start, a new father's first week, a community garden workday,
a thrift store dresser, a marathon race report, a school bake sale and a corner of houseplants)
after the changes aa1-aa6 prompted, judged on their first run (sixteenth-fresh-first-run.tsv);
ac1-ac6 (a hive inspection, a ten-year reunion, kitchen cabinets going in, a fifth birthday
party, a chess club tournament and a soccer coach's letter) after the changes ab1-ab8 and the
tally of missed inflected uses prompted, judged on their first run
(seventeenth-fresh-first-run.tsv); ad1-ad8 (a yard work weekend, adopting a shelter cat, a
farmers market haul, closing on a first home, hiking with kids, sewing a dress, a church potluck
and a late commuter train) after the changes ac1-ac6 prompted, judged on their first run
(eighteenth-fresh-first-run.tsv); ae1-ae8 (a volunteer fire department's newsletter, a bird
feeder blog, a high school graduation note, strawberry picking with children, a first day of
kindergarten, a night at the county fair, a Christmas tree farm and a flat tire in the rain)
after the changes ad1-ad8 prompted, judged on their first run (nineteenth-fresh-first-run.tsv);
af1-af8 (a pumpkin farm's corn maze, parallel parking practice, a lemonade stand, a first
Thanksgiving hosted, strawberry jam, a first piano recital, a beach house's sandcastles and a
new puppy's first nights) after the changes ae1-ae8 and the tally of missed inflected uses
prompted, judged on their first run (twentieth-fresh-first-run.tsv); ag1-ag8 (a how-to on a
clogged drain, a mattress buying guide, tomatoes in raised beds, two house fires in the local
news, a running guide, budgeting cutbacks, a hotel review and a personal blog: the kinds of
prose spun most) after the changes af1-af8 prompted, judged on their first run
(twenty-first-fresh-first-run.tsv); ah1-ah8 (shower grout, a used car buying guide, potatoes in
containers, two cars driven into buildings, breathing for runners, monthly bills, a stay at an
inn and an ordinary Saturday: the same kinds) after the changes ag1-ag8 prompted, judged on
their first run (twenty-second-fresh-first-run.tsv); ai1-ai6 (a clogged sink, a new vacuum, a
weekend at a grandmother's, two drivers taken to hospital, a day trip by train and soup night:
the same kinds) after the changes ah1-ah8 prompted, judged on their first run
(twenty-third-fresh-first-run.tsv).

Usage: evaluate.py                    prints the figures of both databases
       evaluate.py --tokens PREFIX    lists the alternatives of Smart Tokens' outputs PREFIX*.txt
"""

import glob
import os
import re
import subprocess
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
                print("\t".join([db, name.split("-")[0], str(number), pieces[0], alternative,
                                 (before + "[]" + after).replace("\t", " ")]))


TUNED = "passages 01-13 (the rules were worked out on them)"
HELD_OUT = ("passages h1-h5 (held out: first run = the first database built after they were\n"
            "added, judged once and kept in heldout-first-run.tsv; now = after a review of the\n"
            "entries most often met in prose, which their first run prompted)")


FRESH = ("passages n1-n7 (fresh held-out: first run = the database as it was when they were\n"
         "added, judged once and kept in fresh-first-run.tsv; now = after the rules and the\n"
         "review that their first run prompted)")


SECOND_FRESH = ("passages m1-m7 (second fresh held-out: first run = the database after the\n"
                "changes n1-n7 prompted, judged once and kept in second-fresh-first-run.tsv)")


THIRD_FRESH = ("passages k1-k7 (third fresh held-out: first run = the database after the\n"
               "changes m1-m7 prompted, judged once and kept in third-fresh-first-run.tsv)")


FOURTH_FRESH = ("passages p1-p8 (fourth fresh held-out: a product review, a parenting blog, a DIY\n"
                "post, a sports report, a recipe, a health article, a travel list and a pet blog;\n"
                "first run = the database after the changes k1-k7 prompted, judged once and kept in\n"
                "fourth-fresh-first-run.tsv)")


FIFTH_FRESH = ("passages q1-q8 (fifth fresh held-out: restaurant reviews, hiking reports, moving\n"
               "house blogs, a car blog; first run = the database after the changes p1-p8\n"
               "prompted, judged once and kept in fifth-fresh-first-run.tsv)")


SIXTH_FRESH = ("passages r1-r8 (sixth fresh held-out: wedding, photography, college and small\n"
               "business blogs; first run = the database after the changes q1-q8 prompted, judged\n"
               "once and kept in sixth-fresh-first-run.tsv)")


SEVENTH_FRESH = ("passages s1-s8 (seventh fresh held-out: food bank, bike commuting, beer review and\n"
                 "book club blogs; first run = the database after the changes r1-r8 prompted and a\n"
                 "review of WordNet's entries of common words, judged once and kept in\n"
                 "seventh-fresh-first-run.tsv)")


EIGHTH_FRESH = ("passages t1-t8 (eighth fresh held-out: beekeeping, stargazing, golf and backyard\n"
                "chicken blogs; first run = the database after the changes s1-s8 prompted and a\n"
                "review of the entries met most often in everyday prose, judged once and kept in\n"
                "eighth-fresh-first-run.tsv)")


NINTH_FRESH = ("passages u1-u6 (ninth fresh held-out: a camping column, garage sale, snow storm\n"
               "and knitting blogs; first run = the database after the changes t1-t8 prompted and\n"
               "the everyday phrasal verbs and compounds in all their forms, judged once and kept\n"
               "in ninth-fresh-first-run.tsv)")


TENTH_FRESH = ("passages v1-v8 (tenth fresh held-out: aquarium, cycling club ride, thrift store and\n"
               "cooking class blogs; first run = the database after the changes u1-u6 prompted,\n"
               "judged once and kept in tenth-fresh-first-run.tsv)")


ELEVENTH_FRESH = ("passages w1-w6 (eleventh fresh held-out: farmers market, dog training class and\n"
                  "quilting blogs, a home repair column; first run = the database after the changes\n"
                  "v1-v8 prompted, judged once and kept in eleventh-fresh-first-run.tsv)")


TWELFTH_FRESH = ("passages x1-x8 (twelfth fresh held-out: a running club newsletter, a hardware store\n"
                 "blog, a baking blog, a birding trip report, a parenting question, an amateur musical\n"
                 "review, a garden club letter and a road trip diary; first run = the database after\n"
                 "the changes w1-w6 prompted, judged once and kept in twelfth-fresh-first-run.tsv)")


THIRTEENTH_FRESH = ("passages y1-y6 (thirteenth fresh held-out: pottery class, ski day, kayaking,\n"
                    "woodworking and bowling league blogs and an essay on cleaning rented flats; first\n"
                    "run = the database after the changes x1-x8 prompted, judged once and kept in\n"
                    "thirteenth-fresh-first-run.tsv)")


FOURTEENTH_FRESH = ("passages z1-z8 (fourteenth fresh held-out: a new tent's first pitching, a block\n"
                    "association letter, a dog walking blog, a shelter volunteer's first day, a weeknight\n"
                    "dinners blog, a piano student's forum post, a swim lessons blog and a leaf raking\n"
                    "blog; first run = the database after the changes y1-y6 prompted, judged once and\n"
                    "kept in fourteenth-fresh-first-run.tsv)")


FIFTEENTH_FRESH = ("passages aa1-aa6 (fifteenth fresh held-out: a board games night diary, a first yoga\n"
                   "class, an apple orchard weekend, a dentist appointment, a model railroad progress\n"
                   "report and a library book sale's thanks; first run = the database after the changes\n"
                   "z1-z8 and the tally of every first run's faults prompted, judged once and kept in\n"
                   "fifteenth-fresh-first-run.tsv)")


SIXTEENTH_FRESH = ("passages ab1-ab8 (sixteenth fresh held-out: a best man's speech, a car that will not\n"
                   "start, a new father's first week, a community garden workday, a thrift store dresser,\n"
                   "a marathon race report, a school bake sale and a corner of houseplants; first run =\n"
                   "the database after the changes aa1-aa6 prompted, judged once and kept in\n"
                   "sixteenth-fresh-first-run.tsv)")


SEVENTEENTH_FRESH = ("passages ac1-ac6 (seventeenth fresh held-out: a hive inspection, a ten-year\n"
                     "reunion, kitchen cabinets going in, a fifth birthday party, a chess club\n"
                     "tournament and a soccer coach's letter; first run = the database after the\n"
                     "changes ab1-ab8 and the tally of missed inflected uses prompted, judged once and\n"
                     "kept in seventeenth-fresh-first-run.tsv)")


EIGHTEENTH_FRESH = ("passages ad1-ad8 (eighteenth fresh held-out: a yard work weekend, adopting a\n"
                    "shelter cat, a farmers market haul, closing on a first home, hiking with kids,\n"
                    "sewing a dress, a church potluck and a late commuter train; first run = the\n"
                    "database after the changes ac1-ac6 prompted, judged once and kept in\n"
                    "eighteenth-fresh-first-run.tsv)")


NINETEENTH_FRESH = ("passages ae1-ae8 (nineteenth fresh held-out: a volunteer fire department's\n"
                    "newsletter, a bird feeder blog, a high school graduation note, strawberry picking\n"
                    "with children, a first day of kindergarten, a night at the county fair, a Christmas\n"
                    "tree farm and a flat tire in the rain; first run = the database after the changes\n"
                    "ad1-ad8 prompted, judged once and kept in nineteenth-fresh-first-run.tsv)")


TWENTIETH_FRESH = ("passages af1-af8 (twentieth fresh held-out: a pumpkin farm's corn maze,\n"
                   "parallel parking practice, a lemonade stand, a first Thanksgiving hosted,\n"
                   "strawberry jam, a first piano recital, a beach house's sandcastles and a new\n"
                   "puppy's first nights; first run = the database after the changes ae1-ae8 and\n"
                   "the tally of missed inflected uses prompted, judged once and kept in\n"
                   "twentieth-fresh-first-run.tsv)")


TWENTY_FIRST_FRESH = ("passages ag1-ag8 (twenty-first fresh held-out: a how-to on a clogged drain, a\n"
                      "mattress buying guide, tomatoes in raised beds, two house fires in the local\n"
                      "news, a running guide, budgeting cutbacks, a hotel review and a personal blog;\n"
                      "first run = the database after the changes af1-af8 prompted, judged once and\n"
                      "kept in twenty-first-fresh-first-run.tsv)")


TWENTY_SECOND_FRESH = ("passages ah1-ah8 (twenty-second fresh held-out: shower grout, a used car buying\n"
                       "guide, potatoes in containers, two cars driven into buildings, breathing for\n"
                       "runners, monthly bills, a stay at an inn and an ordinary Saturday; first run =\n"
                       "the database after the changes ag1-ag8 prompted, judged once and kept in\n"
                       "twenty-second-fresh-first-run.tsv)")


TWENTY_THIRD_FRESH = ("passages ai1-ai6 (twenty-third fresh held-out: a clogged sink, a new vacuum, a\n"
                      "weekend at a grandmother's, two drivers taken to hospital, a day trip by train\n"
                      "and soup night; first run = the database after the changes ah1-ah8 prompted,\n"
                      "judged once and kept in twenty-third-fresh-first-run.tsv)")


# The groups in the order they are printed: the letters their passages' names begin with
# (none for the passages the rules were worked out on), the heading, and the file that keeps
# their first run.
GROUPS = [
    ("", TUNED, None),
    ("h", HELD_OUT, "heldout-first-run.tsv"),
    ("n", FRESH, "fresh-first-run.tsv"),
    ("m", SECOND_FRESH, "second-fresh-first-run.tsv"),
    ("k", THIRD_FRESH, "third-fresh-first-run.tsv"),
    ("p", FOURTH_FRESH, "fourth-fresh-first-run.tsv"),
    ("q", FIFTH_FRESH, "fifth-fresh-first-run.tsv"),
    ("r", SIXTH_FRESH, "sixth-fresh-first-run.tsv"),
    ("s", SEVENTH_FRESH, "seventh-fresh-first-run.tsv"),
    ("t", EIGHTH_FRESH, "eighth-fresh-first-run.tsv"),
    ("u", NINTH_FRESH, "ninth-fresh-first-run.tsv"),
    ("v", TENTH_FRESH, "tenth-fresh-first-run.tsv"),
    ("w", ELEVENTH_FRESH, "eleventh-fresh-first-run.tsv"),
    ("x", TWELFTH_FRESH, "twelfth-fresh-first-run.tsv"),
    ("y", THIRTEENTH_FRESH, "thirteenth-fresh-first-run.tsv"),
    ("z", FOURTEENTH_FRESH, "fourteenth-fresh-first-run.tsv"),
    ("aa", FIFTEENTH_FRESH, "fifteenth-fresh-first-run.tsv"),
    ("ab", SIXTEENTH_FRESH, "sixteenth-fresh-first-run.tsv"),
    ("ac", SEVENTEENTH_FRESH, "seventeenth-fresh-first-run.tsv"),
    ("ad", EIGHTEENTH_FRESH, "eighteenth-fresh-first-run.tsv"),
    ("ae", NINETEENTH_FRESH, "nineteenth-fresh-first-run.tsv"),
    ("af", TWENTIETH_FRESH, "twentieth-fresh-first-run.tsv"),
    ("ag", TWENTY_FIRST_FRESH, "twenty-first-fresh-first-run.tsv"),
    ("ah", TWENTY_SECOND_FRESH, "twenty-second-fresh-first-run.tsv"),
    ("ai", TWENTY_THIRD_FRESH, "twenty-third-fresh-first-run.tsv"),
]


def group_of(passage):
    """The letters a passage's name begins with ("ad" for ad5, "" for 07)."""
    return re.match(r"[a-z]*", passage).group(0)


def inflected_found(rows, uses):
    """How many of the real inflected uses got a token with an alternative that reads right; a
    token of a longer phrase holding the use ("headed out the door" for "headed out") counts."""
    good = defaultdict(list)
    tokens = defaultdict(list)
    for row in rows:
        tokens[(row["passage"], row["token"])].append(row)
    for token in tokens.values():
        if any(r["verdict"] == "ok" for r in token):
            good[token[0]["passage"]].append(" %s " % token[0]["matched"].lower())
    found = 0
    for passage, use in uses:
        holding = next((m for m in good[passage] if " %s " % use in m), None)
        if holding is not None:
            good[passage].remove(holding)
            found += 1
    return found


def figures(rows, uses):
    tokens = defaultdict(list)
    for row in rows:
        tokens[(row["passage"], row["token"])].append(row)
    right = sum(r["verdict"] == "ok" for r in rows)
    usable = sum(any(r["verdict"] == "ok" for r in t) for t in tokens.values())
    rare_words = {r["alternative"].lower() for r in rows if r["verdict"] == "rare"}
    return {
        "alternatives that read correctly if chosen":
            "%d of %d, %.0f%%" % (right, len(rows), 100.0 * right / max(len(rows), 1)),
        "tokens without a usable alternative":
            "%d of %d, %.0f%%" % (len(tokens) - usable, len(tokens),
                                  100.0 * (len(tokens) - usable) / max(len(tokens), 1)),
        "tokens with a usable alternative": usable,
        "real inflected uses found, alternatives in the same form":
            "%d of %d" % (inflected_found(rows, uses), len(uses)),
        '"a"/"an" errors; alternatives with a rare word':
            "%d; %d" % (sum(r["verdict"] == "article" for r in rows), len(rare_words)),
        "faults (sense, rare, fit, pos, a/an)":
            " ".join(str(sum(r["verdict"] == v for r in rows))
                     for v in ("sense", "rare", "fit", "pos", "article")),
    }, sorted(rare_words)


GOALS = {
    "alternatives that read correctly if chosen": ">= 90%",
    "tokens without a usable alternative": "<= 10%",
    "tokens with a usable alternative": ">= 1.5x today",
    "real inflected uses found, alternatives in the same form": ">= 18 of 20",
    '"a"/"an" errors; alternatives with a rare word': "0; 0",
    "faults (sense, rare, fit, pos, a/an)": "",
}


def table(title, columns, uses):
    """columns: [(heading, rows)], the first one today's."""
    results = [(heading,) + figures(rows, uses) for heading, rows in columns]
    today = results[0][1]["tokens with a usable alternative"]
    for _, values, _ in results[1:]:
        usable = values["tokens with a usable alternative"]
        values["tokens with a usable alternative"] = "%d (%.2fx)" % (usable, usable / max(today, 1))
    print("%s\n" % title)
    print("| measure | %s | goal |" % " | ".join(heading for heading, _, _ in results))
    print("|---|%s---|" % ("---|" * len(results)))
    for key in results[0][1]:
        print("| %s | %s | %s |" % (key, " | ".join(str(v[key]) for _, v, _ in results),
                                    GOALS[key]))
    print()
    for heading, _, rare in results:
        print("rare words, %s: %s" % (heading, ", ".join(rare) or "none"))
    print()


def read_judgments(path):
    """db -> its rows of a judgments file."""
    fields = ["db", "passage", "token", "matched", "alternative", "verdict", "inflected", "note"]
    rows = defaultdict(list)
    with open(path, encoding="utf-8") as lines:
        next(lines)
        for line in lines:
            values = line.rstrip("\n").split("\t")
            row = dict(zip(fields, values + [""] * len(fields)))
            rows[row["db"]].append(row)
    return rows


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--tokens":
        list_tokens(sys.argv[2])
        return
    rows = read_judgments(os.path.join(HERE, "judgments.tsv"))
    with open(os.path.join(HERE, "inflected-uses.tsv"), encoding="utf-8") as lines:
        uses = [tuple(l.rstrip("\n").split("\t")[:2]) for l in lines][1:]
    print("Smart Tokens on real prose: today = the database before this work (run.sh names its\n"
          "commit), now = data/longphrs.dat. Synonym-window forms: bench/synonym_forms/; time on\n"
          "100 KB: bench_phrase.\n")
    groups = [(title, (lambda p, letters=letters: group_of(p) == letters), first_run)
              for letters, title, first_run in GROUPS]
    for title, keep, first_run in groups + [("all passages", lambda p: True, None)]:
        pick = lambda db: [r for r in rows[db] if keep(r["passage"])]
        columns = [("today", pick("old"))]
        if first_run:
            columns.append(("first run", read_judgments(os.path.join(HERE, first_run))["new"]))
        columns.append(("now", pick("new")))
        table(title, columns, [u for u in uses if keep(u[0])])
    synonym_forms()


def synonym_forms():
    """The synonym window's row of the table, from bench/synonym_forms (needs loomcraft-cli)."""
    script = os.path.join(HERE, "..", "synonym_forms", "synonym_forms.py")
    cli = os.path.join(HERE, "..", "..", "build-tests", "bin", "loomcraft-cli")
    print("the synonym window and the time\n")
    print("| measure | today | now | goal |")
    print("|---|---|---|---|")
    found = None
    if os.path.exists(cli):
        result = subprocess.run([sys.executable, script, cli], capture_output=True, text=True)
        found = re.search(r"before (\d+ of \d+), after (\d+ of \d+)", result.stdout)
    print("| inflected words whose synonyms include one in their own form | %s | %s | >= 24 of 30 |"
          % (found.groups() if found else ("(build loomcraft-cli)", "")))
    print("| Smart Tokens on 100 KB | | build-tests/bin/bench_phrase "
          "--benchmark_filter=SmartTokens | <= 50 ms |")


if __name__ == "__main__":
    main()
