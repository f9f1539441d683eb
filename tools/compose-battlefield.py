#!/usr/bin/env python3
"""Writes the battle's composed ground and wall into assets/art/art.json.

The battlefield comes in four looks ("battlefield/1" ... "battlefield/4", one a chapter in turn):
a ground of the art set's grass, a trampled road of hexes from the field's right edge to the wall,
patches of other grass, and small stones, flowers and mushrooms off the road (the bigger ones and a
bush along the bottom edge, left of the skill bar, below where any figure walks). Each look is laid out with
its own fixed seed, so a stage always looks the same. Every part is a tile of the set (a tile that
stretches lies once over its part), so the game composes the whole field into one picture.

The wall ("wall", "wallBoss") is a paved courtyard with a rampart down its right edge: each hex of
the rampart the north-east, east and south-east pieces of the set's castle, at their own size
(the heroes' scale), one hex below the other.

Run it from the repository with the art set installed (the wall pieces' sizes are read from their
pictures); it rewrites only its own entries.
"""
import json
import os
import random
import struct
from collections import OrderedDict as O

ART = os.path.join(os.path.dirname(__file__), "..", "assets", "art", "art.json")
T = "data/core/images/terrain/"

# The field in the set's pixels: 19.2 x 10.8 world units, a hex 0.72 units (72 pixels) across.
W, H = 1920.0, 1080.0
HX = 72.0
WALL = 470.0                       # where the road ends, under the wall's rampart
WALL_EDGE = (9.6 - 5.0) / 19.2     # the wall's right edge, of the field's width
COLS = int(W / (HX * 0.75)) + 1

GROUNDS = {"green": "grass/green.png", "semidry": "grass/semi-dry.png", "dry": "grass/dry.png",
           "leaves": "grass/leaf-litter.png"}
HEXES = {"road": "flat/road.png", "dirt": "flat/dirt.png", "darkdirt": "flat/dirt-dark.png",
         "green": "grass/green3.png", "semidry": "grass/semi-dry2.png", "dry": "grass/dry2.png",
         "leaves": "grass/leaf-litter2.png"}
EDGES = {"road": "flat/road", "dirt": "flat/dirt", "darkdirt": "flat/dirt-dark",
         "green": "grass/green", "semidry": "grass/semi-dry", "dry": "grass/dry",
         "leaves": "grass/leaf-litter"}
SIDES = ("n", "ne", "se", "s", "sw", "nw")
SMALL = ["flowers-mixed-small", "flowers-mixed-small2", "stones-small", "stones-small2",
         "stones-small3", "stones-small4", "mushroom", "mushroom2"]
BIG = ["rocks", "rocks2", "rocks3", "flowers-mixed", "flowers-mixed2", "mushroom-farm-small"]
# Bushes: the set's sparse little woods, two hexes across.
BUSHES = {"bush-summer": "forest/deciduous-summer-sparse-small.png",
          "bush-mixed": "forest/mixed-summer-sparse-small.png",
          "bush-fall": "forest/deciduous-fall-sparse-small.png"}
# Each look: its ground, its road and the grounds of its patches.
LOOKS = [("green", "road", ["semidry", "leaves"], ["bush-summer", "bush-mixed"]),
         ("semidry", "dirt", ["green", "dry"], ["bush-summer", "bush-fall"]),
         ("leaves", "darkdirt", ["green", "semidry"], ["bush-mixed", "bush-fall"]),
         ("dry", "road", ["semidry", "leaves"], ["bush-fall"])]


def tile(file, hexagonal=False):
    if hexagonal:
        return O([("image", T + file), ("tile", "hex")])
    return O([("image", T + file), ("tile", "square"), ("stretch", True)])


def cell(c, r):
    """A hex's lower-left corner; odd columns half a hex lower, as the ground's own tiles."""
    return c * HX * 0.75, r * HX - (HX * 0.5 if c % 2 else 0)


