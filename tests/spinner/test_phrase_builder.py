"""The shipped phrase database's reviewed list (tools/phrasedb/common_phrases.txt) and how the
generator turns its entries into phrase lines, on a small stand-in for WordNet, SCOWL and the
en_US dictionary."""

import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools" / "phrasedb"
sys.path.insert(0, str(TOOLS))
import phrase_forms as pf  # noqa: E402
import wordnet_phrases as wp  # noqa: E402


class TinyWordNet:
    """What the builder asks of WordNet about the words below: their parts of speech, their
    irregular forms and how often each part of speech was tagged."""

    VERBS = {"end": 5, "wind": 3, "finish": 4, "fetch": 2, "log": 1, "sign": 4, "back": 3,
             "locate": 2, "stop": 4, "look up": 2, "go on": 3}
    NOUNS = {"log": 9, "car": 9, "sign": 9, "vehicle": 5, "auto": 2}

    def __init__(self):
        self.exceptions = {"v": {"wind": ["wound"]}, "n": {}}
        self.index = {pos: {} for _, pos in wp.POSES}

    def senses(self, word, pos):
        table = {"v": self.VERBS, "n": self.NOUNS}.get(pos, {})
        return ["00000001"] if word in table else []

    def tag_count(self, word, pos, sense_number):
        return {"v": self.VERBS, "n": self.NOUNS}.get(pos, {}).get(word, 0)


SIZES = {w: 10 for w in "end up wind finish fetch log in on sign car auto vehicle hire rental "
                        "back down off "
                        "turned out to be proved so as lot lots of "
                        "rent a music equipment research".split()}
SIZES["fetch"] = 70  # rare by SCOWL's count
# plurals as SCOWL lists them: "musics" only among its rare words, "equipments" not at all
SIZES.update({"cars": 10, "rentals": 35, "logs": 20, "musics": 80, "vehicles": 20})
DICTIONARY = set("ends ended ending winds winding wound finishes finished finishing fetches "
                 "fetched fetching logged logging logs signed signing signs cars vehicles autos "
                 "rentals backed backing backs musics equipments researches".split())


def builder():
    return wp.Builder(TinyWordNet(), SIZES, lambda w: w in DICTIONARY)


