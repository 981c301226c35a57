"""Everything that shows a grade: item boxes, card frames, rank marks, spirit boards and league medals."""

from . import icons, motifs
from .chrome import DEEP, corners
from .paint import (BRONZE, GOLD, GRADES, INDIGO, INK, RED, SILVER, WHITE, Picture, around, box, circle, icon,
                    mix, polygon, shaded, star, twinkle)

CHARACTER_RANKS = ("n", "r", "sr", "ssr", "ur", "lr")
ORNATE = ("a", "s", "sr", "ssr", "ur", "lr")


def ground(p, material, rank):
    shape = box(4, 4, p.width - 8, p.height - 8, 14)
    p.fill(shape, p.radial(mix(material.mid, material.dark, 0.25), mix(material.dark, INK, 0.3),
                           mix(material.dark, INK, 0.72), centre=(0.5, 0.58), radius=0.75))
    x, y = p.width / 2, p.height / 2
    with p.inside(shape):
        p.fill(star(x, y, p.height * 0.8, 14, 12) if rank in ORNATE else polygon(around(x, y, 50, 4)), WHITE, 0.08)
        p.fill(f"M0 0H{p.width * 0.7}L0 {p.width * 0.7}Z", WHITE, 0.05)


def frame(p, material, rank):
    shape = box(4.5, 4.5, p.width - 9, p.height - 9, 14)
    p.line(shape, INK, 8)
    p.line(shape, p.linear(material.light, material.mid, material.dark, material.mid, to=(0.6, 1)), 4.5)
    p.line(box(9, 9, p.width - 18, p.height - 18, 10), material.light, 1, 0.35)
    for _ in corners(p) if rank in ORNATE else ():
        p.solid("M2 27V14Q2 2 14 2H27Q22 9 15 9L16 16L9 15Q9 22 2 27Z", material if rank in ("a", "sr") else GOLD, 1,
                0.7)


def framed(width, height, rank, *layers):
    p = Picture(width, height)
    for layer in layers:
        layer(p, GRADES.get(rank, shaded(INDIGO, 0.2)), rank)
    return p.svg()


def letters(rank, height):
    """The rank in slanted capitals, always in a box of 2:1 so that marks can replace each other."""
    p = Picture(height * 2, height, (100, 50))
    with p.shadowed(1.5, 1):
        p.lettering(49, 24, 38 if len(rank) > 2 else 42, rank.upper(), GRADES[rank], 3.4, 10, GRADES[rank].light)
    return p.svg()


def crest(p, rank):
    material = GRADES[rank]
    for _ in p.both_sides() if rank in ORNATE else ():
        with p.placed(78, 38, 0.48):
            motifs.wing(p, GOLD if material is not GOLD else SILVER)
    with p.placed(50, 53, 0.9):
        p.solid(motifs.SHIELD, GOLD if rank in ORNATE else SILVER)
    with p.placed(50, 53, 0.73):
        p.solid(motifs.SHIELD, shaded(material, 0.4), 1.4)
    p.lettering(49, 50, (0, 46, 38, 33)[len(rank)], rank.upper(), material, 3.4, 8)


def tablet(rank):
    material = GRADES[rank]
    p = Picture(640, 640)
    shape = box(6, 6, 628, 628, 14)
    p.fill(shape, p.radial(mix(material.dark, INK, 0.25), mix(material.dark, DEEP, 0.8), radius=0.7))
    with p.group(opacity=0.3):
        p.line("".join(circle(320, 320, radius) for radius in (290, 262, 130)), material.light, 2.5)
        p.line(polygon(around(320, 320, 262, 3)) + polygon(around(320, 320, 262, 3, 60)), material.light, 2)
        for x, y in around(320, 320, 276, 36):
            p.fill(twinkle(x, y, 9), material.light)
    frame(p, material, rank)
    return p.svg()


def league_medal(p, place, material):
    motifs.laurel(p, material)
    p.solid(circle(50, 55, 28), material)
    p.solid(circle(50, 55, 22), shaded(RED if place == 1 else INDIGO, 0.2), 0.8)
    with p.placed(50, 17, 0.4):
        motifs.crown(p, material)
    p.lettering(50, 55, 34, place, material, 2.5)


def build(out):
    boxes = ("m_item_box", "m_border")
    for rank in (*GRADES, "none"):
        out.picture(f"item_grade_path_{rank}", framed(128, 128, rank, ground, frame), border=(30,) * 4, registry=boxes)
        out.picture(f"card_{rank}", framed(160, 208, rank, ground, frame), border=(30,) * 4)
        out.picture(f"ui_spirit_board_icon_{rank}", framed(128, 128, rank, frame), border=(30,) * 4,
                    registry="m_Spirit_slot")
    for name, rank in (("ui_item_box_none", "none"), ("border_item_equip_c", "c")):
        out.picture(name, framed(128, 128, rank, ground, frame), border=(30,) * 4, registry=boxes)
    for rank in GRADES:
        out.picture(f"ui_report_class_{rank}", icon(crest, rank), registry="m_report_class")
        # The reward cells spell this name in two ways.
        for ending in (f"_{rank.upper()}", rank):
            out.picture(f"ui_team_classicon_mini{ending}", letters(rank, 32), registry="m_team_classicon_mini")
    for rank in CHARACTER_RANKS:
        out.picture(f"Class_Rank_{rank}", icon(crest, rank, size=128), registry="m_Class_Rank")
        # Cards draw it at its own size, which is the badge's place in the portrait piece.
        out.picture(f"Mini_Rank_{rank}", letters(rank, 28), registry="m_Mini_Rank")
        out.picture(f"Team_Top_Rank_{rank}", letters(rank, 40), registry="m_Team_Top_Rank")
        out.picture(f"board_class_{rank}", letters(rank, 40), registry="m_board_class")
        out.picture(f"board_icon_{rank}", icon(icons.board, GRADES[rank], size=128), registry="m_board_Icon")
        out.picture(f"ui_spirit_board_{rank}", tablet(rank), border=(30,) * 4, registry="m_board")
    for place, material in enumerate((GOLD, SILVER, BRONZE), 1):
        out.picture(f"ui_ranking_icon_{place}", icon(league_medal, place, material), registry="m_Pvp_Rank")