def around(c, r):
    """A hex's six neighbours by the side they lie on."""
    if c % 2 == 0:
        return {"n": (c, r + 1), "s": (c, r - 1), "ne": (c + 1, r + 1), "se": (c + 1, r),
                "nw": (c - 1, r + 1), "sw": (c - 1, r)}
    return {"n": (c, r + 1), "s": (c, r - 1), "ne": (c + 1, r), "se": (c + 1, r - 1),
            "nw": (c - 1, r), "sw": (c - 1, r - 1)}


def rect(x, y, w=HX, h=HX):
    return [round(x / W, 5), round(y / H, 5), round(w / W, 5), round(h / H, 5)]


def part(sprite, x, y, grow=0.0):
    """A hex's picture in its place, `grow` pixels larger on every side."""
    return O([("sprite", sprite), ("rect", rect(x - grow, y - grow, HX + 2 * grow, HX + 2 * grow))])


# Neighbouring hexes of one ground overlap by a pixel and a half, so that their soft rims do not
# let the grass below show as a grid of lines.
SEAM = 1.5


def edges(cells, ground):
    """The ground's soft edges over the hexes beside it."""
    out = []
    for c in range(-1, COLS + 2):
        for r in range(-1, 17):
            if (c, r) in cells:
                continue
            for side, nb in around(c, r).items():
                if cells.get(nb) == ground:
                    out.append(part("Field/edge/%s-%s" % (ground, side), *cell(c, r)))
    return out


def look(seed, base, road, patches, bushes):
    rnd = random.Random(seed)
    layers = [O([("sprite", "Field/" + base)])]
    # The road: two or three hexes wide, wandering a hex up or down now and then.
    mid, road_cells, middle = 7 + rnd.choice([-1, 0, 1]), set(), []
    for c in range(COLS, int(WALL / (HX * 0.75)) - 1, -1):
        if rnd.random() < 0.3:
            mid = max(5, min(9, mid + rnd.choice([-1, 1])))
        for r in (mid - 1, mid, mid + 1) if rnd.random() < 0.6 else (mid, mid + 1):
            road_cells.add((c, r))
        middle.append((c, mid))
    patch_cells = {}
    for _ in range(9):
        g = rnd.choice(patches)
        c0, r0 = rnd.randrange(int(WALL / (HX * 0.75)) + 1, COLS), rnd.randrange(0, 16)
        for dc, dr in [(0, 0), (1, 0), (0, 1), (-1, 0), (0, -1), (1, 1), (-1, 1)][:rnd.randrange(3, 8)]:
            if (c0 + dc, r0 + dr) not in road_cells:
                patch_cells[(c0 + dc, r0 + dr)] = g
    for (c, r), g in sorted(patch_cells.items()):
        layers.append(part("Field/hex/" + g, *cell(c, r), SEAM))
    for g in patches:
        layers += edges(patch_cells, g)
    for c, r in sorted(road_cells):
        layers.append(part("Field/hex/" + road, *cell(c, r), SEAM))
    layers += edges({k: road for k in road_cells}, road)
    # The enemies' footprints down the road towards the wall, a hex at a time.
    for (c, r), (c2, r2) in zip(middle, middle[1:]):
        if c % 2 == 0 or c2 < int(WALL / (HX * 0.75)) + 1:
            continue
        up = cell(c2, r2)[1] > cell(c, r)[1]
        layers.append(part("Field/deco/foot-" + ("nw" if up else "sw"), *cell(c2, r2), HX / 4))
    # Small stones and flowers scattered off the road, apart from each other.
    spots, tries = [], 0
    while len(spots) < 16 and tries < 2000:
        tries += 1
        x, y = rnd.uniform(WALL + 40, W - 80), rnd.uniform(20, H - 150)
        c = int(x / (HX * 0.75))
        on_road = any((cc == c or cc == c + 1) and abs(cell(cc, rr)[1] + HX / 2 - y) < HX
                      for cc, rr in road_cells)
        if on_road or not all((x - a) ** 2 + (y - b) ** 2 > 170 ** 2 for a, b in spots):
            continue
        spots.append((x, y))
        layers.append(part("Field/deco/" + rnd.choice(SMALL), x - HX / 2, y - HX / 2))
    # Bigger ones and a bush along the bottom edge, left of the skill bar, below every walker.
    bush = rnd.randrange(4)
    for k in range(4):
        x, y = WALL + 60 + k * (330 / 4.0) + rnd.uniform(-10, 10), rnd.uniform(5, 60)
        if k == bush:
            layers.append(O([("sprite", "Field/deco/" + rnd.choice(bushes)),
                             ("rect", rect(x - HX / 2, y - 10, 2 * HX, 2 * HX))]))
        else:
            layers.append(part("Field/deco/" + rnd.choice(BIG), x, y))
    # What lies wholly under the wall or off the field is never seen (and a part off the view
    # would end the ground's one picture there: the renderer draws what follows piece by piece).
    def seen(l):
        if "rect" not in l:
            return True
        x, y, w, h = l["rect"]
        return x + w >= WALL_EDGE and x < 1 and y < 1 and x + w > 0 and y + h > 0
    return [l for l in layers if seen(l)]


