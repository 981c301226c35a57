"""Spirit boards, and the pieces of every board but the first: item 130000 + board type."""

from master.core.common import PIECE, fill, item, text

FIRST_PIECE, FIRST_NAME, PIECE_PACKAGE, PIECE_TYPE = 130000, 170000, 30, 32
FIRST_GRADE, SPIRIT_SLOT = 200, 800
PIECES_NEEDED = 20

# rank, skill attacks between two spirit attacks, for each slot the slot that must be open first, name
BOARDS = [
    ("n", 3, (0, 1), ("견습생의 보드", "見習いのボード", "Apprentice Board", "学徒灵盘")),
    ("r", 3, (0, 1, 1), ("삼엽의 보드", "三つ葉のボード", "Trefoil Board", "三叶灵盘")),
    ("sr", 2, (0, 1, 1, 2), ("나침반 보드", "羅針のボード", "Compass Board", "罗盘灵盘")),
    ("ssr", 2, (0, 1, 1, 2, 3, 4), ("별자리 보드", "星座のボード", "Constellation Board", "星座灵盘")),
    ("ur", 1, (0, 1, 1, 2, 3, 4, 5, 6), ("천구의 보드", "天球のボード", "Celestial Board", "天球灵盘")),
]

PIECE_NAME = ("{0} 조각", "{0}の欠片", "{0} Piece", "{0}碎片")
PIECE_DESCRIPTION = ("{0}개를 모으면 정령 보드가 됩니다.", "{0}個集めると精霊ボードになります。",
                     "Collect {0} to make the spirit board.", "集齐{0}个即可获得灵盘。")


def rows():
    for board, (rank, gauge, conditions, name) in enumerate(BOARDS, 1):
        row = {"spirit_base_id": board, "spirit_summon_slot_value": gauge,
               "spirit_base_total_slot_value": len(conditions),
               "refernce_spirit_base_grade_const_ID": FIRST_GRADE + board - 1, "spirit_string": FIRST_NAME + board}
        for slot, condition in enumerate(conditions, 1):
            row |= {f"refernce_spirit_base_slot_{slot}_type_ID": SPIRIT_SLOT, f"Slot_PosIndex_{slot}": slot,
                    f"spirit_base_slot_{slot}_condition_slot": condition}
        yield "spirit_base", row
        yield text("string_text", FIRST_NAME + board, name)
        if board > 1:
            yield from item(FIRST_PIECE + board, PIECE, PIECE_PACKAGE, PIECE_TYPE, f"board_piece_{rank}", rank,
                            fill(PIECE_NAME, name), fill(PIECE_DESCRIPTION, PIECES_NEEDED),
                            item_type_sub_value_1=PIECES_NEEDED, item_link_value=board)
