"""Everything that the client asks for by a model's name. docs/art.md lists the names and sizes."""

import math

from . import rig
from .draw import (GOLD, NIGHT, WHITE, box, cel, fill, glow, light, mix, oval, polar, polygon, sparkle, stack, stroke,
                   taper)
from .elements import COLOURS, arc, emblem, sigil

# Atlas pixels a drawing unit, and drawing units a world unit.
BATTLE_RESOLUTION, STAGE_UNITS, CUT_IN_UNITS = 0.5, 380, 150
ILLUSTRATION_FEET = 380

PIECE = ("M22,30 L50,30 C38,0 86,0 74,30 L102,30 L102,56 C132,44 132,94 102,82 L102,118 L72,118 C82,92 42,92 52,118 "
         "L14,118 L14,84 C38,94 38,54 14,64 L14,30 Z")


def shadow(figure):
    return glow(0, -6, 230 * figure.size, NIGHT, 0.5, 50)


def close_up(figure, still, x, y, radius):
    """The figure with its face at (x, y), filling the radius."""
    face_x, face_y, face_radius = figure.portrait
    scale = radius / face_radius
    return still.at(x - face_x * scale, y - face_y * scale, scale=scale)


def card(figure, still, outline, width, height, face_y, radius):
    colour = COLOURS[figure.element]
    ground = fill(box(0, 0, width, height), (mix(colour, NIGHT, 0.55), mix(colour, NIGHT, 0.15), light(colour)))
    ground += glow(width / 2, face_y, width * 0.7, light(colour, 0.6))
    ground += sparkle(width * 0.1, height * 0.14, width * 0.06) + sparkle(width * 0.9, height * 0.3, width * 0.045)
    return (ground + close_up(figure, still, width / 2, face_y, radius)).within(outline)


def speech_banner(figure):
    colour = COLOURS[figure.element]
    band = polygon([(0, 56), (720, 6), (720, 244), (0, 294)])
    streaks = stack(fill(taper(f"{x},{y} {x + 330},{y - 23}", 0, 14, 0), WHITE, 0.5)
                    for x, y in ((-40, 110), (420, 70), (-90, 190), (470, 150), (10, 260), (400, 225)))
    scene = fill(band, (mix(colour, NIGHT, 0.6), colour)) + streaks
    scene += close_up(figure, figure.still(rig.FIERCE), 360, 122, 215)
    return scene.within(band) + stroke("M0,56 L720,6 M0,294 L720,244", GOLD, 7)


def portraits(out, model, figure):
    still = figure.still()
    out.picture(model, still.at(200, 380, scale=0.4).document(400, 400), "textures", pixels_per_unit=40)
    out.picture(f"team_{model}", card(figure, still, box(0, 0, 240, 300, 18), 240, 300, 128, 112).document(240, 300),
                "textures")


def icons(out, model, figure):
    still = figure.still()
    out.picture(f"power_{model}", card(figure, still, box(0, 0, 128, 128, 16), 128, 128, 60, 68).document(128, 128),
                registry="m_Power_Icon")
    badge = oval(48, 48, 45)
    out.picture(f"slot_{model}", (card(figure, still, badge, 96, 96, 44, 50) + stroke(badge, GOLD, 4)).document(96, 96),
                registry="m_Battle_Slot_Icon")


def piece(out, model, figure):
    art = stroke(PIECE, NIGHT, 9) + card(figure, figure.still(), PIECE, 124, 128, 58, 56) + stroke(PIECE, GOLD, 4)
    out.picture(f"piece_{model}", art.document(128, 128), registry="m_Character_Piece")


def animated(out, name, figure, atlas, clips, bundle, registries=((), ())):
    out.skeleton(f"{name}_SkeletonData", rig.skeleton(figure, name, *atlas, clips), bundle, registries[0])
    out.animation(f"{name}_Controller", {"controller": rig.controller(clips)}, bundle, registries[1])


