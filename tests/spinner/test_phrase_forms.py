"""The shipped phrase database's form rules (tools/phrasedb/phrase_forms.py), on a small
fixture: a few exception lines as WordNet writes them and a word list standing in for the
en_US dictionary."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "phrasedb"))
import phrase_forms as pf  # noqa: E402

VERB_EXCEPTIONS = {"rise": ["rose", "risen"], "make": ["made"], "run": ["ran"],
                   "wake": ["woke", "woken"], "go": ["went", "gone"], "dream": ["dreamt", "dreamed"],
                   "prove": ["proven"], "work": ["wrought"], "show": ["shown"],
                   "have": ["had", "has"]}  # as WordNet lists them
NOUN_EXCEPTIONS = {"foot": ["feet"], "fish": ["fish", "fishes"]}
DICTIONARY = set("""ends ended ending stops stopped stopping makes making visits visited visiting
prefers preferred preferring tries tried trying rises rising runs running wakes waking
dies died dying quits quitting dreams dreaming proves proved proving finishes finished
finishing quit plants feet boxes cities risen rose ran made woke woken proven works worked
working wrought shows showed shown showing goes went gone going has haves had having days boards""".split())


def spelt(word):
    return word in DICTIONARY


class VerbForms(unittest.TestCase):
    def forms(self, verb):
        return pf.verb_forms(verb, VERB_EXCEPTIONS, spelt)

    def test_regular_and_spelling_rules(self):
        cases = {
            "end": ("ends", "ended", "ended", "ending"),
            "finish": ("finishes", "finished", "finished", "finishing"),
            "stop": ("stops", "stopped", "stopped", "stopping"),       # doubled consonant
            "visit": ("visits", "visited", "visited", "visiting"),     # stress: not doubled
            "prefer": ("prefers", "preferred", "preferred", "preferring"),
            "make": ("makes", "made", "made", "making"),               # e dropped, irregular
            "try": ("tries", "tried", "tried", "trying"),              # y -> ie
            "die": ("dies", "died", "died", "dying"),
            "have": ("has", "had", "had", "having"),                 # not the noun "haves"
        }
        for verb, expected in cases.items():
            with self.subTest(verb=verb):
                found = self.forms(verb)
                self.assertEqual(tuple(found[r] for r in pf.VERB_ROLES), expected)

    def test_irregular_past_and_participle_told_apart(self):
        self.assertEqual((self.forms("rise")["past"], self.forms("rise")["participle"]),
                         ("rose", "risen"))
        self.assertEqual((self.forms("wake")["past"], self.forms("wake")["participle"]),
                         ("woke", "woken"))
        self.assertEqual((self.forms("go")["past"], self.forms("go")["participle"]),
                         ("went", "gone"))
        # two forms that differ in an "a" and a "u": the past, then the participle
        for verb, forms in [("begin", ["began", "begun"]), ("sing", ["sung", "sang"])]:
            with self.subTest(verb=verb):
                found = pf.verb_forms(verb, {verb: forms}, lambda w: True)
                self.assertEqual((found["past"], found["participle"]), tuple(sorted(forms)))

    def test_ambiguous_forms_are_left_out(self):
        self.assertIsNone(self.forms("dream")["past"])        # dreamt or dreamed
        self.assertIsNone(self.forms("run")["participle"])    # ran, but "has run"
        self.assertEqual(self.forms("run")["past"], "ran")
        self.assertEqual(self.forms("quit")["past"], "quit")  # never "quitted"
        # proved or proven: an irregular participle beside a regular past
        self.assertIsNone(self.forms("prove")["past"])
        self.assertIsNone(self.forms("prove")["participle"])

    def test_dated_irregular_forms_give_way_to_the_regular_ones(self):
        # WordNet lists "wrought" as the past of work; prose writes "worked out"
        self.assertEqual(tuple(self.forms("work")[r] for r in pf.VERB_ROLES),
                         ("works", "worked", "worked", "working"))

    def test_a_participle_in_wn_leaves_the_past_regular(self):
        # "shown" is only the participle: "showed up", never "shown up" for the past, and
        # the participle itself is "shown" or "showed", so it is left out
        self.assertEqual((self.forms("show")["past"], self.forms("show")["participle"]),
                         ("showed", None))

    def test_a_form_the_dictionary_rejects_is_left_out(self):
        self.assertIsNone(self.forms("blorp")["ing"])

    def test_a_base_that_is_also_a_past_or_participle_needs_such_an_alternative(self):
        # "I cut back on sugar" may be a past, "has come back" a participle
        for key, alternative, fits in [("cut back on", "reduce", False),
                                       ("cut back on", "cut down on", True),
                                       ("come back", "return", False),
                                       ("run away", "come away", True),
                                       ("end up", "wind up", True),
                                       ("end up", "quit", True)]:
            with self.subTest(key=key, alternative=alternative):
                self.assertEqual(pf.fits_base_of(key, alternative, VERB_EXCEPTIONS, spelt), fits)

    def test_phrase_forms_keep_the_rest_of_the_phrase(self):
        self.assertEqual(pf.inflect_verb_phrase("wind up", "past", {"wind": ["wound"]},
                                                lambda w: True), "wound up")
        variants = dict(pf.verb_variants("make up", VERB_EXCEPTIONS, spelt))
        self.assertEqual(variants["made up"], {"past", "participle"})
        # an alternative must give one form for every role its key's form stands for
        self.assertEqual(pf.inflect_for_roles("invent", {"past", "participle"}, {},
                                              lambda w: True), "invented")
        self.assertIsNone(pf.inflect_for_roles("rise", {"past", "participle"},
                                               VERB_EXCEPTIONS, spelt))


class FormsToldByTheWordBefore(unittest.TestCase):
    """Where the key's form stands for two roles and an alternative's forms differ there,
    the word before the verb tells the role: the key comes with it, in longer keys."""

    EXCEPTIONS = {"begin": ["began", "begun"], "take": ["took", "taken"], "come": ["came"],
                  "become": ["became"], "wind": ["wound"]}
    TAKE_OBJECTS = {"pick up", "collect", "take up", "turn into"}

    def entries(self, key, alternatives):
        return dict(pf.forms_told_by_the_word_before(
            key, alternatives, self.EXCEPTIONS, lambda w: True,
            lambda phrase: phrase in self.TAKE_OBJECTS))

    def test_the_word_before_tells_the_past_from_the_participle(self):
        # key, alternatives, {longer key: its alternatives}, longer keys there must not be
        rows = [
            ("start using", ["begin using"],
             {"we started using": ["we began using"], "i started using": ["i began using"],
              "we all started using": ["we all began using"],
              "soon started using": ["soon began using"],
              "had started using": ["had begun using"], "ve started using": ["ve begun using"],
              "d started using": ["d begun using"],
              "had soon started using": ["had soon begun using"],
              "had then started using": ["had then begun using"],
              "ve just started using": ["ve just begun using"],
              "have you started using": ["have you begun using"]},
             ["started using", "was started using",                  # no object: no passive
              "have i started using",                                # would read "Have i"
              "have soon started using", "ve then started using"]),  # then and soon: had only
            # "set" is also the base: "we set up camp" may be the present, "I'd set up" a
            # "would"; only the base stands after "to" and "n't"
            ("set up camp", ["pitch camp"],
             {"had set up camp": ["had pitched camp"], "having set up camp": ["having pitched camp"],
              "had just set up camp": ["had just pitched camp"],
              "to set up camp": ["to pitch camp"], "t set up camp": ["t pitch camp"]},
             ["we set up camp", "d set up camp", "soon set up camp", "set up camp"]),
            ("come back", ["return"],
             {"has come back": ["has returned"], "ll come back": ["ll return"]},
             ["d come back", "we come back", "we came back"]),
            # a passive where both take an object, and the question that puts the subject
            # after be; no adverb keys, "was then picked up" being no place for "then took up"
            ("pick up", ["collect", "take up"],
             {"they picked up": ["they collected", "they took up"],
              "was picked up": ["was collected", "was taken up"],
              "were they picked up": ["were they collected", "were they taken up"]},
             ["then picked up", "picked up"]),
            ("turn into", ["become"],
             {"it turned into": ["it became"], "had turned into": ["had become"]},
             ["was turned into"]),                              # "was become" does not read
            ("end up", ["wind up"], {}, ["ended up", "we ended up", "had ended up"]),
        ]
        for key, alternatives, present, absent in rows:
            with self.subTest(key=key):
                entries = self.entries(key, alternatives)
                for longer, expected in present.items():
                    self.assertEqual(entries.get(longer), expected, longer)
                for longer in absent:
                    self.assertNotIn(longer, entries)


    def test_got_after_have_is_a_participle(self):
        # "we had got stuck": after have, "got" takes the alternative's participle
        exceptions = dict(self.EXCEPTIONS, get=["got", "gotten"], stick=["stuck"])
        entries = dict(pf.forms_told_by_the_word_before(
            "get stuck", ["become stuck"], exceptions, lambda w: True))
        self.assertEqual(entries.get("had got stuck"), ["had become stuck"])
        self.assertEqual(entries.get("ve just got stuck"), ["ve just become stuck"])
        # an alternative whose past is its participle needs no such key
        self.assertNotIn("had got stuck", dict(pf.forms_told_by_the_word_before(
            "get stuck", ["stick"], exceptions, lambda w: True)))

    def test_a_bare_past_comes_behind_every_word_before_its_participle(self):
        # "the leaves started to turn": the bare past is a key when asked for, and every
        # word prose puts before the participle ("hadn't", "it's", "had never") makes a
        # longer key, which comes first; not where the key has a passive ("was picked up")
        entries = dict(pf.forms_told_by_the_word_before(
            "start to", ["begin to"], self.EXCEPTIONS, lambda w: True,
            lambda phrase: phrase in self.TAKE_OBJECTS, bare_past=True))
        for longer, expected in [("started to", ["began to"]), ("t started to", ["t begun to"]),
                                 ("s started to", ["s begun to"]),
                                 ("had never started to", ["had never begun to"]),
                                 ("ve really started to", ["ve really begun to"]),
                                 ("has recently started to", ["has recently begun to"]),
                                 ("had actually started to", ["had actually begun to"]),
                                 ("had started to", ["had begun to"])]:
            with self.subTest(key=longer):
                self.assertEqual(entries.get(longer), expected)
        self.assertNotIn("started to", dict(pf.forms_told_by_the_word_before(
            "start to", ["begin to"], self.EXCEPTIONS, lambda w: True)))
        self.assertNotIn("picked up", dict(pf.forms_told_by_the_word_before(
            "pick up", ["take up"], self.EXCEPTIONS, lambda w: True,
            lambda phrase: phrase in self.TAKE_OBJECTS, bare_past=True)))


class NounPlurals(unittest.TestCase):
    def test_plurals(self):
        self.assertEqual(pf.inflect_noun_phrase("tomato plant", NOUN_EXCEPTIONS, spelt),
                         "tomato plants")
        self.assertEqual(pf.inflect_noun_phrase("square foot", NOUN_EXCEPTIONS, spelt),
                         "square feet")
        # the head goes on past a noun phrase's "of": "days of rest", not "day of rests"
        self.assertEqual(pf.inflect_noun_phrase("day of rest", NOUN_EXCEPTIONS, spelt),
                         "days of rest")
        self.assertEqual(pf.inflect_noun_phrase("board of education", NOUN_EXCEPTIONS, spelt),
                         "boards of education")
        self.assertEqual(pf.noun_plural("box", NOUN_EXCEPTIONS, spelt), "boxes")
        self.assertEqual(pf.noun_plural("city", NOUN_EXCEPTIONS, spelt), "cities")
        self.assertIsNone(pf.noun_plural("fish", NOUN_EXCEPTIONS, spelt))  # fish or fishes
        self.assertIsNone(pf.noun_plural("advice", NOUN_EXCEPTIONS, spelt))  # not a word


class Article(unittest.TestCase):
    def test_a_or_an_by_first_sound(self):
        for phrase, an in [("apple tree", True), ("age", True), ("long time", False),
                           ("hour", True), ("honest man", True), ("house", False),
                           ("university", False), ("umbrella", True), ("one way", False),
                           ("european trip", False), ("used car", False), ("uncle", True)]:
            with self.subTest(phrase=phrase):
                self.assertEqual(pf.takes_an(phrase), an)


if __name__ == "__main__":
    unittest.main()