class ReviewedEntries(unittest.TestCase):
    def test_a_verb_comes_in_its_forms_with_every_alternative_in_the_same_form(self):
        entries = builder().curated_entries([("verb", "end up", ["wind up", "finish up"])])
        self.assertEqual(entries["end up"], ["wind up", "finish up"])
        self.assertEqual(entries["ended up"], ["wound up", "finished up"])
        self.assertEqual(entries["ending up"], ["winding up", "finishing up"])
        self.assertEqual(entries["ends up"], ["winds up", "finishes up"])

    def test_rare_words_and_another_article_are_left_out(self):
        entries = builder().curated_entries([
            ("verb", "end up", ["fetch up", "wind up"]),   # fetch: rare
            ("noun", "hire car", ["auto", "rental car"]),  # "an auto" after "a hire car"
            ("same", "car", ["fetch"]),                    # nothing left: no entry
        ])
        self.assertEqual(entries["end up"], ["wind up"])
        self.assertEqual(entries["hire car"], ["rental car"])
        self.assertEqual(entries["hire cars"], ["rental cars"])
        self.assertNotIn("car", entries)

    def test_a_verb_that_is_mostly_a_noun_before_a_preposition_keeps_only_verb_forms(self):
        # "a log in the fire": only "logged in" and "logging in" are surely the verb
        entries = builder().curated_entries([("verb", "log in", ["sign in"])])
        self.assertEqual(sorted(entries), ["logged in", "logging in"])
        self.assertEqual(entries["logged in"], ["signed in"])

    def test_a_verb_whose_first_word_is_also_an_adverb_keeps_only_verb_forms(self):
        # "put it back down": the base form is mostly the adverb, and so is "backs down"
        entries = builder().curated_entries([("verb", "back down", ["back off"])])
        self.assertEqual(sorted(entries), ["backed down", "backing down"])
        self.assertEqual(entries["backed down"], ["backed off"])

    def test_a_key_may_start_after_the_apostrophe_of_a_contraction(self):
        # "it's turned into": the "s" after the apostrophe is no rare word
        entries = builder().curated_entries([("phrase", "s turned out to be", ["s proved to be"]),
                                             ("phrase", "turned out to be", ["s proved to be x"])])
        self.assertEqual(entries["s turned out to be"], ["s proved to be"])
        self.assertNotIn("turned out to be", entries)  # "x" is no word of SCOWL's

    def test_phrases_are_taken_as_written_and_drops_give_no_line(self):
        entries = builder().curated_entries([("phrase", "turned out to be", ["proved to be"]),
                                             ("drop", "or so", [])])
        self.assertEqual(entries, {"turned out to be": ["proved to be"]})

    def test_a_past_and_participle_of_one_form_come_after_the_word_that_tells_them(self):
        # "started" is past and participle, "began" and "begun" are not: "had started using" is
        # a participle, and "started using" alone a past after a subject of any kind ("the
        # kids started using", "we started using", "then started using"), once every word that
        # may stand before the participle has made its longer key ("it's just started", "have
        # you started"); a subject or an adverb before the past needs no key of its own, nor
        # an adverb that does not follow the contracted have ("hadn't never started")
        wordnet = TinyWordNet()
        wordnet.exceptions["v"]["begin"] = ["began", "begun"]
        wordnet.VERBS = dict(TinyWordNet.VERBS, start=5, begin=5)
        sizes = dict(SIZES, start=10, begin=10, using=10)
        spelt = set("starts started starting begins began begun beginning".split()).__contains__
        lines = wp.Builder(wordnet, sizes, spelt).build([("verb", "start using", ["begin using"])])
        entries = dict(lines)
        self.assertEqual(entries["start using"], ["begin using"])
        self.assertEqual(entries["starting using"], ["beginning using"])
        self.assertEqual(entries["had started using"], ["had begun using"])
        self.assertEqual(entries["have you started using"], ["have you begun using"])
        self.assertEqual(entries["s just started using"], ["s just begun using"])
        self.assertEqual(entries["started using"], ["began using"])
        for needless in ("i", "we", "you", "just", "then", "t never", "t slowly", "s not", "d ever",
                         "had slowly", "has all"):
            self.assertNotIn(needless + " started using", entries)
        keys = [key for key, _ in lines]
        for before in ("had", "t", "s", "had never", "t really", "ve never", "have you",
                       "had just", "s just"):
            self.assertLess(keys.index(before + " started using"), keys.index("started using"))
        # a token writes its key's words as stored, only the first one capitalised ("I")
        for key, alternatives in lines:
            for phrase in [key] + alternatives:
                self.assertNotIn("i", phrase.split(" ")[1:], phrase)

    def test_longer_keys_come_first(self):
        lines = builder().build([("phrase", "in order", ["so"]),
                                 ("phrase", "in order to", ["so as to", "to"]),
                                 ("phrase", "a lot of", ["lots of"])])
        self.assertEqual([key for key, _ in lines], ["in order to", "a lot of", "in order"])


class NounPlurals(unittest.TestCase):
    def test_a_counted_noun_comes_in_the_plural_and_a_mass_noun_does_not(self):
        for key, alternatives, plural in [
                ("hire car", ["rental car"], ("hire cars", ["rental cars"])),
                ("car music", ["vehicle music"], None),          # "musics" is rare by SCOWL
                ("car equipment", ["vehicle equipment"], None),  # a mass noun by name
                ("car research", ["vehicle research"], None),    # "researches" is also a verb
                ("log vehicle", ["log car", "log music"], ("log vehicles", ["log cars"])),
        ]:
            with self.subTest(key=key):
                entries = builder().curated_entries([("noun", key, alternatives)])
                self.assertEqual(entries[key], alternatives)
                plurals = {k: v for k, v in entries.items() if k != key}
                self.assertEqual(plurals, dict([plural]) if plural else {})


