"""The six world pieces "endless" .. "endless6".

The spawner places a piece at PIECE_POSITION turned by PIECE_YAW, and the bike rides along
world +x in the plane z = SPAWN.z. Each piece holds one child "course" turned so that its own
+z runs along world +x from the spawn point: inside it the road runs along +z at x = 0, the
far side (away from the side camera) is x < 0.
"""
import math
import random

import course_props
from nodes import node, comp, shape_comp, renderer, box, cyl, sphere, ALONG_X

PIECE_POSITION = (391.18, -26.1, 41.8)
PIECE_YAW = -90.0
# Course origin in the world: the road starts here (its top is at this height).
COURSE_ORIGIN = (400.0, -26.1, 41.8)
ROAD_WIDTH = 6.0
GROUND_DROP = -0.12


def course_local_position():
    """The course's position in the piece's frame (the piece is turned by PIECE_YAW)."""
    d = tuple(c - p for c, p in zip(COURSE_ORIGIN, PIECE_POSITION))
    # Inverse of a yaw of -90: (x, y, z) -> (z, y, -x).
    return (d[2], d[1], -d[0])


class Course:
    def __init__(self, name, seed, theme):
        self.name = name
        self.rng = random.Random(seed)
        self.theme = theme
        self.z = -40.0
        self.y = 0.0
        self.roads = []
        self.scenery = []
        self.profile = [(self.z, self.y)]
        self.stretches = []  # (z0, z1, tag)

    # ---- the road
    def seg(self, length, slope=0.0, tag="Street", top=None, side=None):
        top = top or self.theme["road"]
        side = side or self.theme["road_side"]
        y0 = self.y
        dz = length * math.cos(math.radians(slope))
        dy = length * math.sin(math.radians(slope))
        y1 = y0 + dy
        thick = max(y0, y1) + 0.35
        name = "road%d" % len(self.roads)
        self.roads.append(node(name, (0.0, y0, self.z), tag=tag, comps=[
            shape_comp("road", length=length, width=ROAD_WIDTH, slope=slope, thickness=thick, lanes=2,
                       marks=False),
            renderer([top, side]),
            comp("MeshCollider")]))
        self.stretches.append((self.z, self.z + dz, tag))
        self.z += dz
        self.y = y1
        self.profile.append((self.z, self.y))

    def flat(self, length, tag="Street", top=None):
        # Long flats come in 40 m pieces so no single strip is huge.
        while length > 0.01:
            piece = min(40.0, length)
            self.seg(piece, 0.0, tag, top)
            length -= piece

    def hill(self, peak_slope, steps=4, piece=5.0, top_len=6.0, tag="Street", top=None):
        """Eases up to peak_slope and back down, a flat crest, then the same down the far side."""
        ups = [peak_slope * (k + 1) / steps for k in range(steps)]
        profile = ups + ups[::-1][1:] + [0.0]
        for s in profile:
            self.seg(piece, s, tag, top)
        if top_len > 0:
            self.seg(top_len, 0.0, tag, top)
        for s in profile:
            self.seg(piece, -s, tag, top)

    def tabletop(self, slope, ramp, top_len, tag="Street", top=None):
        """A kicker up, a flat table and a landing down: a jump for anyone with speed."""
        self.seg(3.0, slope * 0.4, tag, top)
        self.seg(ramp, slope, tag, top)
        self.seg(top_len, 0.0, tag, top)
        self.seg(ramp, -slope, tag, top)
        self.seg(3.0, -slope * 0.4, tag, top)

    def height_at(self, z):
        pts = self.profile
        for (z0, y0), (z1, y1) in zip(pts, pts[1:]):
            if z0 <= z <= z1:
                return y0 + (y1 - y0) * (z - z0) / max(z1 - z0, 1e-6)
        return pts[-1][1]

    # ---- scenery helpers (course frame)
    def add(self, n):
        self.scenery.append(n)

    def rand(self, lo, hi):
        return self.rng.uniform(lo, hi)

    def pick(self, items):
        return items[self.rng.randrange(len(items))]

    def far_spots(self, count, x_lo, x_hi, z_lo=None, z_hi=None, gap=3.0):
        """Scattered spots on the far side, clear of the side strip that crosses at the spawn."""
        z_lo = -30.0 if z_lo is None else z_lo
        z_hi = self.z if z_hi is None else z_hi
        spots = []
        tries = 0
        while len(spots) < count and tries < count * 40:
            tries += 1
            x = self.rand(x_lo, x_hi)
            z = self.rand(z_lo, z_hi)
            if -8.0 < z < 8.0:
                continue
            if any((x - a) ** 2 + (z - b) ** 2 < gap * gap for a, b in spots):
                continue
            spots.append((x, z))
        spots.sort(key=lambda p: (round(p[1], 3), round(p[0], 3)))
        return spots

    def build(self):
        t = self.theme
        end = self.z
        # A flat mesh floor a hand's width below the road: mesh ray casts are exact, so the
        # wheels always find the road above it.
        ground = node("ground", (-35.0, GROUND_DROP, -150.0), comps=[
            shape_comp("road", length=end + 450.0, width=130.0, thickness=1.0, lanes=1, marks=False),
            renderer([t["ground"], t["ground"]], shadows=False), comp("MeshCollider")])
        children = [ground] + self.roads + self.scenery
        course = node("course", course_local_position(), (0, 180, 0), children=children)
        return node(self.name, None, children=[course])


