"""The rule behind the lava series (levels 1..149, "maa" 101..249) and the drift series
(levels 1..35, "maa" 301..335). Plain data; series_stages.py builds the courses from it.

Each level draws from random.Random(maa), so a level number always gives the same level.
With t = (n - 1) / (levels - 1) running from 0 at the first level to 1 at the last:

Lava level n:
  - lava strips: 1 + (n - 1) // 15 (1 .. 10) with base = 6 + 24 t (6 .. 30 m); together they
    are 0.96 x strips x base long, shared out by weights U(0.9, 1.1): every level has more
    lava to cross on the back wheel than the one before, every 15 levels one strip more;
  - run-up before the first strip 60 m; between strips max(18, 50 - 30 t) x U(1, 1.3) m;
  - from level 21 a bump (a low table) sits in a run-up with chance min(0.8, (n - 20) / 120),
    from level 71 a steeper table: the wheelie has to survive it;
  - the finish gate 40 m after the last strip; time limit ceil(finish / 12) + 20 s;
  - won at the finish gate; touching lava without a wheelie ends the ride.
Drift level n:
  - target: 20 + 10 (n - 1) + randint(0, 4) drift metres (20 .. 364, strictly rising);
  - time limit: round(40 + target x (0.5 - 0.3 t)) s, fewer seconds per metre as n rises;
  - 2 + n // 5 loose stretches ("Dirt", 30 .. 60 m) on the course;
  - won once the ride's drift metres pass the target within the time.
"""
import math
import random

LAVA_LEVELS = 149
DRIFT_LEVELS = 35
LAVA_FIRST_RUNUP = 60.0
LAVA_MIN_RUNUP = 18.0
LAVA_MAX_STRIP = 36.0
FINISH_AFTER = 40.0
BUMP_LENGTH = 22.0   # a bump's table: kicker, ramp, top, ramp, kicker
COURSE_END = 700.0   # every course runs at least this far, into the road that follows


def lava_level(n):
    if not 1 <= n <= LAVA_LEVELS:
        raise ValueError("lava level %d outside 1..%d" % (n, LAVA_LEVELS))
    rng = random.Random(100 + n)
    t = (n - 1) / float(LAVA_LEVELS - 1)
    strips = 1 + (n - 1) // 15
    base = 6.0 + 24.0 * t
    weights = [rng.uniform(0.9, 1.1) for _ in range(strips)]
    lengths = [round(0.96 * base * strips * w / sum(weights), 1) for w in weights]
    pieces = []   # ("flat", length) / ("lava", length) / ("bump", slope)
    z = LAVA_FIRST_RUNUP
    pieces.append(("flat", LAVA_FIRST_RUNUP))
    for k in range(strips):
        if k > 0:
            runup = round(max(LAVA_MIN_RUNUP, 50.0 - 30.0 * t) * rng.uniform(1.0, 1.3), 1)
            bump = None
            if n > 20 and rng.random() < min(0.8, (n - 20) / 120.0):
                bump = 9.0 if n > 70 else 5.0
            if bump and runup >= 30.0:
                pieces.append(("flat", round(runup - BUMP_LENGTH, 1)))
                pieces.append(("bump", bump))
            else:
                pieces.append(("flat", runup))
            z += runup
        pieces.append(("lava", lengths[k]))
        z += lengths[k]
    pieces.append(("flat", FINISH_AFTER))
    finish = z + FINISH_AFTER
    return {"level": n, "maa": 100 + n, "pieces": pieces, "finish": round(finish, 1),
            "timeLimit": int(math.ceil(finish / 12.0)) + 20,
            "lavaMetres": round(sum(p[1] for p in pieces if p[0] == "lava"), 1),
            "strips": strips}


def drift_level(n):
    if not 1 <= n <= DRIFT_LEVELS:
        raise ValueError("drift level %d outside 1..%d" % (n, DRIFT_LEVELS))
    rng = random.Random(300 + n)
    t = (n - 1) / float(DRIFT_LEVELS - 1)
    target = 20 + 10 * (n - 1) + rng.randint(0, 4)
    zones = []
    count = 2 + n // 5
    spacing = (COURSE_END - 100.0) / count
    for k in range(count):
        length = round(rng.uniform(30.0, 60.0), 1)
        start = round(60.0 + k * spacing + rng.uniform(0.0, max(0.0, spacing - length - 10.0)), 1)
        zones.append((start, length))
    return {"level": n, "maa": 300 + n, "target": target,
            "timeLimit": int(round(40 + target * (0.5 - 0.3 * t))), "zones": zones}


def lava_levels():
    return [lava_level(n) for n in range(1, LAVA_LEVELS + 1)]


def drift_levels():
    return [drift_level(n) for n in range(1, DRIFT_LEVELS + 1)]
