#!/usr/bin/env python3
"""Writes data/city.json, the default match city: a 200 x 200 ground cut by a 5 x 5 street grid,
blocks of buildings of varied footprints and heights, four open squares, leader spawn points, the
car waypoint network on the street grid, the cars, eight leaders and the match tuning values.

The committed JSON is what the game loads; this script only makes it reproducible. Run it from
the repository root: scripts/make_city.py [--seed N] [--out data/city.json]
"""
import argparse
import json
import random

HALF = 100.0                         # the ground spans -HALF..HALF on x and z
LINES = [-80.0, -40.0, 0.0, 40.0, 80.0]  # street centre lines, on both axes
CARRIAGEWAY = 8.0
PAVEMENT = 2.0
STREET_HALF = CARRIAGEWAY / 2 + PAVEMENT  # half the width a street takes, pavements included
SQUARE_BLOCKS = {(0, 3), (1, 1), (2, 2), (3, 0)}  # blocks left open for crowds to meet

WALLS = [[0.91, 0.84, 0.70, 1], [0.80, 0.62, 0.52, 1], [0.70, 0.76, 0.82, 1], [0.86, 0.86, 0.84, 1],
         [0.74, 0.68, 0.80, 1], [0.93, 0.78, 0.55, 1], [0.64, 0.72, 0.62, 1]]
ROOFS = [[0.55, 0.30, 0.25, 1], [0.35, 0.36, 0.40, 1], [0.45, 0.42, 0.38, 1], [0.30, 0.42, 0.36, 1]]


def r2(v):
    return round(v, 2)


def building(rng, cx, cz, sx, sz, low, high):
    return {"center": [r2(cx), r2(cz)], "size": [r2(sx), r2(sz)], "height": float(rng.randint(low, high)),
            "wallColor": rng.choice(WALLS), "roofColor": rng.choice(ROOFS)}


def block_buildings(rng, x0, z0, x1, z1):
    """Fills one block (its buildable rectangle) with one of a few footprint patterns."""
    w, d = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    gap = 4.0  # alleys between buildings of one block, wide enough to walk
    pattern = rng.choice(["one", "halves_x", "halves_z", "quarters", "ell"])
    if pattern == "one":
        return [building(rng, cx, cz, w - 4, d - 4, 14, 30)]
    if pattern == "halves_x":
        half = (w - gap) / 2
        return [building(rng, x0 + half / 2, cz, half, d, 8, 24),
                building(rng, x1 - half / 2, cz, half, d - 6, 8, 24)]
    if pattern == "halves_z":
        half = (d - gap) / 2
        return [building(rng, cx, z0 + half / 2, w, half, 8, 24),
                building(rng, cx, z1 - half / 2, w - 6, half, 8, 24)]
    q = (w - gap) / 2
    quads = [(x0 + q / 2, z0 + q / 2), (x1 - q / 2, z0 + q / 2), (x0 + q / 2, z1 - q / 2), (x1 - q / 2, z1 - q / 2)]
    if pattern == "quarters":
        return [building(rng, x, z, q, q, 5, 20) for x, z in quads]
    # "ell": one long building along z0 and two small ones behind it.
    long_depth = (d - gap) / 2
    return [building(rng, cx, z0 + long_depth / 2, w, long_depth, 10, 26)] + \
           [building(rng, x, z, q, q, 5, 16) for x, z in quads[2:]]


def edge_buildings(rng):
    """Low buildings along the four edge strips, with gaps so the strips stay walkable behind them."""
    out = []
    inner = HALF - 4.0  # keep a walkway along the boundary wall
    depth = 8.0
    for i in range(len(LINES) - 1):
        a, b = LINES[i] + STREET_HALF + 3, LINES[i + 1] - STREET_HALF - 3
        length = b - a
        mid = (a + b) / 2
        for side in (-1, 1):
            edge = side * (inner - depth / 2)
            if rng.random() < 0.8:
                out.append(building(rng, mid, edge, length, depth, 4, 10))
            if rng.random() < 0.8:
                out.append(building(rng, edge, mid, depth, length, 4, 10))
    return out


def way_points():
    """One waypoint at each street crossing. The outer ring circulates one way, the inner streets
    are one-way in alternating senses, and the two middle avenues are two-way (each end lists the
    other). So every crossing has a way on besides the one a car came from."""
    n = len(LINES)

    def wid(i, j):
        return "x%dz%d" % (i, j)

    links = {(i, j): [] for i in range(n) for j in range(n)}

    def link(a, b):
        links[a].append(wid(*b))

    # Rows (constant z, index j) and columns (constant x, index i): +1 runs toward higher
    # coordinates, -1 toward lower, 0 both ways.
    row_dir = {0: +1, 1: -1, 2: 0, 3: +1, 4: -1}
    col_dir = {0: -1, 1: +1, 2: 0, 3: -1, 4: +1}
    for j, d in row_dir.items():
        for i in range(n - 1):
            a, b = (i, j), (i + 1, j)
            if d >= 0:
                link(a, b)
            if d <= 0:
                link(b, a)
    for i, d in col_dir.items():
        for j in range(n - 1):
            a, b = (i, j), (i, j + 1)
            if d >= 0:
                link(a, b)
            if d <= 0:
                link(b, a)
    points = []
    for j in range(n):
        for i in range(n):
            points.append({"id": wid(i, j), "position": [LINES[i], 0.0, LINES[j]], "nexPoints": links[(i, j)]})
    return points


