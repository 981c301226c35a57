"""What skills are made of, each piece with its wording in Korean, Japanese, English and Chinese.

Only effects that a battle step reads are listed, and a wording says what the effect really does. In a wording, {who}
and {whose} are the targets, {value} (or {value0}, {value1}... for a value of several pieces) the effect's value and
{turns} its duration.
"""

from collections import namedtuple

ATTACK, BUFF, DEBUFF, PASSIVE, POSE, RECOVERY, COUNTERATTACK = range(600, 607)

Target = namedtuple("Target", "words pool choice count rule direction", defaults=(0, 0))
FRONT = Target(("맨 앞의 적", "先頭の敵", "the foremost enemy", "最前方的敌人"), 3, 6, 1)
ANY_ENEMY = Target(("무작위 적 하나", "ランダムな敵1体", "a random enemy", "随机一名敌人"), 3, 4, 1)
FRAILEST = Target(("방어력이 가장 낮은 적", "防御力が最も低い敵", "the enemy with the lowest defence", "防御力最低的敌人"),
                  3, 0, 1, rule=52, direction=1)
MIGHTIEST = Target(("공격력이 가장 높은 적", "攻撃力が最も高い敵", "the enemy with the highest attack", "攻击力最高的敌人"),
                   3, 0, 1, rule=51, direction=2)
ENEMIES = Target(("모든 적", "敵全体", "all enemies", "全体敌人"), 3, 0, 0)
ALLIES = Target(("아군 전체", "味方全体", "all allies", "全体友方"), 2, 0, 0)
SELF = Target(("자신", "自分", "self", "自身"), 2, 5, 1)


def random_enemies(count):
    return Target(("무작위 적 {count}명", "ランダムな敵{count}体", "{count} random enemies", "随机{count}名敌人"), 3, 4, count)


# A passive's trigger key, and how its sentence opens. With a stack limit of 0, ALWAYS applies once a battle.
Trigger = namedtuple("Trigger", "key words wait", defaults=(0,))
ALWAYS = Trigger((1, 1, 2, 0), ("전투 중 ", "戦闘中、", "In battle, ", "战斗中，"))
EACH_TURN = Trigger((1, 1, 2, 0), ("매 턴 ", "毎ターン、", "Every turn, ", "每回合"))
THIRD_TURN = Trigger((1, 1, 2, 0), ("3턴마다 ", "3ターンごとに、", "Every third turn, ", "每3回合"), wait=2)
ON_CAST = Trigger((1, 4, 6, 0), ("스킬 사용 시 ", "スキル使用時、", "On using a skill, ", "使用技能时，"))
ON_TARGETED = Trigger((1, 4, 7, 0), ("스킬의 대상이 되면 ", "スキルの対象になった時、", "When targeted, ", "成为技能目标时，"))
ON_HIT = Trigger((1, 4, 5, 0), ("피격 시 ", "攻撃を受けた時、", "When hit, ", "受到攻击时，"))
ON_KILL = Trigger((1, 4, 4, 0), ("적을 쓰러뜨리면 ", "敵を倒した時、", "On a kill, ", "击败敌人时，"))
AFTER_KILL = Trigger((1, 4, 4, 2), ("적을 쓰러뜨린 다음 턴에 ", "敵を倒した次のターン、", "The turn after a kill, ",
                                    "击败敌人的下一回合，"))


def follow_up(extra, korean, japanese, english, chinese):
    """A hit on an enemy that another skill has marked."""
    return Trigger((1, 4, 3, extra), (f"{korean} 상태의 적을 추격하면 ", f"{japanese}状態の敵に追撃する時、",
                                      f"On a follow-up hit to {english} enemy, ", f"追击{chinese}状态的敌人时，"))


ON_DAZED = follow_up(9, "혼미", "めまい", "a dazed", "眩晕")
ON_FROSTED = follow_up(10, "서리", "氷結", "a frosted", "霜冻")
ON_BOUND = follow_up(11, "속박", "束縛", "a bound", "束缚")
ON_BURNING = follow_up(12, "화상", "炎上", "a burning", "燃烧")

# Values and chances are in ten-thousandths, but for the kinds that count: their value is shown as it is stored.
# Only a kind that `draws` heeds its chance.
Effect = namedtuple("Effect", "kind value turns chance", defaults=(0, 0, 10000))


class Kind(namedtuple("Kind", "option category words counts draws")):
    def __call__(self, *args, **settings):
        effect = Effect(self, *args, **settings)
        if effect.chance != 10000 and not self.draws:
            raise ValueError(f"option {self.option} draws no chance")
        return effect