class AdjectivesWithAnObject(unittest.TestCase):
    def test_an_adjective_and_its_preposition_is_told_from_other_phrases(self):
        for key, pos, with_object in [("sick of", "a", True), ("fond of", "a", True),
                                      ("a couple of", "a", False), ("look for", "v", False),
                                      ("sick", "a", False), ("all in", "r", False)]:
            with self.subTest(key=key):
                self.assertEqual(wp.Builder.is_adjective_with_object(key, pos), with_object)


class LeftOutKeys(unittest.TestCase):
    """Keys of WordNet's that the builder leaves out before asking anything about their
    meanings: had it kept one, it would have looked up its senses, which the stand-in lacks."""

    def test_idioms_with_the_or_be_and_a_preposition_before_a_noun_phrase(self):
        wordnet = TinyWordNet()
        keys = ["the boot", "be given", "at most", "for certain", "in writing"]
        wordnet.index["n"] = {key: ["00000001"] for key in keys}
        self.assertEqual(wp.Builder(wordnet, SIZES, lambda w: True).build(), [])

    def test_single_words_that_are_verb_forms(self):
        b = builder()
        for word, verb_form in [("located", True), ("stopped", True), ("signing", True),
                                ("wound", True), ("backs", False), ("red", False),
                                ("quickly", False), ("rented", False)]:
            with self.subTest(word=word):
                self.assertEqual(b.is_verb_form(word), verb_form)


class AlternativesBeforeAnInfinitive(unittest.TestCase):
    def test_a_phrasal_verb_ending_in_to_keeps_only_alternatives_with_to(self):
        b = builder()
        # "we looked up to see": the verb "look up", then an infinitive
        self.assertEqual(b.fitting_before_an_infinitive("look up to", "v", ["admire", "respect"]),
                         [])
        self.assertEqual(b.fitting_before_an_infinitive("go on to", "v", ["proceed to", "move"]),
                         ["proceed to"])
        # "sign up" is no verb of the stand-in's, and a noun phrase keeps its alternatives
        self.assertEqual(b.fitting_before_an_infinitive("sign up to", "v", ["join"]), ["join"])
        self.assertEqual(b.fitting_before_an_infinitive("look up to", "n", ["admirer"]),
                         ["admirer"])


class SynsetWordNet:
    """A stand-in with synsets: (part of speech, lemmas in WordNet's order) and how often
    each lemma was tagged in its first sense."""

    def __init__(self, synsets, tags):
        self.synsets = {pos: {} for _, pos in wp.POSES}
        for number, (pos, lemmas) in enumerate(synsets, 1):
            self.synsets[pos]["%08d" % number] = (lemmas, False)
        self.tags = tags
        self.exceptions = {"v": {}, "n": {}}
        self.index = {pos: {} for _, pos in wp.POSES}

    def senses(self, word, pos):
        return [o for o, (lemmas, _) in self.synsets[pos].items() if word in lemmas]

    def tag_count(self, word, pos, sense_number):
        return self.tags.get(word, 0) if sense_number == 1 else 0

    def total_tags(self, word):
        return self.tags.get(word, 0)

    def sense_count(self, word):
        return sum(len(self.senses(word, pos)) for _, pos in wp.POSES)


