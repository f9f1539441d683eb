#!/usr/bin/env python3
"""Writes assets/maps/dungeon.tmx, the hand-made sample dungeon, from the picture below.

The picture is drawn top row first, as it is seen; TMX data rows run the other way for the tile
map (the file's first data row is the map's bottom row), so the rows are written bottom first.
The hero starts at tile (4, 4) (the tile map's start for TMX maps): the '@' below.

  #  wall            T  wall torch      +  shut door     /  open door     x  broken door
  >  stairs down     <  stairs up       .  stone floor   ,  plank floor   @  start (floor)
  B  bed   S  sacks   c  chair   t  table   s  stool   g  globe   F  forge   a  anvil
  w  workbench   b  bellows   r  rug   A  banner (blue)   Z  banner (red)
"""
import os
import random

PICTURE = r"""
################################
#,,,,,,#..........#,,,,,,,,,,,,#
#,B,S,,#..........#,,t,c,,,,g,,#
#,,,,,,+..........+,,,,,,,,,,,,#
#,,r,,,#..........#,,s,,,F,a,w,#
###T####..........######/#####T#
#......#....##....#............#
#......######.....#..........b.#
#..........x......#....###.....#
#......######.....+....#>#.....#
#......#..........#....#.#.....#
####+###..........######+#######
#.......................#......#
#.......######..........#......#
T.......#,,,,#..........+......#
#.......#,<,,#..........#......#
#.......###/##..........####+###
#..............................#
#.............A...Z............#
#...@..........................#
#..............................#
#.....###T###......###T###.....#
#..............................#
################################
"""

FORE = {"T": 17, "+": 14, "/": 15, "x": 16, ">": 12, "<": 13, "B": 38, "S": 39, "c": 40,
        "t": 43, "s": 44, "g": 45, "b": 46, "F": 47, "a": 48, "w": 49, "r": 34, "A": 50, "Z": 56}
PLANKS = {",", "B", "S", "c", "t", "s", "g", "F", "a", "w", "b", "r", "<"}
LIGHT0 = 64


def main():
    rows = [r for r in PICTURE.strip("\n").split("\n")]
    width, height = len(rows[0]), len(rows)
    assert all(len(r) == width for r in rows), "every row needs the same width"
    start = rows[height - 1 - 4][4]
    assert start == "@", "the start tile (4, 4) must be the '@'"
    rnd = random.Random(7)
    back, fore, light = [], [], []
    for r in reversed(rows):  # bottom row first
        for c in r:
            back.append((6 + rnd.randrange(6)) if c in PLANKS else rnd.randrange(6))
            if c == "#":
                roll = rnd.randrange(100)
                fore.append(25 + rnd.randrange(2) if roll < 10 else 21 + rnd.randrange(4))
            else:
                fore.append(FORE.get(c, -1))
            light.append(LIGHT0)

    def data(ids):
        gids = [i + 1 if i >= 0 else 0 for i in ids]  # firstgid 1: empty cells are 0
        lines = [",".join(str(g) for g in gids[y * width:(y + 1) * width]) for y in range(height)]
        return ",\n".join(lines)

    layers = [("Back", back), ("Fore", fore), ("Light", light)]
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.2" orientation="orthogonal" renderorder="right-up" width="{width}" '
           f'height="{height}" tilewidth="16" tileheight="16">',
           ' <tileset firstgid="1" name="dungeon" tilewidth="16" tileheight="16" tilecount="96" '
           'columns="32"/>']
    for i, (name, ids) in enumerate(layers, 1):
        out.append(f' <layer id="{i}" name="{name}" width="{width}" height="{height}">')
        out.append('  <data encoding="csv">')
        out.append(data(ids))
        out.append('</data>')
        out.append(' </layer>')
    out.append('</map>')
    path = os.path.join(os.path.dirname(__file__), "..", "assets", "maps", "dungeon.tmx")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    print(f"wrote {os.path.normpath(path)}: {width} x {height}")


if __name__ == "__main__":
    main()