def kind(option, category, *words, counts=False, draws=False):
    return Kind(option, category, words, counts, draws)


def raises(option, category, korean, japanese, english, chinese, **traits):
    """A percentage on a stat: for the battle as a passive, and else for some turns."""
    lowers = category == DEBUFF
    span = ("", "", "", "") if category == PASSIVE else ("{turns} 동안 ", "{turns}の間、", " for {turns}", "，持续{turns}")
    return kind(option, category,
                f"{span[0]}{{whose}} {korean} {{value}}% {'낮춥니다' if lowers else '높입니다'}",
                f"{span[1]}{{whose}}{japanese}を{{value}}%{'下げます' if lowers else '上げます'}",
                f"{'lowers' if lowers else 'raises'} {{whose}} {english} by {{value}}%{span[2]}",
                f"使{{whose}}{chinese}{'降低' if lowers else '提升'}{{value}}%{span[3]}", **traits)


ATTACK_WORDS = ("공격력을", "攻撃力", "attack", "攻击力")
DEFENCE_WORDS = ("방어력을", "防御力", "defence", "防御力")

# Attacks and their hooks. A part's effects run from the last to the first, so a hook is listed after its attack.
hit = kind(1, ATTACK, "{who}에게 공격을 가합니다", "{who}を攻撃します", "attacks {who}", "攻击{who}")
strike = kind(19, ATTACK, "{who}에게 공격력을 {value}% 높인 공격을 가합니다", "攻撃力を{value}%上げて{who}を攻撃します",
              "strikes {who} with {value}% more attack", "提升{value}%攻击力，攻击{who}")
riposte = kind(155, ATTACK, "반격은 받은 피해를 {value}% 높여 {who}에게 돌려줍니다",
               "反撃は受けたダメージを{value}%上げて{who}に返します",
               "each counter returns the damage taken, raised by {value}%, to {who}",
               "反击时将所受伤害提升{value}%返还给{who}")
# Its first piece must be 50: a description would show that as 0.5.
execute = kind(156, ATTACK, "{whose} HP가 절반 이하면 공격력이 {value1}% 더 오릅니다",
               "{whose}HPが半分以下なら攻撃力がさらに{value1}%上がります",
               "gains {value1}% more attack against a target at half HP or less",
               "若{whose}生命值不高于一半，攻击力再提升{value1}%")
# A next-hit hook shapes only what poison, shock and bombs take their share from, and switches off a strike's raise.
rupture = kind(41, ATTACK, "버프가 있는 적에게는 독이 {value}% 강해집니다", "バフを持つ敵には毒が{value}%強まります",
               "the poison is {value}% stronger on a buffed enemy", "对拥有增益的敌人，毒素增强{value}%")
sharpen = kind(107, ATTACK, "그 피해가 {value}% 증가합니다", "そのダメージが{value}%増えます",
               "deals {value}% more damage", "该次伤害提升{value}%")

# Modifiers.
attack_buff = raises(2, BUFF, *ATTACK_WORDS)
attack_talent = raises(2, PASSIVE, *ATTACK_WORDS)
defence_buff = raises(4, BUFF, *DEFENCE_WORDS)
defence_talent = raises(4, PASSIVE, *DEFENCE_WORDS)
defence_debuff = raises(5, DEBUFF, *DEFENCE_WORDS)
hp_talent = raises(6, PASSIVE, "최대 HP를", "最大HP", "maximum HP", "生命上限", draws=True)
hp_debuff = raises(7, DEBUFF, "최대 HP를", "最大HP", "maximum HP", "生命上限")
damage_buff = raises(107, BUFF, "피해량을", "与ダメージ", "damage", "伤害")
damage_talent = raises(107, PASSIVE, "피해량을", "与ダメージ", "damage", "伤害")
piercing_talent = raises(103, PASSIVE, "가드 관통력을", "ガード貫通力", "guard piercing", "格挡穿透")
guard_debuff = raises(116, DEBUFF, "가드 방어력을", "ガード防御力", "guard defence", "格挡防御")
attack_by_level = kind(127, PASSIVE, "{whose} 공격력을 플레이어 레벨당 {value} 높입니다",
                       "{whose}攻撃力をプレイヤーレベルごとに{value}上げます",
                       "raises {whose} attack by {value} per player level", "玩家每级使{whose}攻击力提升{value}点")
