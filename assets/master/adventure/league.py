"""The league: its ticket prices, and the rules, rivals, rewards and shop that only the server reads."""

from master.core.common import EMERALDS, parameter, text

TICKET_PRICES = (10, 20, 30, 40, 50)
FREE_EMERALDS, FREE_GOLD = 311, 313

# From the top of the ladder down.
RIVALS = """
    Nightfall Aurelia IronOath Tsukikage Valkyrie Dragonkin Seraph StormCrow Yukihana Obsidian
    Halcyon RedComet Mirage Kurogane Foxfire Tempest Lionheart Sazanami Wraithe GoldFinch
    Ashborn Hayate Bramble Starling Cobalt Momiji Ranger7 Thistle Quill Hotaru
    Flint Marigold OldOak Kogitsune Juniper Dusty Pebbles Sora Biscuit Wren
    Tadpole Mochi Clover Acorn Puddle Hinata Button Sprout Rookie
""".split()
HEROES = "SELECT character_ID FROM character WHERE character_ID < 20000 ORDER BY character_rarity, character_ID"

# lowest rank, emeralds, gold
REWARDS = [(1, 200, 20000), (3, 150, 15000), (10, 100, 10000), (25, 60, 6000), (50, 30, 3000)]
REWARD_MAIL, MAIL_TEXT = 20, 180200
MAIL_TEXTS = [
    ("리그 순위 보상", "リーグ順位報酬", "League Rank Reward", "联赛排名奖励"),
    ("{0}위 보상입니다.", "{0}位の報酬です。", "The reward for rank {0}.", "第{0}名的奖励。"),
    ("아레나에서의 활약에 감사드립니다./n순위가 오르면 보상도 늘어납니다.",
     "アリーナでの活躍に感謝します。/n順位が上がるほど報酬も増えます。",
     "Well fought in the arena!/nThe higher you climb, the more you earn.", "感谢你在竞技场的奋战。/n排名越高，奖励越多。"),
]

# item, price: the four training books, then stones, tonics and a summon ticket
SHOP = [(80, 10), (81, 45), (82, 160), (83, 750), (70, 120), (60, 20), (61, 60), (72, 80), (50, 300)]


def rows():
    yield parameter(252, TICKET_PRICES, [EMERALDS] * len(TICKET_PRICES))
    # League points for a win and for a loss, fame for a win, and the tickets on sale in a day.
    yield parameter(2050, (30, 10, 5, 10))
    for rank, emeralds, gold in REWARDS:
        yield "league_reward", {"lowest_rank": rank, "goods": f"{FREE_EMERALDS}x{emeralds} {FREE_GOLD}x{gold}"}
    mail = {"post_string_id": REWARD_MAIL}
    for text_id, (part, texts) in enumerate(zip(("title", "summary", "content"), MAIL_TEXTS), MAIL_TEXT + 1):
        mail[f"post_string_{part}_id"] = text_id
        yield text("string_text", text_id, texts)
    yield "post_string", mail
    for number, (item, price) in enumerate(SHOP, 1):
        yield "league_shop", {"list_no": number, "item_id": item, "price": price}


def derived(db):
    """The last rivals are a match for a lone starter; each step up brings levels, members or rarer heroes."""
    heroes = [row[0] for row in db.execute(HEROES)]
    for step, nickname in enumerate(reversed(RIVALS)):
        known = heroes[:3 + step * len(heroes) // len(RIVALS)]
        team = [known[-1 - (step % 3 + place) % len(known)] for place in range(1 + step // 5)]
        yield "league_rival", {"rival_id": len(RIVALS) - step, "nickname": nickname, "level": 1 + step * 2 // 3,
                               "team": " ".join(map(str, team))}
