"""The props of the stunt tracks: fading road boxes (one stretch of them holds a parent box),
pickups over the marks, the hidden items 3..10 and the hazards and moving props beside the
track, chosen by the layout's index.

Rules that keep a track finishable on the bicycle:
  - road boxes lie over a flat plank, their lids 2 cm above its top: a box that fades away
    leaves the plank under it, so a rider put back at the start still finds the whole line;
    the lava planks "palikka1".."palikka4" get none (a box would bridge the lava);
  - every hazard stands beside the track, lower than it or on the ground below, with nothing
    over the riding line (x = 0); what it drops or throws falls beside the track;
  - nitro ("boost1") only over the last third of the track.
Which hazards a track has (hazard_pool) opens up with the index: spinners and debris first,
racks and the tilting plate from track 3, the oil rack and the crane from 6, the pig release
from 9, the car release (a car crossing under the track) from 12; 1 + i // 8 of them stand at
the marks "hazardspot1".."3", and every track has one moving prop by the start.
"""
import math

import course_props as props
from nodes import box

GROUND_Y = -6.0   # the stunt scene's ground under the tracks (stunt_tracks.GROUND_Y)
HIDDEN_ON = {2: 3, 5: 4, 8: 5, 11: 6, 14: 7, 17: 8, 20: 9, 23: 10}   # track -> hidden item number
MOVING = ("fan", "tyre", "windmill", "debris")


def hazard_pool(i):
    pool = ["fan", "tyre", "debris"]
    if i >= 3:
        pool += ["rack", "plate"]
    if i >= 6:
        pool += ["oilrack", "crane"]
    if i >= 9:
        pool.append("pigs")
    if i >= 12:
        pool.append("car")
    return pool


