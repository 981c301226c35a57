"""A figure is parts on bones. From one figure come its still picture, its atlases and its animation clips.

Figures are drawn facing right with their feet at the origin; a hero is about 760 units tall.
"""

import math
from collections import namedtuple

from .draw import rotated, stack

# sway (degrees), bob and breathe (units, share of size) move the bone while idle, `lag` cycles behind the others and
# `beats` times a loop. `strike` is its turn in the wind-up and at the blow of an attack.
Bone = namedtuple("Bone", "parent x y turn sway bob breathe lag beats strike",
                  defaults=(0, 0, 0, 0, 0, 0, 0, 1, (0, 0)))

# A part with a mood shows only in that mood. `detail` scales its resolution in the atlas.
Part = namedtuple("Part", "bone art mood detail")
MOODS = CALM, BLINK, FIERCE, HURT = "calm", "blink", "fierce", "hurt"
BLOW = "blow"

IDLE_SECONDS = 3.2
BLOW_SECONDS = 0.75
ATLAS_GAP = 2

# The sound hooks (Sounds_ByUnit) that a cut-in's two attacks raise. The hooks have fixed names, so a figure borrows
# those whose effects suit its element.
SOUND_HOOKS = {
    "steel": ("fenro_activist_2", "sarn_activist_1"),
    "fire": ("devil_a_activist_1", "dragon_activist_1"),
    "leaf": ("quenna_oldmere_activist_2", "velmora_activist_1"),
    "light": ("rindle_activist_1", "rindle_activist_2"),
    "thunder": ("zorvek_activist_1", "zorvek_activist_2"),
    "ice": ("mott_activist_1", "mott_activist_2"),
    "dark": ("chimera_activist_1", "bansee_activist_1"),
}
PLAIN_SOUND_HOOKS = ("dask_activist_1", "dask_activist_2")


class Figure:
    def __init__(self, element, portrait, size=1):
        """`portrait` is the centre and radius of the face's close-up; `size` scales the figure in battle."""
        self.element, self.portrait, self.size = element, portrait, size
        self.bones = {"root": Bone(None), "stance": Bone("root"), "figure": Bone("stance")}
        self.parts = {}

    def bone(self, name, parent, *place, **motion):
        self.bones[name] = Bone(parent, *place, **motion)

    def part(self, name, bone, art, mood=None, detail=1):
        if art.area:
            self.parts[name] = Part(bone, art, mood, detail)

    def limb(self, name, parent, art, *place, **motion):
        """A part with a bone of its own."""
        self.bone(name, parent, *place, **motion)
        self.part(name, name, art)

    def pair(self, name, parent, art, x, y, turn=0, sway=0, strike=(0, 0), **motion):
        """A limb on the right and its mirror image."""
        for side, suffix in ((-1, "left"), (1, "right")):
            self.limb(f"{name}_{suffix}", parent, art.at(flip=side < 0), x * side, y, turn * side, sway=sway * side,
                      strike=[angle * side for angle in strike], **motion)

    def face(self, bone, draw):
        for mood in MOODS:
            self.part(f"face_{mood}", bone, draw(mood), mood)

    def behind(self, bone, parts):
        """A copy with more parts on one bone, drawn first."""
        copy = Figure(self.element, self.portrait, self.size)
        copy.bones = dict(self.bones)
        for name, art in parts.items():
            copy.part(name, bone, art, detail=0.6)
        copy.parts |= self.parts
        return copy

    def placement(self, name):
        bone = self.bones[name]
        if not bone.parent:
            return bone.x, bone.y, bone.turn
        x, y, turn = self.placement(bone.parent)
        dx, dy = rotated(bone.x, bone.y, turn)
        return x + dx, y + dy, turn + bone.turn

    def still(self, mood=CALM):
        return stack(part.art.at(*self.placement(part.bone)) for part in self.parts.values()
                     if part.mood in (None, mood))


