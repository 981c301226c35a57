"""The cast's skills. A skill's id is that of its first part and of its name in string_skill."""

from collections import namedtuple

from master.core.common import text
from master.skills import vocabulary as v
from master.skills.descriptions import describe

DESCRIPTION_TEXT = 10000  # added to the skill's id
TRIGGER_COLUMNS = ("condition_target", "condition", "condition_value_1", "condition_value_2")

Part = namedtuple("Part", "type target effects trigger")


def on(target, *effects):
    """A part of an active skill; its first effect gives its type."""
    return Part(effects[0].kind.category, target, effects, None)


def reply(target, *effects):
    return Part(v.COUNTERATTACK, target, effects, None)


def when(trigger, effect, target=v.SELF):
    return Part(v.PASSIVE, target, (effect,), trigger)


# id: icon, parts
SKILLS = {
    # Basic attacks
    1001: ("sword", on(v.FRONT, v.hit())),
    1002: ("orb", on(v.ANY_ENEMY, v.hit())),
    1003: ("arrow", on(v.ANY_ENEMY, v.hit())),
    1004: ("light", on(v.FRONT, v.hit())),
    1005: ("dagger", on(v.FRAILEST, v.hit())),
    1006: ("claw", on(v.ANY_ENEMY, v.hit())),
    # Heroes
    1101: ("slash", on(v.FRONT, v.strike(7000), v.defence_debuff(1500, turns=1))),
    1102: ("fire", on(v.random_enemies(3), v.strike(2000), v.burn(1000, turns=2, chance=5000))),
    1103: ("leaf", on(v.ENEMIES, v.strike(500), v.poison(500, turns=2))),
    1104: ("heal", on(v.FRONT, v.strike(4000)), on(v.ALLIES, v.heal(6000))),
    1106: ("dagger", on(v.FRONT, v.strike(7000), v.bleed(2000, turns=2, chance=7000))),
    1107: ("thunder", on(v.random_enemies(2), v.strike(4000), v.daze(turns=2, chance=6000))),
    1108: ("slash", on(v.FRONT, v.strike(12000)), on(v.SELF, v.counter_stance(2, turns=2)),
           reply(v.FRONT, v.riposte(20000))),
    1109: ("water", on(v.random_enemies(3), v.strike(2000), v.bomb(4000, turns=1))),
    1110: ("ice", on(v.ENEMIES, v.strike(3000), v.frost(turns=2, chance=6000))),
    1111: ("dark", on(v.FRONT, v.strike(16000), v.execute("50/4000"), v.attack_drain(1000, turns=2))),
    1112: ("fire", on(v.random_enemies(4), v.strike(4000), v.burn(2000, turns=2), v.infect(turns=2))),
    1113: ("light", on(v.random_enemies(2), v.strike(12000), v.dispel(2)), on(v.ALLIES, v.shield(3000, turns=2))),
    1114: ("fire", on(v.ENEMIES, v.strike(5000), v.burn(1500, turns=2), v.defence_drain(500, turns=2))),
    1115: ("moon", on(v.ENEMIES, v.strike(8000), v.bind(1500, turns=1)), on(v.ALLIES, v.attack_buff(1000, turns=2))),
    1116: ("heal", on(v.FRONT, v.strike(2000)), on(v.ALLIES, v.heal_share(600), v.douse())),
    1117: ("quake", on(v.FRONT, v.strike(6000)), on(v.SELF, v.guard_stance(3000, turns=2))),
    1118: ("light", on(v.FRONT, v.strike(9000), v.defence_debuff(2000, turns=1)),
           on(v.ALLIES, v.shield(1500, turns=1))),
    1119: ("leaf", on(v.random_enemies(3), v.strike(2500)), on(v.ALLIES, v.heal(3000))),
    1120: ("water", on(v.random_enemies(2), v.strike(3500), v.bind(1000, turns=1))),
    # Spirits
    1201: ("quake", on(v.FRONT, v.strike(9000), v.guard_debuff(5000, turns=2))),
    1202: ("fire", on(v.random_enemies(2), v.strike(4000), v.burn(1500, turns=2))),
    1203: ("poison", on(v.random_enemies(3), v.hit(), v.poison(1500, turns=2), v.rupture(10000))),
    1204: ("light", on(v.random_enemies(2), v.strike(4000)), on(v.ALLIES, v.cleanse())),
    1205: ("dark", on(v.MIGHTIEST, v.strike(9000), v.disarm())),
    1206: ("thunder", on(v.random_enemies(3), v.strike(1000), v.shock(1500, turns=2))),
    1207: ("water", on(v.ENEMIES, v.strike(1000), v.dispel(2))),
    1208: ("ice", on(v.random_enemies(2), v.strike(5000), v.frost(turns=2))),
    # Monsters
    1301: ("claw", on(v.FRONT, v.strike(3000), v.bleed(1000, turns=1, chance=5000))),
    1302: ("quake", on(v.ENEMIES, v.strike(1000))),
    1303: ("fire", on(v.ENEMIES, v.strike(2000), v.burn(1000, turns=1, chance=5000))),
    1304: ("poison", on(v.ANY_ENEMY, v.hit(), v.poison(1000, turns=2))),
    1305: ("weaken", on(v.FRONT, v.strike(2000), v.attack_drain(500, turns=1))),
    1306: ("shield", on(v.SELF, v.guard_stance(5000, turns=2))),
    1307: ("stun", on(v.ANY_ENEMY, v.hit(), v.swap(turns=1, chance=1500))),
    1308: ("dark", on(v.FRONT, v.strike(3000), v.infect(turns=1), v.hp_debuff(500, turns=1))),
    # Passives of the roles
    1401: ("power", when(v.ALWAYS, v.attack_talent(1000))),
    1402: ("shield", when(v.ALWAYS, v.defence_talent(1500))),
    # Passives of single heroes
    1411: ("sword", when(v.ALWAYS, v.attack_by_odds("4/2/500"))),
    1412: ("fire", when(v.ON_BURNING, v.sharpen(1500))),
    1413: ("arrow", when(v.ALWAYS, v.focus("2/2000"))),
    1414: ("light", when(v.THIRD_TURN, v.cleanse(), v.ALLIES)),
    1415: ("dagger", when(v.ON_TARGETED, v.dodge(chance=1500))),
    1416: ("heal", when(v.ALWAYS, v.hp_talent(500), v.ALLIES)),
    1417: ("quake", when(v.ALWAYS, v.attack_by_defence(2000))),
    1418: ("stun", when(v.ON_DAZED, v.sharpen(4000))),
    1419: ("slash", when(v.ON_KILL, v.attack_by_kills(2000, turns=2))),
    1420: ("water", when(v.ALWAYS, v.piercing_talent(20000))),
    1421: ("ice", when(v.ON_FROSTED, v.sharpen(5000))),
    1422: ("dark", when(v.AFTER_KILL, v.heal_wounds(2000))),
    1423: ("orb", when(v.ALWAYS, v.hasten_spirits(1))),
    1424: ("shield", when(v.EACH_TURN, v.fireproof(turns=1), v.ALLIES)),
    1425: ("claw", when(v.ALWAYS, v.attack_by_level(400))),
    1426: ("moon", when(v.ON_BOUND, v.sharpen(2500))),
    # Passives of spirits, which act for their summoner; the turn's start does not reach them.
    1431: ("shield", when(v.ON_HIT, v.defence_buff(1000, turns=2))),
    1432: ("power", when(v.ON_CAST, v.damage_buff(500, turns=1))),
    1433: ("heal", when(v.ON_HIT, v.heal_turn(2000, chance=2500))),
    # Passives of monsters
    1441: ("power", when(v.ALWAYS, v.damage_talent(500))),
}


