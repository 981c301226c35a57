"""The card game's pictures. The cards' frames are built in as well, because the board's layout names them."""

import random

from art.cast import heroes, publish
from art.theme import backdrops, chrome, motifs
from art.theme.paint import (BLUE, GOLD, INDIGO, INK, IVORY, ORANGE, PURPLE, RED, TEAL, WHITE, Picture, box, circle,
                             polygon, shaded, star)

CARD_WIDTH, CARD_HEIGHT = 144, 192
# Six heroes who differ at a glance, by hair and by element.
FACES = {"zorvek": "zorvek_chan", "velmora": "mira", "fenro": "fenn", "sarn": "aren", "rindle": "coral",
         "tarsk": "lumi"}
WORDS = {"minigame": ("MINI GAME", 340, 52, GOLD), "score": ("SCORE", 160, 30, GOLD),
         "bestscore": ("BEST", 160, 30, TEAL), "result": ("RESULT", 240, 46, GOLD)}
CARD = box(3, 3, CARD_WIDTH - 6, CARD_HEIGHT - 6, 14)


def drawn(width, height, draw, *arguments):
    p = Picture(width, height)
    draw(p, *arguments)
    return p, None


def card_ground(p):
    p.solid(CARD, IVORY, 1.4)
    p.line("M20 166H52M92 166H124", GOLD.dark, 2)
    p.solid(star(72, 166, 14, 6), GOLD, 1, 0.8)


def card_border(p):
    p.rod(box(5, 5, CARD_WIDTH - 10, CARD_HEIGHT - 10, 12), GOLD, 4, 1.2)


def card_back(p):
    p.solid(CARD, shaded(PURPLE, 0.5, INDIGO.dark), 1.4)
    with p.inside(CARD):
        p.line("".join(f"M0 {y}l144 192M144 {y}l-144 192" for y in range(-192, 192, 32)), WHITE, 1.2, 0.14)
    p.glow(72, 96, 64, PURPLE.light, 0.5)
    p.solid(star(72, 96, 50, 28, 8), GOLD, 1.2, 1)
    p.gem([(72, 72), (90, 96), (72, 120), (54, 96)], TEAL, outline=1.2)
    card_border(p)


def logo(p):
    p.glow(280, 170, 170, PURPLE.light, 0.5)
    for turn in (-26, -13, 26, 13, 0):
        with p.shadowed(3, 4), p.group(transform=f"rotate({turn} 280 470) translate(208 30)"):
            card_back(p)
    with p.shadowed(4, 5, 0.8):
        p.lettering(280, 272, 72, "CARD MATCH", GOLD, 5, 6)
    for x, y, radius in ((52, 200, 18), (496, 70, 20), (150, 30, 12)):
        p.sparkle(x, y, radius)


def candle(p, mirrored):
    with p.group(transform="translate(80 0) scale(-1 1)" if mirrored else "scale(1)"):
        p.line("M40 14V2", INK, 3)
        p.solid(box(27, 14, 26, 62, 5), IVORY, 1.4)
        p.solid("M25 20Q25 12 40 13T55 20V38Q50 46 47 36V28Q40 34 34 27Q25 34 25 20Z", IVORY, 1)
        p.solid("M10 74H70Q66 92 46 94V104L60 116H20L34 104V94Q14 92 10 74Z", GOLD, 1.5)


def flame(p, lean):
    p.glow(50, 54, 46, ORANGE.mid, 0.7)
    with p.placed(50, 48, 0.42, lean):
        motifs.flame(p)


def ribbon_half(p):
    """The left half: the layout mirrors it."""
    cloth = shaded(RED, 0.25)
    p.solid(polygon([(6, 34), (80, 34), (80, 92), (6, 92), (26, 63)]), shaded(RED, 0.5), 1.6)
    p.solid(box(56, 8, 240, 74, 8), cloth, 1.6, slant=0)
    p.line("M66 17H270M66 73H270", GOLD.mid, 2.5)


def flourish(p):
    p.rod("M6 20H80", GOLD, 3, 1)
    p.gem([(92, 8), (104, 20), (92, 32), (80, 20)], BLUE, outline=1.2)


def close_button(p):
    p.solid(circle(40, 40, 35), GOLD, 1.5)
    p.solid(circle(40, 40, 29), RED, 1)
    p.rod("M29 29L51 51M51 29L29 51", IVORY, 7, 1.5)


def medal(p):
    p.fill(circle(80, 80, 72), p.radial(INDIGO.mid, INDIGO.dark))
    p.rod(circle(80, 80, 72), GOLD, 7, 1.5)


def room(p):
    backdrops.hall(p, random.Random("minigame"), INDIGO.dark, TEAL.mid, PURPLE)
    p.fill(backdrops.SCREEN, INK, 0.35)


def pictures():
    yield from {
        "ui_team_bg_004": drawn(720, 1280, room), "ui_team_title_bg": drawn(270, 96, ribbon_half),
        "ui_minigame_img_title": drawn(560, 330, logo), "ui_skill_title_004": drawn(110, 40, flourish),
        "ui_promote_back_button_02": drawn(80, 80, close_button), "popup": drawn(160, 160, medal),
        "ui_menu_profile_bg": chrome.plate("#4b3b94", "#2c2466", GOLD, edge_width=3),
        "ui_spirit_board_line": chrome.divider(), "ui_standard_bg": chrome.window(),
        "ui_btn_on": chrome.button(chrome.AMBER), "ui_report_bg_002": chrome.window(),
        "ui_report_bg_004": chrome.well(),
    }.items()
    for side, lean in (("L", -6), ("R", 6)):
        yield f"ui_win_Candles_{side}", drawn(80, 120, candle, side == "R")
        yield f"ui_win_Candles_{side}_flame", drawn(100, 100, flame, lean)
    for name, (text, width, size, material) in WORDS.items():
        yield f"ui_minigame_text_{name}", drawn(width, size + 20, Picture.lettering, width / 2, size / 2 + 10, size,
                                                text, material, size / 12)
    for digit in range(1, 6):
        yield f"ui_minigame_text_0{digit}", drawn(110, 120, Picture.lettering, 55, 60, 100, digit, GOLD, 6)


def build(out):
    for name, (picture, border) in pictures():
        out.picture(name, picture.svg(), "minigame", border=(border,) * 4 if isinstance(border, int) else border)
    for suffix, draw in (("a", card_border), ("a_bg", card_ground), ("b", card_back)):
        for bundle in ("minigame", "builtin"):
            out.picture(f"ui_minigame_img_card_{suffix}", drawn(CARD_WIDTH, CARD_HEIGHT, draw)[0].svg(), bundle)
    for name, model in FACES.items():
        figure = heroes.hero(heroes.LOOKS[model])
        face = publish.card(figure, figure.still(), publish.box(0, 0, 180, 192, 14), 180, 192, 90, 92)
        out.picture(name, face.document(180, 192), "minigame")
