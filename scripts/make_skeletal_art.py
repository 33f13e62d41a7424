#!/usr/bin/env python3
"""Writes the skeletal art of the tutorial: data/skeletal/tutor.json (the tutor, a friendly zombie
boy: armature "DragonBoy" with "stand", "newAnimation" and "newAnimation_3") and
data/skeletal/hand.json (the pointing hand: armature "hand" with "point").

Everything is drawn from flat shapes here (quads, discs, rounded polygons) in art pixels, y up; the
game loads the tutor at a hundredth of a unit per pixel. Run it again after changing a shape:
    python3 scripts/make_skeletal_art.py
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SKIN = [0.56, 0.76, 0.46, 1]
SKIN_DARK = [0.36, 0.52, 0.30, 1]
SHIRT = [0.22, 0.46, 0.86, 1]
SHIRT_DARK = [0.14, 0.30, 0.60, 1]
TROUSERS = [0.30, 0.24, 0.20, 1]
SHOE = [0.16, 0.14, 0.13, 1]
WHITE = [0.98, 0.98, 0.96, 1]
PUPIL = [0.12, 0.10, 0.10, 1]
MOUTH = [0.35, 0.08, 0.10, 1]
HAIR = [0.22, 0.16, 0.12, 1]


def r(v):
    return round(v, 2)


def quad(name, x, y, width, height, colour, rotation=0):
    shape = {"x": r(x), "y": r(y), "width": r(width), "height": r(height)}
    if rotation:
        shape["rotation"] = r(rotation)
    return {"name": name, "colour": colour, "quad": shape}


def disc(name, cx, cy, rx, ry, colour, sides=24):
    """An ellipse as a fan of triangles about its centre."""
    vertices = [r(cx), r(cy)]
    for i in range(sides):
        a = 2 * math.pi * i / sides
        vertices += [r(cx + rx * math.cos(a)), r(cy + ry * math.sin(a))]
    triangles = []
    for i in range(sides):
        triangles += [0, 1 + i, 1 + (i + 1) % sides]
    return {"name": name, "colour": colour, "vertices": vertices, "triangles": triangles}


def rounded_box(name, x0, y0, x1, y1, radius, colour, steps=5):
    """A box with rounded corners, as a fan about its centre."""
    corners = [(x1 - radius, y1 - radius, 0), (x0 + radius, y1 - radius, 90),
               (x0 + radius, y0 + radius, 180), (x1 - radius, y0 + radius, 270)]
    ring = []
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            ring.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    vertices = [r((x0 + x1) / 2), r((y0 + y1) / 2)]
    for px, py in ring:
        vertices += [r(px), r(py)]
    triangles = []
    for i in range(len(ring)):
        triangles += [0, 1 + i, 1 + (i + 1) % len(ring)]
    return {"name": name, "colour": colour, "vertices": vertices, "triangles": triangles}


class Armature:
    def __init__(self, name):
        self.data = {"name": name, "bones": [], "slots": [], "skins": [{"name": "default", "slots": []}],
                     "animations": []}

    def bone(self, name, parent=None, x=0, y=0, rotation=0):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for key, value in (("x", x), ("y", y), ("rotation", rotation)):
            if value:
                b[key] = r(value)
        self.data["bones"].append(b)

    def slot(self, bone, art):
        """A slot named after its art, drawn in front of the slots before it."""
        self.data["slots"].append({"name": art["name"], "bone": bone, "attachment": art["name"]})
        self.data["skins"][0]["slots"].append({"slot": art["name"], "attachments": [art]})

    def animation(self, name, duration, play_times, bones=None, slots=None, events=None):
        anim = {"name": name, "duration": duration, "playTimes": play_times}
        if bones:
            anim["bones"] = [dict(bone=k, **v) for k, v in bones.items()]
        if slots:
            anim["slots"] = [dict(slot=k, **v) for k, v in slots.items()]
        if events:
            anim["events"] = events
        self.data["animations"].append(anim)


EASE = [0.42, 0, 0.58, 1]  # slow in and out


def keys(field, times_values, curve=EASE):
    """Keys for one channel: (time, value) pairs; VALUE is an angle or an (x, y) pair."""
    out = []
    for i, (t, v) in enumerate(times_values):
        k = {"time": r(t)}
        if field == "angle":
            k["angle"] = r(v)
        else:
            k["x"], k["y"] = r(v[0]), r(v[1])
        if curve and i + 1 < len(times_values):
            k["curve"] = curve
        out.append(k)
    return out


def rot(*pairs):
    return {"rotate": keys("angle", pairs)}


def tutor():
    a = Armature("DragonBoy")
    # Feet on the origin; the torso bone points up, so the head and arms hang off its x axis.
    a.bone("root")
    a.bone("hips", "root", y=92)
    a.bone("leg_left", "hips", x=-15, rotation=-90)
    a.bone("leg_right", "hips", x=15, rotation=-90)
    a.bone("torso", "hips", rotation=90)
    a.bone("head", "torso", x=96)
    a.bone("mouth", "head", x=26)
    a.bone("arm_left", "torso", x=88, y=40, rotation=165)
    a.bone("forearm_left", "arm_left", x=50)
    a.bone("arm_right", "torso", x=88, y=-40, rotation=195)
    a.bone("forearm_right", "arm_right", x=50)

    for side in ("left", "right"):
        leg = "leg_" + side
        a.slot(leg, quad(leg + "_trouser", 44, 0, 88, 26, TROUSERS))
        a.slot(leg, rounded_box(leg + "_shoe", 74, -17, 92, 17, 6, SHOE))
    a.slot("torso", rounded_box("shirt_shadow", -4, -40, 100, 40, 18, SHIRT_DARK))
    a.slot("torso", rounded_box("shirt", -2, -36, 96, 36, 16, SHIRT))
    a.slot("torso", quad("shirt_tear", 40, 14, 14, 10, SKIN_DARK, rotation=20))
    a.slot("head", disc("head_shade", 46, 0, 50, 47, SKIN_DARK))
    a.slot("head", disc("face", 47, 0, 46, 43, SKIN))
    a.slot("head", disc("hair", 84, 4, 14, 40, HAIR))
    for side, y in (("left", 17), ("right", -17)):
        a.slot("head", disc("eye_" + side, 52, y, 12, 11, WHITE))
        a.slot("head", disc("pupil_" + side, 50, y - 2, 5, 5, PUPIL, sides=12))
    a.slot("mouth", quad("mouth_open", 0, 0, 8, 30, MOUTH))
    for side in ("left", "right"):
        a.slot("arm_" + side, quad("sleeve_" + side, 18, 0, 40, 24, SHIRT))
        a.slot("arm_" + side, quad("arm_skin_" + side, 40, 0, 24, 16, SKIN))
        a.slot("forearm_" + side, quad("forearm_skin_" + side, 24, 0, 50, 15, SKIN))
        a.slot("forearm_" + side, disc("hand_" + side, 52, 0, 11, 11, SKIN))

    # Idle: breathing, a slow head sway, arms swaying a little.
    a.animation("stand", 2.4, 0, bones={
        "torso": {"scale": keys("pair", [(0, (1, 1)), (1.2, (1.03, 1.02)), (2.4, (1, 1))])},
        "head": rot((0, 0), (1.2, 4), (2.4, 0)),
        "arm_left": rot((0, 0), (1.2, -5), (2.4, 0)),
        "arm_right": rot((0, 0), (1.2, 5), (2.4, 0)),
    })
    # Talking: the mouth opens and closes, the head nods, the right arm explains.
    a.animation("newAnimation", 1.2, 0, bones={
        "mouth": {"scale": keys("pair", [(0, (1, 1)), (0.15, (3, 0.8)), (0.3, (1.4, 1)), (0.5, (2.6, 0.85)),
                                         (0.7, (1, 1)), (0.9, (3, 0.8)), (1.2, (1, 1))], curve=None)},
        "head": rot((0, 0), (0.3, -4), (0.6, 3), (0.9, -2), (1.2, 0)),
        "arm_right": rot((0, 0), (0.4, 70), (0.8, 55), (1.2, 0)),
        "forearm_right": rot((0, 0), (0.4, 40), (0.8, 60), (1.2, 0)),
        "torso": {"scale": keys("pair", [(0, (1, 1)), (0.6, (1.02, 1.02)), (1.2, (1, 1))])},
    })
    # Goodbye: the right arm goes up and waves, then stays raised as the tutor leaves.
    a.animation("newAnimation_3", 1.6, 1, bones={
        "arm_right": rot((0, 0), (0.3, 150), (1.6, 150)),
        "forearm_right": rot((0, 0), (0.3, 20), (0.55, -25), (0.8, 20), (1.05, -25), (1.3, 20), (1.6, 0)),
        "head": rot((0, 0), (0.3, -6), (1.6, -6)),
        "mouth": {"scale": keys("pair", [(0, (1, 1)), (0.3, (2.4, 1.2)), (1.6, (2.4, 1.2))])},
    })
    return {"name": "tutor", "armatures": [a.data]}


def hand():
    a = Armature("hand")
    # The tip of the index finger is the origin: placed on a control, the hand points at it from
    # below and to the right, tilted like a hand held over a phone.
    a.bone("root")
    a.bone("ripple", "root")
    a.bone("hand", "root", rotation=22)
    a.slot("ripple", disc("ripple", 0, 0, 40, 40, [1, 1, 1, 1], sides=32))
    line = [0.55, 0.57, 0.62, 1]
    glove = WHITE
    a.slot("hand", rounded_box("cuff", -13, -204, 75, -160, 10, SHIRT_DARK))
    # Each part over a slightly larger copy of it in the line colour, so the hand reads on light panels.
    parts = [
        ("palm", lambda n, g, c: rounded_box(n, -17 - g, -172 - g, 75 + g, -78 + g, 28, c)),
        ("index", lambda n, g, c: rounded_box(n, -15 - g, -104, 15 + g, 0 + g, 15 + g, c)),
        ("middle", lambda n, g, c: disc(n, 30, -80, 15 + g, 15 + g, c)),
        ("ring", lambda n, g, c: disc(n, 50, -84, 14 + g, 14 + g, c)),
        ("little", lambda n, g, c: disc(n, 66, -92, 12 + g, 12 + g, c)),
        ("thumb", lambda n, g, c: rounded_box(n, -36 - g, -146 - g, 24 + g, -116 + g, 15 + g, c)),
    ]
    for name, shape in parts:
        a.slot("hand", shape(name + "_line", 4, line))
    for name, shape in parts:
        a.slot("hand", shape(name, 0, glove))
    # A tap: the hand presses in, a ripple spreads from the fingertip and fades.
    a.animation("point", 1.0, 0, bones={
        "hand": {"translate": keys("pair", [(0, (18, -30)), (0.35, (0, 0)), (0.5, (0, 0)), (1.0, (18, -30))]),
                 "scale": keys("pair", [(0, (1, 1)), (0.35, (0.94, 0.94)), (0.5, (0.94, 0.94)), (1.0, (1, 1))])},
        "ripple": {"scale": keys("pair", [(0, (0.2, 0.2)), (0.35, (0.2, 0.2)), (0.9, (1.4, 1.4))], curve=None)},
    }, slots={
        "ripple": {"colour": [{"time": 0, "colour": [1, 1, 1, 0]}, {"time": 0.35, "colour": [1, 1, 1, 0.7]},
                              {"time": 0.9, "colour": [1, 1, 1, 0]}]},
    })
    return {"name": "hand", "armatures": [a.data]}


def main():
    out = os.path.join(ROOT, "data", "skeletal")
    os.makedirs(out, exist_ok=True)
    for file, data in (("tutor.json", tutor()), ("hand.json", hand())):
        path = os.path.join(out, file)
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print(path, file=sys.stderr)


if __name__ == "__main__":
    main()
