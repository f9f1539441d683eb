#!/usr/bin/env python3
"""Writes tilemap/TownTile.hpp: the names of the town sheet's cells (64 tiles a row, counted row
by row from the top-left), from the list below.

Each entry is an id or an id range, then a name, or a stem with the suffixes that follow it in id
order. A suffix range runs in decimal when both ends are decimal, otherwise through the
characters 0-9 then A-Z in its last place (Lava00-Lava0F: Lava00 ... Lava09, Lava0A ... Lava0F).
"""
import os
import re

TILES = """
-1 None; 0–5 Floor 0–5; 6–11 FloorRoom 0–5; 12 StairsDown; 13 StairsUp; 14 DoorShut; 15 DoorOpen;
16 DoorBroke; 17–20 WallTorch 0–3; 21–28 Wall 0–7; 1336 TreeDead0Top; 1337 TreeDead1Top;
1338 TreeDead2Top; 1344–1381 Blood 0–37; 1400 TreeDead0Bottom; 1401 TreeDead1Bottom;
1402 TreeDead2Bottom; 1403 TreeDead0Stump; 1404 TreeDead1Stump; 1405 TreeDead2Stump;
1408–1433 BloodWall 0–25; 1464 TreeStone0Top; 1465 TreeStone1Top; 1466 TreeStone2Top;
1472 EdgeNE; 1473 EdgeNW; 1474 EdgeSW; 1475 EdgeSE; 1476–1503 Edge 0–27;
1504–1515 WebBottom 0–11; 1516–1527 WebTop 0–11; 1528 TreeStone0Bottom; 1529 TreeStone1Bottom;
1530 TreeStone2Bottom; 1531 TreeStone0Stump; 1532 TreeStone1Stump; 1533 TreeStone2Stump;
1536 Wardrobe0remove; 1537 Wardrobe1remove; 1538 Stockade; 1539–1542 Chair 0–3; 1543 Table;
1544 Stool; 1545 Shelf0putinitems; 1546 Shelf1putinitems; 1547 Globe; 1548 Bellows; 1549 Forge;
1550 Anvil; 1551 Workbench; 1553 RoseBush; 1554 LampPostTop; 1555 PineTree0Top;
1556 PineTree1Top; 1557 PineTree2Top; 1558 SignPostWest; 1559 SignPostEast; 1560 WellTop;
1561 TreeStump; 1562–1565 CoffinOpen 0–3; 1566–1569 Window 0–3; 1570–1575 HouseSmoke 0–5;
1580–1599 Cliff 20–39; 1600 FootlockerOpenremove; 1601 FootlockerShutremove; 1602 Bed;
1603 Dresserremove; 1604 Sacks; 1605–1608 OpenSack 1–4; 1609–1612 CandleStick 00, 01, 10, 11;
1613 GraveStone; 1617 TreeCut; 1618 LampPostBottom; 1619 PineTree0Bottom; 1620 PineTree1Bottom;
1621 PineTree2Bottom; 1622 SignPostNorth; 1623 SignPostSouth; 1624 WellBottom; 1625 MailBox;
1626–1629 CoffinShut 0–3; 1630–1632 Stump 0–2; 1633 EmptyWall; 1634 HouseGreen;
1635–1636 HouseGreenBroke 0, 1; 1637 HouseBlue; 1638–1639 HouseBlueBroke 0, 1; 1640 HouseRed;
1641–1642 HouseRedBroke 0, 1; 1644–1663 Cliff 00–19; 1664–1673 Skull 0–9;
1674–1675 TrapSpikes 0, 1; 1676–1684 TrapSaw 0–8; 1685 TrapPitCoveredShut;
1686 TrapPitCoveredOpen; 1687 TrapPit; 1688–1707 TrapCrumble 00–03, 10–13, 20–23, 30–33, 40–43;
1708–1727 Cliff 40–59; 1728–1733 Rug 0–5; 1734–1737 Teleporter 00–03;
1738–1741 Teleporter0Damaged 0–3; 1742 Teleporter0Broken; 1743–1746 Teleporter 10–13;
1747–1750 Teleporter1Damaged 0–3; 1751 Teleporter1Broken; 1752–1755 Teleporter 20–23;
1756–1759 Teleporter2Damaged 0–3; 1760 Teleporter2Broken; 1761–1765 Flame 0–4;
1766–1767 Shop 0, 1; 1768–1772 Portal 0–4;
1792–1853 Magic 00–0D, 10–15, 20–2H, 30–38, 40–43, 50–56, 60–63; 1856–1865 Explode 0–9;
1866 ExplodeA; 1867 ExplodeB; 1868–1915 Explode 10–1B, 20–2B, 30–3B, 40–4B;
1920–1925 BannerA 0–5; 1926–1930 BannerB 0–4; 1931–1936 BannerC 0–5; 1937–1941 BannerD 0–4;
1942–1947 BannerE 0–5; 1948–1952 BannerF 0–4; 1953–1956 Brazier 0–3; 1957–1964 Range 0–7;
1965 QuestQuestionMark; 1966 QuestExclamationMark; 1967 QuestQuestionMarkGreen;
1968 QuestExclamationMarkGreen; 1984–1989 Fountain 0–5;
1990–2005 Corpse 00–03, 10–13, 20–23, 30–33; 2006–2008 FireBubble 0–2; 2009–2012 CampFire 0–3;
2013–2015 Magic 70–72; 2016–2021 Rubble 0–5; 2022–2026 Scorch 0–4; 2027 DesertGrassShortBack;
2028 DesertGrassShortFore; 2031 GrassShortBack; 2032 GrassShortFore; 2048–2053 Grass 0–5;
2054–2058 GrassRock 0–4; 2059–2060 GrassPillar 0, 1; 2061–2063 GrassRoad 0–2;
2064 GrassStairsDown; 2065 GrassStairsUp; 2066–2073 GrassFlower 0–7; 2074–2080 Desert 0–6;
2081 DesertSkull; 2082–2090 DesertDoodad 0–8; 2091 DesertGrassBack; 2092 DesertGrassFore;
2093 DesertStairsDown; 2094 DesertStairsUp; 2095 GrassBack; 2096 GrassFore; 2097–2100 Hedge 0–3;
2101–2106 Ruins 0–5; 2107–2111 RoadDesert 0–4; 2112–2118 WaterShallowBack 0–6;
2119–2125 WaterDeepBack 0–6; 2126–2132 WaterShallowFront 0–6; 2133–2139 WaterDeepFront 0–6;
2140–2146 GreenWaterShallowBack 0–6; 2147–2153 GreenWaterDeepBack 0–6;
2154–2160 GreenWaterShallowFront 0–6; 2161–2167 GreenWaterDeepFront 0–6;
2176–2213 WhiteBlood 0–37; 2223–2228 Grave 0–5; 2229–2233 GravePath 0–4;
2234–2239 GraveGrass 0–5; 2240–2265 WhiteBloodWall 0–25; 2277–2280 TownEdge 00–03;
2287–2294 FlowerRed 0–7; 2295–2302 FlowerWhite 0–7; 2304 ObeliskBlueTopX;
2305–2314 ObeliskBlueTop 0–9; 2315 ObeliskBlueTopA; 2316 ObeliskBlueTopB; 2317 ObeliskBlueTopC;
2318 ObeliskBlueTopD; 2319 ObeliskBlueTopE; 2320 ObeliskBlueTopF;
2321–2326 TownTavernSmoke 00, 10, 20, 30, 40, 50; 2327–2332 TownShopSmoke 00, 10, 20, 30, 40, 50;
2337–2338 TownGrass 0, 1; 2341–2344 TownEdge 10–13; 2359–2366 FlowerBlue 0–7;
2368 ObeliskBlueBottomX; 2369–2378 ObeliskBlueBottom 0–9; 2379 ObeliskBlueBottomA;
2380 ObeliskBlueBottomB; 2381 ObeliskBlueBottomC; 2382 ObeliskBlueBottomD;
2383 ObeliskBlueBottomE; 2384 ObeliskBlueBottomF;
2385–2390 TownTavernSmoke 01, 11, 21, 31, 41, 51; 2391–2396 TownShopSmoke 01, 11, 21, 31, 41, 51;
2401–2402 TownGrass 2, 3; 2405–2408 TownEdge 20–23; 2432 ObeliskPinkTopX;
2433–2442 ObeliskPinkTop 0–9; 2443 ObeliskPinkTopA; 2444 ObeliskPinkTopB; 2445 ObeliskPinkTopC;
2446 ObeliskPinkTopD; 2447 ObeliskPinkTopE; 2448 ObeliskPinkTopF;
2455–2460 TownShopSmoke 02, 12, 22, 32, 42, 52; 2465–2468 TownTavern 00–03;
2469–2472 TownEdge 30–33; 2496 ObeliskPinkBottomX; 2497–2506 ObeliskPinkBottom 0–9;
2507 ObeliskPinkBottomA; 2508 ObeliskPinkBottomB; 2509 ObeliskPinkBottomC;
2510 ObeliskPinkBottomD; 2511 ObeliskPinkBottomE; 2512 ObeliskPinkBottomF;
2513–2524 TownHomeSmoke 000, 010, 100, 110, 200, 210, 300, 310, 400, 410, 500, 510;
2529–2532 TownTavern 10–13; 2534–2535 TownGrave 0, 1; 2537–2538 TownShop 00, 01;
2560 ObeliskBlackTopX; 2561–2570 ObeliskBlackTop 0–9; 2571 ObeliskBlackTopA;
2572 ObeliskBlackTopB; 2573 ObeliskBlackTopC; 2574 ObeliskBlackTopD; 2575 ObeliskBlackTopE;
2576 ObeliskBlackTopF;
2577–2588 TownHomeSmoke 001, 011, 101, 111, 201, 211, 301, 311, 401, 411, 501, 511;
2593–2596 TownTavern 20–23; 2599 TownGraveBack; 2600–2602 TownShop 10–12;
2624 ObeliskBlackBottomX; 2625–2634 ObeliskBlackBottom 0–9; 2635 ObeliskBlackBottomA;
2636 ObeliskBlackBottomB; 2637 ObeliskBlackBottomC; 2638 ObeliskBlackBottomD;
2639 ObeliskBlackBottomE; 2640 ObeliskBlackBottomF;
2641–2650 TownRockSmoke 00, 01, 10, 11, 20, 21, 30, 31, 40, 41; 2657–2659 TownTavern 30–32;
2664–2667 TownShop 20–23; 2688 ObeliskGreenTopX; 2689–2698 ObeliskGreenTop 0–9;
2699 ObeliskGreenTopA; 2700 ObeliskGreenTopB; 2701 ObeliskGreenTopC; 2702 ObeliskGreenTopD;
2703 ObeliskGreenTopE; 2704 ObeliskGreenTopF;
2705–2713 TownOuthouseBird 00, 10, 20, 30, 40, 50, 60, 70, 80; 2721–2722 TownTavern 40, 41;
2727 TownOuthouse00; 2729 TownShop30; 2752 ObeliskGreenBottomX; 2753–2762 ObeliskGreenBottom 0–9;
2763 ObeliskGreenBottomA; 2764 ObeliskGreenBottomB; 2765 ObeliskGreenBottomC;
2766 ObeliskGreenBottomD; 2767 ObeliskGreenBottomE; 2768 ObeliskGreenBottomF;
2769–2777 TownOuthouseBird 01, 11, 21, 31, 41, 51, 61, 71, 81; 2791 TownOuthouse10;
2793 TownShop40; 2816–2823 FogHeavyPurpleBottom 0–7; 2824–2831 FogHeavyPurpleTop 0–7;
2832–2847 Lava 00–0F; 2851–2853 TownHome 00–02; 2854–2855 TownOuthouse 20, 21;
2880–2887 FogHeavyRedBottom 0–7; 2888–2895 FogHeavyRedTop 0–7; 2896–2911 Lava 10–1F;
2914–2918 TownHome 10–14; 2919 TownOuthouseBack; 2944–2951 FogHeavyBlueBottom 0–7;
2952–2959 FogHeavyBlueTop 0–7; 2960–2975 Lava 20–2F; 2978–2982 TownHome 20–24;
3008–3015 FogHeavyGreenBottom 0–7; 3016–3023 FogHeavyGreenTop 0–7; 3024–3039 Lava 30–3F;
3044–3045 TownHome 30, 31; 3050 TownSign; 3072–3079 FogHeavyBlackBottom 0–7;
3080–3087 FogHeavyBlackTop 0–7; 3088–3103 Lava 40–4F; 3108–3110 TownHome 40–42;
3115 TownStairsDown; 3136–3143 FogLightPurpleBottom 0–7; 3144–3151 FogLightPurpleTop 0–7;
3152–3167 Lava 50–5F; 3168–3180 TownGrid 00–0C; 3200–3207 FogLightRedBottom 0–7;
3208–3215 FogLightRedTop 0–7; 3216–3231 Lava 60–6F; 3232–3244 TownGrid 10–1C;
3264–3271 FogLightBlueBottom 0–7; 3272–3279 FogLightBlueTop 0–7; 3280–3295 Lava 70–7F;
3296–3308 TownGrid 20–2C; 3328–3335 FogLightGreenBottom 0–7; 3336–3343 FogLightGreenTop 0–7;
3344–3359 Lava 80–8F; 3360–3372 TownGrid 30–3C; 3392–3399 FogLightBlackBottom 0–7;
3400–3407 FogLightBlackTop 0–7; 3408–3423 Lava 90–9F; 3424–3436 TownGrid 40–4C;
3472–3481 LavaA 0–9; 3482 LavaAA; 3483 LavaAB; 3484 LavaAC; 3485 LavaAD; 3486 LavaAE;
3487 LavaAF; 3488–3498 TownGrid 50–5A; 3499 NightDesertGrassShortBack;
3500 NightDesertGrassShortFore; 3503 NightGrassShortBack; 3504 NightGrassShortFore;
3505–3506 TrapBear 0, 1; 3520–3525 NightGrass 0–5; 3526–3530 NightGrassRock 0–4;
3531–3532 NightGrassPillar 0, 1; 3533–3535 NightGrassRoad 0–2; 3536 NightGrassStairsDown;
3537 NightGrassStairsUp; 3546–3552 NightDesert 0–6; 3553 NightDesertSkull;
3554–3562 NightDesertDoodad 0–8; 3563 NightDesertGrassBack; 3564 NightDesertGrassFore;
3565 NightDesertStairsDown; 3566 NightDesertStairsUp; 3567 NightGrassBack; 3568 NightGrassFore;
3569–3572 NightHedge 0–3; 3573–3578 NightRuins 0–5; 3579–3583 NightRoadDesert 0–4;
3584–3615 LightA 0–31; 3648–3679 LightB 0–31; 3712–3743 Light 0–31; 3744 EmptyLight; 3745 Red;
3746 Green; 3747 Blue; 3748 Yellow; 3749 Magenta; 3750 Cyan; 3751 Black; 3752 Empty;
3776–3811 InsideEdge 0–35; 3840–3861 InsideEdgeCorner 0–21
"""