def cars(rng, points):
    by_id = {p["id"]: p for p in points}
    colours = [[0.85, 0.12, 0.12, 1], [0.12, 0.35, 0.85, 1], [0.95, 0.80, 0.10, 1], [0.15, 0.65, 0.25, 1],
               [0.95, 0.95, 0.95, 1], [0.15, 0.15, 0.18, 1], [0.95, 0.45, 0.10, 1], [0.55, 0.20, 0.70, 1],
               [0.10, 0.70, 0.75, 1], [0.60, 0.60, 0.62, 1]]
    links = [(p["id"], nxt) for p in points for nxt in p["nexPoints"]]
    rng.shuffle(links)
    out = []
    for k, (last, current) in enumerate(links[:len(colours)]):
        assert current in by_id
        out.append({"name": "Car%d" % (k + 1), "lastPoint": last, "currentWayPoint": current,
                    "progress": r2(rng.uniform(0.15, 0.85)), "color": colours[k]})
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--out", default="data/city.json")
    args = ap.parse_args()
    rng = random.Random(args.seed)

    streets = []
    for c in LINES:
        streets.append({"from": [LINES[0], c], "to": [LINES[-1], c], "width": CARRIAGEWAY, "pavement": PAVEMENT})
        streets.append({"from": [c, LINES[0]], "to": [c, LINES[-1]], "width": CARRIAGEWAY, "pavement": PAVEMENT})

    buildings, squares = [], []
    for bi in range(len(LINES) - 1):
        for bj in range(len(LINES) - 1):
            x0, x1 = LINES[bi] + STREET_HALF, LINES[bi + 1] - STREET_HALF
            z0, z1 = LINES[bj] + STREET_HALF, LINES[bj + 1] - STREET_HALF
            if (bi, bj) in SQUARE_BLOCKS:
                squares.append({"center": [r2((x0 + x1) / 2), r2((z0 + z1) / 2)], "size": [x1 - x0, z1 - z0]})
            else:
                buildings += block_buildings(rng, x0 + 1, z0 + 1, x1 - 1, z1 - 1)
    buildings += edge_buildings(rng)

    # Leaders start on a diagonal (one unit further in x and z per leader) from one of these, so
    # each lies in open ground with eight clear units up and to the right.
    spawns = [[s["center"][0] - 6, 0.0, s["center"][1] - 6] for s in squares] + [[-4.0, 0.0, -4.0]]

    points = way_points()
    leaders = [{"name": "Player", "tag": "Player", "isBot": False, "speed": 7.0}]
    leaders += [{"name": "Bot%d" % k, "isBot": True, "speed": 6.5} for k in range(1, 8)]

    city = {
        "nameProject": "Throng",
        "isBanSave": False,
        "ground": {"size": [2 * HALF, 2 * HALF], "color": [0.55, 0.72, 0.42, 1]},
        "streets": streets,
        "squares": squares,
        "buildings": buildings,
        "leadersSpawnPoints": spawns,
        "wayPoints": points,
        "cars": cars(rng, points),
        "leaders": leaders,
        "match": {"timerMinuts": 2, "timerSeconds": 0, "invulnerabilityTime": 10},
        "teamColors": [[0.90, 0.10, 0.10, 1], [0.10, 0.35, 0.95, 1], [0.10, 0.75, 0.20, 1], [1.00, 0.85, 0.00, 1],
                       [0.65, 0.15, 0.85, 1], [1.00, 0.50, 0.00, 1], [0.00, 0.85, 0.85, 1], [1.00, 0.35, 0.70, 1],
                       [0.45, 0.25, 0.10, 1], [0.55, 0.95, 0.25, 1]],
        "population": {"maxNeutralOnScene": 300, "carsSpeed": 9.0, "neutralSpeed": 2.5},
        "teamOptions": {"addDistance": 2.0, "maxCountInCircle": 5, "Distance": 2.0, "Angle": 360.0,
                        "distanceToCapture": 4.0},
        "camera": {"offset": [0.0, 26.0, -16.0], "rotation": [58.0, 0.0, 0.0], "smooth": 5.0, "sizeOffset": 1.25,
                   "fieldOfView": 60.0},
        "skins": ["Classic", "Sporty", "Gentleman", "Party", "King", "Biker", "Winter", "Punk", "Dancer", "Hiker",
                  "Cowboy", "Athlete", "Rocker", "Chef", "Giant", "Kid"],
        "interface": {"screens": "ui/screens.json", "texts": "ui/texts.json"},
    }
    with open(args.out, "w", encoding="utf-8") as f:
        json.dump(city, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
