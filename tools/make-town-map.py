#!/usr/bin/env python3
"""Writes the sample town: assets/maps/town.json (a 48 x 48 map state with the town's fifteen
layers) and assets/maps/town_sheet.json (the description the game draws the 64-across town
sheet from).

The town is put together from pieces of the sheet: a tavern, a shop and two homes (their
facades block walking and sight, their doors let the hero in but hide what is behind them), a
fenced garden with a gate, a pond, pine and dead trees, grass with a road, flowers, lamp posts
and the stairs down. The map's two outer rings are left to the game, which dresses them with
an edge when the map loads. Ids follow the town sheet's names (tilemap/TownTile.hpp).
"""
import json
import os
import random

W = H = 48
LAYERS = ["Back", "Blood", "Fore", "Flower", "SplitBack", "SplitBackWater", "SplitBackFog",
          "Tree", "SplitFore", "SplitForeWater", "SplitForeFog", "Top", "Effect", "Light", "Edge"]
L = {name: i for i, name in enumerate(LAYERS)}
LIGHT0 = 3712

# Buildings as rows of sheet ids, top row first (as the sheet shows them).
TAVERN = [[2465, 2466, 2467, 2468], [2529, 2530, 2531, 2532], [2593, 2594, 2595, 2596],
          [2657, 2658, 2659, -1], [2721, 2722, -1, -1]]
SHOP = [[2537, 2538, -1, -1], [2600, 2601, 2602, -1], [2664, 2665, 2666, 2667],
        [2729, -1, -1, -1], [2793, -1, -1, -1]]
HOME = [[2851, 2852, 2853, -1, -1], [2914, 2915, 2916, 2917, 2918],
        [2978, 2979, 2980, 2981, 2982], [3044, 3045, -1, -1, -1], [3108, 3109, 3110, -1, -1]]
START = (24, 9)