def shelve(sizes, width):
    """Packs rectangles tallest first, each as high up as it fits. Gives their corners and the height used."""
    skyline, corners = [0] * width, {}
    for name, (w, h) in sorted(sizes.items(), key=lambda item: -item[1][1]):
        edges = [x for x in range(width - w + 1) if x == 0 or skyline[x] != skyline[x - 1]]
        y, x = min((max(skyline[x:x + w]), x) for x in edges)
        skyline[x:x + w] = [y + h] * w
        corners[name] = x, y
    return corners, max(skyline)


def atlas(figure, resolution):
    """The atlas's SVG and the slots cut from it, at `resolution` pixels a unit."""
    frames = {}
    for name, part in figure.parts.items():
        left, top, right, bottom = (edge * resolution * part.detail for edge in part.art.area)
        left, top = math.floor(left) - ATLAS_GAP, math.floor(top) - ATLAS_GAP
        frames[name] = left, top, math.ceil(right) + ATLAS_GAP - left, math.ceil(bottom) + ATLAS_GAP - top
    sizes = {name: frame[2:] for name, frame in frames.items()}
    width = max(round(math.sqrt(sum(w * h for w, h in sizes.values())) * 1.1), *(w for w, _ in sizes.values()))
    corners, height = shelve(sizes, width)

    sheet, slots = [], []
    for name, part in figure.parts.items():
        (x, y), (left, top, w, h) = corners[name], frames[name]
        sheet.append(part.art.at(x - left, y - top, scale=resolution * part.detail))
        slots.append({"name": name, "bone": part.bone, "rect": [x, y, w, h],
                      "pivot": [round(-left / w, 4), round((top + h) / h, 4)], "scale": round(1 / part.detail, 4),
                      "alpha": int(part.mood in (None, CALM))})
    return stack(sheet).document(width, height), slots


class Clip:
    """Takes keys in drawing terms (units, y down, clockwise) and stores them in the engine's."""

    def __init__(self, figure, resolution, duration, loop=False):
        self.figure = figure
        self.factors = {"x": resolution, "y": -resolution, "rotation": -1}
        self.data = {"duration": duration, "loop": loop, "bones": {}, "slots": {}}

    def move(self, bone, track, *keys):
        factor = self.factors.get(track, 1)
        self.data["bones"].setdefault(bone, {})[track] = [
            [round(time, 3), round(value * factor, 3), *easing] for time, value, *easing in keys]

    def moods(self, *changes):
        for name, part in self.figure.parts.items():
            if part.mood in MOODS:
                self.data["slots"][name] = {"alpha": [[time, int(mood == part.mood), "step"] for time, mood in changes]}

    def flash(self, time):
        for name, part in self.figure.parts.items():
            if part.mood == BLOW:
                self.data["slots"][name] = {"alpha": [[0, 0], [time - 0.1, 0], [time, 1], [time + 0.35, 0]]}

    def whip(self, *keys):
        """Throws every swaying bone by a multiple of its sway."""
        for name, bone in self.figure.bones.items():
            if bone.sway and not any(bone.strike):
                reach = max(-8, min(8, bone.sway))
                self.move(name, "rotation", *((time, reach * times) for time, times in keys))


def idle(figure, resolution):
    clip = Clip(figure, resolution, IDLE_SECONDS, loop=True)
    for name, bone in figure.bones.items():
        steps = 16 if bone.beats < 3 else 4 * bone.beats
        wave = [(IDLE_SECONDS * step / steps, math.sin(math.tau * (bone.beats * step / steps - bone.lag)))
                for step in range(steps + 1)]
        for track, rest, reach in (("rotation", 0, bone.sway), ("y", 0, bone.bob), ("scaleY", 1, bone.breathe),
                                   ("scaleX", 1, -bone.breathe / 2)):
            if reach:
                clip.move(name, track, *((time, rest + reach * value, "linear") for time, value in wave))
    clip.moods((0, CALM), (2.3, BLINK), (2.42, CALM))
    return clip


