#!/usr/bin/env python3
"""Builds Loomcraft's phrase list from Debian packages: WordNet 3.0 (wordnet-base) for the
phrases and their meanings, SCOWL (scowl) for how common a word is, and Hunspell with the
en_US dictionary (hunspell, hunspell-en-us) to check every inflected form.

Each line is a key phrase in lower case followed by its alternatives, separated by "|",
lines ended by CR LF; the output is plain ASCII.

A Smart Tokens pass replaces every whole-word occurrence of a key, whatever its context, so
an entry must read well wherever its key occurs. Hence:

* Keys are WordNet's multi-word lemmas made of the letters a to z. Single words are left to
  the synonym window, where the user picks the sense by hand.
* One sense must hold wherever the key occurs: its most frequent sense has at least
  DOMINANT_SHARE of the key's sense-tagged uses over all parts of speech ("at least" is a
  minimum about as often as it is "if nothing else", so it is left out). A key never seen in
  the tagged corpus is kept only with a single sense (a compound noun: "swimming pool").
* An alternative must mean that sense in its own usual meaning (it is the alternative's
  most frequent sense, seen in the tagged corpus unless it has no other), be made of common
  words (SCOWL size COMMON_SIZE or below, and none of FORMAL_WORDS), take the same article
  as the key ("a" or "an", by its first sound), and have the same number as the key.
* Proper names and instances (people, places) are left out, and so are alternatives written
  with a capital.
* Keys in TOO_OFTEN_PART_OF_LONGER are mostly the start or end of another phrase in real
  prose ("as well" in "as well as") and are left out.
* Every key also comes in its inflected forms with each alternative in the same form: a verb
  phrase's first word in its -s, past, participle and -ing forms ("ended up|wound up"), a
  noun phrase's last word in the plural ("tomato plants"). A form that is not certain (see
  phrase_forms) or that the en_US dictionary rejects is left out, and so is an alternative
  without it. A mass noun takes no plural ("classical music", never "classical musics"): a
  head noun of MASS_NOUNS, or whose plural SCOWL lists only among its rare words (above
  PLURAL_MAX_SIZE) or not at all, gives a key no plural and an alternative none either. A verb phrase whose first word is mostly a noun ("step in") is only kept in
  the forms that can only be verbs ("stepped in"): "a step in" is not the verb.
* A key whose base form is also its past or participle ("cut back on", "has come back")
  keeps only the alternatives that are so too: "I cut back on sugar" is no place for
  "reduce".
* An inflected key that is also another key, or the form of two keys, is left out.
* common_phrases.txt, a list reviewed by hand, adds common phrasal verbs and set phrases
  whose alternatives hold in every use ("keep track of|keep tabs on"), mends WordNet's
  entries whose alternatives hold for one meaning only and drops those that no alternative
  fits ("to that|to it" before a noun). Its entries pass the same checks (common words, the
  key's article) and come in their forms by the same rules.
* A phrasal verb ending in "to" whose words before it are a verb of their own ("look up
  to") keeps only alternatives that end in "to" too: "we looked up to see" is no place for
  "admired".
* A noun that is the -ing form of a phrasal verb ("giving up|surrender") is left out: prose
  mostly uses it as the verb.
* WordNet's idioms written with their article or with "be" ("the boot|iron heel", "be
  given|tend") are left out: prose mostly uses their words literally ("the boot process",
  "will be given"), and the reviewed list gives the few that hold ("the rest of").
* A preposition followed by a word that mostly begins a noun phrase ("at most", "for
  certain", "in writing") is left out: "at most interviews", "for certain users".
* An adjective and its preposition ("sick of") keeps only alternatives that end
  in one too: its object follows ("sick of paying"), which "disgusted" does not take.
* A single adjective that is also a form of a verb ("required", "located") is left out:
  "you are required to", "once we located it".
* A phrasal verb whose first word is also an adverb that follows other verbs ("back down")
  is only kept in the forms that can only be verbs ("backed down"): "put it back down".
* Longer keys come first (by words, then letters), then alphabetical order: the pass
  applies entries in list order, so "ice cream cone" comes before "ice cream" and "turned
  out" before "out to".

Usage: wordnet_phrases.py [WORDNET_DIR [SCOWL_DIR]] > phrases.txt
"""