# ------------------------------------------------------------------ scenery pieces


def tree(c, x, z, kind="round"):
    h = c.rand(2.2, 4.0)
    kids = [cyl("trunk", (0.0, h / 2, 0.0), 0.16 + h * 0.02, h, "scene_bark", segments=8)]
    if kind == "round":
        rad = c.rand(1.1, 1.8)
        kids.append(sphere("crown", (0.0, h + rad * 0.6, 0.0), rad, c.pick(["scene_leaves", "scene_leaves_light"]),
                           segments=10))
    elif kind == "pine":
        for k in range(3):
            rad = 1.5 - k * 0.4
            kids.append(cyl("needles%d" % k, (0.0, h * 0.55 + k * 1.0, 0.0), rad, 1.2, "scene_pine", segments=8))
    elif kind == "palm":
        kids = []
        lean = c.rand(-12, 12)
        for k in range(3):
            kids.append(cyl("trunk%d" % k, (0.0, 1.1 + k * 2.0, math.sin(math.radians(lean)) * k * 1.0), 0.16, 2.1,
                            "scene_bark", rot=(lean * (k + 1) / 3, 0, 0), segments=8))
        top = (0.0, 6.8, math.sin(math.radians(lean)) * 3.0)
        for k in range(5):
            yaw = k * 72 + c.rand(0, 20)
            kids.append(box("frond%d" % k, top, (0.5, 0.06, 3.0), "scene_palm", rot=(18, yaw, 0)))
    elif kind == "cactus":
        kids = [cyl("stem", (0.0, h / 2, 0.0), 0.28, h, "scene_cactus", segments=10)]
        for s in (-1, 1):
            kids.append(cyl("arm%d" % (s > 0), (s * 0.55, h * 0.55, 0.0), 0.18, 1.0, "scene_cactus", segments=8))
            kids.append(cyl("elbow%d" % (s > 0), (s * 0.3, h * 0.4, 0.0), 0.16, 0.6, "scene_cactus", rot=(0, 0, 90),
                            segments=8))
    return node("tree", (x, 0.0, z), (0, c.rand(0, 360), 0), children=kids)


def house(c, x, z, wall, roof, w=None, d=None, h=None):
    w = w or c.rand(5, 8)
    d = d or c.rand(5, 7)
    h = h or c.rand(2.8, 4.2)
    kids = [box("walls", (0.0, h / 2, 0.0), (w, h, d), wall)]
    for s in (-1, 1):
        kids.append(box("roof%d" % (s > 0), (s * w * 0.26, h + w * 0.14, 0.0), (w * 0.62, 0.2, d + 0.5), roof,
                        rot=(0, 0, -s * 28)))
    kids.append(box("door", (w * 0.5 + 0.01, 1.0, 0.0), (0.05, 2.0, 1.0), "scene_wood"))
    for k in (-1, 1):
        kids.append(box("window%d" % (k > 0), (w * 0.5 + 0.01, h * 0.6, k * d * 0.28), (0.05, 0.9, 1.0),
                        "scene_window"))
    return node("house", (x, 0.0, z), (0, c.pick([0, 90, 180, 270]) + c.rand(-6, 6), 0), children=kids)


