"""The clips of the battle screen. Their lengths fit the waits of a cast: the blow lands 0.8 s after a character's
cut-in opens, and it is gone 0.26 s after it closes; a summons speaks for 1.7 s and is gone 0.5 s after it closes."""


def clip(duration, nodes, loop=False, **more):
    return {"duration": duration, "loop": loop, "nodes": nodes} | more


def scale(*keys):
    return {"scaleX": keys, "scaleY": keys}


def held(value):
    return [(0, value)]


def player(clips, following=None, triggers=()):
    """Starts in its first clip."""
    states = {name: {"next": following[name]} if name in (following or {}) else {} for name in clips}
    controller = {"initial": next(iter(clips)), "states": states, "triggers": {name: name for name in triggers}}
    return {"clips": clips, "controller": controller}


def alone(duration, tracks, loop=False):
    return player({"play": clip(duration, {"": tracks}, loop)})


def character_backdrop():
    return player({
        "open": clip(0.25, {"": {"alpha": [(0, 0, "out"), (0.15, 1)]},
                            "CloseUp": scale((0, 1, "out"), (0.25, 1.2)),
                            "Name": {"scaleY": [(0, 0, "out"), (0.2, 1)]}}),
        "close": clip(0.25, {"": {"alpha": [(0, 1, "in"), (0.25, 0)]},
                             "CloseUp": scale((0, 1.2), (0.25, 1)),
                             "Name": {"scaleY": [(0, 1), (0.15, 0)]}}),
    }, triggers=("open", "close"))


def summons_backdrop():
    speech = {"x": [(0, -9, "out"), (0.25, -0.15, "linear"), (1.45, 0.15, "in"), (1.7, 9)],
              "alpha": [(0, 1), (1.5, 1), (1.7, 0)]}
    return player({
        "open": clip(1.7, {"": {"alpha": [(0, 0, "out"), (0.2, 1)]}, "Speech": speech}),
        "close": clip(0.35, {"": {"alpha": [(0, 1), (0.3, 0)]}}, events=[(0.35, "Close")]),
    }, triggers=("open", "close"))


def hit_view():
    return player({"open": clip(0.15, {"": {"alpha": [(0, 0), (0.15, 1)]}})})


def information_panel():
    return player({
        "closed": clip(0, {"Sheet": {"active": held(0)}}),
        "open": clip(0.2, {"Sheet": {"active": held(1), "alpha": [(0, 0), (0.15, 1)],
                                     "y": [(0, 60, "out"), (0.2, 0)]}}),
        "opened": clip(0, {}),
        "close": clip(0.15, {"Sheet": {"alpha": [(0, 1), (0.15, 0)], "y": [(0, 0, "in"), (0.15, 60)]}}),
    }, {"open": "opened", "close": "closed"}, ("open", "close"))


def build(out):
    for name, animation in {
        "character_backdrop": character_backdrop(),
        "summons_backdrop": summons_backdrop(),
        "information_panel": information_panel(),
        "hit_view": hit_view(),
        "streaks": alone(0.6, {"x": [(0, 2.4, "linear"), (0.6, -2.4)]}, loop=True),
        "turning": alone(12, {"rotation": [(0, 0, "linear"), (12, -360)]}, loop=True),
        "pulse": alone(0.9, scale((0, 1), (0.45, 1.08), (0.9, 1)), loop=True),
        "aura": alone(1.3, {"alpha": [(0, 0), (0.3, 1), (0.8, 1), (1.3, 0)],
                            "rotation": [(0, 0, "linear"), (1.3, -50)]}),
        "spirit_blow": alone(1.2, {"alpha": [(0, 0), (0.45, 0), (0.6, 1), (0.9, 1), (1.2, 0)]}
                             | scale((0.45, 0.4, "out"), (0.7, 1))),
        "impact": alone(0.25, {"alpha": [(0, 1), (0.1, 1), (0.25, 0)]} | scale((0, 0.5, "out"), (0.25, 1))),
        "number": alone(0.15, scale((0, 1.6, "out"), (0.15, 1))),
    }.items():
        out.animation(f"battle_{name}", animation)
