"""Puts a skill's description together from the wordings of its effects.

The screens fill a description from the skill's first part alone, through at most five references to its cells. So the
numbers of the first part become placeholders, and those of later parts are written out.
"""

from string import Formatter

from master.skills.vocabulary import SELF

KOREAN, JAPANESE, ENGLISH, CHINESE = range(4)
MOST_REFERENCES = 5
# index_column ids; the first three are for option 1, and the other options follow.
VALUE, CHANCE, TURNS, TARGET_COUNT = 1201, 1211, 1221, 1230

SAME_TARGET = ("대상", "対象", "the target", "目标")
SAME_TARGETS = ("대상", "対象", "them", "目标")
CHANCE_WORDS = (" ({}% 확률)", "（確率{}%）", " ({}% chance)", "（{}%概率）")
FULL_STOP = (". ", "。", ". ", "。")


class Quotes:
    """The references that a description needs: "<index_column id>\\<1 for a number shown as stored>"."""

    def __init__(self):
        self.references = []
        self.first_entry = {}
        self.entries = 0

    def number(self, column, cell, piece=0, raw=False):
        if column not in self.first_entry:
            if len(self.references) == MOST_REFERENCES:
                raise ValueError("a description quotes too many cells")
            self.references.append(f"{column}\\{int(raw)}")
            self.first_entry[column] = self.entries
            self.entries += len(str(cell).split("/"))
        return f"{{{self.first_entry[column] + piece}}}"


class WrittenOut:
    @staticmethod
    def number(column, cell, piece=0, raw=False):
        return str(cell) if raw else f"{cell / 100:g}"


def possessive(who, language):
    if language != ENGLISH:
        return who + ("의", "の", None, "的")[language]
    return {"self": "own", "them": "their"}.get(who) or who + ("'" if who.endswith("s") else "'s")


def duration(number, turns, language):
    return number + ("턴", "ターン", " turn" if turns == 1 else " turns", "回合")[language]


def sentence(part, position, language, numbers):
    effect, target = part.effects[position], part.target

    def who():
        if position > 0 and target != SELF:
            return (SAME_TARGET if target.count == 1 else SAME_TARGETS)[language]
        words = target.words[language]
        return words.format(count=numbers.number(TARGET_COUNT, target.count, raw=True)) if "{" in words else words

    def field(name):
        if name == "who":
            return who()
        if name == "whose":
            return possessive(who(), language)
        if name == "turns":
            return duration(numbers.number(TURNS + position, effect.turns, raw=True), effect.turns, language)
        piece = int(name.removeprefix("value") or 0)
        return numbers.number(VALUE + position, effect.value, piece, raw=effect.kind.counts)

    wording = Formatter().parse(effect.kind.words[language])
    text = "".join(literal + (field(name) if name else "") for literal, name, _, _ in wording)
    if effect.chance != 10000:
        text += CHANCE_WORDS[language].format(numbers.number(CHANCE + position, effect.chance))
    if part.trigger and position == 0:
        text = part.trigger.words[language] + text
    return text[0].upper() + text[1:] + FULL_STOP[language]


def describe(parts):
    """The text in the four languages, and the first part's references."""
    quotes = Quotes()
    texts = ["".join(sentence(part, position, language, WrittenOut if index else quotes)
                     for index, part in enumerate(parts) for position in range(len(part.effects))).strip()
             for language in (KOREAN, JAPANESE, ENGLISH, CHINESE)]
    return texts, quotes.references
