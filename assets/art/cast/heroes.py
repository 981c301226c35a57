"""The heroes: one body, dressed from the parts of the other modules."""

from dataclasses import dataclass
from typing import Callable

from master.cast import roster

from . import clothes, hair, headgear, publish, weapons
from .draw import GOLD, LEATHER, NOTHING, STEEL, WHITE, fill, multiply, stroke
from .faces import hero_face
from .rig import Figure

HEAD = ("M-150,-40 C-150,-190 150,-190 150,-40 C156,30 152,76 116,112 C86,140 44,154 10,154 C-30,154 -84,140 -114,110 "
        "C-150,74 -156,30 -150,-40 Z")
FAIR, WARM, TAN, PALE = "#ffe6d2", "#fcd5b4", "#d9a074", "#fff0ec"

# Turn of the upper arm and of the forearm, for the hand without a weapon.
LOWERED, ON_HIP, RAISED, GUARDING = (26, 14), (52, -92), (52, 62), (34, -22)
# Turn of the weapon arm and of the weapon, each in the wind-up and at the blow.
SWING, CAST = ((-50, 16), (50, 66)), ((-40, -8), (44, 40))
AIM, SHOOT = ((-22, -20), (14, 2)), ((-26, -34), (84, 66))


@dataclass
class Look:
    element: str
    hair_colour: str
    hair_tips: str
    iris: str
    main: str
    second: str
    accent: str
    fringe: str
    back_hair: Callable
    hat: Callable
    top: Callable
    skirt: Callable
    sleeves: Callable
    weapon: Callable
    attack: tuple = SWING
    off_hand: Callable = None
    pose: tuple = LOWERED
    eyes: str = "round"
    mouth: str = "smile"
    lashes: bool = True
    skin: str = FAIR
    side_locks: int = 0
    cowlick: bool = False
    elf: bool = False
    bunches: tuple = None  # a drawing of hair.py, and where the right one is tied
    ponytail: bool = False
    stockings: str = None
    trousers: str = "#4a4060"
    boots: str = LEATHER
    boot_top: int = 130
    cape: tuple = None
    wing: object = None
    tails: tuple = ()  # (drawing, turn) for each


# Painted in one still picture, with no skeleton for the screens.
STILL_ONLY = {hero[1] for hero in roster.HEROES if hero[0] in roster.STILL_ONLY}