attack_by_defence = kind(72, PASSIVE, "{whose} 공격력을 방어력의 {value}%만큼 높입니다",
                         "{whose}攻撃力を防御力の{value}%分上げます", "raises {whose} attack by {value}% of defence",
                         "按防御力的{value}%提升{whose}攻击力")
attack_by_odds = kind(157, PASSIVE, "적이 {value0}명 이상이면 적 {value1}명당 공격력이 {value2}% 오릅니다",
                      "敵が{value0}体以上なら敵{value1}体につき攻撃力が{value2}%上がります",
                      "gains {value2}% attack for every {value1} enemies, if there are at least {value0}",
                      "若敌人不少于{value0}名，每{value1}名敌人使攻击力提升{value2}%")
attack_by_kills = kind(135, BUFF, "{turns} 동안 그 적의 공격력을 {value}% 얻습니다",
                       "{turns}の間、その敵の攻撃力の{value}%を得ます", "gains {value}% of the victim's attack for {turns}",
                       "获得该敌人{value}%的攻击力，持续{turns}", draws=True)
focus = kind(158, PASSIVE, "{value0}턴마다 치명타 확률이 {value1}% 증가합니다",
             "{value0}ターンごとにクリティカル率が{value1}%増えます", "critical rate grows by {value1}% every {value0} turns",
             "每{value0}回合暴击率增加{value1}%")
attack_drain = kind(35, DEBUFF, "{turns} 동안 {whose} 공격력을 {value}% 빼앗습니다",
                    "{turns}の間、{whose}攻撃力を{value}%奪います", "steals {value}% of {whose} attack for {turns}",
                    "夺取{whose}{value}%攻击力，持续{turns}", draws=True)
defence_drain = kind(92, DEBUFF, "{turns} 동안 {whose} 방어력을 {value}% 빼앗습니다",
                     "{turns}の間、{whose}防御力を{value}%奪います", "steals {value}% of {whose} defence for {turns}",
                     "夺取{whose}{value}%防御力，持续{turns}", draws=True)
swap = kind(152, DEBUFF, "{turns} 동안 {whose} 공격력과 방어력을 뒤바꿉니다", "{turns}の間、{whose}攻撃力と防御力を入れ替えます",
            "swaps {whose} attack and defence for {turns}", "互换{whose}攻击力与防御力，持续{turns}", draws=True)
hasten_spirits = kind(64, PASSIVE, "정령 게이지가 {value} 짧아집니다", "精霊ゲージが{value}短くなります",
                      "shortens the spirit gauge by {value}", "精灵槽缩短{value}格", counts=True)

# Stances. The part after a counter stance is its reply.
guard_stance = kind(4, POSE, "{turns} 동안 방어 자세로 방어력을 {value}% 높입니다",
                    "{turns}の間、防御の構えで防御力を{value}%上げます",
                    "takes a guard stance with {value}% more defence for {turns}", "进入防御姿态，防御力提升{value}%，持续{turns}")
counter_stance = kind(82, POSE, "{turns} 동안 최대 {value}회 반격합니다", "{turns}の間、最大{value}回反撃します",
                      "counters up to {value} hits for {turns}", "{turns}内最多反击{value}次", counts=True)

# Damage over time.
poison = kind(52, DEBUFF, "{turns} 동안 매 턴 그 피해의 {value}%를 독으로 입힙니다",
              "{turns}の間、毎ターンそのダメージの{value}%を毒で与えます",
              "poison deals {value}% of the hit each turn for {turns}", "使其中毒，每回合受到该次伤害的{value}%，持续{turns}")
shock = kind(51, DEBUFF, "{turns} 동안 매 턴 그 피해의 {value}%를 감전으로 입힙니다",
             "{turns}の間、毎ターンそのダメージの{value}%を感電で与えます",
             "shock deals {value}% of the hit each turn for {turns}", "使其感电，每回合受到该次伤害的{value}%，持续{turns}")
bomb = kind(85, DEBUFF, "{turns} 뒤 그 피해의 {value}%로 터지는 폭탄을 설치합니다",
            "{turns}後にそのダメージの{value}%で爆発する爆弾を仕掛けます",
            "plants a bomb that deals {value}% of the hit after {turns}", "安放炸弹，{turns}后造成该次伤害的{value}%", draws=True)
bleed = kind(50, DEBUFF, "{turns} 동안 출혈시켜 이후 받는 피해를 {value}% 늘립니다",
             "{turns}の間出血させ、以降の被ダメージを{value}%増やします",
             "bleeding adds {value}% to later hits for {turns}", "使其流血，之后所受伤害增加{value}%，持续{turns}", draws=True)
