"""The tutorials' pictures, put together from the game's own art. They hold no words: the page explains their marks."""

import base64
from random import Random

from art.cast import backdrops, heroes, monsters, publish, spirits
from art.theme import grades, icons, items, paint
from art.theme.paint import BLUE, GOLD, GREEN, INDIGO, INK, PURPLE, RED, WHITE, YELLOW, box, circle

WIDTH, HEIGHT = 608, 560
OUTLINE = box(2, 2, WIDTH - 4, HEIGHT - 4, 18)
NAVIGATION = "home team bag battle trophy gacha chat".split()
SLOTS = "top pants shoes belt potion earring necklace bangle ring magicbook".split()


class Album(dict):
    """Stands in for the packer's output, to keep other modules' pictures by name."""

    def picture(self, name, svg, *_, **__):
        self[name] = svg


def gather():
    album = Album()
    for module in (icons, items, grades):
        module.build(album)
    for name in ("meadow", "forest", "cavern"):
        album[name] = backdrops.SCENES[name](Random(name)).document(backdrops.WIDTH, backdrops.HEIGHT)
    cast = {name: heroes.hero(heroes.LOOKS[name]) for name in ("aren", "mira", "fenn", "lumi")}
    cast |= {name: spirits.FIGURES[name]() for name in ("leo", "ember", "hoot", "sprig")}
    cast |= {name: monsters.FIGURES[name]() for name in ("slime", "wolf", "treant")}
    for name, figure in cast.items():
        publish.portraits(album, name, figure)
        publish.icons(album, name, figure)
    return album


