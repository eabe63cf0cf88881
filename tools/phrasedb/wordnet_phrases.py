#!/usr/bin/env python3
"""Builds a Loomcraft phrase list from WordNet 3.0 (Debian package wordnet-base).

Each line is a key phrase in lower case followed by its alternatives, separated by "|",
lines ended by CR LF; the output is plain ASCII.

Which entries are kept, and why (a Smart Tokens pass replaces every whole-word occurrence
of a key, whatever its context, so an entry must read well wherever its key occurs):

* Keys are WordNet's multi-word lemmas (two or more words), made of the letters a to z,
  with single spaces, hyphens and apostrophes between them. Single words are left to the
  synonym window, where the user picks the sense by hand.
* A verb, adjective or adverb key must have been seen in WordNet's sense-tagged corpus
  (a tag count above zero in its index line): phrasal verbs and idioms ("come up to")
  mean different things in different places, and their untagged ones make odd spins.
  Compound nouns ("swimming pool") name one thing and are kept either way.
* Only the key's most frequent sense counts, in the part of speech where the key was
  tagged most often: alternatives from rarer senses would change the meaning.
* Proper names are left out: a sense counts only where the synset lists the lemma in lower
  case, and synsets that are instances of something (WordNet's "@i" pointer: people,
  places, events) are skipped. Alternatives written with a capital are dropped for the
  same reason.
* An alternative is kept only when the synset is among its own first two senses, so that
  its main meaning is the key's ("a lot" gets "lots", "a great deal", not "mountain" or
  "pot"), at most eight per key, in the synset's order.
* A key with no alternative left is dropped: it would only wrap itself in braces.
* Keys with more words come first, then alphabetical order: the pass applies entries in
  list order, so "ice cream cone" must come before "ice cream".

Usage: wordnet_phrases.py [WORDNET_DIR] > phrases.txt
"""

import re
import sys
from pathlib import Path

POSES = [("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "r")]
WORD = re.compile(r"^[a-z]+(?:['-][a-z]+)*'?$")
MAX_ALTERNATIVES = 8
MAX_SENSE_OF_ALTERNATIVE = 2


def phrase_of(lemma):
    """WordNet lemma -> phrase: underscores become spaces, adjective markers go."""
    return re.sub(r"\([a-z]+\)$", "", lemma).replace("_", " ")


def is_plain(phrase):
    words = phrase.split(" ")
    return all(WORD.match(w) for w in words)


def read_synsets(folder, file_name):
    """offset -> (lemmas as written, is an instance)."""
    synsets = {}
    with open(folder / ("data." + file_name), encoding="latin-1") as data:
        for line in data:
            if line.startswith("  "):
                continue  # licence header
            fields = line.split(" | ")[0].split()
            offset = fields[0]
            count = int(fields[3], 16)
            lemmas = [phrase_of(fields[4 + 2 * i]) for i in range(count)]
            rest = fields[4 + 2 * count:]
            pointers = int(rest[0])
            symbols = [rest[1 + 4 * i] for i in range(pointers)]
            synsets[offset] = (lemmas, "@i" in symbols)
    return synsets


def read_index(folder, file_name):
    """phrase -> (tagged sense count, synset offsets in sense order)."""
    index = {}
    with open(folder / ("index." + file_name), encoding="latin-1") as lines:
        for line in lines:
            if line.startswith("  "):
                continue
            fields = line.split()
            lemma = phrase_of(fields[0])
            synset_count = int(fields[2])
            pointer_count = int(fields[3])
            tagged = int(fields[5 + pointer_count])
            offsets = fields[6 + pointer_count:6 + pointer_count + synset_count]
            index[lemma] = (tagged, offsets)
    return index


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wordnet")
    synsets = {}
    indexes = {}
    for file_name, pos in POSES:
        synsets[pos] = read_synsets(folder, file_name)
        indexes[pos] = read_index(folder, file_name)

    def senses_of(phrase, pos):
        """The synsets where phrase is written in lower case, in sense order."""
        entry = indexes[pos].get(phrase)
        if not entry:
            return []
        return [o for o in entry[1] if phrase in synsets[pos][o][0]]

    keys = set()
    for pos in indexes:
        keys.update(k for k in indexes[pos] if " " in k and is_plain(k))

    entries = []
    for key in keys:
        best = None
        for _, pos in POSES:
            entry = indexes[pos].get(key)
            if not entry or (entry[0] == 0 and pos != "n"):
                continue
            senses = senses_of(key, pos)
            if not senses or synsets[pos][senses[0]][1]:
                continue
            if best is None or entry[0] > best[0]:
                best = (entry[0], pos, senses[0])
        if best is None:
            continue
        _, pos, offset = best
        alternatives = []
        for lemma in synsets[pos][offset][0]:
            if lemma == key or lemma in alternatives or not is_plain(lemma):
                continue
            if offset not in senses_of(lemma, pos)[:MAX_SENSE_OF_ALTERNATIVE]:
                continue
            alternatives.append(lemma)
        if alternatives:
            entries.append((key, alternatives[:MAX_ALTERNATIVES]))

    entries.sort(key=lambda e: (-len(e[0].split(" ")), e[0]))
    out = sys.stdout.buffer
    for key, alternatives in entries:
        out.write(("|".join([key] + alternatives) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