ALNUM = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def expand(item):
    if "\u2013" not in item:
        return [item]
    a, b = item.split("\u2013")
    if a.isdigit() and b.isdigit():
        width = len(a) if len(a) == len(b) else 0
        return [str(n).zfill(width) for n in range(int(a), int(b) + 1)]
    assert a[:-1] == b[:-1], item
    lo, hi = ALNUM.index(a[-1]), ALNUM.index(b[-1])
    return [a[:-1] + ALNUM[k] for k in range(lo, hi + 1)]


def names():
    out = []
    for entry in " ".join(TILES.split()).split("; "):
        m = re.fullmatch(r"(-?\d+)(?:\u2013(\d+))? (\w+)(?: (.*))?", entry)
        assert m, entry
        first, last = int(m.group(1)), int(m.group(2) or m.group(1))
        stem, suffixes = m.group(3), m.group(4)
        if suffixes is None:
            assert first == last, entry
            out.append((first, stem))
            continue
        expanded = [s for item in suffixes.split(", ") for s in expand(item)]
        assert len(expanded) == last - first + 1, (entry, len(expanded))
        out.extend((first + k, stem + s) for k, s in enumerate(expanded))
    return out


def main():
    tiles = names()
    ids = [i for i, _ in tiles]
    assert ids == sorted(ids) and len(set(ids)) == len(ids)
    assert len({n for _, n in tiles}) == len(tiles), "names repeat"
    body = "\n".join(f"  {n} = {i}," for i, n in tiles)
    text = f"""#pragma once
// The cells of the town sheet by name (generated by tools/make-town-tiles.py; do not edit):
// {len(tiles)} names, None -1 and ids 0 to {ids[-1]}, 64 tiles a row, with gaps.
#include <cstdint>

namespace TownTile {{

enum Tile : int32_t {{
{body}
}};

inline constexpr int32_t Count = {len(tiles)};

}}  // namespace TownTile
"""
    path = os.path.join(os.path.dirname(__file__), "..", "tilemap", "TownTile.hpp")
    with open(path, "w") as f:
        f.write(text)
    print(f"wrote {os.path.normpath(path)}: {len(tiles)} names")


if __name__ == "__main__":
    main()
