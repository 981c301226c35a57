"""Tickets, books and materials. The client knows 50, 53, 80 to 83 and 90 to 92 by number, and types 28 and 29."""

from master.core.common import CONSUMABLE, fill, item

PACKAGE = 30

ENHANCES = ("장비 강화에 사용합니다.", "装備の強化に使います。", "Used to enhance equipment.", "用于强化装备。")
PROMOTES = ("{0} 육성 1회의 비용을 대신합니다.", "{0}育成1回分の費用の代わりになります。",
            "Pays for one type {0} promotion.", "可代替一次{0}级培养的费用。")
TRAINS = ("훈련에 사용하면 별 경험치를 {0} 얻습니다.", "訓練に使うと星の経験値を{0}獲得します。",
          "Gives {0} star experience in training.", "用于训练时可获得{0}点星级经验。")

# id, type, icon, grade, name, description
MATERIALS = [
    (50, 10, "icon_draw_ticket", "s", ("소환권", "召喚チケット", "Summon Ticket", "召唤券"),
     ("캐릭터를 한 번 소환할 수 있습니다.", "キャラクターを1回召喚できます。", "Good for one character draw.",
      "可召唤一次角色。")),
    (53, 11, "icon_trade_token", "a", ("교역 증표", "交易の証", "Trade Token", "交易凭证"),
     ("교역소에서 물건과 교환할 수 있습니다.", "交易所で品物と交換できます。", "Exchanged for goods in the trade shop.",
      "可在交易所兑换物品。")),
    (60, 12, "icon_enhance_stone_1", "c", ("거친 숫돌", "粗い砥石", "Rough Whetstone", "粗磨石"), ENHANCES),
    (61, 12, "icon_enhance_stone_2", "b", ("고운 숫돌", "上質な砥石", "Fine Whetstone", "细磨石"), ENHANCES),
    (62, 12, "icon_enhance_stone_3", "a", ("별의 숫돌", "星の砥石", "Star Whetstone", "星辰磨石"), ENHANCES),
    (70, 13, "icon_awaken_stone", "a", ("각성석", "覚醒石", "Awakening Stone", "觉醒石"),
     ("별 열 개를 모두 밝힌 동료를 각성시킵니다.", "十の星を灯した仲間を覚醒させます。",
      "Awakens a companion whose ten stars are lit.", "可使点亮十颗星的伙伴觉醒。")),
    (90, 28, "icon_devil_stone", "a", ("마계석", "魔界石", "Devil Stone", "魔界石"),
     ("장비의 마계 스킬을 성장시킵니다.", "装備の魔界スキルを成長させます。", "Feeds a piece's devil skill.",
      "可提升装备的魔界技能。")),
    (91, 29, "icon_heaven_stone", "a", ("천계석", "天界石", "Heaven Stone", "天界石"),
     ("장비의 천계 스킬을 성장시킵니다.", "装備の天界スキルを成長させます。", "Feeds a piece's heaven skill.",
      "可提升装备的天界技能。")),
    (92, 16, "icon_crystal_dust", "b", ("수정 가루", "水晶の粉", "Crystal Dust", "水晶粉尘"),
     ("수정 상점에서 보석과 교환할 수 있습니다.", "水晶ショップで宝石と交換できます。",
      "Buys jewels in the crystal shop.", "可在水晶商店兑换宝石。")),
]

FIRST_TONIC, TONIC_TYPE = 71, 14
TONIC = ("육성의 비약 {0}", "育成の秘薬{0}", "Growth Tonic {0}", "培养秘药{0}")

# The star experience of a book is its item_type_sub_value_2.
FIRST_BOOK, BOOK_TYPE = 80, 15
BOOKS = [
    (10, ("입문서", "入門の書", "Novice's Primer", "入门之书")),
    (50, ("수련서", "修練の書", "Adept's Manual", "修炼之书")),
    (200, ("비전서", "秘伝の書", "Master's Tome", "秘传之书")),
    (1000, ("현자의 서", "賢者の書", "Sage's Codex", "贤者之书")),
]


def rows():
    for item_id, *details in MATERIALS:
        yield from item(item_id, CONSUMABLE, PACKAGE, *details)
    for tier, grade in enumerate("cbas"):
        yield from item(FIRST_TONIC + tier, CONSUMABLE, PACKAGE, TONIC_TYPE, f"icon_promote_{tier + 1}", grade,
                        fill(TONIC, grade.upper()), fill(PROMOTES, grade.upper()))
        experience, name = BOOKS[tier]
        yield from item(FIRST_BOOK + tier, CONSUMABLE, PACKAGE, BOOK_TYPE, f"icon_book_{tier + 1}", grade, name,
                        fill(TRAINS, experience), item_type_sub_value_2=experience)
