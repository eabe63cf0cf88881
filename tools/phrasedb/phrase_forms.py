"""Inflected forms of English phrases, and the article a phrase takes.

A form is only given when it is certain: irregular forms come from WordNet's exception
lists, regular ones from the spelling rules below, and every form must pass a spell check
(a callable that tells whether a word is spelt right). Where the forms are ambiguous (two
past forms that cannot be told apart, a past that may equal the base) the form is None and
the caller leaves it out rather than guess.
"""

import re

VOWELS = "aeiou"
VERB_ROLES = ("s", "past", "participle", "ing")

# Verbs whose past and participle are their base; no exception list has them, and the
# spelling rules would make "putted" or "quitted" of them.
PAST_IS_BASE = frozenset(
    "bet bid broadcast burst cast cost cut fit forecast hit hurt knit let put quit read rid "
    "set shed shut slit spit split spread thrust upset wed wet".split())

# Verbs whose participle is their base while their past is not ("ran" but "has run").
PARTICIPLE_IS_BASE = frozenset("become come overcome run outrun".split())

# Irregular forms in WordNet's exception lists that are archaic or British beside a regular
# form that American prose uses ("wrought" for worked, "burnt" for burned), or that are
# mistakes ("seed" as the past of seed): the regular form is used instead.
DATED_FORMS = frozenset(
    "wrought clad unclad gilt girt hove stove reft shewn bestrewn burnt smelt seed weed".split())

# The -s forms that no spelling rule makes: the rules would make "haves" of "have", which the
# dictionary takes as the noun ("the haves"); WordNet lists "has" among the forms of "have",
# where it is no past.
IRREGULAR_S = {"have": "has"}
# Words starting with a vowel letter but a consonant sound, and the reverse.
_CONSONANT_SOUND = re.compile(r"^(one|once|uni|use|usu|uti|ure|eu|ewe|uk|ufo|u\b)")
_VOWEL_SOUND_H = re.compile(r"^(hour|honest|honou?r|heir)")


def takes_an(phrase):
    """Whether "an" goes before phrase (by its first sound), else "a"."""
    word = phrase.split(" ")[0]
    if not word:
        return False
    if _VOWEL_SOUND_H.match(word):
        return True
    if word[0] in VOWELS:
        return not _CONSONANT_SOUND.match(word)
    return False


def _syllables(word):
    return len(re.findall(r"[aeiouy]+", word))


def _ends_cvc(word):
    """consonant, single vowel, consonant other than w, x, y: the pattern that may double."""
    return (len(word) >= 3 and word[-1] not in VOWELS + "wxy" and word[-2] in VOWELS
            and word[-3] not in VOWELS and not (word[-3] == "u" and word[-4:-3] == "q"))


def _with_suffix(base, suffix, spelt):
    """base + "ed" or "ing" by the spelling rules; None when the rules leave a doubt."""
    if suffix == "ed":
        if base.endswith("e"):
            return base + "d"
        if re.search(r"[^aeiou]y$", base):
            return base[:-1] + "ied"
    else:
        if base.endswith("ie"):
            return base[:-2] + "ying"
        if base.endswith("e") and not re.search(r"(ee|oe|ye)$", base):
            return base[:-1] + "ing"
    if _ends_cvc(base) or re.search(r"[^aeiou]qu[aeiou][^aeiouwxy]$", base):
        doubled = base + base[-1] + suffix
        if _syllables(base) == 1:
            return doubled
        plain = base + suffix
        # The stress decides (visited, preferred); the dictionary knows which one exists.
        good = [w for w in (plain, doubled) if spelt(w)]
        return good[0] if len(good) >= 1 else None
    return base + suffix


def _with_s(base):
    if re.search(r"(s|x|z|ch|sh)$", base):
        return base + "es"
    if re.search(r"[^aeiou]y$", base):
        return base[:-1] + "ies"
    if re.search(r"[^aeiou]o$", base):
        return base + "es"
    return base + "s"


def _a_and_u(first, second):
    """Whether two forms differ only in an "a" of the first where the second has a "u"."""
    differ = [(a, b) for a, b in zip(first, second) if a != b]
    return len(first) == len(second) and differ == [("a", "u")]


