"""The road after the world piece: a chain of straight pieces that keeps coming back ahead.

Each piece carries a `tarkastuspiste` at its far end; once the bike is 200 m past that marker,
the piece jumps JUMP metres forward along +x. The pieces add up to exactly JUMP, so the chain
stays seamless however often they leapfrog. Lengths and the start are whole metres: a float
holds those exactly far beyond any ride, so a hundred kilometres of jumps leave no gaps.

The chain starts inside the flat run every world piece ends with, a little below that road,
so whichever piece the spawner chose hands over to it with a drop of SINK and no step up.
"""
import math
import random

import worlds
from nodes import node, comp, shape_comp, renderer, box, cyl, sphere
from worlds import COURSE_ORIGIN, GROUND_DROP, ROAD_WIDTH

JUMP = 1199  # how far the game's tarkastuspiste carries a piece
PIECES = 11
PIECE_LENGTH = JUMP // PIECES
SINK = 0.02  # under the world pieces' road, so the overlap neither flickers nor steps up
ROAD_THICKNESS = 0.35
# Grass under the chain, a little below the world pieces' ground it runs under at first.
SHOULDER_TOP = GROUND_DROP - 0.03
SHOULDER_NEAR = 30.0  # towards the side camera (-z)
SHOULDER_FAR = 90.0
OVERLAP = 10.0  # how far the chain reaches back under the shortest piece's road end
SEED = 1199

assert PIECE_LENGTH * PIECES == JUMP


def _world_x(course_z):
    return COURSE_ORIGIN[0] + course_z


def flat_tail(piece):
    """World x where the piece's closing flat run at start height begins, and where it ends."""
    course = piece["children"][0]
    roads = [c for c in course["children"] if c["name"].startswith("road")]
    start = end = None
    for road in reversed(roads):
        shape = next(c for c in road["components"] if c["type"] == "MeshShape")
        z = road.get("position", [0.0, 0.0, 0.0])[2]
        y = road.get("position", [0.0, 0.0, 0.0])[1]
        if end is None:
            end = z + shape["length"]
        if abs(shape.get("slope", 0.0)) > 1e-6 or abs(y) > 1e-4:
            break
        start = z
    if start is None:
        raise SystemExit("%s does not end on a flat road at its start height" % piece["name"])
    return _world_x(start), _world_x(end)


def chain_start():
    """Whole-metre x inside every piece's closing flat run, OVERLAP before the shortest ends."""
    tails = {name: flat_tail(build()) for name, build in worlds.PIECES}
    x = math.floor(min(end for _, end in tails.values()) - OVERLAP)
    late = [name for name, (start, _) in tails.items() if start > x]
    if late:
        raise SystemExit("road loop start %d is not on the closing flat of %s" % (x, ", ".join(late)))
    return x


def _tree(rng, x, z):
    h = rng.uniform(2.4, 4.0)
    rad = rng.uniform(1.2, 1.8)
    return node("tree", (x, SHOULDER_TOP + SINK, z), (0, rng.uniform(0, 360), 0), children=[
        cyl("trunk", (0.0, h / 2, 0.0), 0.16 + h * 0.02, h, "scene_bark", segments=8),
        sphere("crown", (0.0, h + rad * 0.6, 0.0), rad, rng.choice(["scene_leaves", "scene_leaves_light"]),
               segments=10)])


def _props(rng):
    """Reflector posts along the far kerb and a few trees further out (no colliders)."""
    out = []
    for k in range(4):
        at = ((k + 0.5) * PIECE_LENGTH / 4, SHOULDER_TOP + SINK + 0.5, ROAD_WIDTH / 2 + 0.8)
        out.append(box("post", at, (0.12, 1.0, 0.12), "scene_fence_white"))
    for k in range(3):
        x = (k + rng.uniform(0.15, 0.85)) * PIECE_LENGTH / 3
        out.append(_tree(rng, x, rng.uniform(9.0, 30.0)))
    return out


def piece(k, x0, rng):
    y = COURSE_ORIGIN[1] - SINK
    z = COURSE_ORIGIN[2]
    # Road shapes run along their own +z; a yaw of 90 lays them along world +x, with their +x
    # towards -z.
    road = node("road", None, (0, 90, 0), tag="Street", comps=[
        shape_comp("road", length=float(PIECE_LENGTH), width=ROAD_WIDTH, slope=0.0, thickness=ROAD_THICKNESS,
                   lanes=2, marks=False),
        renderer(["road_asphalt", "road_kerb"]), comp("MeshCollider")])
    shoulder = node("shoulder", (0.0, SHOULDER_TOP + SINK, (SHOULDER_FAR - SHOULDER_NEAR) / 2), (0, 90, 0), comps=[
        shape_comp("road", length=float(PIECE_LENGTH), width=SHOULDER_NEAR + SHOULDER_FAR, thickness=1.0, lanes=1,
                   marks=False),
        renderer(["ground_grass", "ground_grass"], shadows=False), comp("MeshCollider")])
    marker = node("tarkastuspiste", (float(PIECE_LENGTH), 0.0, 0.0), comps=[comp("tarkastuspiste")])
    return node("roadloop%d" % k, (float(x0 + k * PIECE_LENGTH), y, z),
                children=[road, shoulder] + _props(rng) + [marker])


def scene_objects():
    x0 = chain_start()
    rng = random.Random(SEED)
    return [piece(k, x0, rng) for k in range(PIECES)]