def tower(c, x, z, wall, h, w, d, lit=False):
    kids = [box("block", (0.0, h / 2, 0.0), (w, h, d), wall)]
    rows = max(1, int(h // 3.2))
    for k in range(min(rows, 4)):
        kids.append(box("windows%d" % k, (w / 2 + 0.02, 2.0 + k * 3.2, 0.0), (0.05, 1.2, d * 0.8),
                        "scene_window_lit" if lit and k % 2 == 0 else "scene_window"))
    return node("building", (x, 0.0, z), children=kids)


def fence(c, z0, z1, x, mat="scene_fence_white", post_every=8.0, rail_len=24.0):
    out = []
    z = z0
    while z < z1 - 0.5:
        ln = min(rail_len, z1 - z)
        kids = []
        for h in (0.45, 0.85):
            kids.append(box("rail", (0.0, h, ln / 2), (0.06, 0.1, ln), mat))
        p = 0.0
        while p <= ln + 1e-6:
            kids.append(box("post", (0.0, 0.5, p), (0.1, 1.0, 0.1), mat))
            p += post_every
        out.append(node("fence", (x, c.height_at(z) if abs(x) < 3.5 else 0.0, z), children=kids))
        z += ln
    return out


def rock(c, x, z, mat="scene_rock", size=None):
    s = size or c.rand(0.6, 2.0)
    return sphere("rock", (x, s * 0.2, z), s, mat, rot=(c.rand(0, 30), c.rand(0, 360), 0),
                  scale=(1.0, c.rand(0.45, 0.8), c.rand(0.8, 1.3)), segments=8)


def sign(c, z, text_mat="scene_sign"):
    return node("sign", (-4.0, 0.0, z), children=[
        cyl("pole", (0.0, 1.2, 0.0), 0.05, 2.4, "scene_steel", segments=6),
        box("board", (0.0, 2.3, 0.0), (0.06, 0.7, 1.1), text_mat)])


def finish_gate(c, z):
    y = c.height_at(z)
    return node("finishgate", (0.0, y, z), children=[
        box("postL", (-3.6, 2.0, 0.0), (0.25, 4.0, 0.25), "scene_steel"),
        box("postR", (3.6, 2.0, 0.0), (0.25, 4.0, 0.25), "scene_steel"),
        box("banner", (0.0, 3.9, 0.0), (7.4, 0.7, 0.1), "scene_checker")])


def start_marks(c):
    # Paint across the road just behind the spawn point.
    return box("startline", (0.0, 0.005, -1.2), (ROAD_WIDTH - 0.4, 0.01, 0.4), "road_paint")


# ------------------------------------------------------------------ the six courses


THEMES = {
    "country": dict(road="road_asphalt", road_side="road_kerb", ground="ground_grass"),
    "desert": dict(road="road_asphalt", road_side="scene_rock_red", ground="ground_desert"),
    "city": dict(road="road_asphalt_dark", road_side="road_concrete", ground="ground_city"),
    "forest": dict(road="road_dirt", road_side="road_dirt", ground="ground_forest"),
    "beach": dict(road="road_boards", road_side="scene_wood", ground="ground_beach"),
    "yard": dict(road="road_concrete", road_side="scene_steel", ground="ground_yard"),
}


def countryside():
    c = Course("endless", 101, THEMES["country"])
    c.flat(80)
    c.hill(6, steps=3, piece=6.0, top_len=10)
    c.flat(40)
    c.flat(45, tag="Dirt", top="road_dirt")
    c.flat(30)
    c.hill(8, steps=4, piece=5.0, top_len=8)
    c.flat(35, tag="Grass", top="road_grass")
    c.flat(40)
    c.tabletop(10, 8.0, 10.0)
    c.flat(60)
    c.hill(5, steps=3, piece=7.0, top_len=20)
    c.flat(40, tag="Dirt", top="road_dirt")
    c.flat(60)
    end = c.z
    c.add(start_marks(c))
    c.scenery += fence(c, -30.0, -9.0, -4.3) + fence(c, 9.0, end, -4.3)
    for x, z in c.far_spots(34, -9.0, -40.0, gap=5.0):
        c.add(tree(c, x, z, "round"))
    for k, (x, z) in enumerate(c.far_spots(7, -16.0, -48.0, gap=18.0)):
        c.add(house(c, x, z, c.pick(["scene_wall_white", "scene_wall_yellow", "scene_wall_brick"]), "scene_roof_red"))
    for x, z in c.far_spots(10, -6.0, -14.0, gap=4.0):
        c.add(cyl("haybale", (x, 0.6, z), 0.6, 1.2, "scene_hay", rot=ALONG_X, segments=12))
    for k in range(6):
        c.add(sphere("farhill", (-95.0 - 20 * (k % 2), -12.0, -40 + k * 140.0), 38.0, "ground_meadow",
                     scale=(1.0, 0.55, 1.6), segments=16))
    for z in (60.0, 250.0, 480.0):
        c.add(sign(c, z))
    c.add(finish_gate(c, end - 20.0))
    c.scenery += course_props.countryside_props(c.height_at)
    return c.build()


def desert():
    c = Course("endless2", 202, THEMES["desert"])
    c.flat(70)
    c.flat(40, tag="Sand", top="road_sand")
    c.hill(7, steps=4, piece=6.0, top_len=6, tag="Sand", top="road_sand")
    c.flat(60)
    c.hill(9, steps=4, piece=5.0, top_len=12)
    c.flat(30, tag="Sand", top="road_sand")
    c.flat(50)
    c.tabletop(12, 7.0, 14.0)
    c.flat(40)
    c.hill(6, steps=3, piece=8.0, top_len=0, tag="Sand", top="road_sand")
    c.flat(40, tag="Sand", top="road_sand")
    c.flat(70)
    end = c.z
    c.add(start_marks(c))
    for x, z in c.far_spots(30, -6.0, -40.0, gap=5.0):
        c.add(tree(c, x, z, "cactus"))
    for x, z in c.far_spots(26, -5.0, -45.0, gap=4.0):
        c.add(rock(c, x, z, c.pick(["scene_rock", "scene_rock_red"])))
    for k in range(7):
        w, h = c.rand(20, 45), c.rand(10, 24)
        c.add(box("mesa", (-70.0 - c.rand(0, 30), h / 2, -20 + k * 110.0 + c.rand(-20, 20)), (w, h, c.rand(30, 60)),
                  "scene_rock_red"))
    for x, z in c.far_spots(5, -18.0, -40.0, gap=30.0):
        c.add(house(c, x, z, "scene_wall_yellow", "scene_roof_grey", h=3.0))
    for z in (80.0, 320.0):
        c.add(sign(c, z))
    c.add(finish_gate(c, end - 20.0))
    return c.build()


def city():
    c = Course("endless3", 303, THEMES["city"])
    c.flat(90)
    c.tabletop(9, 6.0, 8.0)
    c.flat(70)
    c.flat(30, top="road_concrete")
    c.tabletop(13, 6.0, 12.0)
    c.flat(80)
    c.hill(5, steps=3, piece=6.0, top_len=30)
    c.flat(60)
    c.tabletop(11, 7.0, 6.0)
    c.flat(50)
    c.flat(35, tag="Dirt", top="road_dirt")  # a building site
    c.flat(40)
    c.tabletop(8, 5.0, 20.0)
    c.flat(60)
    end = c.z
    c.add(start_marks(c))
    c.add(box("sidewalk", (-5.0, 0.08, -19.0), (4.0, 0.16, 22.0), "road_concrete"))
    c.add(box("sidewalk", (-5.0, 0.08, (end + 8.0) / 2), (4.0, 0.16, end - 8.0), "road_concrete"))
    z = -30.0
    k = 0
    while z < end:
        w = c.rand(10, 18)
        if not -8.0 < z + w / 2 < 8.0 and not -8.0 < z < 8.0:
            h = c.rand(8, 34)
            c.add(tower(c, -12.0 - c.rand(0, 4), z + w / 2, c.pick(
                ["scene_wall_grey", "scene_wall_blue", "scene_wall_white", "scene_wall_brick"]), h, c.rand(8, 12),
                w - 1.0, lit=k % 3 == 0))
        z += w + c.rand(1, 4)
        k += 1
    lamp = 0.0
    while lamp < end:
        if not -8.0 < lamp < 8.0:
            c.add(node("lamppost", (-3.6, 0.0, lamp), children=[
                cyl("pole", (0.0, 2.5, 0.0), 0.07, 5.0, "scene_steel", segments=6),
                box("arm", (0.5, 4.95, 0.0), (1.0, 0.08, 0.08), "scene_steel"),
                box("lamp", (0.95, 4.85, 0.0), (0.3, 0.1, 0.2), "scene_lamp")]))
        lamp += 25.0
    for x, z in c.far_spots(10, -7.0, -8.5, gap=12.0):
        c.add(tree(c, x, z, "round"))
    c.add(finish_gate(c, end - 20.0))
    return c.build()


def forest():
    c = Course("endless4", 404, THEMES["forest"])
    c.flat(50, tag="Dirt")
    c.hill(10, steps=4, piece=5.0, top_len=4, tag="Dirt")
    c.flat(30, tag="Dirt")
    c.flat(40, top="road_asphalt")
    c.hill(12, steps=5, piece=4.0, top_len=6, tag="Dirt")
    c.flat(25, tag="Grass", top="road_grass")
    c.tabletop(14, 6.0, 8.0, tag="Dirt")
    c.flat(40, tag="Dirt")
    c.hill(8, steps=4, piece=6.0, top_len=10, tag="Dirt")
    c.flat(30, top="road_asphalt")
    c.flat(40, tag="Dirt")
    c.hill(9, steps=3, piece=6.0, top_len=8, tag="Dirt")
    c.flat(30, tag="Grass", top="road_grass")
    c.tabletop(10, 6.0, 10.0, tag="Dirt")
    c.flat(60, tag="Dirt")
    end = c.z
    c.add(start_marks(c))
    for x, z in c.far_spots(48, -6.0, -42.0, gap=3.5):
        c.add(tree(c, x, z, "pine"))
    for x, z in c.far_spots(12, -5.0, -20.0, gap=5.0):
        c.add(cyl("log", (x, 0.3, z), 0.3, c.rand(2.5, 4.5), "scene_bark", rot=(0, c.rand(0, 180), 90), segments=10))
    for x, z in c.far_spots(14, -5.0, -30.0, gap=5.0):
        c.add(rock(c, x, z))
    for k in range(5):
        c.add(sphere("mountain", (-120.0, -20.0, -60 + k * 170.0), 70.0, "scene_rock", scale=(1.0, 0.8, 1.2),
                     segments=14))
    c.add(node("cabin", (-14.0, 0.0, 140.0), children=[
        box("walls", (0.0, 1.6, 0.0), (6.0, 3.2, 5.0), "scene_wood"),
        box("roofL", (-1.5, 3.8, 0.0), (3.8, 0.2, 5.6), "scene_roof_grey", rot=(0, 0, 32)),
        box("roofR", (1.5, 3.8, 0.0), (3.8, 0.2, 5.6), "scene_roof_grey", rot=(0, 0, -32))]))
    c.add(finish_gate(c, end - 20.0))
    return c.build()


def beach():
    c = Course("endless5", 505, THEMES["beach"])
    c.flat(70)
    c.flat(40, tag="Sand", top="road_sand")
    c.flat(50)
    c.hill(6, steps=3, piece=6.0, top_len=8, tag="Sand", top="road_sand")
    c.flat(60)
    c.tabletop(10, 7.0, 10.0)
    c.flat(45, tag="Sand", top="road_sand")
    c.flat(60)
    c.hill(7, steps=4, piece=5.0, top_len=12)
    c.flat(50)
    c.flat(40, tag="Sand", top="road_sand")
    c.tabletop(9, 6.0, 12.0, tag="Sand", top="road_sand")
    c.flat(70)
    end = c.z
    c.add(start_marks(c))
    c.add(box("sea", (-80.0, -0.05, (end - 40.0) / 2), (90.0, 0.1, end + 200.0), "water_sea"))
    for x, z in c.far_spots(24, -6.0, -28.0, gap=6.0):
        c.add(tree(c, x, z, "palm"))
    for x, z in c.far_spots(10, -8.0, -30.0, gap=14.0):
        c.add(node("umbrella", (x, 0.0, z), children=[
            cyl("pole", (0.0, 1.2, 0.0), 0.04, 2.4, "scene_steel", segments=6),
            cyl("canopy", (0.0, 2.4, 0.0), 1.3, 0.12, "scene_umbrella", segments=12)]))
    for x, z in c.far_spots(6, -12.0, -26.0, gap=30.0):
        c.add(house(c, x, z, c.pick(["scene_wall_blue", "scene_wall_white"]), "scene_roof_red", w=4, d=4, h=2.6))
    c.add(finish_gate(c, end - 20.0))
    return c.build()


def yard():
    c = Course("endless6", 606, THEMES["yard"])
    c.flat(70, top="road_asphalt_dark")
    c.tabletop(12, 6.0, 10.0)
    c.flat(50, top="road_asphalt_dark")
    c.flat(40, tag="Dirt", top="road_dirt")
    c.tabletop(15, 6.0, 14.0)
    c.flat(60, top="road_asphalt_dark")
    c.hill(8, steps=4, piece=5.0, top_len=14)
    c.flat(40)
    c.tabletop(10, 8.0, 6.0)
    c.flat(40, tag="Dirt", top="road_dirt")
    c.flat(50, top="road_asphalt_dark")
    c.tabletop(13, 6.0, 16.0)
    c.flat(40, top="road_asphalt_dark")
    c.hill(6, steps=3, piece=6.0, top_len=10, tag="Dirt", top="road_dirt")
    c.flat(60, top="road_asphalt_dark")
    end = c.z
    c.add(start_marks(c))
    mats = ["scene_container_red", "scene_container_blue", "scene_container_green"]
    z = -25.0
    while z < end - 10:
        if not -9.0 < z < 9.0:
            stack = 1 + c.rng.randrange(3)
            x = -7.5 - c.rand(0, 6)
            kids = [box("container%d" % k, (0.0, 1.3 + 2.6 * k, c.rand(-0.4, 0.4)), (2.4, 2.6, 6.0), c.pick(mats))
                    for k in range(stack)]
            c.add(node("stack", (x, 0.0, z), children=kids))
        z += c.rand(8, 16)
    for k in range(6):
        zz = 40 + k * 110.0
        c.add(node("warehouse", (-32.0, 0.0, zz), children=[
            box("hall", (0.0, 5.0, 0.0), (16.0, 10.0, 40.0), c.pick(["scene_wall_grey", "scene_wall_blue"])),
            box("roof", (0.0, 10.2, 0.0), (17.0, 0.4, 41.0), "scene_roof_grey"),
            box("door", (8.02, 3.0, 0.0), (0.1, 6.0, 8.0), "scene_steel")]))
    for k in range(3):
        zz = 100 + k * 220.0
        c.add(node("crane", (-20.0, 0.0, zz), children=[
            box("mast", (0.0, 12.0, 0.0), (1.2, 24.0, 1.2), "scene_sign"),
            box("jib", (4.0, 24.0, 0.0), (22.0, 1.0, 1.0), "scene_sign"),
            box("hook", (12.0, 18.0, 0.0), (0.2, 12.0, 0.2), "scene_steel")]))
    lamp = 10.0
    while lamp < end:
        c.add(node("floodlight", (-4.0, 0.0, lamp), children=[
            cyl("pole", (0.0, 4.0, 0.0), 0.1, 8.0, "scene_steel", segments=6),
            box("lamp", (0.4, 7.9, 0.0), (0.6, 0.3, 0.8), "scene_lamp")]))
        lamp += 40.0
    c.add(finish_gate(c, end - 20.0))
    return c.build()


PIECES = [("endless", countryside), ("endless2", desert), ("endless3", city), ("endless4", forest),
          ("endless5", beach), ("endless6", yard)]