def verb_forms(base, exceptions, spelt):
    """{"s", "past", "participle", "ing"} -> form or None, for a one-word verb.

    exceptions: the irregular forms of base (WordNet's verb.exc read backwards)."""
    irregular = set(exceptions.get(base, ())) - DATED_FORMS
    ing = [f for f in irregular if f.endswith("ing")]
    s = [f for f in irregular if f == IRREGULAR_S.get(base) or (
        f.endswith("s") and f.startswith(base[:2])
        and f in (base + "s", base + "es", _with_s(base)))]
    pasts = sorted(irregular - set(ing) - set(s))
    forms = {"s": IRREGULAR_S.get(base) or (s[0] if len(s) == 1 else _with_s(base)),
             "ing": ing[0] if len(ing) == 1 else _with_suffix(base, "ing", spelt)}
    if base in PAST_IS_BASE:
        forms["past"] = forms["participle"] = base
    elif not pasts:
        forms["past"] = forms["participle"] = _with_suffix(base, "ed", spelt)
    elif len(pasts) == 1 and pasts[0].endswith("en"):
        forms["past"] = forms["participle"] = None  # proven: past "proved" or "proven"?
    elif len(pasts) == 1 and pasts[0].endswith("wn"):
        # shown, sewn: a participle only; the past is regular (showed), the participle
        # may be either ("has shown", "has showed")
        forms["past"], forms["participle"] = _with_suffix(base, "ed", spelt), None
    elif len(pasts) == 1:
        forms["past"] = pasts[0]
        forms["participle"] = None if base in PARTICIPLE_IS_BASE else pasts[0]
    elif len(pasts) == 2 and _a_and_u(*pasts):
        forms["past"], forms["participle"] = pasts  # began, begun; sang, sung
    elif len(pasts) == 2 and sum(p.endswith(("n", "ne")) for p in pasts) == 1:
        participle = next(p for p in pasts if p.endswith(("n", "ne")))  # risen, gone
        forms["participle"] = participle
        forms["past"] = next(p for p in pasts if p != participle)
    else:
        forms["past"] = forms["participle"] = None  # dreamt/dreamed: which one? leave out
    if len(ing) > 1 or len(s) > 1:
        forms["ing" if len(ing) > 1 else "s"] = None
    return {role: form if form and spelt(form) else None for role, form in forms.items()}


def noun_plural(noun, exceptions, spelt):
    """The plural of a one-word noun, or None when it is not certain."""
    irregular = sorted(exceptions.get(noun, ()))
    if len(irregular) > 1:
        return None
    plural = irregular[0] if irregular else _with_s(noun)
    return plural if spelt(plural) else None


def inflect_verb_phrase(phrase, role, exceptions, spelt):
    """phrase with its first word (the verb) in role, or None."""
    words = phrase.split(" ")
    form = verb_forms(words[0], exceptions, spelt)[role]
    return " ".join([form] + words[1:]) if form else None


# Words after which a noun phrase goes on past its head: "day of rest", "board of education",
# "cup of tea" take the plural on the word before them ("days of rest").
HEAD_ENDS_BEFORE = frozenset("of in on at for to with from by".split())


def head_of_noun_phrase(words):
    """The place of the head noun among words: the last, or the one before "of" and the like."""
    return next((i - 1 for i, w in enumerate(words) if w in HEAD_ENDS_BEFORE and i > 0),
                len(words) - 1)


def inflect_noun_phrase(phrase, exceptions, spelt):
    """phrase with its head noun in the plural (the last word, or the one before "of" and
    the like), or None."""
    words = phrase.split(" ")
    head = head_of_noun_phrase(words)
    plural = noun_plural(words[head], exceptions, spelt)
    return " ".join(words[:head] + [plural] + words[head + 1:]) if plural else None


def verb_variants(phrase, exceptions, spelt):
    """[(form string, set of roles it stands for)] of a verb phrase; a string that stands for
    two roles (made: past and participle) must give the same alternative for both."""
    by_string = {}
    for role in VERB_ROLES:
        inflected = inflect_verb_phrase(phrase, role, exceptions, spelt)
        if inflected and inflected != phrase:
            by_string.setdefault(inflected, set()).add(role)
    return sorted(by_string.items())


def roles_of_base(verb, exceptions, spelt):
    """The roles besides the base that the verb's base form also fills: "cut" is also its past
    and participle, "come" its participle ("has come back")."""
    forms = verb_forms(verb, exceptions, spelt)
    roles = {role for role in ("past", "participle") if forms[role] == verb}
    if verb in PAST_IS_BASE:
        roles |= {"past", "participle"}
    if verb in PARTICIPLE_IS_BASE:
        roles.add("participle")
    return roles