LOOKS = {
    "aren": Look("steel", "#a8683c", "#d89850", "#3c8cf0", "#3c6cd8", STEEL, "#e84848", "spiky", hair.short,
                 headgear.headband, clothes.armour, clothes.tassets, clothes.plated, weapons.sword,
                 off_hand=weapons.kite_shield, pose=GUARDING, lashes=False, skin=WARM, stockings="#3a3c60",
                 boots="#b8c4dc", boot_top=116, cape=("#e84848", "#b02c48")),
    "mira": Look("fire", "#ff8a48", "#ffc060", "#38b878", "#6a48b8", "#fff4e4", "#f05848", "soft", hair.bob,
                 headgear.witch_hat, clothes.bodice, clothes.frilled, clothes.puffed, weapons.fire_staff, CAST,
                 weapons.spellbook, GUARDING, mouth="laugh", bunches=(hair.braid, 150, 110), stockings="#40305c",
                 boots="#8a4a3c", boot_top=150, cape=("#50348c", "#c84858")),
    "fenn": Look("leaf", "#58b8a0", "#c8e890", "#f0a830", "#a07040", "#f4ecd0", "#78c048", "swept", hair.short,
                 headgear.ranger_cap, clothes.tunic, clothes.shorts, clothes.fitted, weapons.longbow, AIM, pose=ON_HIP,
                 eyes="sharp", mouth="smirk", lashes=False, elf=True, trousers="#3c5848", stockings="#e8dcc0",
                 boot_top=112, cape=("#38804c", "#286048")),
    "lumi": Look("light", "#ffc4dc", "#ffe8c8", "#48a0f0", "#78b8f8", WHITE, "#58c8f0", "soft", hair.bob,
                 headgear.halo, clothes.vestment, clothes.frilled, clothes.flowing, weapons.sun_staff, CAST,
                 pose=RAISED, eyes="soft", side_locks=190, stockings="#f8f4ff", boots="#f0d078", boot_top=156,
                 wing=clothes.feathered_wing(WHITE, "#d8ecff", 0.85)),
    "pip": Look("steel", "#6a5058", "#98706c", "#f0a028", "#d89838", "#f4ecd8", "#38a8a0", "messy", hair.short,
                headgear.goggles, clothes.tunic, clothes.shorts, clothes.fitted, weapons.dagger, pose=ON_HIP,
                mouth="fang", lashes=False, skin=TAN, cowlick=True, trousers="#506078", boot_top=146),
    "nella": Look("water", "#b88058", "#e0b078", "#58b058", "#58b098", "#fff8ec", "#f08898", "parted", hair.bob,
                  headgear.kerchief, clothes.bodice, clothes.apron, clothes.puffed, weapons.herb_staff, CAST,
                  weapons.flask, RAISED, "soft", bunches=(hair.bun, 160, 110), stockings="#fff8ec", boot_top=160),
    "brann": Look("steel", "#e06030", "#f89040", "#5890c8", "#587890", "#f4e8d4", "#d04838", "messy", hair.short,
                  headgear.horned_helm, clothes.fur_vest, clothes.shorts, clothes.fitted, weapons.axe,
                  off_hand=weapons.round_shield, pose=GUARDING, eyes="sharp", mouth="laugh", lashes=False, skin=WARM,
                  trousers="#70503c", stockings="#70503c", cape=("#8a6a54", "#5c443c")),
    "zorvek_chan": Look("thunder", "#9878f0", "#f8a0e0", "#ffb828", "#383c88", "#fff8e8", "#ffc838", "soft", hair.short,
                        headgear.cat_ears, clothes.coat, clothes.frilled, clothes.puffed, weapons.hammer, pose=RAISED,
                        mouth="fang", side_locks=150, cowlick=True, bunches=(hair.tail, 160, -90), stockings="#383058",
                        boots="#ffc838", boot_top=140),
    "kaede": Look("steel", "#403858", "#803c60", "#e84848", "#482c58", "#e04c48", "#302844", "swept", hair.short,
                  headgear.maple_pin, clothes.kimono, clothes.hakama, clothes.flowing, weapons.katana, eyes="sharp",
                  mouth="small", side_locks=220, ponytail=True, stockings=WHITE, boots="#403048", boot_top=160),
    "coral": Look("water", "#f05868", "#ffa078", "#28c0c8", "#2888b0", WHITE, "#f04858", "swept", hair.wavy,
                  headgear.tricorn, clothes.coat, clothes.shorts, clothes.fitted, weapons.pistol, SHOOT, pose=ON_HIP,
                  eyes="sharp", mouth="laugh", skin="#f0bc94", side_locks=170, trousers="#f4ecdc", boots="#383450",
                  boot_top=112, cape=("#206890", "#183c68")),
    "neve": Look("ice", "#e4f0ff", "#88c8ff", "#4878e8", "#5890e8", "#f4faff", "#68d8f8", "blunt", hair.long,
                 headgear.ice_tiara, clothes.fur_capelet, clothes.gown, clothes.flowing, weapons.ice_staff, CAST,
                 eyes="calm", mouth="small", skin=PALE, side_locks=240, boots="#a8d8ff"),
    "vesper": Look("dark", "#d8d0ec", "#a878d8", "#f03060", "#382850", "#584078", "#e83868", "blunt", hair.short,
                   headgear.demon_horns, clothes.bodice, clothes.frilled, clothes.puffed, weapons.scythe, pose=ON_HIP,
                   eyes="calm", mouth="smirk", skin=PALE, side_locks=140, bunches=(hair.drill, 150, -100),
                   stockings="#302444", boots="#a02850", boot_top=146,
                   wing=clothes.bat_wing("#382850", "#983870", 0.8).at(0, 70, 24)),
    "suzu": Look("fire", "#ffd890", "#fff4e0", "#e86828", "#e84040", WHITE, "#e84040", "parted", hair.long,
                 headgear.fox_ears, clothes.kimono, clothes.hakama, clothes.flowing, weapons.fan, CAST, weapons.foxfire,
                 RAISED, "sharp", "cat", side_locks=200, stockings=WHITE, boots="#c83838", boot_top=164,
                 tails=tuple((clothes.brush_tail("#ffc870", WHITE).at(flip=turn < 0), turn)
                             for turn in (-6, 6, -42, 42))),
    "astrid": Look("light", "#ffe070", "#fff4c0", "#30b8a8", "#f8f8ff", "#c8d8f4", "#3888e8", "parted", hair.long,
                   headgear.winged_circlet, clothes.armour, clothes.tassets, clothes.plated, weapons.spear,
                   pose=ON_HIP, eyes="sharp", bunches=(hair.braid, 140, 110), stockings="#304888", boots="#dce6fa",
                   boot_top=112, wing=clothes.feathered_wing(WHITE, "#e4ecff", 0.98)),
    "ignis": Look("fire", "#d83040", "#ff9838", "#ffc020", "#882838", "#504860", "#f05830", "spiky", hair.short,
                  headgear.dragon_horns, clothes.armour, clothes.tassets, clothes.plated, weapons.greatsword,
                  pose=ON_HIP, eyes="sharp", mouth="fang", lashes=False, skin="#e8b088", elf=True, stockings="#302838",
                  boots="#504860", boot_top=112, wing=clothes.bat_wing("#482838", "#e85038", 0.98).at(0, 20, 8),
                  tails=((clothes.scaled_tail("#b83040", GOLD).at(flip=True), -8),)),
    "selene": Look("light", "#6058c0", "#d0a8f8", "#f8c840", "#383888", "#fbf6ff", "#a888f8", "parted", hair.wavy,
                   headgear.moon_crown, clothes.vestment, clothes.gown, clothes.flowing, weapons.moon_staff, CAST,
                   weapons.moon_orb, RAISED, "soft", "small", skin=PALE, side_locks=250, boots=GOLD,
                   wing=clothes.feathered_wing("#f4eeff", "#d8c8ff", 0.98)),
    # Aren grown into a paladin of the sun: the same boy in white and gold.
    "paladin_aren": Look("light", "#a8683c", "#f0c068", "#3c8cf0", "#f4f2ff", GOLD, "#f0a030", "spiky",
                         hair.short, headgear.winged_circlet, clothes.armour, clothes.tassets, clothes.plated,
                         weapons.sword, off_hand=weapons.kite_shield, pose=GUARDING, lashes=False, skin=WARM,
                         stockings="#c8a048", boots="#f4f2ff", boot_top=116, cape=("#fff6dc", "#f0a030")),
    "lark": Look("leaf", "#8a5a3c", "#d8a060", "#58b058", "#6a8a48", "#f4ecd0", "#e89838", "messy", hair.short,
                 headgear.ranger_cap, clothes.fur_vest, clothes.shorts, clothes.fitted, weapons.herb_staff, CAST,
                 pose=RAISED, mouth="laugh", skin=TAN, cowlick=True, trousers="#5a4a38", stockings="#c8b088",
                 boots="#7a5038", boot_top=130, cape=("#4c7a48", "#2e5038")),
    "mei": Look("water", "#2c2838", "#5a5888", "#3878c8", "#f6f2ea", "#2c2c40", "#e04848", "blunt", hair.bob,
                headgear.hairpins, clothes.kimono, clothes.hakama, clothes.flowing, weapons.brush, CAST, pose=RAISED,
                eyes="soft", mouth="small", skin=FAIR, side_locks=190, bunches=(hair.bun, 150, -40),
                stockings=WHITE, boots="#2c2c40", boot_top=160),
}


