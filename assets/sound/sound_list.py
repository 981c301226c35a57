"""The list that ties the client's sound keys to clips."""

from . import effects, music, voices


def build(out):
    tunes = {name: name for name in music.TUNES} | {"battle_gvg": "battle_pvp"}
    out.json("sound_list", {
        "bgm": [{"name": name, "clip": f"bgm_{tune}"} for name, tune in tunes.items()],
        "se": [{"name": f"SE_{name}", "clip": f"SE_{name}"} for name, _, _ in effects.recipes()],
        "voice": {"char_order": voices.speakers(out)},
    })
