"""The 25 bicycle stunt tracks "haasterata0".."haasterata24", the start box with its three
variants and skies, and the stunt-track scene "stunttrack" that rides them.

A layout is built along +z at x = 0 from the spawn point (the start deck's top is y = 0); the
stage loader places it at the origin. Difficulty rises with the index i (t = i / 24):
  - features: 3 + i // 2 after the start run, drawn from a pool that opens up with i:
    bumps and ramps from 0, gaps from 3, narrow planks from 6, box rows from 9, kickers
    (ramp, gap, lower landing) from 12;
  - ramps steepen from 6 to 16 degrees, gaps widen from 0.6 to 1.6 m, planks narrow from
    2.6 to 0.9 m, box rows lengthen from 3 to 8 boxes;
  - every layout has four flat planks "palikka1".."palikka4" (4 to 7 m, in riding order)
    that the loader's second and third passes turn into lava, and every surface the bike
    rides is tagged "Street" (the fourth pass makes all of it lava) except the start deck
    and the finish deck, so a lava pass never stops the rider standing at the start.
The random draws are seeded by the layout name, so the same index always builds the same
track. A gap drops onto the "nollaus" ground far below, which puts the bike back at the start.
"""
import copy
import math
import random

import bicycles
import stunt_dress
from nodes import node, comp, shape_comp, renderer, box, cyl

LAYOUTS = 25
DECK_TOP = 0.0
PLANK_THICKNESS = 0.3
GROUND_Y = -6.0
MAX_GAP = 1.6          # widest gap in any layout, metres
MAX_SLOPE = 16.0       # steepest ramp, degrees
MIN_WIDTH = 0.9        # narrowest plank, metres
LAVA_PLANKS = 4
SKIES = {"sky_dusk": {"color": "#c9744f", "horizonColor": "#f2c48d"},
         "sky_night": {"color": "#141a33", "horizonColor": "#3a4670"}}
MATERIALS = {"stunt_plank": {"color": "#b08a5a", "texture": "noise", "textureScale": 0.6},
             "stunt_plank_dark": {"color": "#7d5d3a", "texture": "noise", "textureScale": 0.6},
             "stunt_box": {"color": "#c9a15a"},
             "stunt_deck": {"color": "#5b6470"},
             "stunt_post": {"color": "#4a4038"},
             "stunt_flag": {"color": "#e8c21a", "unlit": True}}