def part_ids(skill_id):
    return [skill_id] + [skill_id * 10 + position for position in range(1, len(SKILLS[skill_id]) - 1)]


def skill_key(skill_id):
    """What a character's skill column holds; 0 is an empty slot."""
    return "/".join(map(str, part_ids(skill_id))) if skill_id else "0"


def part_row(part_id, skill_id, icon, part):
    row = {
        "devide_skill_id": part_id,
        "devide_skill_sid_skill_name_id": skill_id,
        "devide_skill_icon": f"skill_{icon}",
        "refernce_devide_skill_type": part.type,
        "devide_skill_target_choice_array": part.target.pool,
        "devide_skill_target_choice": part.target.choice,
        "devide_skill_target_count": part.target.count,
        "devide_skill_target_selection": part.target.rule,
        "devide_skill_target_selection_value_1": part.target.direction,
    }
    if part.trigger:
        row |= {f"devide_skill_{column}": value for column, value in zip(TRIGGER_COLUMNS, part.trigger.key)}
        row["devide_skill_condition_time"] = part.trigger.wait
    for number, effect in enumerate(part.effects, 1):
        row[f"devide_skill_option_ID_{number}"] = effect.kind.option
        row[f"devide_skill_option_value_{number}"] = str(effect.value)
        row[f"devide_skill_option_probability_{number}"] = effect.chance
        row[f"devide_skill_condition_abide_time_{number}"] = effect.turns
        row[f"refernce_devide_skill_option_category_{number}"] = effect.kind.category
    return row


def rows():
    for skill_id, (icon, *parts) in SKILLS.items():
        first, *later = [part_row(part_id, skill_id, icon, part) for part_id, part in zip(part_ids(skill_id), parts)]
        texts, references = describe(parts)
        first["devide_skill_sid_skill_desc_id"] = DESCRIPTION_TEXT + skill_id
        for number, reference in enumerate(references, 1):
            first[f"refernce_devide_skill_sid_skill_desc_id_value_{number}"] = reference
        yield text("string_skill", DESCRIPTION_TEXT + skill_id, texts)
        for row in (first, *later):
            yield "devide_skill", row
