"""The motorbike's series stages: the lava levels "series/lava101".."series/lava249", the drift
levels "series/drift301".."series/drift335" (both from series_rule.py), the ten challenge blocks
"challenge/palikka1".."challenge/palikka10" and the endless lava challenge "series/blockchallenge".

A stage has the shape of a world piece (worlds.py): the riding scene's `seriesstage` puts it
where the world piece was, so the bike rides its road along world +x. The root carries the
stage's `stagegoal`. A lava course ends in a long flat run at start height, so the road that
follows the world pieces (road_loop.py) takes over behind it.

Challenge blocks are built in their own frame: the road runs along +z from 0 to the block's
length at height 0, the child "uudenpaikkaa" marks the end where the next block attaches, and
a trigger "blockgate" just inside the start places the next block when the bike rides in.
"""

import series_dress
import series_rule
import worlds
from nodes import node, comp, shape_comp, renderer, box, cyl
from worlds import Course, THEMES, ROAD_WIDTH, GROUND_DROP

THEME_ORDER = ["country", "desert", "forest", "beach", "yard", "city"]
LAVA_TOP = "cycle_lava"
CHALLENGE = 400          # the world number the lava challenge button writes
BLOCKS = 10


def _theme(n):
    return THEMES[THEME_ORDER[n % len(THEME_ORDER)]]


def _finish(c, z):
    y = c.height_at(z)
    trigger = node("seriesfinish", (0.0, y + 1.5, z), tag="maali", comps=[
        comp("BoxCollider", size=[ROAD_WIDTH + 2.0, 3.0, 1.0], isTrigger=True), comp("stagefinish")])
    return [trigger, worlds.finish_gate(c, z)]


def _goal(series, level, drift=0):
    return comp("stagegoal", series=series, level=level, driftmetres=drift)


def _pad(c):
    """The closing flat run at start height, long enough to hand over to the road after."""
    if c.z < series_rule.COURSE_END:
        _flat(c, series_rule.COURSE_END - c.z + 20.0)


def _flat(c, length, tag="Street", top=None):
    """Flat road in pieces of up to 120 m: a series stage is mostly straight road, and 184 of
    them ship."""
    while length > 0.01:
        piece = min(120.0, length)
        c.seg(piece, 0.0, tag, top)
        length -= piece


SPOT_KINDS = ("boxspot", "pickupspot", "hazardspot")


