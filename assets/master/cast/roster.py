"""The character table: heroes, their spirits and the monsters. Art keys name what assets/art/cast draws."""

from master.skills.skills import skill_key

HERO, SPIRIT, MONSTER = 100, 101, 102
HUMAN, ANGEL, DEMON = 100, 101, 102
NAME_TEXT, NICKNAME_TEXT = 10000, 40000  # added to the character id

# rank: (grade const, stat factor)
RANKS = {"n": (200, 0.85), "r": (201, 1.0), "sr": (202, 1.25), "ssr": (203, 1.55), "ur": (204, 1.9), "lr": (205, 2.4)}

# role: ((strength, hardness, vitality, agility), basic attack, passive)
ROLES = {
    "knight": ((240, 160, 2600, 8), 1001, 1402),
    "mage": ((290, 90, 1900, 10), 1002, 1401),
    "archer": ((270, 100, 2000, 14), 1003, 1401),
    "cleric": ((240, 120, 2300, 10), 1004, 1402),
    "rogue": ((280, 100, 1900, 18), 1005, 1401),
}
SPIRIT_STATS = (60, 20, 400, 2)
# element: (active skill, passive). Spirits of the two lowest ranks have no passive.
SPIRIT_SKILLS = {"steel": (1201, 1431), "fire": (1202, 1412), "leaf": (1203, 1433), "light": (1204, 1433),
                 "dark": (1205, 1432), "thunder": (1206, 1432), "water": (1207, 1431), "ice": (1208, 1421)}
MONSTER_ATTACK, LORD_PASSIVE = 1006, 1441

# Growth per level in ten-thousandths. Damage divides by defence + 100, so hardness grows slowly.
ALLY_GROWTH = (500, 150, 500, 50)
MONSTER_GROWTH = (780, 200, 850, 50)

# id, model, rank, role, race, element, backdrop, special skill, own passive. The first four are the starters.
# A later rarity of a hero is a row of its own, listed in VARIANTS.
HEROES = [
    (1001, "aren", "r", "knight", HUMAN, "steel", "meadow", 1101, 1411),
    (1002, "mira", "r", "mage", HUMAN, "fire", "forest", 1102, 1412),
    (1003, "fenn", "r", "archer", HUMAN, "leaf", "forest", 1103, 1413),
    (1004, "lumi", "r", "cleric", ANGEL, "light", "meadow", 1104, 1414),
    (1005, "pip", "n", "rogue", HUMAN, "steel", "cavern", 1106, 1415),
    (1006, "nella", "n", "cleric", HUMAN, "water", "meadow", 1116, 1416),
    (1007, "brann", "n", "knight", HUMAN, "steel", "peaks", 1117, 1417),
    (1008, "zorvek_chan", "sr", "knight", HUMAN, "thunder", "meadow", 1107, 1418),
    (1009, "kaede", "sr", "rogue", HUMAN, "steel", "forest", 1108, 1419),
    (1010, "coral", "sr", "archer", HUMAN, "water", "meadow", 1109, 1420),
    (1011, "neve", "ssr", "mage", HUMAN, "ice", "cavern", 1110, 1421),
    (1012, "vesper", "ssr", "rogue", DEMON, "dark", "cavern", 1111, 1422),
    (1013, "suzu", "ssr", "mage", DEMON, "fire", "forest", 1112, 1423),
    (1014, "astrid", "ur", "knight", ANGEL, "light", "peaks", 1113, 1424),
    (1015, "ignis", "ur", "knight", DEMON, "fire", "citadel", 1114, 1425),
    (1016, "selene", "lr", "mage", ANGEL, "light", "peaks", 1115, 1426),
    (1017, "paladin_aren", "sr", "knight", HUMAN, "light", "meadow", 1118, 1411),
    (1018, "lark", "ssr", "cleric", HUMAN, "leaf", "forest", 1119, 1423),
    (1019, "mei", "n", "mage", HUMAN, "water", "meadow", 1120, 1426),
]
# A higher rarity of a hero: the hero whose card, spirits and equipment it shares.
VARIANTS = {1017: 1001}
# Heroes drawn in a still picture alone. Its centre is that of the figure's square, 0.7 units above the feet's place
# in a skeleton's illustration, so the picture is raised by as much.
STILL_ONLY, STILL_RAISE = {1019}, 0.7

# id, model, rank, the hero whose board takes it, element
SPIRITS = [
    (20001, "leo", "r", 1001, "light"),
    (20002, "ember", "r", 1002, "fire"),
    (20003, "hoot", "r", 1003, "leaf"),
    (20004, "woolly", "r", 1004, "light"),
    (20005, "bastion", "sr", 1001, "steel"),
    (20006, "noir", "sr", 1002, "dark"),
    (20007, "sprig", "n", 1003, "leaf"),
    (20008, "twinkle", "ssr", 1004, "light"),
    (20009, "ponta", "n", 1005, "steel"),
    (20010, "bibblet", "n", 1006, "water"),
    (20011, "bruno", "r", 1007, "steel"),
    (20012, "cog", "sr", 1008, "thunder"),
    (20013, "akari", "sr", 1009, "fire"),
    (20014, "marina", "sr", 1010, "water"),
    (20015, "pebble", "ssr", 1011, "ice"),
    (20016, "murmur", "ssr", 1012, "dark"),
    (20017, "kohaku", "ssr", 1013, "fire"),
    (20018, "sol", "ur", 1014, "light"),
    (20019, "cinder", "ur", 1015, "fire"),
    (20020, "nebula", "lr", 1016, "water"),
    (20021, "nib", "n", 1018, "leaf"),
    (20022, "pipit", "n", 1018, "steel"),
    (20023, "tansy", "r", 1018, "leaf"),
    (20024, "puck", "r", 1018, "fire"),
    (20025, "paddle", "r", 1018, "water"),
    (20026, "grizzle", "sr", 1018, "dark"),
    (20027, "skye", "sr", 1018, "thunder"),
    (20028, "ermin", "ssr", 1018, "ice"),
    (20029, "aurum", "ur", 1018, "light"),
    (20030, "blot", "n", 1019, "water"),
]

