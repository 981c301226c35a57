"""The pieces of every character and spirit card: item 100000 + character id."""

from master.core.common import LANGUAGES, PIECE, fill, item

FIRST_ID, PACKAGE, CHARACTER_TYPE, SPIRIT_TYPE, CHARACTER_TABLE = 100000, 20, 20, 26, 1000
PIECES_NEEDED = {"n": 10, "r": 20, "sr": 30, "ssr": 50, "ur": 80, "lr": 100}

NAME = ("{0}의 조각", "{0}の欠片", "{0}'s Piece", "{0}的碎片")
DESCRIPTION = ("{1}개를 모으면 {0}의 힘을 빌릴 수 있습니다.", "{1}個集めると{0}が仲間になります。",
               "Collect {1} and {0} will join you.", "集齐{1}个即可获得{0}。")
# A higher rarity of a character is told apart by its nickname.
VARIANT = ("{1} {0}", "{1}{0}", "{1} {0}", "{1}{0}")


def derived(db):
    languages = ", ".join(f"name.{language}, coalesce(nickname.{language}, '')" for language in LANGUAGES)
    characters = db.execute(f"SELECT character_ID, character_model_name, const, "
                            f"character_rarity_base_key != character_ID, {languages} FROM character "
                            "JOIN const ON const_id = character_rarity "
                            "JOIN string_text AS name ON name.string_text_id = character_name "
                            "LEFT JOIN string_text AS nickname ON nickname.string_text_id = character_Nickname "
                            "WHERE character_ID < 30000")
    for character_id, model, grade, variant, *texts in characters.fetchall():
        name, nickname = tuple(texts[0::2]), tuple(text.strip() for text in texts[1::2])
        name = fill(VARIANT, name, nickname) if variant else name
        rank = grade.rsplit("_", 1)[-1]
        item_type = SPIRIT_TYPE if character_id > 20000 else CHARACTER_TYPE
        yield from item(FIRST_ID + character_id, PIECE, PACKAGE, item_type, f"piece_{model}", rank,
                        fill(NAME, tuple(name)), fill(DESCRIPTION, tuple(name), PIECES_NEEDED[rank]),
                        item_type_sub_value_1=PIECES_NEEDED[rank], refernce_item_link_column_id=CHARACTER_TABLE,
                        item_link_value=character_id)