import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import phrase_forms  # noqa: E402

POSES = [("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "r")]
CURATED = Path(__file__).resolve().parent / "common_phrases.txt"
CURATED_KINDS = ("verb", "verbform", "noun", "same", "phrase", "drop")
# A reviewed entry may hold a word class, "{time}", defined on a "class" line before it: it
# stands for one entry per word of the class, the word put alike in the key and in every
# alternative ("{time} rolled around|{time} came around").
CLASS = re.compile(r"\{[a-z]+\}")
# WordNet's sentence frames with an object right after the verb ("Somebody ----s something",
# "Something ----s somebody", "Somebody ----s somebody to INFINITIVE"): the verb has a passive.
OBJECT_FRAMES = frozenset([5, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 30, 31])
SS_TYPES = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}
WORD = re.compile(r"^[a-z]+(?:-[a-z]+)*$")
MAX_ALTERNATIVES = 6
DOMINANT_SHARE = 0.75
COMMON_SIZE = 35
# Common by SCOWL's count, yet formal or dated in everyday prose.
FORMAL_WORDS = frozenset(
    "hitherto thence whence wherein whereby heretofore thereof therein thereby henceforth "
    "forthwith betwixt amongst whilst perchance mayhap anon ere nigh trifle alas".split())
TOO_OFTEN_PART_OF_LONGER = frozenset([
    "as well",      # as well as
    "out to",       # turned out to be, reach out to
    "as much",      # as much as
    "as good",      # as good as
    "in order",     # in order to
    "so far",       # so far as
    "such as",      # a word that introduces examples, never replaceable by a synonym
    "at all",       # not at all, if at all
    "in time",      # in time for, in time to
    "all the same",
    "in front",     # in front of
    "soon",         # as soon as
    "a bit",        # a bit of
])
# Single words are keys only as adjectives and adverbs of one meaning, seen at least
# SINGLE_WORD_MIN_TAGS times in the tagged corpus with SINGLE_WORD_DOMINANT_SHARE of their
# uses in that meaning ("perhaps|possibly|maybe", "rapidly|quickly"); nouns and verbs carry
# too many senses, and a word that mostly belongs to grammar never is one.
SINGLE_WORD_POSES = ("a", "r")
SINGLE_WORD_MIN_TAGS = 10
SINGLE_WORD_DOMINANT_SHARE = 0.9
FUNCTION_WORDS = frozenset(
    "about above after again all along also any as away back before behind below besides "
    "both but by down either else enough even ever far first here how however in just last "
    "least less little more most much near neither never next no none not now off on once "
    "only other out over own past quite rather round same so some still such than that then "
    "there though through too under up very well what when where whether which while why "
    "yet".split()) | frozenset(  # numbers: "six|half dozen"
    "one two three four five six seven eight nine ten eleven twelve twenty hundred thousand "
    "million billion".split())
# What follows the apostrophe of a contraction ("it's turned into", "can't possibly"): a
# reviewed key may start with it, since the apostrophe bounds a word for Smart Tokens.
CONTRACTION_ENDS = frozenset("s t d ve ll re m".split())
# The pronoun "I", which SCOWL lists only with its capital: a reviewed key may start with it
# ("i grew up in"), since a token writes its first letter as the text has it.
PRONOUN_I = "i"
# A plural that SCOWL lists only above this size is no plural of everyday prose ("musics",
# "equipments"); mass nouns whose -s form SCOWL lists as a common word because it is also a
# verb ("researches", "traffics") are named in MASS_NOUNS.
PLURAL_MAX_SIZE = 60
MASS_NOUNS = frozenset(
    "research traffic equipment information advice furniture luggage baggage knowledge "
    "homework evidence feedback software hardware machinery clothing jewelry scenery "
    "weather health music alcohol".split())
NOT_INFLECTED_VERBS = frozenset(["be", "have", "do"])
# Reviewed verbs whose past prose puts after a subject of any kind ("the rain started to",
# "the whole family headed out to", "a thought popped into my head", "the hall echoed with"),
# where an alternative's past is not its participle ("began", "begun"; "rang", "rung"): their
# bare past is a key too (see phrase_forms.forms_told_by_the_word_before).
BARE_PAST_VERBS = frozenset(["start", "head", "pop", "talk", "pick", "echo"])
# First words of WordNet idioms that prose mostly uses word for word.
LITERAL_FIRST_WORDS = frozenset(["the", "be"])
# Words that, after a preposition, mostly begin a noun phrase: "at most places", "for certain
# users", "for anything else", "in writing code"; such two-word keys are left out.
NOUN_PHRASE_STARTS = frozenset(
    "most certain all any anything some each every many several both writing".split())
# Verbs' first words that are also adverbs following other verbs: "put it back down".
ADVERB_VERBS = frozenset("back down up out over".split())
PRONOUNS = frozenset("it one oneself someone somebody something him her them".split())
# A verb of many senses is mostly meant literally before a particle ("came in", "got back")
# and even more before a preposition, whose object may belong to the verb alone ("go to a
# store", "look for a potting mix"): such phrases are left out.
MAX_SENSES_BEFORE_PARTICLE = 19
MAX_SENSES_BEFORE_PREPOSITION = 6
PARTICLES = frozenset("about across along around away back by down in into off on out over "
                      "through to up upon with".split())
PREPOSITIONS = frozenset("of in on at for to with from by about into".split())


def phrase_of(lemma):
    """WordNet lemma -> phrase: underscores become spaces, adjective markers go."""
    return re.sub(r"\([a-z]+\)$", "", lemma).replace("_", " ")


def is_plain(phrase):
    return all(WORD.match(w) for w in phrase.split(" "))


class WordNet:
    def __init__(self, folder):
        self.synsets = {pos: self._read_synsets(folder, name) for name, pos in POSES}
        self.index = {pos: self._read_index(folder, name) for name, pos in POSES}
        self.tags = self._read_counts(folder)
        self.exceptions = {pos: self._read_exceptions(folder, name)
                           for name, pos in [("noun", "n"), ("verb", "v")]}
        self.frames = self._read_frames(folder)

    @staticmethod
    def _read_frames(folder):
        """verb synset offset -> {word number (0: every word of the synset) -> its sentence
        frames}: how the verb is used ("Somebody ----s something" is frame 8)."""
        frames = {}
        with open(folder / "data.verb", encoding="latin-1") as data:
            for line in data:
                if line.startswith("  "):
                    continue
                fields = line.split(" | ")[0].split()
                rest = fields[4 + 2 * int(fields[3], 16):]
                rest = rest[1 + 4 * int(rest[0]):]
                mine = frames.setdefault(fields[0], {})
                for i in range(int(rest[0]) if rest else 0):
                    number, word = int(rest[2 + 3 * i]), int(rest[3 + 3 * i], 16)
                    mine.setdefault(word, set()).add(number)
        return frames

    @staticmethod
    def _read_synsets(folder, name):
        """offset -> (lemmas as written, capitals kept, is an instance)."""
        synsets = {}
        with open(folder / ("data." + name), encoding="latin-1") as data:
            for line in data:
                if line.startswith("  "):
                    continue
                fields = line.split(" | ")[0].split()
                count = int(fields[3], 16)
                written = [phrase_of(fields[4 + 2 * i]) for i in range(count)]
                rest = fields[4 + 2 * count:]
                symbols = [rest[1 + 4 * i] for i in range(int(rest[0]))]
                synsets[fields[0]] = (written, "@i" in symbols)
        return synsets

    @staticmethod
    def _read_index(folder, name):
        """phrase -> synset offsets in sense order (most frequent first)."""
        index = {}
        with open(folder / ("index." + name), encoding="latin-1") as lines:
            for line in lines:
                if line.startswith("  "):
                    continue
                fields = line.split()
                synset_count, pointer_count = int(fields[2]), int(fields[3])
                index[phrase_of(fields[0])] = fields[6 + pointer_count:
                                                     6 + pointer_count + synset_count]
        return index

    @staticmethod
    def _read_counts(folder):
        """(phrase, pos, sense number from 1) -> times tagged in the corpus."""
        tags = {}
        with open(folder / "cntlist.rev", encoding="latin-1") as lines:
            for line in lines:
                key, sense, count = line.split()
                lemma, rest = key.split("%", 1)
                pos = SS_TYPES[rest[0]]
                entry = (phrase_of(lemma), pos, int(sense))
                tags[entry] = tags.get(entry, 0) + int(count)
        return tags

    @staticmethod
    def _read_exceptions(folder, name):
        """base -> its irregular forms."""
        forms = {}
        with open(folder / (name + ".exc"), encoding="latin-1") as lines:
            for line in lines:
                inflected, *bases = line.split()
                for base in bases:
                    forms.setdefault(base, []).append(inflected)
        return forms

    def senses(self, phrase, pos):
        return self.index[pos].get(phrase, [])

    def tag_count(self, phrase, pos, sense_number):
        return self.tags.get((phrase, pos, sense_number), 0)

    def total_tags(self, phrase):
        return sum(self.tag_count(phrase, pos, n + 1)
                   for _, pos in POSES for n in range(len(self.senses(phrase, pos))))

    def sense_count(self, phrase):
        return sum(len(self.senses(phrase, pos)) for _, pos in POSES)


def read_scowl(folder):
    """word -> smallest SCOWL size that lists it (10 = most common ... 95 = rarest)."""
    sizes = {}
    for path in Path(folder).glob("*-words.[0-9]*"):
        if not path.name.startswith(("english-", "american-")):
            continue
        size = int(path.suffix[1:])
        with open(path, encoding="latin-1") as words:
            for word in words:
                word = word.strip()
                if size < sizes.get(word, 100):
                    sizes[word] = size
    return sizes


class Speller:
    """Hunspell en_US, asked once for all the words a build needs."""

    def __init__(self):
        self.known = {}
        self.asked = set()

    def recording(self, word):
        self.asked.add(word)
        return True

    def check_asked(self):
        words = sorted(w for w in self.asked if w not in self.known)
        result = subprocess.run(["hunspell", "-d", "en_US", "-l"], input="\n".join(words),
                                capture_output=True, text=True, check=True)
        wrong = set(result.stdout.split())
        for word in words:
            self.known[word] = word not in wrong

    def __call__(self, word):
        return self.known[word]


class Builder:
    def __init__(self, wordnet, sizes, spelt):
        self.wn = wordnet
        self.sizes = sizes
        self.spelt = spelt
        self.irregular_plurals = {form for base, forms in wordnet.exceptions["n"].items()
                                  for form in forms if form != base}
        # form -> (where it comes from: "reviewed" or WordNet's part of speech, its key): what
        # the evaluation's tally of faults reads to tell the kind of entry behind a fault
        self.origins = {}

    def is_common(self, phrase):
        words = re.split(r"[ -]", phrase)
        return all((self.sizes.get(w, 100) <= COMMON_SIZE or w in CONTRACTION_ENDS or
                    w == PRONOUN_I) and
                   w not in FORMAL_WORDS for w in words)

    def lower_case_senses(self, phrase, pos):
        return [o for o in self.wn.senses(phrase, pos)
                if phrase in self.wn.synsets[pos][o][0]]

    def pos_share(self, word, pos):
        """The share of word's tagged uses that are in part of speech pos."""
        total = self.wn.total_tags(word)
        mine = sum(self.wn.tag_count(word, pos, n + 1)
                   for n in range(len(self.wn.senses(word, pos))))
        return mine / total if total else 1.0

    def single_word_sense(self, word):
        if word in FUNCTION_WORDS or self.sizes.get(word, 100) > COMMON_SIZE or \
                self.wn.total_tags(word) < SINGLE_WORD_MIN_TAGS:
            return None
        global DOMINANT_SHARE
        saved, DOMINANT_SHARE = DOMINANT_SHARE, SINGLE_WORD_DOMINANT_SHARE
        try:
            sense = self.key_sense(word)
        finally:
            DOMINANT_SHARE = saved
        return sense if sense and sense[0] in SINGLE_WORD_POSES else None

    def key_sense(self, key):
        """(pos, the synsets of the one meaning that holds wherever key occurs), or None.

        Senses that share another lemma with the most frequent one ("wake up" oneself and
        someone else: both "wake", "awaken") count as one meaning; the alternatives must
        then fit all of them."""
        total = self.wn.total_tags(key)
        for _, pos in POSES:
            senses = self.wn.senses(key, pos)
            if not senses:
                continue
            if total == 0:
                if self.wn.sense_count(key) != 1:
                    return None
                if pos != "n" and " " in key:
                    # a phrasal verb or idiom never met in the tagged corpus: its one sense in
                    # WordNet is mostly not the one prose means ("hike up" a hill, not trousers;
                    # "fall under" an average; "this night" a past one; "many an" before "a")
                    return None
                meaning = [senses[0]]
            else:
                first = set(self.wn.synsets[pos][senses[0]][0]) - {key}
                meaning = [o for o in senses
                           if o == senses[0] or first & set(self.wn.synsets[pos][o][0])]
                count = sum(self.wn.tag_count(key, pos, senses.index(o) + 1) for o in meaning)
                if count < DOMINANT_SHARE * total:
                    continue
            lemmas, instance = self.wn.synsets[pos][meaning[0]]
            if instance or key not in lemmas:
                return None
            return pos, meaning
        return None

    def is_usual_meaning(self, lemma, pos, offsets):
        """Whether lemma's most frequent use is in one of offsets (ties count)."""
        senses = self.wn.senses(lemma, pos)
        counts = [self.wn.tag_count(lemma, pos, n + 1) for n in range(len(senses))]
        mine = [c for o, c in zip(senses, counts) if o in offsets]
        if not mine or not any(lemma in self.wn.synsets[pos][o][0] for o in offsets):
            return False
        if len(senses) == 1 and counts[0] == 0:
            # a compound noun names one thing; an untagged phrasal verb or idiom is rare, and
            # so are untagged coinages ("you-drive") and the folk names of a plant or animal
            # (a synset that also holds its Latin name: "tomato plant|love apple")
            if "-" in lemma:
                return False
            if pos == "n":
                return not any(re.match(r"^[A-Z][a-z]+ [a-z]+$", l)
                               for o in offsets for l in self.wn.synsets[pos][o][0])
            return " " not in lemma
        return max(mine) > 0 and max(mine) == max(counts)

    def is_plural(self, noun):
        """A noun written in the plural: some other noun has it as its plural."""
        if noun in self.irregular_plurals:
            return True
        for cut in (1, 2):
            base = noun[:-cut]
            if noun.endswith("s") and base and self.wn.senses(base, "n") and \
                    phrase_forms.noun_plural(base, self.wn.exceptions["n"], lambda w: True) == noun:
                return True
        return False

    @staticmethod
    def is_adjective_with_object(key, pos):
        """An adjective and its preposition ("sick of", "fond of"), whose object follows."""
        words = key.split(" ")
        return pos == "a" and len(words) == 2 and words[0] not in ("a", "an", "the") and \
            words[1] in PREPOSITIONS

    def has_plural(self, noun):
        """Whether noun, the head of a noun phrase, is counted: not a mass noun ("music",
        "equipment"), and its plural is among SCOWL's words up to PLURAL_MAX_SIZE."""
        if noun in MASS_NOUNS:
            return False
        plural = phrase_forms.noun_plural(noun, self.wn.exceptions["n"], lambda w: True)
        return self.sizes.get(plural, 100) <= PLURAL_MAX_SIZE

    def inflect_noun_phrase(self, phrase):
        """phrase with its head noun in the plural, or None: a mass noun has none."""
        words = phrase.split(" ")
        if not self.has_plural(words[phrase_forms.head_of_noun_phrase(words)]):
            return None
        return phrase_forms.inflect_noun_phrase(phrase, self.wn.exceptions["n"], self.spelt)

    @staticmethod
    def may_follow_article(key, pos):
        """Whether "a" or "an" may come right before key: not before a verb ("a end up"), nor
        before a phrase that starts with an article or a preposition ("a lot", "for a while")."""
        first = key.split(" ")[0]
        return pos != "v" and first not in ("a", "an", "the") and first not in PREPOSITIONS

    @staticmethod
    def is_gerund_of_phrasal_verb(key, pos):
        """A noun such as "giving up" or "summing up" is mostly met as the verb's -ing form
        ("giving up smoking"), where its noun alternatives ("surrender") do not fit."""
        words = key.split(" ")
        return pos == "n" and len(words) == 2 and words[0].endswith("ing") and \
            words[1] in PARTICLES

    def is_mostly_literal(self, key, pos):
        words = key.split(" ")
        if PRONOUNS.intersection(words):
            return True  # "do it", "get it": templates and idioms, not the words
        if pos != "v" or len(words) != 2:
            return False
        senses = len(self.wn.senses(words[0], "v"))
        if words[1] in PREPOSITIONS:
            return senses > MAX_SENSES_BEFORE_PREPOSITION
        return words[1] in PARTICLES and senses > MAX_SENSES_BEFORE_PARTICLE

    def alternatives(self, key, pos, meaning):
        chosen = []
        in_all = set.intersection(*(set(self.wn.synsets[pos][o][0]) for o in meaning))
        lemmas = self.wn.synsets[pos][meaning[0]][0]
        most = MAX_ALTERNATIVES
        if pos == "n" and " " in key and lemmas[0] != key:
            # a compound noun that is not its synset's first name: the usual name is the
            # first of those listed before it that passes, the others are mostly regional,
            # dated or technical names, or narrower things ("train station": "railway
            # station", not "railroad terminal"; "phone line": "telephone line", not
            # "subscriber line"; "garbage can": "trash can", not "ashcan")
            lemmas = lemmas[:lemmas.index(key)] if key in lemmas else lemmas[:1]
            most = 1
        for lemma in lemmas:
            if lemma == key or lemma in chosen or lemma not in in_all or not is_plain(lemma):
                continue
            if set(lemma.split(" ")) < set(key.split(" ")):
                continue  # "more than" -> "more": the words left over no longer fit
            if not self.is_usual_meaning(lemma, pos, meaning) or not self.is_common(lemma):
                continue
            if " " not in key and (lemma in FUNCTION_WORDS or self.pos_share(lemma, pos) < 0.5):
                continue  # "easily|easy": mostly another part of speech
            if self.may_follow_article(key, pos) and \
                    phrase_forms.takes_an(lemma) != phrase_forms.takes_an(key):
                continue
            if pos == "n" and self.is_plural(lemma.split(" ")[-1]) != \
                    self.is_plural(key.split(" ")[-1]):
                continue
            if self.is_adjective_with_object(key, pos) and lemma.split(" ")[-1] not in PREPOSITIONS:
                continue  # "sick of paying": "disgusted" takes no object
            chosen.append(lemma)
        return chosen[:most]

    def is_verb_form(self, word):
        """Whether word is the past, participle or -ing form of one of WordNet's verbs."""
        if any(word in forms for forms in self.wn.exceptions["v"].values()):
            return True
        bases = []
        if word.endswith("ed"):
            bases = [word[:-1], word[:-2], word[:-3], word[:-3] + "y"]
        elif word.endswith("ing"):
            bases = [word[:-3], word[:-3] + "e", word[:-4]]
        return any(len(b) > 1 and self.wn.senses(b, "v") for b in bases)

    def fitting_before_an_infinitive(self, key, pos, alternatives):
        """The alternatives of a verb phrase ending in "to" whose words before it are a verb
        of their own ("look up to"), where the "to" may begin an infinitive ("we looked up to
        see"): only those that keep the "to" ("went on to|proceeded to", not "admired")."""
        if pos != "v" or not key.endswith(" to") or not self.wn.senses(key[:-3], "v"):
            return alternatives
        return [a for a in alternatives if a.endswith(" to")]

    @staticmethod
    def starts_a_noun_phrase(key):
        words = key.split(" ")
        return len(words) == 2 and words[0] in PREPOSITIONS and words[1] in NOUN_PHRASE_STARTS

    def verb_head_is_mostly_noun(self, key):
        words = key.split(" ")
        if len(words) >= 2 and words[0] in ADVERB_VERBS:
            return True  # "put it back down": the base form is mostly the adverb
        if len(words) < 2 or words[1] not in PREPOSITIONS:
            return False  # "the end up" is not English, "a step in the right direction" is
        head = words[0]
        noun = sum(self.wn.tag_count(head, "n", n + 1) for n in range(len(self.wn.senses(head, "n"))))
        verb = sum(self.wn.tag_count(head, "v", n + 1) for n in range(len(self.wn.senses(head, "v"))))
        return noun > verb

    def takes_object(self, phrase):
        """Whether a verb phrase takes an object in its most frequent sense, and so has a
        passive ("was picked up"): the phrase and its verb alone ("pick") both do; "go past"
        does not ("were gone past"), nor does a phrase WordNet does not list."""
        return self.frames_take_object(phrase) and self.frames_take_object(phrase.split(" ")[0])

    def frames_take_object(self, phrase):
        senses = self.wn.senses(phrase, "v")
        frames = getattr(self.wn, "frames", {}).get(senses[0], {}) if senses else {}
        lemmas = [l.lower() for l in self.wn.synsets["v"][senses[0]][0]] if frames else []
        mine = frames.get(0, set()) | frames.get(lemmas.index(phrase) + 1 if phrase in lemmas
                                                 else -1, set())
        return bool(mine & OBJECT_FRAMES)

    def entries_of(self, key, pos, alternatives, only_verb_forms=False, bare_past=False):
        """(key form, alternatives in that form) of key and its inflected forms; with
        only_verb_forms, only those that are surely the verb ("started to", not "start to":
        "a good start to the day")."""
        entries = []
        if pos == "v" and key.split(" ")[0] not in NOT_INFLECTED_VERBS:
            exceptions = self.wn.exceptions["v"]
            verb_alternatives = [a for a in alternatives if self.wn.senses(a.split(" ")[0], "v")]
            only_verb_forms = only_verb_forms or self.verb_head_is_mostly_noun(key)
            base = [a for a in alternatives
                    if phrase_forms.fits_base_of(key, a, exceptions, self.spelt)]
            if not only_verb_forms and base:
                entries.append((key, base))
            for form, roles in phrase_forms.verb_variants(key, exceptions, self.spelt):
                if only_verb_forms and roles == {"s"}:
                    continue
                inflected = [phrase_forms.inflect_for_roles(a, roles, exceptions, self.spelt)
                             for a in verb_alternatives]
                inflected = [a for a in inflected if a]
                if inflected:
                    entries.append((form, inflected))
            entries += phrase_forms.forms_told_by_the_word_before(
                key, verb_alternatives, exceptions, self.spelt, self.takes_object, bare_past)
        else:
            entries.append((key, alternatives))
            words = key.split(" ")
            if pos == "n" and not PREPOSITIONS.intersection(words) \
                    and words[-1] not in PARTICLES and not self.is_plural(words[-1]):
                # "paying back", "check up": the noun is not the last word
                plural = self.inflect_noun_phrase(key)
                inflected = [self.inflect_noun_phrase(a) for a in alternatives]
                inflected = [a for a in inflected if a]
                if plural and inflected:
                    entries.append((plural, inflected))
        return entries

    def build(self, curated=()):
        keys = set()
        for _, pos in POSES:
            keys.update(k for k in self.wn.index[pos] if " " in k and is_plain(k))
        curated = list(curated)
        keys.update(key for _, key, _ in curated)
        base_keys = {}
        generated = {}
        singles = set()
        for pos in SINGLE_WORD_POSES:
            singles.update(k for k in self.wn.index[pos] if WORD.match(k) and "-" not in k)
        replaced = {key for _, key, _ in curated}
        for key in sorted(keys - TOO_OFTEN_PART_OF_LONGER - replaced) + \
                sorted(singles - TOO_OFTEN_PART_OF_LONGER - replaced):
            if key.split(" ")[0] in LITERAL_FIRST_WORDS or self.starts_a_noun_phrase(key):
                continue
            if " " not in key and self.is_verb_form(key):
                continue
            sense = self.key_sense(key) if " " in key else self.single_word_sense(key)
            if sense is None:
                continue
            pos, meaning = sense
            if self.is_mostly_literal(key, pos):
                continue
            if self.is_gerund_of_phrasal_verb(key, pos):
                continue
            alternatives = self.alternatives(key, pos, meaning)
            alternatives = self.fitting_before_an_infinitive(key, pos, alternatives)
            if not alternatives:
                continue
            for form, forms_alternatives in self.entries_of(key, pos, alternatives):
                self.origins.setdefault(form, (pos, key))
                if form == key:
                    base_keys[key] = forms_alternatives
                else:
                    generated.setdefault(form, []).append(forms_alternatives)
        entries = dict(base_keys)
        for form, candidates in generated.items():
            # the form of two keys, or a form that is itself a key, is ambiguous
            if len(candidates) == 1 and form not in keys:
                entries[form] = candidates[0]
        entries.update(self.curated_entries(curated))
        return sorted(entries.items(), key=lambda e: (-len(e[0].split(" ")), -len(e[0]), e[0]))

    def curated_entries(self, curated):
        """The reviewed entries and their forms. They are checked like WordNet's: every word
        common, the alternatives of a noun or an adjective with the key's "a"/"an", forms only when
        certain. A form of a reviewed entry wins over WordNet's keys and forms (it was
        checked by hand: "sticking out" is also an adjective of WordNet's) but not over
        another reviewed key."""
        entries = {}
        curated_keys = {key for _, key, _ in curated}
        for kind, key, alternatives in curated:
            if kind == "drop":
                continue
            alternatives = [a for a in alternatives if self.is_common(a)]
            if kind in ("noun", "same"):
                alternatives = [a for a in alternatives
                                if phrase_forms.takes_an(a) == phrase_forms.takes_an(key)]
            if not alternatives:
                continue
            pos = {"verb": "v", "verbform": "v", "noun": "n"}.get(kind, "")
            if not pos:
                entries[key] = alternatives
                self.origins[key] = ("reviewed", key)
                continue
            for form, forms_alternatives in self.entries_of(key, pos, alternatives,
                                                            kind == "verbform",
                                                            key.split(" ")[0] in BARE_PAST_VERBS):
                if form == key or form not in curated_keys:
                    entries[form] = forms_alternatives
                    self.origins[form] = ("reviewed", key)
        return entries


def read_curated(path):
    """[(kind, key, alternatives)] of a reviewed list (see common_phrases.txt), its word
    classes spelt out."""
    entries = []
    classes = {}
    with open(path, encoding="ascii") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            kind, _, entry = line.partition("\t")
            pieces = entry.split("|")
            if kind == "class" and CLASS.fullmatch(pieces[0]) and len(pieces) > 1 and \
                    pieces[0] not in classes and all(p and p == p.lower() for p in pieces):
                classes[pieces[0]] = pieces[1:]
                continue
            if kind not in CURATED_KINDS or not pieces[0] or pieces[0] != pieces[0].lower() or \
                    (kind == "drop") != (len(pieces) == 1):
                raise ValueError("%s:%d: not an entry: %r" % (path, number, line))
            named = set(CLASS.findall(entry))
            if len(named) > 1 or named - set(classes) or \
                    named and not all(named <= set(CLASS.findall(p)) for p in pieces):
                raise ValueError("%s:%d: not one class defined before it in the key and in every "
                                 "alternative: %r" % (path, number, line))
            for word in classes[named.pop()] if named else [None]:
                spelt = [p.replace(CLASS.findall(p)[0], word) if word else p for p in pieces]
                entries.append((kind, spelt[0], spelt[1:]))
    return entries


def main():
    wordnet = WordNet(Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wordnet"))
    sizes = read_scowl(sys.argv[2] if len(sys.argv) > 2 else "/usr/share/dict/scowl")
    speller = Speller()
    curated = read_curated(CURATED)
    Builder(wordnet, sizes, speller.recording).build(curated)
    speller.check_asked()
    entries = Builder(wordnet, sizes, speller).build(curated)
    out = sys.stdout.buffer
    for key, alternatives in entries:
        out.write(("|".join([key] + alternatives) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