def _spots(c, places):
    """Empty marks on the road where a box, a pickup and a hazard suit, in turn: the middles
    of the run-ups, away from the lava and the loose stretches."""
    out = []
    for k, z in enumerate(places):
        kind = SPOT_KINDS[k % 3]
        out.append(node("%s%d" % (kind, k // 3 + 1), (0.0, c.height_at(z), z)))
    return out


def _scenery(c, count):
    for k, (x, z) in enumerate(c.far_spots(count, -12.0, -40.0, gap=20.0)):
        c.add(worlds.tree(c, x, z, "pine" if k % 2 else "round"))


def lava_stage(level):
    c = Course("lava%d" % level["maa"], level["maa"], _theme(level["level"]))
    _flat(c, 40.0)  # behind the spawn
    places = []
    for kind, value in level["pieces"]:
        if kind == "flat":
            if value >= 18.0:
                places.append(c.z + value / 2)
            _flat(c, value)
        elif kind == "lava":
            c.seg(value, 0.0, tag="lava", top=LAVA_TOP, side=LAVA_TOP)
        elif kind == "bump":
            c.tabletop(value, 5.0, series_rule.BUMP_LENGTH - 16.0)
    finish = c.z - series_rule.FINISH_AFTER / 2
    _pad(c)
    c.add(worlds.start_marks(c))
    c.scenery += _finish(c, finish)
    c.scenery += _spots(c, places)
    _scenery(c, 2)
    c.scenery += dress_lava_level(c, level)
    root = c.build()
    root["components"] = [_goal(0, level["level"])]
    return root


def drift_stage(level):
    c = Course("drift%d" % level["maa"], level["maa"], _theme(level["level"] + 2))
    _flat(c, 40.0)
    places = []
    for start, length in level["zones"]:
        if start > c.z:
            places.append((c.z + start) / 2)
            _flat(c, start - c.z)
        _flat(c, length, tag="Dirt", top="road_dirt")
        for side in (-1, 1):
            c.add(cyl("cone%d" % len(c.scenery), (side * (ROAD_WIDTH / 2 + 0.4), 0.35, start), 0.18, 0.7,
                      "road_cone", segments=8))
    _pad(c)
    c.add(worlds.start_marks(c))
    c.scenery += _spots(c, places)
    _scenery(c, 2)
    c.scenery += dress_drift_level(c, level)
    root = c.build()
    root["components"] = [_goal(1, level["level"], level["target"])]
    return root


def dress_lava_level(course, level):
    """Hazards and moving props of a lava level, beside its run-ups (series_dress.py)."""
    return series_dress.lava_level(course, level)


def dress_drift_level(course, level):
    """Hazards and moving props of a drift level, between its loose stretches (series_dress.py)."""
    return series_dress.drift_level(course, level)


# ------------------------------------------------------------------ challenge blocks

# Block k: its pieces in riding order, ("flat"|"lava"|"dirt", metres) or ("table", slope).
# palikka1 is the straight block lava mode puts between every two random ones.
BLOCK_PIECES = [
    [("flat", 50.0)],
    [("flat", 20.0), ("lava", 8.0), ("flat", 22.0)],
    [("flat", 16.0), ("lava", 6.0), ("flat", 10.0), ("lava", 6.0), ("flat", 16.0)],
    [("flat", 10.0), ("table", 6.0), ("flat", 8.0), ("lava", 6.0), ("flat", 14.0)],
    [("flat", 16.0), ("lava", 14.0), ("flat", 20.0)],
    [("flat", 8.0), ("dirt", 18.0), ("flat", 6.0), ("lava", 8.0), ("flat", 16.0)],
    [("flat", 8.0), ("table", 9.0), ("flat", 8.0), ("lava", 10.0), ("flat", 10.0)],
    [("flat", 12.0), ("table", 7.0), ("lava", 5.0), ("flat", 16.0)],
    [("flat", 24.0), ("lava", 10.0), ("flat", 8.0), ("dirt", 14.0), ("flat", 6.0)],
    [("flat", 12.0), ("lava", 4.0), ("flat", 8.0), ("lava", 4.0), ("flat", 8.0), ("lava", 4.0), ("flat", 14.0)],
]


def block(k):
    name = "palikka%d" % (k + 1)
    c = Course(name, 400 + k, THEMES["yard"])
    c.z = 0.0
    c.profile = [(0.0, 0.0)]
    for kind, value in BLOCK_PIECES[k]:
        if kind == "flat":
            c.flat(value)
        elif kind == "dirt":
            c.flat(value, tag="Dirt", top="road_dirt")
        elif kind == "lava":
            c.seg(value, 0.0, tag="lava", top=LAVA_TOP, side=LAVA_TOP)
        elif kind == "table":
            c.tabletop(value, 5.0, 6.0)
    length = c.z
    ground = node("ground", (-35.0, GROUND_DROP, 0.0), comps=[
        shape_comp("road", length=length, width=130.0, thickness=1.0, lanes=1, marks=False),
        renderer(["ground_yard", "ground_yard"], shadows=False), comp("MeshCollider")])
    gate = node("blockgate", (0.0, 1.5, 2.0), comps=[
        comp("BoxCollider", size=[ROAD_WIDTH + 2.0, 3.0, 1.0], isTrigger=True), comp("blockgate")])
    posts = [box("blockpost%d" % k, (side * (ROAD_WIDTH / 2 + 0.3), 0.6, 0.0), (0.2, 1.2, 0.2), "road_cone")
             for k, side in enumerate((-1, 1))]
    mark = node("uudenpaikkaa", (0.0, 0.0, round(length, 3)))
    first_flat = BLOCK_PIECES[k][0][1]
    kids = [ground] + c.roads + posts + [gate, mark] + _spots(c, [first_flat * 0.5, first_flat * 0.7, first_flat * 0.9])
    kids += dress_block(c, k, first_flat)
    return node(name, None, children=kids)


def dress_block(course, k, first_flat):
    """The prop of a challenge block, by its first flat (series_dress.py)."""
    return series_dress.block(k, first_flat)


def block_challenge():
    """The start straight of the lava challenge with the first "uudenpaikka" mark at its end;
    its gate places the first block. The root carries the block builder in lava mode."""
    c = Course("blockchallenge", CHALLENGE, THEMES["yard"])
    c.flat(100.0)
    c.add(worlds.start_marks(c))
    c.add(node("blockgate", (0.0, 1.5, 10.0), comps=[
        comp("BoxCollider", size=[ROAD_WIDTH + 2.0, 3.0, 1.0], isTrigger=True), comp("blockgate")]))
    c.add(node("uudenpaikka", (0.0, 0.0, c.z)))
    root = c.build()
    blocks = {"palikka%d" % (k + 1): "challenge/palikka%d" % (k + 1) for k in range(BLOCKS)}
    root["components"] = [_goal(2, 0), comp("challenge", islava=1, **blocks)]
    return root


def templates():
    out = {}
    for level in series_rule.lava_levels():
        out["series/lava%d" % level["maa"]] = lava_stage(level)
    for level in series_rule.drift_levels():
        out["series/drift%d" % level["maa"]] = drift_stage(level)
    for k in range(BLOCKS):
        out["challenge/palikka%d" % (k + 1)] = block(k)
    out["series/blockchallenge"] = block_challenge()
    return out


def time_limits():
    """Series world number -> time limit in seconds, for the spawner's list."""
    out = {level["maa"]: level["timeLimit"] for level in series_rule.lava_levels()}
    out.update({level["maa"]: level["timeLimit"] for level in series_rule.drift_levels()})
    out[CHALLENGE] = 600
    return out


def scene_objects():
    """The riding scene's stage chooser; it comes after the spawner, whose world piece it
    replaces."""
    return [node("seriesstage", None, comps=[comp("seriesstage")])]


def with_time_limits(times):
    """The spawner's list (entry maa - 1 for world maa) with the series' own limits."""
    out = list(times)
    for maa, limit in time_limits().items():
        out[maa - 1] = limit
    return out