def hazard_kinds(i):
    """The hazards at the marks of track i: the pool's hazards in turn by the index, then its
    moving props; one of a kind per track (the pig and car releases find their marker by
    name)."""
    pool = hazard_pool(i)
    hard = [k for k in pool if k not in MOVING]
    soft = [k for k in pool if k in MOVING]
    order = hard[i % len(hard):] + hard[:i % len(hard)] if hard else []
    order += soft[i % len(soft):] + soft[:i % len(soft)]
    return order[:min(3, 1 + i // 8)]


# ------------------------------------------------------------------ the track's surfaces


def _shape(n):
    for c in n.get("components", []):
        if c["type"] == "MeshShape":
            return c
    return None


def flat_planks(lay):
    """(name, z0, top, length, width) of each flat Street plank, in riding order."""
    out = []
    for n in lay.pieces:
        s = _shape(n)
        if not s or s["shape"] != "road" or abs(s.get("slope", 0.0)) > 1e-6 or n.get("tag") != "Street":
            continue
        x, y, z = n.get("position", [0.0, 0.0, 0.0])
        out.append((n["name"], z, y, s["length"], s["width"]))
    return sorted(out, key=lambda p: p[1])


def _mark(marks, name):
    for n in marks:
        if n["name"] == name:
            x, y, z = n.get("position", [0.0, 0.0, 0.0])
            return z, y
    return None


def _plank_at(planks, z):
    for p in planks:
        if p[1] <= z <= p[1] + p[3]:
            return p
    return None


# ------------------------------------------------------------------ boxes and pickups

BOX_DEPTH = 2.0
BOX_HEIGHT = 0.34
LID_OVER = 0.02


def box_stretch(name, plank, level, ishard, parent_spots=None):
    """Road boxes end to end over one plank; the first is a parent when `parent_spots`
    (world places of its four boost spots) are given."""
    _, z0, top, length, width = plank
    count = max(1, int((length - 0.4) // BOX_DEPTH))
    depth = (length - 0.4) / count
    size = (width + 0.12, BOX_HEIGHT, depth - 0.04)
    y = top + LID_OVER - BOX_HEIGHT / 2
    out = []
    for k in range(count):
        z = z0 + 0.2 + depth * (k + 0.5)
        if k == 0 and parent_spots:
            rel = [(sx, sy - y, sz - z) for sx, sy, sz in parent_spots]
            parent = props.parent_box("%s_box%d" % (name, k), (0.0, y, z), size, level, ishard, rel)
            # The crate a parent drops has a body: its scenery spots stand beside the plank.
            side = size[0] / 2 + 0.8
            for spot, (sx, sz) in zip(parent["children"][:3], ((-side, 0.0), (side, 0.0), (-side, depth / 2))):
                spot["position"] = [sx, BOX_HEIGHT / 2 - 0.4, sz]
            out.append(parent)
        else:
            out.append(props.road_box("%s_box%d" % (name, k), (0.0, y, z), size, level, ishard))
    return out


def coin_row(name, z, top):
    return [props.pickup("boost0", (0.0, top + 0.8, z + dz), "%s%d" % (name, k))
            for k, dz in enumerate((-1.5, 0.0, 1.5))]


def boxes_and_pickups(lay, marks, planks):
    i = lay.index
    free = [p for p in planks if not p[0].startswith("palikka") and p[3] >= 3.0]
    out = []
    stretches = 1 + i // 8
    level = 0 if i < 8 else 1 if i < 16 else 2
    ishard = (0, 2, 1)[i % 3]
    # Spread the stretches over the track; the first one's parent drops its pickups on the
    # planks after it.
    picks = [free[(k * len(free)) // (stretches + 1)] for k in range(stretches)] if free else []
    for k, plank in enumerate(dict.fromkeys(picks)):
        ahead = [p for p in planks if p[1] > plank[1] + plank[3]][:4]
        spots = None
        if k == 0 and len(ahead) == 4:
            spots = [(-0.3, p[2] + 0.5, p[1] + p[3] / 2) for p in ahead]
        out += box_stretch("roadboxes%d" % k, plank, level, ishard, spots)
    for third in (1, 2, 3):
        at = _mark(marks, "pickupspot%d" % third)
        if not at:
            continue
        z, top = at
        if third == 1 or (third == 2 and i < 6):
            out += coin_row("coin%d_" % third, z, top)
        elif third == 2:
            out.append(props.pickup("boost2", (0.0, top + 0.8, z), "godpickup"))
        elif i >= 12:
            out.append(props.pickup("boost1", (0.0, top + 0.8, z), "nitropickup"))
        else:
            out += coin_row("coin3_", z, top)
    if i in HIDDEN_ON and free:
        plank = free[len(free) // 2]
        out.append(props.hidden_item(HIDDEN_ON[i], (0.0, plank[2] + 1.0, plank[1] + plank[3] / 2)))
    return out


# ------------------------------------------------------------------ hazards beside the track


def _stand(name, x, top, z, size=(4.0, 8.0)):
    """A deck on a post for a prop beside the track, its top at `top`."""
    w, d = size
    h = top - GROUND_Y
    return [box(name, (x, top - 0.15, z), (w, 0.3, d), "stunt_deck", collider=True),
            box(name + "post", (x, GROUND_Y + h / 2, z), (0.3, h, 0.3), "stunt_post")]


# The side of the road each prop is built for: a rack throws its planks and a crane hangs its
# load from the +x side, a pen and a tunnel open towards +x from the -x side.
BUILT_FOR = {"rack": 1, "oilrack": 1, "crane": 1, "pigs": -1, "car": -1}


def turned(n, kind, side):
    """A prop standing on the other side than it is built for is turned round."""
    if side != BUILT_FOR[kind]:
        n["rotation"] = [0.0, 180.0, 0.0]
    return n


def local_offset(kind, dx, dy, dz, side):
    """A place relative to a prop, in the prop's own axes."""
    return (dx, dy, dz) if side == BUILT_FOR[kind] else (-dx, dy, -dz)


def plate_trigger(dx, dy, dz, start_angle=350.0):
    """Where a tilting plate's trigger goes, in the plate's frame, to sit at (dx, dy, dz) from
    it: the plate starts tipped by `start_angle` about x."""
    a = math.radians(start_angle)
    return (dx, dy * math.cos(a) + dz * math.sin(a), -dy * math.sin(a) + dz * math.cos(a))


def hazard(kind, k, z, top, width, side, track):
    """One hazard `kind` by track number `track` at z (its top `top`), on the `side` (+1/-1)
    of x."""
    edge = width / 2
    name = "%s%d" % (kind, k)
    if kind in ("rack", "oilrack"):
        x, base = side * (edge + 3.0), top - 1.6
        n = props.rack(name if kind == "rack" else name + "_oilteline", (x, base, z),
                       trigger_at=local_offset(kind, -x, top + 1.0 - base, -10.0, side), trigger_size=(4.0, 3.0, 2.0))
        return _stand(name + "stand", x, base, z) + [turned(n, kind, side)]
    if kind == "crane":
        reach = 2.2
        x, base = side * (edge + 1.4 + reach), GROUND_Y
        height = top + 1.4 - base
        n = props.crane(name, (x, base, z), reach=reach, height=height,
                        trigger_at=local_offset(kind, -x, top + 1.0 - base, -12.0, side), trigger_size=(4.0, 3.0, 2.0))
        return [turned(n, kind, side)]
    if kind == "plate":
        x = side * (edge + 2.6)
        plate = props.tilting_plate(name, (x, top - 0.4, z), width=2.0,
                                    trigger_at=plate_trigger(-x, 1.4, -5.0), trigger_size=(4.0, 3.0, 2.0))
        return _stand(name + "stand", x, top - 1.0, z, (3.0, 10.0)) + plate
    if kind == "pigs":
        x, base = side * (edge + 3.2), top - 1.2
        n = props.pig_release(name, (x, base, z), trigger_at=local_offset(kind, -x, top + 1.0 - base, -8.0, side),
                              trigger_size=(4.0, 3.0, 2.0))
        return _stand(name + "stand", x, base, z, (4.5, 6.5)) + [turned(n, kind, side)]
    if kind == "car":
        # The tunnel on the ground lets its car across under the track.
        x = side * (edge + 8.0)
        n = props.car_release(name, (x, GROUND_Y, z), trigger_at=local_offset(kind, -x, top + 1.0 - GROUND_Y, -20.0, side),
                              trigger_size=(4.0, 3.0, 2.0))
        return [turned(n, kind, side)]
    if kind == "fan":
        x = side * (edge + 2.0)
        return _stand(name + "stand", x, top - 0.8, z, (2.0, 2.0)) + [props.fan(name, (x, top - 0.8, z))]
    if kind == "tyre":
        x = side * (edge + 2.0)
        return _stand(name + "stand", x, top - 0.8, z, (2.0, 2.0)) + [props.spinning_tyre(name, (x, top - 0.8, z))]
    if kind == "windmill":
        return [props.windmill(name, (side * (edge + 12.0), GROUND_Y, z), height=top + 4.0 - GROUND_Y)]
    if kind == "debris":
        x = side * (edge + 2.4)
        remover = ("poistajauusi", "challengecube", "poistaja")[track % 3]
        return _stand(name + "stand", x, top - 1.0, z, (3.0, 3.0)) + [
            props.debris(name, (x, top - 1.0, z), remover, long_lived=remover == "poistaja")]
    raise ValueError(kind)


def hazards(lay, marks, planks):
    i = lay.index
    out = []
    for k, kind in enumerate(hazard_kinds(i)):
        at = _mark(marks, "hazardspot%d" % (k + 1))
        if not at:
            continue
        z, top = at
        plank = _plank_at(planks, z)
        width = plank[4] if plank else 3.0
        out += hazard(kind, k + 1, z, top, width, 1 if (i + k) % 2 else -1, i)
    # A moving prop by the start deck.
    start_kind = ("windmill", "fan", "tyre", "debris")[i % 4]
    out += hazard(start_kind, 0, -1.0, 0.0, 3.0, -1 if i % 2 else 1, i)
    return out


def dress(lay, marks):
    planks = flat_planks(lay)
    return boxes_and_pickups(lay, marks, planks) + hazards(lay, marks, planks)