def fits_base_of(key, alternative, exceptions, spelt):
    """Whether alternative may stand for key's base form in every role that form fills: "cut
    back on" may be a past ("I cut back on sugar"), where "reduce" would not fit."""
    roles = roles_of_base(key.split(" ")[0], exceptions, spelt)
    return roles <= roles_of_base(alternative.split(" ")[0], exceptions, spelt)


def inflect_for_roles(phrase, roles, exceptions, spelt):
    """The one form of phrase that fills all roles, or None when they differ or are unknown."""
    forms = {inflect_verb_phrase(phrase, role, exceptions, spelt) for role in roles}
    return forms.pop() if len(forms) == 1 and None not in forms else None



# Where a key's verb form stands for two roles ("started": past and participle; "set": base,
# past and participle) while an alternative has a form for each ("began", "begun"), the word
# before the verb tells the role, and the key comes with that word in front.
# A subject pronoun before a past that is not also the base: "we started using|we began
# using" ("we set up" may be the present: no subject keys for it).
SUBJECTS = ("i", "we", "they", "he", "she", "you", "it", "we all", "they all")
# Adverbs that stand between a subject of any kind and its past ("the algae soon started
# to"); the same adverb between have and the participle ("had soon started") makes a longer
# key, which comes first. A key with a passive has none: "was then picked up".
ADVERBS = ("just", "then", "soon", "finally", "also", "already")
# The adverbs met most often between have and a participle, where no shorter key needs them
# first: "had just come back".
HAVE_ADVERBS = ("just", "already")
# Adverbs that follow only "had" before a participle in prose ("had then started", "had soon
# become"); "have soon started", "we've then started" or "having soon started" hardly occur,
# and each such key would cost the pass time on every text for nothing.
ONLY_AFTER_HAD = ("then", "soon")
# A form of have before the participle: "had started using|had begun using"; "ve" and "d"
# follow the apostrophe of "we've", "I'd" (a key may start there). "'d" before a form that is
# also the base may be "would" ("I'd come back"), so it is left out there.
HAVE_FORMS = ("have", "has", "had", "having", "ve", "d")
# A form of be before the participle of a verb that takes an object: "was picked up".
BE_FORMS = ("was", "were", "been", "be", "being", "is", "are")
# A question puts the subject between have or be and the participle: "have you started
# using" and "were they picked up" would otherwise meet "you started using", "they picked up"
# (so these come wherever the subject keys do). Not "i": keys are lower case, and a token
# writes its key's words after the first as stored ("Have i started").
HAVE_BEFORE_SUBJECT = [("have", s) for s in ("we", "they", "you")] + \
    [("has", s) for s in ("he", "she", "it")] + \
    [("had", s) for s in ("we", "they", "he", "she", "you", "it")]
BE_BEFORE_SUBJECT = [("was", s) for s in ("he", "she", "it")] + \
    [("were", s) for s in ("we", "they", "you")] + \
    [("is", s) for s in ("he", "she", "it")] + [("are", s) for s in ("we", "they", "you")]
# A reviewed key may also come as its bare past, for a subject of any kind ("the leaves
# started to turn|the leaves began to turn"), where every word before the participle that
# prose puts there makes a longer key, which comes first: the forms of have above, "n't" and
# "'s" ("hadn't started to", "it's started to"), and the adverbs met between have and its
# participle most often ("has recently started to", "had never started to"): one not among
# them ("had slowly started to") gets the bare past there.
HAVE_FORMS_BEFORE_A_BARE_PAST = ("t", "s")
ADVERBS_BEFORE_A_BARE_PAST = ("never", "not", "really", "recently", "actually", "even")
# Each of these keys is met wherever its first four letters are ("had ", "s re" in "is
# really"), so only the adverbs met most often between have and a participle come; after a
# contracted have fewer still: no "not" or "recently" ("it's not started", "I'd recently
# started" are seldom said), and after "n't" no second negation ("hasn't never started").
ADVERBS_AFTER = {"t": ("really", "even", "actually"),
                 "s": ("never", "really", "even", "actually"),
                 "d": ("never", "really", "even", "actually"),
                 "ve": ("never", "really", "even", "actually")}
# "it's just started to", "she's finally started to": the adverbs that follow "'s" before a
# participle as often as they follow a subject before a past.
ADVERBS_AFTER_S = ("just", "finally", "already")
# Words after which only the base stands: "to set up camp", "didn't set up camp" (the "t" of
# "n't"), "we'll set up camp".
BEFORE_THE_BASE = ("to", "will", "would", "can", "could", "should", "must", "might", "ll", "t")