class WordNetMeanings(unittest.TestCase):
    SYNSETS = [("v", ["hike up", "hitch up"]), ("v", ["show up", "turn up"]),
               ("r", ["this night", "tonight"]),
               ("n", ["railway station", "railroad station", "railroad terminal",
                      "train station", "train depot"]),
               ("n", ["ashcan", "trash can", "garbage can", "dustbin"]),
               ("n", ["garage sale", "yard sale", "tag sale"])]
    TAGS = {"show up": 4, "turn up": 2}

    def builder(self):
        words = {w for _, lemmas in self.SYNSETS for l in lemmas for w in l.split(" ")}
        sizes = {w: 10 for w in words}
        sizes["ashcan"] = 70  # rare by SCOWL's count
        return wp.Builder(SynsetWordNet(self.SYNSETS, self.TAGS), sizes, lambda w: True)

    def test_untagged_phrasal_verbs_and_idioms_are_left_out_but_not_compound_nouns(self):
        b = self.builder()
        # "hiked up the hill": WordNet's one sense is of trousers
        self.assertIsNone(b.key_sense("hike up"))
        self.assertIsNone(b.key_sense("this night"))
        self.assertEqual(b.key_sense("show up")[0], "v")
        self.assertEqual(b.key_sense("train station")[0], "n")

    def test_a_compound_noun_after_its_synsets_first_name_gets_the_usual_name(self):
        b = self.builder()
        alternatives = lambda key: b.alternatives(key, "n", b.key_sense(key)[1])
        self.assertEqual(alternatives("train station"), ["railway station"])
        self.assertEqual(alternatives("garbage can"), ["trash can"])  # "ashcan" is rare
        self.assertEqual(alternatives("garage sale"), ["yard sale", "tag sale"])


class ReviewedListFile(unittest.TestCase):
    def read(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(text)
        try:
            return wp.read_curated(f.name)
        finally:
            Path(f.name).unlink()

    def test_entries_comments_and_blank_lines(self):
        self.assertEqual(self.read("# a comment\n\nverb\tend up|wind up\ndrop\tor so\n"),
                         [("verb", "end up", ["wind up"]), ("drop", "or so", [])])

    def test_a_word_class_stands_for_one_entry_per_word(self):
        self.assertEqual(
            self.read("class\t{time}|weekend|big day\n"
                      "phrase\t{time} rolled around|{time} came around\n"
                      "verb\tend up|wind up\n"),
            [("phrase", "weekend rolled around", ["weekend came around"]),
             ("phrase", "big day rolled around", ["big day came around"]),
             ("verb", "end up", ["wind up"])])

    def test_malformed_lines_are_refused(self):
        for line in ["adverb\tin fact|actually",  # unknown kind
                     "phrase\tIn fact|actually",  # a key with a capital never applies
                     "drop\tor so|about",         # a drop has no alternatives
                     "verb end up|wind up",       # no tab
                     "phrase\t|actually",         # empty key
                     # a class used before it is defined, or not in every alternative, or
                     # defined twice; two classes in one entry
                     "phrase\t{time} flew by|{time} passed",
                     "class\t{time}|day\nphrase\t{time} flew by|passed quickly",
                     "class\t{time}|day\nclass\t{time}|week",
                     "class\t{time}|day\nclass\t{when}|early\nphrase\t{time} {when}|{time} {when}",
                     "class\t{Time}|day"]:         # a class's name in lower case
            with self.subTest(line=line):
                with self.assertRaises(ValueError):
                    self.read(line + "\n")

    def test_the_shipped_list_reads(self):
        entries = wp.read_curated(wp.CURATED)
        self.assertGreater(len(entries), 100)
        keys = [key for _, key, _ in entries]
        self.assertEqual(len(keys), len(set(keys)), "a key listed twice")
        for kind, key, alternatives in entries:
            with self.subTest(key=key):
                self.assertNotIn(key, alternatives)
                # keys are lower case, so a token would write the pronoun "I" as "i" but
                # where it is the first word, which takes the capital of the text's
                for phrase in [key] + alternatives:
                    self.assertNotIn("i", phrase.split(" ")[1:], phrase)
                if kind in ("noun", "same"):
                    for alternative in alternatives:
                        self.assertEqual(pf.takes_an(alternative), pf.takes_an(key), alternative)


if __name__ == "__main__":
    unittest.main()