class Sheet(paint.Picture):
    """Every x and y is a centre, except those of boxes."""

    def __init__(self, album):
        super().__init__(WIDTH, HEIGHT)
        self._album = album

    def put(self, name, x, y, width, height=None, flip=False):
        height = height or width
        data = base64.b64encode(self._album[name].encode()).decode()
        with self.group(transform=f"translate({x} {y}) scale({-1 if flip else 1} 1)"):
            self._body.append(f'<image x="{-width / 2}" y="{-height / 2}" width="{width}" height="{height}" '
                              f'href="data:image/svg+xml;base64,{data}"/>')

    def scenery(self, region, x=0, y=0, width=WIDTH, height=HEIGHT, horizon=0.4):
        with self.inside(box(x, y, width, height, 12)):
            self.put(region, x + width / 2, y + height * horizon + width * 0.16, width, width * 1.75)

    def plate(self, x, y, width, height):
        self.fill(box(x, y, width, height, 14), "#171240", 0.92)
        self.line(box(x, y, width, height, 14), INDIGO.light, 2)

    def button(self, icon, x, y, material, width=130, height=68):
        self.solid(box(x - width / 2, y - height / 2, width, height, 16), material, bevel=3)
        self.put(f"icon_{icon}", x, y - 1, height - 12)

    def cell(self, icon, x, y, grade="none", size=76):
        self.put(f"item_grade_path_{grade}", x, y, size)
        self.put(icon, x, y, size * 0.82)

    def bar(self, x, y, width, share, material):
        self.fill(box(x, y, width, 14, 7), INK)
        self.solid(box(x + 2, y + 2, (width - 4) * share, 10, 5), material, outline=0, bevel=1)

    def ring(self, x, y, width, height):
        for colour, weight in ((INK, 9), (YELLOW.mid, 5)):
            self.line(box(x, y, width, height, 16), colour, weight)

    def arrow(self, x, y, size=44):
        self.put("icon_becomes", x, y, size)

    def mark(self, number, x, y):
        self.line(circle(x, y, 23), WHITE, 5)
        self.orb(x, y, 21, RED)
        self.lettering(x, y - 1, 28, number, paint.IVORY, outline=2.5)

    def bands(self):
        """Four numbered rows; gives their middles."""
        for row in range(4):
            self.plate(14, 14 + row * 135, WIDTH - 28, 127)
            self.mark(row + 1, 48, 77 + row * 135)
        return [77 + row * 135 for row in range(4)]

    def tablet(self, x, y, cards, size=84, columns=2):
        """A spirit board with a slot for each card: a spirit's name, None for an empty slot, or "lock"."""
        step, rows = size + 12, len(cards) // columns
        left, top = x - step * columns / 2, y - step * rows / 2
        self.solid(box(left - 10, top - 10, step * columns + 20, step * rows + 20, 20), paint.shaded(PURPLE, 0.3))
        for index, card in enumerate(cards):
            icon = {None: "icon_plus", "lock": "icon_lock"}.get(card, f"power_{card}")
            self.cell(icon, left + step * (index % columns + 0.5), top + step * (index // columns + 0.5), size=size)


def home(s):
    s.scenery("meadow")
    s.put("aren", 304, 265, 400)
    s.plate(14, 14, 580, 66)
    for icon, x, text, reach in (("icon_power", 84, "2,043", 72), ("game_money", 262, "19,400", 82),
                                 ("game_cash", 462, "100", 62)):
        s.put(icon, x, 47, 46)
        s.lettering(x + reach, 46, 28, text, paint.IVORY, outline=2)
    for x, rail in ((62, ("quest", "mail")), (546, ("gear", "gift", "emeralds"))):
        s.plate(x - 44, 110, 88, 12 + 84 * len(rail))
        for row, icon in enumerate(rail):
            s.put(f"icon_{icon}", x, 158 + row * 84, 70)
    s.button("shop", 124, 496, BLUE, 200, 84)
    s.button("adventure", 416, 496, GOLD, 336, 84)
    for area in ((14, 14, 580, 66), (18, 110, 88, 180), (20, 450, 208, 92), (244, 450, 344, 92)):
        s.ring(*area)
    for number, place in enumerate(((32, 32), (108, 118), (36, 446), (572, 446)), 1):
        s.mark(number, *place)


def navigation(s):
    corners = [(14 + column * 295, 14 + row * 214) for row in range(2) for column in range(2)]
    for x, y in corners:
        s.plate(x, y, 285, 204)
    s.glow(156, 124, 120, GOLD.mid, 0.5)
    for name, x, size in (("mira", 90, 150), ("fenn", 226, 150), ("aren", 158, 176)):
        s.put(name, x, 122, size)
    for index, (slot, grade) in enumerate(zip(("top", "ring", "shoes", "potion", "magicbook", "belt"), "sabcad")):
        s.cell(f"equip_{slot}_{grade}", 382 + index % 3 * 80, 82 + index // 3 * 80, grade, 72)
    s.scenery("meadow", 16, 230, 281, 200)
    s.put("aren", 96, 350, 150)
    s.put("slime", 226, 350, 160, flip=True)
    s.lettering(226, 290, 36, "306", GOLD)
    s.put("icon_gacha", 384, 340, 104)
    s.arrow(458, 340)
    s.glow(532, 334, 90, GOLD.mid)
    s.put("team_lumi", 532, 334, 96, 120)
    s.plate(14, 462, 580, 84)
    for index, icon in enumerate(NAVIGATION):
        s.put(f"icon_{icon}", 61 + index * 81, 508, 62)
    for number, icon in enumerate(("team", "bag", "battle", "gacha"), 1):
        x, y = corners[number - 1]
        s.mark(number, x + 26, y + 26)
        s.mark(number, 61 + NAVIGATION.index(icon) * 81, 464)


def battle(s):
    s.scenery("meadow")
    for name, x, y, share in (("aren", 14, 76, 0.9), ("mira", 14, 136, 0.6), ("slime", 414, 76, 0.35),
                              ("wolf", 414, 136, 1)):
        s.plate(x, y, 180, 54)
        s.put(f"slot_{name}", x + 28, y + 27, 46)
        s.bar(x + 58, y + 20, 112, share, GREEN if x < WIDTH / 2 else RED)
    for name, x, y in (("mira", 90, 320), ("aren", 200, 380), ("wolf", 520, 310), ("slime", 420, 385)):
        s.put(name, x, y, 190, flip=x > WIDTH / 2)
    s.arrow(312, 400, 64)
    s.lettering(420, 330, 50, "306", GOLD)
    for index, icon in enumerate(("attack_skill", "buff_skill_off", "recovery_skill_off")):
        s.put(icon, 56 + index * 62, 512, 56)
    s.orb(556, 38, 26, INDIGO)
    s.put("icon_info", 556, 38, 32)
    for area in ((10, 72, 188, 122), (20, 478, 196, 68), (524, 8, 64, 60)):
        s.ring(*area)
    for number, place in enumerate(((312, 346), (204, 76), (222, 484), (496, 36)), 1):
        s.mark(number, *place)


def progress(s):
    boss, stage, fast, away = s.bands()
    for y, icon, material in ((boss, "boss", RED), (stage, "adventure", BLUE), (fast, "hourglass", GOLD)):
        s.button(icon, 150, y, material)
    s.put("icon_clock", 150, away, 92)
    for y in (boss, stage, fast, away):
        s.arrow(254, y)
    s.put("treant", 350, boss, 120, flip=True)
    s.arrow(440, boss)
    s.put("icon_unlock", 524, boss, 88)
    for index, region in enumerate(("meadow", "forest", "cavern")):
        s.scenery(region, 292 + index * 98, stage - 48, 90, 96)
        s.lettering(337 + index * 98, stage + 24, 34, index * 6 + 1, paint.IVORY, outline=3)
    for y in (fast, away):
        for x, icon in ((337, "icon_exp"), (435, "icon_coins")):
            s.put(icon, x, y, 80)
        s.cell("equip_top_b", 533, y, "b", 84)


def equipment(s):
    s.glow(304, 190, 190, BLUE.mid, 0.6)
    s.put("aren", 304, 176, 320)
    for index, (slot, grade) in enumerate(zip(SLOTS, ["a", "b", None, "c", "b", "s", "c", None, "a", "b"])):
        s.cell(f"equip_{slot}_{grade or 'empty'}", 56 + index // 5 * 496, 48 + index % 5 * 66, grade or "none", 62)
    s.ring(19, 143, 74, 74)
    for index, name in enumerate(("aren", "mira", "fenn", "lumi")):
        s.put(f"power_{name}", 184 + index * 80, 368, 70)
    s.ring(145, 329, 78, 78)
    for x in (14, 309):
        s.plate(x, 424, 285, 122)
    s.put("icon_hammer", 86, 490, 72)
    s.arrow(158, 490)
    s.cell("equip_top_a", 236, 486, "a", 92)
    s.lettering(254, 456, 28, "+10", GOLD, outline=3)
    s.put("jewel_attack_3", 382, 490, 72)
    s.arrow(454, 490)
    s.cell("equip_ring_a", 532, 486, "a", 92)
    s.put("jewel_attack_3", 562, 516, 38)
    for number, place in enumerate(((128, 384), (112, 150), (36, 440), (331, 440)), 1):
        s.mark(number, *place)


def board(s):
    s.tablet(180, 190, ["leo", "hoot", None, "lock"], 124)
    s.glow(476, 170, 150, PURPLE.mid, 0.6)
    s.put("aren", 476, 150, 250)
    for index, stat in enumerate(("attack", "defense", "hp")):
        s.put(f"stat_{stat}", 396 + index * 74, 314, 46)
        s.put("icon_rise", 426 + index * 74, 318, 30)
    s.plate(14, 396, 580, 150)
    for index, name in enumerate(("ember", "sprig", "leo", "hoot")):
        s.put(f"team_{name}", 112 + index * 128, 471, 100, 125)
    s.ring(56, 403, 112, 136)
    s.ring(46, 192, 132, 132)
    s.rod("M112 400V336M92 356L112 334L132 356", YELLOW, 10)
    for number, place in enumerate(((46, 410), (46, 200), (312, 318), (570, 250)), 1):
        s.mark(number, *place)


def summons(s):
    boards, gauge, cast, charge = s.bands()
    s.tablet(170, boards, ["leo", "hoot"], 52)
    s.arrow(284, boards)
    s.tablet(454, boards, ["leo", "hoot", "ember", None], 46, columns=4)
    for index, count in enumerate((2, 1, 0)):
        x = 160 + index * 170
        s.put("slot_aren", x - 16, gauge, 84)
        s.orb(x + 30, gauge + 22, 24, PURPLE if count else GOLD)
        s.lettering(x + 30, gauge + 21, 32, count, paint.IVORY, outline=2.5)
        if count:
            s.arrow(x + 84, gauge, 40)
    s.scenery("forest", 88, cast - 57, 498, 114, horizon=0)
    s.glow(280, cast, 80, GOLD.light)
    for name, x in (("aren", 150), ("leo", 280), ("wolf", 490)):
        s.put(name, x, cast - 4, 124, flip=name == "wolf")
    s.arrow(380, cast + 6, 56)
    s.put("attack_skill_off", 146, charge, 80)
    s.arrow(226, charge)
    s.glow(306, charge, 62, GOLD.mid)
    s.put("attack_skill", 306, charge, 80)
    s.arrow(386, charge)
    s.put("power_leo", 470, charge, 88)
    s.put("icon_rise", 546, charge, 60)


PICTURES = {1: home, 2: navigation, 3: battle, 4: progress, 5: equipment, 7: board, 8: summons}


def build(out):
    album = gather()
    for number, draw in PICTURES.items():
        sheet = Sheet(album)
        with sheet.inside(OUTLINE):
            sheet.fill(OUTLINE, sheet.linear(INDIGO.mid, INDIGO.dark))
            draw(sheet)
        sheet.line(OUTLINE, GOLD.mid, 3)
        out.picture(f"ui_tutorial_{number:03}", sheet.svg(), "tutorial")