class Layout:
    """A cursor along the track: z the next piece's start, y its height, w its width."""

    def __init__(self, index):
        self.index = index
        self.t = index / float(LAYOUTS - 1)
        self.rng = random.Random("haasterata%d" % index)
        self.z = -6.0
        self.y = DECK_TOP
        self.pieces = []
        self.decor = []
        self.spots = []      # flat places on the track (z, y) a prop could stand on
        self.gaps = []

    # ---- surfaces
    def surface(self, name, length, width, slope=0.0, tag="Street", mat="stunt_plank", posts=True):
        dz = length * math.cos(math.radians(slope))
        dy = length * math.sin(math.radians(slope))
        n = node(name, (0.0, self.y, self.z), tag=tag, comps=[
            shape_comp("road", length=length, width=width, slope=slope, thickness=PLANK_THICKNESS + max(dy, 0.0),
                       lanes=1, marks=False),
            renderer([mat, "stunt_plank_dark"]), comp("MeshCollider")])
        self.pieces.append(n)
        if posts:
            for k in range(int(dz // 4.0) + 1):
                pz = self.z + min(k * 4.0 + 0.5, dz - 0.2)
                top = self.y + dy * (pz - self.z) / max(dz, 1e-6) - PLANK_THICKNESS
                h = top - GROUND_Y
                self.decor.append(cyl("post%d" % len(self.decor), (0.0, GROUND_Y + h / 2, pz), 0.08, h, "stunt_post",
                                      segments=6))
        start = (self.z, self.y)
        self.z += dz
        self.y += dy
        return n, start

    def flat(self, length, width):
        n, (z0, y0) = self.surface("plank%d" % len(self.pieces), length, width)
        self.spots.append((z0 + length / 2, y0))
        return n

    def ramp(self, length, slope, width):
        self.surface("ramp%d" % len(self.pieces), length, width, slope)

    def gap(self, length, drop=0.0):
        self.gaps.append((self.z, length))
        self.z += length
        self.y -= drop

    def boxes(self, count, width):
        """A row of crates the rider crosses on their lids, each its own Street piece."""
        size = 1.2
        for k in range(count):
            self.pieces.append(box("box%d" % len(self.pieces), (0.0, self.y - size / 2, self.z + size / 2),
                                   (width, size, size), "stunt_box", collider=True, tag="Street"))
            self.z += size
        self.spots.append((self.z - size * count / 2, self.y))

    # ---- shape of the difficulty
    def slope(self):
        return round(6.0 + (MAX_SLOPE - 6.0) * self.t * self.rng.uniform(0.8, 1.0), 1)

    def width(self):
        return round(max(MIN_WIDTH, 2.6 - 1.7 * self.t * self.rng.uniform(0.85, 1.0)), 2)

    def gap_length(self):
        return round(min(MAX_GAP, 0.6 + 1.0 * self.t * self.rng.uniform(0.8, 1.0)), 2)


def feature_pool(i):
    pool = ["bump", "ramp"]
    if i >= 3:
        pool.append("gap")
    if i >= 6:
        pool.append("narrow")
    if i >= 9:
        pool.append("boxes")
    if i >= 12:
        pool.append("kicker")
    return pool


def add_feature(lay, kind, width):
    if kind == "bump":
        s = lay.slope() * 0.6
        lay.ramp(3.0, s, width)
        lay.flat(2.0, width)
        lay.ramp(3.0, -s, width)
    elif kind == "ramp":
        s = lay.slope()
        run = 2.5 + lay.rng.uniform(0.0, 1.5)
        lay.ramp(run, s, width)
        lay.flat(3.0, width)
        lay.ramp(run, -s, width)
    elif kind == "gap":
        lay.gap(lay.gap_length())
    elif kind == "narrow":
        lay.flat(4.0 + 4.0 * lay.t, max(MIN_WIDTH, width * 0.6))
    elif kind == "boxes":
        lay.boxes(3 + int(round(5 * lay.t)), width)
    elif kind == "kicker":
        s = lay.slope()
        lay.ramp(2.5, s, width)
        rise = 2.5 * math.sin(math.radians(s))
        lay.gap(lay.gap_length(), drop=rise)
    lay.flat(3.0 + lay.rng.uniform(0.0, 2.0), width)


def build_layout(i):
    lay = Layout(i)
    width = lay.width()
    # The start deck: not Street, so a lava pass never reaches the standing rider.
    lay.surface("startdeck", 10.0, 3.0, tag="Untagged", mat="stunt_deck")
    lay.flat(8.0, width)
    pool = feature_pool(i)
    features = 3 + i // 2
    # The four lava planks spread evenly among the features, in riding order.
    items = features + LAVA_PLANKS
    lava_named = 0
    for j in range(items):
        if (j + 1) * LAVA_PLANKS // items > j * LAVA_PLANKS // items:
            lava_named += 1
            lay.flat(4.0 + 3.0 * lay.t, width)["name"] = "palikka%d" % lava_named
            lay.flat(3.0, width)
        else:
            add_feature(lay, lay.rng.choice(pool), width)
    lay.flat(6.0, width)
    finish_z = lay.z
    lay.surface("finishdeck", 12.0, 3.0, tag="Untagged", mat="stunt_deck")
    finish = node("haastemaali", (0.0, lay.y + 1.5, finish_z + 1.0), comps=[
        shape_comp("box", size=[3.2, 3.0, 0.3]), renderer("cycle_finish", shadows=False),
        comp("BoxCollider", size=[3.2, 3.0, 0.6], isTrigger=True)])
    gate = [box("gatepostL", (-1.8, lay.y + 1.5, finish_z + 1.0), (0.15, 3.0, 0.15), "scene_steel"),
            box("gatepostR", (1.8, lay.y + 1.5, finish_z + 1.0), (0.15, 3.0, 0.15), "scene_steel"),
            box("gatebanner", (0.0, lay.y + 3.1, finish_z + 1.0), (3.8, 0.4, 0.08), "scene_checker")]
    marks = spot_markers(lay)
    kids = lay.pieces + [finish] + gate + lay.decor + marks + dress_stunt_track(lay, marks)
    return node("haasterata%d" % i, None, children=kids)


def spot_markers(lay):
    """Empty marks on flat track where a box, a pickup and a hazard would suit: one of each
    kind per third of the track, from the places the layout noted as it went."""
    spots = sorted(lay.spots)
    out = []
    if not spots:
        return out
    for k, kind in enumerate(("boxspot", "pickupspot", "hazardspot")):
        for third in range(3):
            z, y = spots[min(len(spots) - 1, (third * len(spots)) // 3 + k % max(1, len(spots) // 3))]
            out.append(node("%s%d" % (kind, third + 1), (0.0, y, z)))
    return out


def dress_stunt_track(layout, marks):
    """Pickups, fading boxes and hazards for one layout at the marks of spot_markers
    (stunt_dress.py)."""
    return stunt_dress.dress(layout, marks)


def layouts():
    return {"haasterata%d" % i: build_layout(i) for i in range(LAYOUTS)}


# ------------------------------------------------------------------ start box and scene

def start_box():
    """The start box of the bicycle worlds: child 0 for world 0, 1 for world 1, 2 for any
    other (the stunt tracks ride with world 66). All three start hidden."""
    def walls(prefix, mat, h):
        return [box(prefix + "wallL", (-2.2, h / 2, -2.0), (0.2, h, 6.0), mat),
                box(prefix + "wallR", (2.2, h / 2, -2.0), (0.2, h, 6.0), mat),
                box(prefix + "back", (0.0, h / 2, -5.0), (4.6, h, 0.2), mat)]
    plain = node("startbox0", None, active=False, children=walls("wood", "scene_wood", 1.2))
    steel = node("startbox1", None, active=False, children=walls("steel", "scene_steel", 2.2) + [
        box("steelroof", (0.0, 2.3, -2.5), (4.6, 0.15, 5.0), "scene_steel")])
    lit = node("startbox2", None, active=False, children=walls("night", "stunt_deck", 2.6) + [
        box("banner", (0.0, 2.9, 0.8), (4.6, 0.5, 0.1), "scene_checker"),
        box("lampL", (-2.0, 2.6, 0.6), (0.25, 0.25, 0.25), "stunt_flag"),
        box("lampR", (2.0, 2.6, 0.6), (0.25, 0.25, 0.25), "stunt_flag")])
    return node("alkuboksi", None, comps=[comp("alkuboksi", sky1="sky_dusk", sky2="sky_night")],
                children=[plain, steel, lit])


def stunt_scene():
    """The bicycle scene with the stage loader in place of the fixed course: the layout of
    the stored "haasterata" is built at the origin over a far "nollaus" ground."""
    sc = copy.deepcopy(bicycles.scene())
    sc["name"] = "stunttrack"
    fixed = {n["name"] for n in bicycles.course()}
    objects = [o for o in sc["objects"] if o["name"] not in fixed]
    ground = node("ground", (0.0, GROUND_Y, -100.0), tag="nollaus", comps=[
        shape_comp("road", length=1000.0, width=300.0, thickness=1.0, lanes=1, marks=False),
        renderer(["ground_grass", "ground_grass"], shadows=False), comp("MeshCollider")])
    objects += [ground, start_box(),
                node("haasterataa", None, comps=[comp("haasterataa", lavamaterial="cycle_lava")]),
                node("fallcatch", None, comps=[comp("fallcatch", below=GROUND_Y / 2)])]
    sc["objects"] = objects
    return sc


def with_start_box(sc):
    sc["objects"].append(start_box())
    return sc


def materials():
    out = dict(MATERIALS)
    out.update(SKIES)
    return out