def _forms_of(phrase, exceptions, spelt):
    """base, past and participle of a verb phrase (None where not certain); the participle
    of "come" is "come"."""
    verb = phrase.split(" ")[0]
    participle = phrase if verb in PARTICIPLE_IS_BASE else \
        inflect_verb_phrase(phrase, "participle", exceptions, spelt)
    return {"base": phrase, "past": inflect_verb_phrase(phrase, "past", exceptions, spelt),
            "participle": participle}


def forms_told_by_the_word_before(key, alternatives, exceptions, spelt,
                                  takes_object=lambda phrase: False, bare_past=False):
    """[(longer key, its alternatives)] for the roles of key's verb whose one form stands for
    two roles while some alternative's forms differ there: the past after a subject pronoun
    or an adverb, the participle after a form of have (or of be, where takes_object says both
    the key and the alternative take an object), the base after "to", a modal or "n't". Each
    alternative comes in the role of its key; one without a certain form is left out. With
    bare_past, a key without an object also comes as its bare past, behind the longer keys
    of every word that may stand before its participle."""
    mine = _forms_of(key, exceptions, spelt)
    theirs = [_forms_of(a, exceptions, spelt) for a in alternatives]
    passive = [takes_object(key) and takes_object(a) for a in alternatives]

    def ambiguous(role):
        roles = {r for r in mine if mine[r] and mine[r] == mine[role]}
        return mine[role] and len(roles) > 1 and \
            any(len({t[r] for r in roles}) > 1 for t in theirs)

    entries = []

    def add(before, role, keep=None):
        chosen = [t[role] for i, t in enumerate(theirs) if t[role] and (keep is None or keep[i])]
        if chosen:
            entries.append(("%s %s" % (before, mine[role]),
                            ["%s %s" % (before, a) for a in chosen]))

    participle = ambiguous("participle")
    subjects = ambiguous("past") and mine["past"] != key
    # The bare past holds for every subject and adverb before it: no key of its own for them.
    bare = bare_past and subjects and participle and not takes_object(key) and \
        any(t["past"] for t in theirs)
    # "got" is also the participle wherever "gotten" is not said ("we had got stuck"): after a
    # form of have, the alternatives come as participles ("had become stuck").
    if mine["past"] and mine["participle"] and mine["past"].split(" ")[0] == "got" \
            and mine["participle"].split(" ")[0] == "gotten":
        told = [(t["past"], t["participle"]) for t in theirs if t["past"] and t["participle"]]
        if any(past != part for past, part in told):
            for have in HAVE_FORMS:
                for before in [have] + ["%s %s" % (have, adverb) for adverb in HAVE_ADVERBS]:
                    entries.append(("%s %s" % (before, mine["past"]),
                                    ["%s %s" % (before, part) for _, part in told]))
    # not where the key has a passive: "was then picked up" is no place for "then took up"
    adverbs = subjects and not takes_object(key)
    if subjects and not bare:
        for subject in SUBJECTS:
            add(subject, "past")
    if adverbs and not bare:
        for adverb in ADVERBS:
            add(adverb, "past")
    if participle:
        for have in HAVE_FORMS:
            if have != "d" or mine["participle"] != key:
                add(have, "participle")
                for adverb in ADVERBS if adverbs else HAVE_ADVERBS:
                    if have == "had" or adverb not in ONLY_AFTER_HAD:
                        add("%s %s" % (have, adverb), "participle")
        for be in BE_FORMS:
            add(be, "participle", passive)
        for have, subject in HAVE_BEFORE_SUBJECT if subjects else ():
            add("%s %s" % (have, subject), "participle")
        for be, subject in BE_BEFORE_SUBJECT if subjects else ():
            add("%s %s" % (be, subject), "participle", passive)
    if bare:
        entries.append((mine["past"], [t["past"] for t in theirs if t["past"]]))
        for have in HAVE_FORMS_BEFORE_A_BARE_PAST:
            add(have, "participle")
        for adverb in ADVERBS_AFTER_S:
            add("s %s" % adverb, "participle")
        for have in HAVE_FORMS + HAVE_FORMS_BEFORE_A_BARE_PAST:
            for adverb in ADVERBS_AFTER.get(have, ADVERBS_BEFORE_A_BARE_PAST) \
                    if have != "having" else ():
                add("%s %s" % (have, adverb), "participle")
    if ambiguous("base"):
        for word in BEFORE_THE_BASE:
            add(word, "base")
    return entries