def main():
    rnd = random.Random(48)
    tiles = [[-1] * (W * H) for _ in LAYERS]
    flags = [[0] * (W * H) for _ in LAYERS]

    def put(layer, x, y, tile, flip=0):
        if 0 <= x < W and 0 <= y < H and tile >= 0:
            tiles[L[layer]][x + y * W] = tile
            flags[L[layer]][x + y * W] = flip

    def free(x, y):
        return all(tiles[L[n]][x + y * W] < 0 for n in ("Fore", "Tree", "SplitBackWater"))

    # Grass everywhere, a road from the south up through the square, flowers here and there.
    for y in range(H):
        for x in range(W):
            put("Back", x, y, 2048 + rnd.randrange(6), rnd.choice([0, 1]))
            put("Light", x, y, LIGHT0)
    for y in range(2, 40):
        put("Back", 24, y, 2061)
        put("Back", 23, y, 2062)
    for x in range(6, 42):
        put("Back", x, 20, 2063)
        put("Back", x, 21, 2061)

    def building(rows, left, top):
        for r, row in enumerate(rows):
            for c, tile in enumerate(row):
                put("Fore", left + c, top - r, tile)

    building(TAVERN, 8, 30)   # door at (9, 28)
    building(SHOP, 30, 30)    # door at (31, 28)
    building(HOME, 8, 14)     # door at (10, 12)
    building(HOME, 33, 14)    # door at (35, 12)

    # A fenced garden north of the square: the fence row with a gate (3366) in its middle.
    for i, x in enumerate(range(17, 30)):
        put("Fore", x, 34, 3360 + i)
    for y in range(35, 40):
        put("Fore", 17, y, 3232)
        put("Fore", 29, y, 3244)
    for x in range(18, 29):
        for y in range(35, 40):
            if rnd.random() < 0.35:
                put("Flower", x, y, rnd.choice([2287, 2295, 2359]) + rnd.randrange(8))
    # The pond east of the road: deep in the middle, shallow around.
    for y in range(4, 10):
        for x in range(30, 40):
            edge = y in (4, 9) or x in (30, 39)
            put("SplitBackWater", x, y, (2112 if edge else 2119) + rnd.randrange(7))
    # Trees: pines (trunk on Tree, crown on Top above it) and a few dead and stone trees.
    trees = 0
    while trees < 38:
        x, y = rnd.randrange(3, W - 3), rnd.randrange(3, H - 4)
        if abs(x - 23.5) < 3 or abs(y - 20.5) < 3 or not free(x, y) or not free(x, y + 1):
            continue
        if 16 <= x <= 30 and 33 <= y <= 40:
            continue
        kind = rnd.random()
        if kind < 0.8:
            put("Tree", x, y, 1619 + rnd.randrange(3))
            put("Top", x, y + 1, 1555 + rnd.randrange(3))
        elif kind < 0.9:
            put("Tree", x, y, 1400 + rnd.randrange(3))
            put("Top", x, y + 1, 1336 + rnd.randrange(3))
        else:
            put("Tree", x, y, 1528 + rnd.randrange(3))
            put("Top", x, y + 1, 1464 + rnd.randrange(3))
        trees += 1
    # Lamp posts along the road (their light flickers), the stairs down beyond the garden.
    for y in (6, 16, 26):
        put("Fore", 22, y, 3240)
        put("Fore", 25, y, 3240)
    put("Fore", 23, 42, 3115)

    state = {"X": START[0], "Y": START[1], "Width": W, "Height": H,
             "Layers": [{"Tiles": tiles[i], "Flags": flags[i]} for i in range(len(LAYERS))]}
    here = os.path.dirname(__file__)
    with open(os.path.join(here, "..", "assets", "maps", "town.json"), "w") as f:
        json.dump(state, f, separators=(",", ":"))
    sheet = {
        "Comment": "Tile classes of the generated 64-across town sheet, drawn by code like the "
                   "dungeon's. The last row stays clear: an empty cell shows the sheet's "
                   "bottom-left texel, which must be transparent.",
        "TileSize": 16, "TilesAcross": 64, "Rows": 62,
        "Classes": [
            {"Name": "floor", "First": 0, "Last": 5, "Style": "floor", "Color": [92, 88, 84], "Accent": [70, 66, 62]},
            {"Name": "floor_room", "First": 6, "Last": 11, "Style": "planks", "Color": [120, 86, 52], "Accent": [88, 60, 34]},
            {"Name": "stairs", "First": 12, "Last": 13, "Style": "stairs", "Color": [150, 144, 136], "Accent": [60, 56, 52]},
            {"Name": "door_shut", "First": 14, "Last": 14, "Style": "door", "Color": [140, 92, 40], "Accent": [60, 36, 14]},
            {"Name": "door_open", "First": 15, "Last": 15, "Style": "doorway", "Color": [140, 92, 40], "Accent": [24, 20, 18]},
            {"Name": "door_broke", "First": 16, "Last": 16, "Style": "broken", "Color": [140, 92, 40], "Accent": [24, 20, 18]},
            {"Name": "torch", "First": 17, "Last": 20, "Style": "torch", "Color": [110, 104, 112], "Accent": [255, 176, 48]},
            {"Name": "wall", "First": 21, "Last": 28, "Style": "wall", "Color": [110, 104, 112], "Accent": [72, 68, 76]},
            {"Name": "dead_tree_top", "First": 1336, "Last": 1338, "Style": "rug", "Color": [96, 80, 64], "Accent": [60, 48, 36]},
            {"Name": "dead_tree", "First": 1400, "Last": 1405, "Style": "block", "Color": [90, 72, 56], "Accent": [50, 40, 30]},
            {"Name": "stone_tree_top", "First": 1464, "Last": 1466, "Style": "rug", "Color": [130, 130, 120], "Accent": [90, 90, 84]},
            {"Name": "edge", "First": 1472, "Last": 1503, "Style": "wall", "Color": [70, 96, 60], "Accent": [40, 60, 36]},
            {"Name": "stone_tree", "First": 1528, "Last": 1533, "Style": "block", "Color": [120, 120, 112], "Accent": [80, 80, 76]},
            {"Name": "furniture", "First": 1536, "Last": 1551, "Style": "block", "Color": [132, 100, 64], "Accent": [70, 50, 30]},
            {"Name": "pine_top", "First": 1555, "Last": 1557, "Style": "rug", "Color": [40, 110, 56], "Accent": [24, 70, 36]},
            {"Name": "bed_and_sacks", "First": 1602, "Last": 1608, "Style": "block", "Color": [150, 110, 80], "Accent": [90, 60, 40]},
            {"Name": "pine", "First": 1619, "Last": 1621, "Style": "block", "Color": [36, 96, 48], "Accent": [90, 64, 40]},
            {"Name": "rug", "First": 1728, "Last": 1733, "Style": "rug", "Color": [150, 40, 48], "Accent": [220, 180, 60]},
            {"Name": "banner", "First": 1920, "Last": 1952, "Style": "banner", "Color": [40, 60, 160], "Accent": [230, 200, 80]},
            {"Name": "grass", "First": 2048, "Last": 2060, "Style": "floor", "Color": [70, 120, 56], "Accent": [96, 150, 70]},
            {"Name": "road", "First": 2061, "Last": 2063, "Style": "floor", "Color": [150, 126, 90], "Accent": [120, 100, 70]},
            {"Name": "grass_stairs", "First": 2064, "Last": 2065, "Style": "stairs", "Color": [90, 110, 80], "Accent": [40, 50, 36]},
            {"Name": "water_shallow", "First": 2112, "Last": 2118, "Style": "water", "Color": [70, 130, 200], "Accent": [170, 210, 240]},
            {"Name": "water_deep", "First": 2119, "Last": 2125, "Style": "water", "Color": [40, 80, 160], "Accent": [120, 170, 220]},
            {"Name": "water_front", "First": 2126, "Last": 2167, "Style": "water", "Color": [60, 120, 150], "Accent": [150, 200, 220]},
            {"Name": "flowers", "First": 2287, "Last": 2302, "Style": "rug", "Color": [200, 70, 80], "Accent": [240, 240, 230]},
            {"Name": "flowers_blue", "First": 2359, "Last": 2366, "Style": "rug", "Color": [80, 110, 210], "Accent": [240, 240, 230]},
            {"Name": "tavern", "First": 2465, "Last": 2468, "Style": "wall", "Color": [150, 70, 50], "Accent": [100, 40, 30]},
            {"Name": "tavern_1", "First": 2529, "Last": 2532, "Style": "wall", "Color": [170, 130, 90], "Accent": [110, 80, 50]},
            {"Name": "shop", "First": 2537, "Last": 2538, "Style": "wall", "Color": [60, 90, 150], "Accent": [40, 60, 100]},
            {"Name": "tavern_2", "First": 2593, "Last": 2596, "Style": "wall", "Color": [170, 130, 90], "Accent": [110, 80, 50]},
            {"Name": "shop_1", "First": 2600, "Last": 2602, "Style": "wall", "Color": [170, 160, 140], "Accent": [110, 100, 90]},
            {"Name": "tavern_3", "First": 2657, "Last": 2659, "Style": "planks", "Color": [120, 86, 52], "Accent": [88, 60, 34]},
            {"Name": "shop_2", "First": 2664, "Last": 2667, "Style": "wall", "Color": [170, 160, 140], "Accent": [110, 100, 90]},
            {"Name": "tavern_4", "First": 2721, "Last": 2722, "Style": "planks", "Color": [120, 86, 52], "Accent": [88, 60, 34]},
            {"Name": "shop_3", "First": 2729, "Last": 2729, "Style": "planks", "Color": [120, 86, 52], "Accent": [88, 60, 34]},
            {"Name": "shop_4", "First": 2793, "Last": 2793, "Style": "planks", "Color": [120, 86, 52], "Accent": [88, 60, 34]},
            {"Name": "home", "First": 2851, "Last": 2853, "Style": "wall", "Color": [120, 60, 60], "Accent": [80, 36, 36]},
            {"Name": "home_1", "First": 2914, "Last": 2918, "Style": "wall", "Color": [200, 190, 160], "Accent": [140, 130, 110]},
            {"Name": "home_2", "First": 2978, "Last": 2982, "Style": "wall", "Color": [200, 190, 160], "Accent": [140, 130, 110]},
            {"Name": "home_3", "First": 3044, "Last": 3045, "Style": "planks", "Color": [120, 86, 52], "Accent": [88, 60, 34]},
            {"Name": "home_4", "First": 3108, "Last": 3110, "Style": "planks", "Color": [120, 86, 52], "Accent": [88, 60, 34]},
            {"Name": "town_stairs", "First": 3115, "Last": 3115, "Style": "stairs", "Color": [150, 144, 136], "Accent": [60, 56, 52]},
            {"Name": "fence_0", "First": 3168, "Last": 3180, "Style": "planks", "Color": [150, 110, 70], "Accent": [90, 60, 34]},
            {"Name": "fence_1", "First": 3232, "Last": 3239, "Style": "planks", "Color": [150, 110, 70], "Accent": [90, 60, 34]},
            {"Name": "lamp", "First": 3240, "Last": 3242, "Style": "torch", "Color": [60, 60, 70], "Accent": [255, 220, 120]},
            {"Name": "lamp_dark", "First": 3243, "Last": 3243, "Style": "block", "Color": [60, 60, 70], "Accent": [40, 40, 48]},
            {"Name": "fence_2", "First": 3244, "Last": 3244, "Style": "planks", "Color": [150, 110, 70], "Accent": [90, 60, 34]},
            {"Name": "fence_3", "First": 3296, "Last": 3308, "Style": "planks", "Color": [150, 110, 70], "Accent": [90, 60, 34]},
            {"Name": "fence_4", "First": 3360, "Last": 3365, "Style": "planks", "Color": [150, 110, 70], "Accent": [90, 60, 34]},
            {"Name": "gate", "First": 3366, "Last": 3366, "Style": "doorway", "Color": [150, 110, 70], "Accent": [70, 120, 56]},
            {"Name": "fence_5", "First": 3367, "Last": 3372, "Style": "planks", "Color": [150, 110, 70], "Accent": [90, 60, 34]},
            {"Name": "light", "First": 3712, "Last": 3743, "Style": "light", "Color": [0, 0, 0], "Accent": [0, 0, 0]},
            {"Name": "inside_edge", "First": 3776, "Last": 3811, "Style": "rug", "Color": [56, 84, 48], "Accent": [40, 60, 36]},
            {"Name": "inside_edge_corner", "First": 3840, "Last": 3861, "Style": "rug", "Color": [56, 84, 48], "Accent": [40, 60, 36]},
        ],
    }
    with open(os.path.join(here, "..", "assets", "maps", "town_sheet.json"), "w") as f:
        json.dump(sheet, f, indent=1)
        f.write("\n")
    print("wrote assets/maps/town.json and assets/maps/town_sheet.json")


if __name__ == "__main__":
    main()
