"""The devide_skill table. A skill's name has the skill's id in string_skill. Amounts are ten-thousandths."""

from collections import namedtuple

ATTACK, PASSIVE, RECOVERY = 600, 603, 605
NORMAL_ATTACK, ATTACK_UP, DEFENCE_UP, HEAL, RAISED_ATTACK = 1, 2, 4, 14, 19
ALWAYS = 10000

Target = namedtuple("Target", "pool choice count rule direction", defaults=(0, 0))
FRONT = Target(3, 6, 1)
FRAILEST = Target(3, 0, 1, rule=52, direction=1)
ENEMIES = Target(3, 0, 0)
ALLIES = Target(2, 0, 0)
SELF = Target(2, 5, 1)

Effect = namedtuple("Effect", "option value category chance turns", defaults=(ALWAYS, 0))

NO_TRIGGER = (0, 0, 0, 0)
TURN_START = (1, 1, 2, 0)

# What a description's {0} and {1} quote: an index_column id, and whether the number is shown unscaled.
QUOTES = ("1201\\0", "1230\\1")


def random_enemies(count):
    return Target(3, 4, count)


def skill(skill_id, icon, description, kind, target, effects, trigger=NO_TRIGGER):
    row = {
        "devide_skill_id": skill_id,
        "devide_skill_sid_skill_name_id": skill_id,
        "devide_skill_sid_skill_desc_id": description,
        "devide_skill_icon": f"skill_{icon}",
        "refernce_devide_skill_type": kind,
        "devide_skill_target_choice_array": target.pool,
        "devide_skill_target_choice": target.choice,
        "devide_skill_target_count": target.count,
        "devide_skill_target_selection": target.rule,
        "devide_skill_target_selection_value_1": target.direction,
    }
    for column, value in zip(("condition_target", "condition", "condition_value_1", "condition_value_2"), trigger):
        row[f"devide_skill_{column}"] = value
    for number, quote in enumerate(QUOTES, 1):
        row[f"refernce_devide_skill_sid_skill_desc_id_value_{number}"] = quote
    for number, effect in enumerate(effects, 1):
        row[f"devide_skill_option_ID_{number}"] = effect.option
        row[f"devide_skill_option_value_{number}"] = str(effect.value)
        row[f"devide_skill_option_probability_{number}"] = effect.chance
        row[f"devide_skill_condition_abide_time_{number}"] = effect.turns
        row[f"refernce_devide_skill_option_category_{number}"] = effect.category
    return "devide_skill", row


def basic(skill_id, icon, target):
    description = {FRONT: 10001, random_enemies(1): 10002, FRAILEST: 10003}[target]
    return skill(skill_id, icon, description, ATTACK, target, [Effect(NORMAL_ATTACK, 0, ATTACK)])


def strike(skill_id, icon, target, bonus, description=None):
    description = description or {FRONT: 10004, ENEMIES: 10006}.get(target, 10005)
    return skill(skill_id, icon, description, ATTACK, target, [Effect(RAISED_ATTACK, bonus, ATTACK)])


def talent(skill_id, icon, description, option, amount):
    return skill(skill_id, icon, description, PASSIVE, SELF, [Effect(option, amount, PASSIVE)], TURN_START)


def rows():
    return [
        basic(1001, "sword", FRONT),
        basic(1002, "orb", random_enemies(1)),
        basic(1003, "arrow", random_enemies(1)),
        basic(1004, "light", FRONT),
        basic(1005, "dagger", FRAILEST),
        basic(1006, "claw", random_enemies(1)),
        # Heroes
        strike(1101, "slash", FRONT, 8000),
        strike(1102, "fire", random_enemies(3), 2000),
        strike(1103, "leaf", ENEMIES, 1000),
        strike(1104, "heal", FRONT, 4000, description=10007),
        skill(1105, "heal", 10008, RECOVERY, ALLIES, [Effect(HEAL, 6000, RECOVERY)]),
        strike(1106, "slash", FRONT, 9000),
        strike(1107, "thunder", random_enemies(2), 5000),
        strike(1108, "slash", FRONT, 15000),
        strike(1109, "water", random_enemies(3), 4000),
        strike(1110, "ice", ENEMIES, 3000),
        strike(1111, "dark", FRONT, 20000),
        strike(1112, "fire", random_enemies(4), 5000),
        strike(1113, "light", random_enemies(2), 14000),
        strike(1114, "fire", ENEMIES, 6000),
        strike(1115, "moon", ENEMIES, 10000),
        strike(1116, "heal", FRONT, 2000, description=10007),
        strike(1117, "quake", FRONT, 7000),
        # Spirits
        strike(1201, "quake", FRONT, 10000),
        strike(1202, "fire", random_enemies(2), 5000),
        strike(1203, "leaf", random_enemies(3), 2000),
        strike(1204, "light", random_enemies(2), 5000),
        strike(1205, "dark", FRONT, 12000),
        strike(1206, "thunder", random_enemies(3), 3000),
        strike(1207, "water", ENEMIES, 1000),
        strike(1208, "ice", random_enemies(2), 6000),
        # Monsters
        strike(1301, "claw", FRONT, 4000),
        strike(1302, "quake", ENEMIES, 1000),
        strike(1303, "fire", ENEMIES, 3000),
        # Passives
        talent(1401, "power", 10009, ATTACK_UP, 1000),
        talent(1402, "shield", 10010, DEFENCE_UP, 1500),
    ]