def png_size(root, file):
    with open(os.path.join(root, file), "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def wall(sp, root, name, floor, kind, prefix):
    """A paved courtyard with the rampart's hexes down its right edge."""
    units, box_w, box_h, middle = 0.02, 4.2, 10.8, 3.75   # world units a pixel, the box, the hexes
    layers = [O([("sprite", floor)])]
    for side in ("tr", "r", "br"):
        sp["Wall/%srampart-%s" % (kind, side)] = O(
            [("image", T + "castle/%s-%s.png" % (prefix, side)), ("tile", "square"),
             ("stretch", True)])
    k = 0
    while 0.72 + (k - 1) * 1.44 < box_h:
        cy = 0.72 + k * 1.44
        for side in ("tr", "r", "br"):
            sprite = "Wall/%srampart-%s" % (kind, side)
            w, h = png_size(root, sp[sprite]["image"])
            layers.append(O([("sprite", sprite),
                             ("rect", [round((middle - w * units / 2) / box_w, 4),
                                       round((cy - h * units / 2) / box_h, 4),
                                       round(w * units / box_w, 4), round(h * units / box_h, 4)])]))
        k += 1
    sp[name] = O([("layers", layers)])


def main():
    with open(ART) as f:
        d = json.load(f, object_pairs_hook=O)
    sp = d["sprites"]
    for k in [k for k in sp if k.startswith(("Field/", "battlefield/", "Wall/"))
              and k not in ("Wall/floor", "Wall/bossfloor")]:
        del sp[k]
    for n, f in GROUNDS.items():
        sp["Field/" + n] = tile(f, True)
    for n, f in HEXES.items():
        sp["Field/hex/" + n] = tile(f)
    for n, f in EDGES.items():
        for side in SIDES:
            sp["Field/edge/%s-%s" % (n, side)] = tile("%s-%s.png" % (f, side))
    for f in SMALL + BIG:
        sp["Field/deco/" + f] = tile("embellishments/%s.png" % f)
    for n, f in BUSHES.items():
        sp["Field/deco/" + n] = tile(f)
    # The road marks: the set's footprints, mirrored like the enemies who leave them.
    for side, f in (("nw", "ne"), ("sw", "se")):
        sp["Field/deco/foot-" + side] = O([("image", "images/footsteps/foot-normal-in-%s.png" % f),
                                           ("side", "enemy"), ("tile", "square"),
                                           ("stretch", True)])
    for i, (base, road, patches, bushes) in enumerate(LOOKS):
        sp["battlefield/%d" % (i + 1)] = O([("layers", look(1000 + i, base, road, patches,
                                                             bushes))])
    sp["Wall/floor"] = tile("interior/stone-ancient.png", True)
    wall(sp, d["root"], "wall", "Wall/floor", "", "castle-convex")
    wall(sp, d["root"], "wallBoss", "Wall/bossfloor", "boss", "dwarven-castle-convex")
    with open(ART, "w") as f:
        f.write(json.dumps(d, indent=1, ensure_ascii=False))


if __name__ == "__main__":
    main()