def skull(look):
    shadow = multiply(look.skin, 0.95, 0.8, 0.8)
    under_fringe = fill(hair.fringe_outline(look.fringe), shadow).at(2, 15)
    jaw = stroke("M152,60 C140,120 70,156 10,156", shadow, 14, 0.7)
    return (fill(HEAD, look.skin) + under_fringe + jaw).within(HEAD) + stroke(HEAD, "#8a4c48")


def add_back(figure, look, behind_hair):
    figure.part("hat_back", "head", behind_hair)
    if look.wing:
        figure.pair("wing", "torso", look.wing, 44, -96, sway=5, lag=0.15)
    for index, (art, turn) in enumerate(look.tails):
        figure.limb(f"tail_{index}", "hips", art, 0, 30, turn, sway=4, lag=index * 0.2)
    if look.ponytail:
        figure.limb("ponytail", "head", hair.tail(look).at(flip=True, scale=1.15), -120, -176, sway=4, lag=0.2)
    figure.limb("back_hair", "head", look.back_hair(look), sway=0.9, lag=0.2)
    if look.cape:
        figure.limb("cape", "torso", clothes.cape(*look.cape), 0, -156, sway=2.5, lag=0.25)
    if look.bunches:
        draw, x, y = look.bunches
        figure.pair("bunch", "head", draw(look), x, y, sway=3.5, lag=0.2)


