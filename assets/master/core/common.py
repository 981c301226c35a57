"""What the core row scripts share. A text is a tuple in the order of LANGUAGES."""

LANGUAGES = ("Kor", "Japanese", "English", "Chinese")
GOLD, EMERALDS, OFFERING_POINTS, DEVIL_COINS, FAME = 301, 302, 303, 305, 410
ITEM_TABLE, SKILL_TABLE, REWARD_TABLE = 1100, 1200, 1500

# An item's name has the item's id in string_text, moved clear of the low ids where that is needed.
FIRST_ITEM_TEXT, LOW_ITEM_TEXT, DESCRIPTION_TEXT = 100000, 150000, 500000

# Second names, which say what kind of thing an item is.
CONSUMABLE, PIECE, EQUIPMENT, JEWEL = range(160001, 160005)


def text(table, text_id, texts):
    return table, {f"{table}_id": text_id} | dict(zip(LANGUAGES, texts, strict=True))


def fill(patterns, *parts):
    """Each language's pattern with that language's parts; a part that is no tuple is the same in all."""
    return tuple(pattern.format(*(part[index] if isinstance(part, tuple) else part for part in parts))
                 for index, pattern in enumerate(patterns))


def item(item_id, kind, package, item_type, icon, grade, name, description, **columns):
    name_id = item_id if item_id >= FIRST_ITEM_TEXT else LOW_ITEM_TEXT + item_id
    yield text("string_text", name_id, name)
    yield text("string_text", DESCRIPTION_TEXT + name_id, description)
    yield "item", {
        "item_id": item_id,
        "item_title_name": name_id,
        "item_second_name": kind,
        "item_text": DESCRIPTION_TEXT + name_id,
        "item_type_package_id": package,
        "item_type_id": item_type,
        "item_icon_image": icon,
        "item_icon_grade_path": f"item_grade_path_{grade}",
    } | columns


def parameter(parameter_id, values, consts=()):
    """A tuning row; consts qualify the values one by one, usually with their currency."""
    return "parameter", ({"parameter_id": parameter_id}
                         | {f"parameter_value_{n}": value for n, value in enumerate(values, 1)}
                         | {f"refernce_parameter_const_id_{n}": const for n, const in enumerate(consts, 1)})