def attack(figure, resolution, leap):
    """The blow lands at 0.75 s, just before the battle deals the damage."""
    wound, held, blow, rest, end = 0.4, 0.6, BLOW_SECONDS, 1.0, 1.3
    clip = Clip(figure, resolution, end)
    clip.move("stance", "x", (0, 0), (wound, -40), (held, -46, "in"), (blow, 110), (rest, 100), (end, 0))
    clip.move("figure", "y", (0, 0), (0.15, 0, "out"), (wound, -leap), (held, -leap, "in"), (blow, 0), (end, 0))
    clip.move("figure", "rotation", (0, 0), (wound, -7), (held, -8), (blow, 9), (rest, 7), (end, 0))
    clip.move("figure", "scaleY", (0, 1), (0.15, 0.94), (wound, 1.04), (blow, 0.93), (rest, 1), (end, 1))
    clip.whip((0, 0), (wound, -1.5), (held, -1), (blow + 0.08, 3), (rest + 0.1, -1), (end, 0))
    for name, bone in figure.bones.items():
        if any(bone.strike):
            raised, struck = bone.strike
            clip.move(name, "rotation", (0, 0), (wound, raised), (held, raised * 1.1, "in"), (blow, struck),
                      (rest, struck), (end, 0))
    clip.moods((0, FIERCE), (end - 0.1, CALM))
    clip.flash(blow)
    return clip


def flinch(figure, resolution):
    clip = Clip(figure, resolution, 0.5)
    clip.move("stance", "x", (0, 0, "out"), (0.08, -70), (0.25, -50), (0.5, 0))
    clip.move("figure", "rotation", (0, 0, "out"), (0.08, -11), (0.25, -6), (0.5, 0))
    clip.move("figure", "scaleY", (0, 1), (0.08, 0.92), (0.25, 1.03), (0.5, 1))
    clip.whip((0, 0), (0.1, -3), (0.3, 1.5), (0.5, 0))
    clip.moods((0, HURT), (0.42, CALM))
    return clip


def battle_clips(figure, resolution):
    return {"idle": idle(figure, resolution), "active1": attack(figure, resolution, 0),
            "active2": attack(figure, resolution, 130), "behit": flinch(figure, resolution)}


def cut_in_clips(figure, resolution):
    """A cut-in's attack is triggered in the frame that shows it, so the attack clips slide the figure in too."""
    offstage = -900
    clips = battle_clips(figure, resolution)
    del clips["behit"]
    clips["open"], clips["close"] = Clip(figure, resolution, 0.2), Clip(figure, resolution, 0.25)
    for name in ("open", "active1", "active2"):
        clips[name].move("root", "x", (0, offstage, "out"), (0.2, 0))
    for name, hook in zip(("active1", "active2"), SOUND_HOOKS.get(figure.element, PLAIN_SOUND_HOOKS)):
        clips[name].data["events"] = [(BLOW_SECONDS - 0.1, hook)]
    clips["close"].move("root", "x", (0, 0, "in"), (0.25, offstage * 1.6))
    return clips


def controller(clips):
    states = {name: {} if name in ("idle", "close") else {"next": "idle"} for name in clips}
    return {"initial": "open" if "open" in clips else "idle", "states": states,
            "triggers": {name: name for name in clips}}


def skeleton(figure, atlas_name, slots, resolution, pixels_per_unit, clips):
    bones = [{"name": name, "x": round(bone.x * resolution, 2), "y": round(-bone.y * resolution, 2),
              "rotation": -bone.turn} | ({"parent": bone.parent} if bone.parent else {})
             for name, bone in figure.bones.items()]
    return {"atlas": atlas_name, "pixelsPerUnit": round(pixels_per_unit, 2), "bones": bones, "slots": slots,
            "clips": {name: clip.data for name, clip in clips.items()}, "controller": controller(clips)}