burn = kind(49, DEBUFF, "{turns} 동안 화상을 입혀 이후 받는 피해를 {value}% 늘립니다",
            "{turns}の間炎上させ、以降の被ダメージを{value}%増やします",
            "burning adds {value}% to later hits for {turns}", "使其燃烧，之后所受伤害增加{value}%，持续{turns}", draws=True)

# Statuses. Daze and frost stop nobody: they are marks for the follow-up triggers.
daze = kind(39, DEBUFF, "{turns} 동안 혼미 표식을 남깁니다", "{turns}の間、めまいの印を付けます",
            "marks {who} as dazed for {turns}", "施加眩晕印记，持续{turns}", draws=True)
frost = kind(83, DEBUFF, "{turns} 동안 서리 표식을 남깁니다", "{turns}の間、氷結の印を付けます",
             "marks {who} as frosted for {turns}", "施加霜冻印记，持续{turns}", draws=True)
bind = kind(148, DEBUFF, "{turns} 동안 속박하여 공격력을 {value}% 낮춥니다", "{turns}の間束縛し、攻撃力を{value}%下げます",
            "binds {who} for {turns}, lowering attack by {value}%", "束缚{who}，使其攻击力降低{value}%，持续{turns}")
disarm = kind(3, DEBUFF, "이번 턴 동안 {whose} 공격 스킬을 봉인합니다", "このターンの間、{whose}攻撃スキルを封じます",
              "seals {whose} attack skills for the rest of the turn", "本回合内封印{whose}攻击技能")
infect = kind(58, DEBUFF, "{turns} 동안 감염시켜 일반 치유를 막습니다", "{turns}の間感染させ、通常の回復を封じます",
              "infects {who} for {turns}, blocking ordinary heals", "使其感染，{turns}内无法接受普通治疗", draws=True)

# Heals, protection and cures.
heal = kind(14, RECOVERY, "{whose} HP를 공격력의 {value}%만큼 회복합니다", "{whose}HPを攻撃力の{value}%分回復します",
            "heals {who} by {value}% of attack", "按攻击力的{value}%治疗{who}")
heal_share = kind(145, RECOVERY, "{whose} HP를 최대치의 {value}%만큼 회복합니다", "{whose}HPを最大値の{value}%回復します",
                  "heals {who} by {value}% of maximum HP", "按生命上限的{value}%治疗{who}", draws=True)
heal_wounds = kind(62, PASSIVE, "잃은 HP의 {value}%를 회복합니다", "失ったHPの{value}%を回復します",
                   "recovers {value}% of missing HP", "恢复已损失生命值的{value}%")
heal_turn = kind(133, RECOVERY, "이번 턴에 잃은 HP의 {value}%를 회복합니다", "このターンに失ったHPの{value}%を回復します",
                 "recovers {value}% of the HP lost this turn", "恢复本回合损失生命值的{value}%", draws=True)
shield = kind(60, BUFF, "{turns} 동안 {who}에게 공격력의 {value}%만큼 보호막을 줍니다",
              "{turns}の間、{who}に攻撃力の{value}%分のシールドを張ります", "shields {who} by {value}% of attack for {turns}",
              "为{who}提供攻击力{value}%的护盾，持续{turns}")
dodge = kind(78, ATTACK, "그 스킬을 회피합니다", "そのスキルを回避します", "evades the skill", "闪避该技能", draws=True)
dispel = kind(28, DEBUFF, "{whose} 버프를 최대 {value}개 해제합니다", "{whose}バフを最大{value}個解除します",
              "removes up to {value} of {whose} buffs", "驱散{whose}最多{value}个增益", counts=True, draws=True)
cleanse = kind(29, RECOVERY, "{whose} 디버프를 모두 해제합니다", "{whose}デバフをすべて解除します",
               "removes every debuff from {who}", "解除{whose}所有减益")
douse = kind(150, RECOVERY, "{whose} 화상을 해제합니다", "{whose}炎上を解除します", "cures {who} of burning", "解除{whose}燃烧",
             draws=True)
fireproof = kind(144, BUFF, "{turns} 동안 {who}에게 화상 면역을 줍니다", "{turns}の間、{who}を炎上から守ります",
                 "protects {who} from catching fire for {turns}", "使{who}免疫燃烧，持续{turns}", draws=True)