def battle_figure(out, model, figure, cut_in_registry):
    figure = figure.behind("stance", {"shadow": shadow(figure)})
    figure.part("blow", "figure", arc(figure.element).at(260, figure.portrait[1] * 0.7), rig.BLOW, detail=0.5)
    name, resolution = f"sd_{model}", BATTLE_RESOLUTION
    sheet, slots = rig.atlas(figure, resolution)
    out.picture(name, sheet)
    animated(out, name, figure, (slots, resolution, resolution * STAGE_UNITS / figure.size),
             rig.battle_clips(figure, resolution), "builtin", ("Sd_Spine_Skel", "Sd_Spine_Ani"))
    out.skeleton(f"cutin_{model}", rig.skeleton(figure, name, slots, resolution, resolution * CUT_IN_UNITS,
                                                rig.cut_in_clips(figure, resolution)), registry=cut_in_registry)


def illustration(out, model, figure):
    """Centred on its origin, which the screens put at the middle of their view."""
    colour = light(COLOURS[figure.element], 0.5)
    figure = figure.behind("root", {"sigil": sigil(figure.element, 280).at(0, -8, squash=0.24) + shadow(figure)})
    figure.bones["root"] = rig.Bone(None, 0, ILLUSTRATION_FEET)
    for index, (x, y, size) in enumerate(((-290, -690, 0.4), (300, -130, 0.32), (-270, -150, 0.26), (285, -790, 0.24))):
        mote = glow(0, 0, 150, colour, 0.6) + emblem(figure.element) + sparkle(100, -90, 40)
        figure.limb(f"mote_{index}", "root", mote.at(scale=size), x, y, sway=10, bob=14, lag=index * 0.3)
    sheet, slots = rig.atlas(figure, 1)
    out.picture(f"illust_{model}", sheet, "sprites")
    animated(out, f"illust_{model}", figure, (slots, 1, 100), {"idle": rig.idle(figure, 1)}, "sprites")


def brush_ring(radius, start, sweep, widest):
    """One stroke of a brush around a circle, swelling in its middle."""
    outer, inner = [], []
    for step in range(49):
        share, angle = step / 48, start + sweep * step / 48
        half = (widest * math.sin(math.pi * share) ** 0.6 + 4) / 2
        outer.append(polar(angle, radius + half))
        inner.append(polar(angle, radius - half))
    return polygon(outer + inner[::-1])


def painting(out, model, figure):
    """In place of the illustration's skeleton: one still picture, ten units square like the whole figure's and with
    its feet as low, at 100 pixels a unit. The figure stands before an ink ring, on its sigil among its motes."""
    colour = light(COLOURS[figure.element], 0.5)
    scene = glow(0, -400, 430, colour, 0.5) + fill(brush_ring(330, 206, 318, 46), NIGHT, 0.66).at(0, -400)
    scene += fill(brush_ring(300, 228, 70, 16), NIGHT, 0.36).at(0, -400)
    scene += sigil(figure.element, 280).at(0, -8, squash=0.24) + shadow(figure) + figure.still()
    for x, y, size in ((-290, -690, 0.4), (300, -130, 0.32), (-270, -150, 0.26), (285, -790, 0.24)):
        mote = glow(0, 0, 150, colour, 0.6) + emblem(figure.element) + sparkle(100, -90, 40)
        scene += mote.at(x, y, scale=size)
    seal = cel(box(-34, -34, 34, 34, 6), "#d83c3c", depth=3)
    seal += stroke("M-16,-16 L16,-16 M0,-22 L0,22 M-18,14 L18,14", "#fff0e0", 6)
    scene += seal.at(330, -90, 6)
    out.picture(model, scene.at(500, 950).document(1000, 1000), "textures", pixels_per_unit=100)
    out.picture(f"team_{model}", card(figure, figure.still(), box(0, 0, 240, 300, 18), 240, 300, 128, 112).document(
        240, 300), "textures")


def collectable(out, model, figure, still_only=False):
    for publish in (icons, piece) + ((painting,) if still_only else (portraits, illustration)):
        publish(out, model, figure)


def hero(out, model, figure, still_only=False):
    """A hero shown `still_only` has no skeleton for its illustration."""
    collectable(out, model, figure, still_only)
    battle_figure(out, model, figure, "m_OriginSkill")
    out.picture(f"sq_spirit_skill_{model}", speech_banner(figure).document(720, 300), registry="m_Skill_Character")


def spirit(out, model, figure):
    collectable(out, model, figure)
    battle_figure(out, model, figure, "m_SpiritSkill")


def monster(out, model, figure):
    icons(out, model, figure)
    battle_figure(out, model, figure, "m_OriginSkill")