# id, model, rank, element, backdrop, level 1 stats, second skill
MONSTERS = [
    (30001, "slime", "n", "water", "meadow", (90, 50, 140, 4), 0),
    (30002, "shroom", "n", "leaf", "meadow", (100, 60, 170, 4), 0),
    (30003, "slime_king", "sr", "water", "meadow", (260, 110, 2200, 4), 1302),
    (30004, "wolf", "n", "steel", "forest", (130, 70, 240, 12), 1301),
    (30005, "hornet", "n", "thunder", "forest", (140, 50, 190, 16), 1304),
    (30006, "treant", "sr", "leaf", "forest", (300, 130, 2500, 4), 1302),
    (30007, "bat", "r", "dark", "cavern", (150, 60, 250, 16), 1305),
    (30008, "crab", "r", "steel", "cavern", (130, 130, 290, 4), 1306),
    (30009, "golem", "ssr", "steel", "cavern", (330, 170, 2400, 2), 1302),
    (30010, "frost_wolf", "r", "ice", "peaks", (160, 90, 330, 12), 1301),
    (30011, "wraith", "r", "ice", "peaks", (170, 70, 290, 14), 1307),
    (30012, "yeti", "ssr", "ice", "peaks", (370, 150, 2600, 6), 1302),
    (30013, "imp", "r", "dark", "citadel", (185, 80, 340, 14), 1308),
    (30014, "magma_slime", "r", "fire", "citadel", (165, 120, 400, 4), 0),
    (30015, "dragon", "ur", "fire", "citadel", (420, 170, 2800, 10), 1303),
]


def character(character_id, kind, model, rank, element, backdrop, stats, growth, actives, passives, **columns):
    strength, hardness, vitality, _ = stats
    row = {
        "character_ID": character_id,
        "character_kind_type": kind,
        "character_rarity": RANKS[rank][0],
        "character_rarity_index": list(RANKS).index(rank) + 1,
        "character_base_key": character_id,
        "character_rarity_base_key": character_id,
        "character_name": NAME_TEXT + character_id,
        "character_Nickname": NICKNAME_TEXT + character_id,
        "character_base_attack": strength,
        "character_base_defense": hardness,
        "character_base_hp": vitality,
        "character_model_name": model,
        "character_background": f"bg_{backdrop}",
        "character_idle_image_id": f"power_{model}",
        "character_battle_icon_name": f"power_{model}",
    }
    for stat, base, gain in zip(("strength", "hardness", "vitality", "agility"), stats, growth):
        row[f"character_base_{stat}"] = base
        row[f"character_base_{stat}_add_point"] = gain
    for use, skills in (("activist", actives), ("passive", passives)):
        for slot, skill in enumerate(skills, 1):
            row[f"character_{use}_skill_key_{slot}"] = skill_key(skill)
    for slot in (1, 2):
        row[f"character_activist_image_id_{slot}"] = f"attack_{element}_{slot}"
    for picture in ("main_illustration", "skill_1", "skill_2"):
        row[f"character_{picture}_pivot_position_x"] = row[f"character_{picture}_pivot_position_y"] = 0.5
    return "character", row | {f"character_{name}": value for name, value in columns.items()}


def ranked(stats, rank):
    return [round(stat * RANKS[rank][1]) for stat in stats]


def rows():
    homes = {}
    for hero_id, model, rank, role, race, element, backdrop, special, talent in HEROES:
        stats, basic, passive = ROLES[role]
        homes[hero_id] = race, backdrop
        family = VARIANTS.get(hero_id, hero_id)
        raised = STILL_RAISE if hero_id in STILL_ONLY else 0
        yield character(hero_id, HERO, model, rank, element, backdrop, ranked(stats, rank), ALLY_GROWTH,
                        (basic, special), (passive, talent), attribute=race, base_key=family,
                        rarity_base_key=family, home_illustration_position_y=raised,
                        team_illustration_position_y=raised, critical_probablility=10,
                        critical_attack=120, critical_probablility_resistance=8, guard_piercing=5, guard_defence=5,
                        attack_hit=20, attack_evasion=10)
    for spirit_id, model, rank, hero_id, element in SPIRITS:
        race, backdrop = homes[hero_id]
        active, passive = SPIRIT_SKILLS[element]
        passives = () if rank in ("n", "r") else (passive,)
        yield character(spirit_id, SPIRIT, model, rank, element, backdrop, ranked(SPIRIT_STATS, rank), ALLY_GROWTH,
                        (active,), passives, attribute=race, base_key=hero_id, attack_hit=5)
    for monster_id, model, rank, element, backdrop, stats, second in MONSTERS:
        passives = (LORD_PASSIVE,) if rank in ("ssr", "ur") else ()
        yield character(monster_id, MONSTER, model, rank, element, backdrop, stats, MONSTER_GROWTH,
                        (MONSTER_ATTACK, second), passives, attribute=DEMON, critical_attack=120,
                        critical_probablility_resistance=8, guard_defence=5)
