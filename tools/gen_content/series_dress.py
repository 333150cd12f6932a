"""The hazards and moving props of the motorbike's series stages: the lava levels, the drift
levels and the challenge blocks.

They stand beside the road on its far side (x < -ROAD_WIDTH / 2 in a course's frame), which
the side camera looks at, on the marks series_stages.py leaves in the run-ups, and go off through trigger volumes across the
road some way before them, where a motorbike at speed is still coming: the launched pigs fly
by the bike's own speed. Pickups and fading boxes stay on the bicycle's courses: only the
bicycle collects the one and fades the other.

  - lava level n: a moving prop by the start; 1 + n // 40 hazards (1 .. 4) on the run-up marks
    but the last (the finish), kinds in turn from HAZARDS[(n - 1) % 5];
  - drift level n: a moving prop by the start; 1 + n // 12 hazards (1 .. 3) on the marks
    between the loose stretches, kinds in turn from HAZARDS[(n + 1) % 5];
  - challenge block k: one prop of BLOCK_PROPS[k] by its first flat (no pig release: blocks
    repeat in one run, and the release finds its marker by name).
"""
import course_props as props
from stunt_dress import turned, local_offset, plate_trigger
from worlds import ROAD_WIDTH

HAZARDS = ("rack", "pigs", "crane", "plate", "oilrack")
MOVING = ("windmill", "fan", "tyre", "debris")
BLOCK_PROPS = ("debris", "fan", "rack", "tyre", "crane", "windmill", "plate", "oilrack", "fan", "debris")
EDGE = ROAD_WIDTH / 2
TRIGGER = (ROAD_WIDTH + 4.0, 3.0, 2.0)


def _trigger(kind, x, z_before, side):
    return local_offset(kind, -x, 1.0, -z_before, side)


def roadside(kind, name, z, y, side):
    """A prop `kind` beside the road at z (the road's height there y), on `side` (+1/-1)."""
    if kind in ("rack", "oilrack"):
        x = side * (EDGE + 3.0)
        n = props.rack(name if kind == "rack" else name + "_oilteline", (x, y, z),
                       trigger_at=_trigger(kind, x, 10.0, side), trigger_size=TRIGGER)
        return [turned(n, kind, side)]
    if kind == "crane":
        reach = 2.5
        x = side * (EDGE + 1.5 + reach)
        n = props.crane(name, (x, y, z), reach=reach, trigger_at=_trigger(kind, x, 14.0, side), trigger_size=TRIGGER)
        return [turned(n, kind, side)]
    if kind == "pigs":
        x = side * (EDGE + 5.0)
        n = props.pig_release(name, (x, y, z), trigger_at=_trigger(kind, x, 5.0, side), trigger_size=TRIGGER)
        return [turned(n, kind, side)]
    if kind == "plate":
        x = side * (EDGE + 3.0)
        return props.tilting_plate(name, (x, y + 0.7, z), width=2.4, trigger_at=plate_trigger(-x, 0.3, -8.0),
                                    trigger_size=TRIGGER)
    if kind == "windmill":
        return [props.windmill(name, (side * (EDGE + 14.0), y, z), height=7.0)]
    if kind == "fan":
        return [props.fan(name, (side * (EDGE + 2.5), y, z))]
    if kind == "tyre":
        return [props.spinning_tyre(name, (side * (EDGE + 2.5), y, z))]
    if kind == "debris":
        return [props.debris(name, (side * (EDGE + 3.0), y, z), "challengecube")]
    raise ValueError(kind)


def _marks(course, last=True):
    """(z, y) of the course's box, pickup and hazard marks, in riding order."""
    out = []
    for n in course.scenery:
        if n["name"].rstrip("0123456789") in ("boxspot", "pickupspot", "hazardspot"):
            x, y, z = n.get("position", [0.0, 0.0, 0.0])
            out.append((z, y))
    out.sort()
    return out if last else out[:-1]


def _in_turn(first, count, avoid_twice=("pigs",)):
    kinds = []
    for k in range(len(HAZARDS) * 2):
        kind = HAZARDS[(first + k) % len(HAZARDS)]
        if kind in avoid_twice and kind in kinds:
            continue
        kinds.append(kind)
    return kinds[:count]


FAR = -1


def _dress(course, marks, kinds, start_kind):
    out = roadside(start_kind, "startprop", 20.0, course.height_at(20.0), FAR)
    for k, ((z, y), kind) in enumerate(zip(marks, kinds)):
        out += roadside(kind, "%s%d" % (kind, k + 1), z, y, FAR)
    return out


def lava_level(course, level):
    n = level["level"]
    marks = _marks(course, last=False)
    kinds = _in_turn((n - 1) % len(HAZARDS), min(len(marks), 1 + n // 40))
    return _dress(course, marks, kinds, MOVING[n % len(MOVING)])


def drift_level(course, level):
    n = level["level"]
    marks = _marks(course)
    kinds = _in_turn((n + 1) % len(HAZARDS), min(len(marks), 1 + n // 12))
    return _dress(course, marks, kinds, MOVING[(n + 1) % len(MOVING)])


def block(k, first_flat):
    kind = BLOCK_PROPS[k]
    z = first_flat * 0.6
    return roadside(kind, "%s%d" % (kind, k + 1), z, 0.0, FAR)