def add_arm(figure, look, side, x, turns, held, tilt, strikes):
    """What the hand holds stands `tilt` degrees from upright."""
    upper, lower = (art.at(flip=x < 0) for art in look.sleeves(look))
    figure.bone(f"{side}_arm", "torso", x, -130, turns[0], sway=2.5, lag=0.1, strike=strikes[0])
    figure.limb(f"{side}_forearm", f"{side}_arm", lower, 0, 70, turns[1], sway=2, lag=0.2)
    figure.part(f"{side}_arm", f"{side}_arm", upper)
    figure.bone(f"{side}_grip", f"{side}_forearm", 0, 74, tilt - sum(turns), sway=-3, lag=0.15, strike=strikes[1])
    layers = [(f"{side}_item", f"{side}_grip", held(look) if held else NOTHING),
              (f"{side}_hand", f"{side}_forearm", clothes.hand(look).at(0, 74))]
    return layers[::-1] if held in (weapons.kite_shield, weapons.round_shield) else layers


def hero(look):
    figure = Figure(look.element, (6, -535, 205))
    figure.bone("hips", "figure", 0, -235, bob=3)
    figure.bone("torso", "hips", 0, 0, 1.5, sway=0.8, strike=(-4, 5))
    figure.bone("neck", "torso", 0, -158, -4.5, sway=1.6, lag=0.12)
    figure.bone("head", "neck", 0, -144)
    behind_hair, before_hair = look.hat(look)

    add_back(figure, look, behind_hair)
    figure.pair("leg", "figure", clothes.leg(look), 38, -215, -3.5)
    figure.limb("skirt", "hips", look.skirt(look), sway=1.2, lag=0.3)
    hands = add_arm(figure, look, "off", -66, look.pose, look.off_hand, -6, ((18, 30), (0, 0)))
    hands += add_arm(figure, look, "main", 66, (-40, -40), look.weapon, 13, look.attack)
    figure.part("torso", "torso", look.top(look))

    figure.part("skull", "head", skull(look))
    figure.face("head", lambda mood: hero_face(mood, look))
    figure.pair("side_lock", "head", hair.side_lock(look), 152, -30, sway=2.5, lag=0.25)
    figure.limb("cowlick", "head", hair.cowlick(look), 0, -196, sway=8, lag=0.3)
    figure.part("fringe", "head", hair.front(look) + (headgear.elf_ear(look) if look.elf else NOTHING) + before_hair)
    for layer in hands:
        figure.part(*layer)
    return figure


def build(out):
    for model, look in LOOKS.items():
        publish.hero(out, model, hero(look), model in STILL_ONLY)
