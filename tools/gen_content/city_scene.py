"""The city world (scene "city", world number 2100): an avenue along +x through three districts
of street blocks and buildings, downtown's grid of streets with route traffic on a navigation
mesh, cross traffic, and the wheelie challenge on five fixed points of the grid.

The bike starts on the avenue's right-hand lane going +x and steers (BikeSteer, ridden from
behind with the chase camera); the route cars keep to the far half of the avenue and to the
side streets.
"""
import copy
import math
import random

import road_loop
import road_scenes
import scene1
import variants
from hud import shadowed
from nodes import find_node, node, comp, shape_comp, renderer, box, cyl
from ui import WHITE, YELLOW
from widgets import ui, label, button, dock, BOTTOM_RIGHT
from worlds import COURSE_ORIGIN
from garage_panels import rounded

NUMBER = 2100
X0, Y, RIDE_Z = COURSE_ORIGIN
AVENUE_Z = RIDE_Z + 3.5  # the rider's lane is the right-hand one going +x
AVENUE_W = 14.0
STREET_W = 12.0
PITCH = 100.0
DISTRICT = 600.0
DISTRICTS = 3
START = X0 - 60.0  # the avenue starts behind the spawn
CITY_END = START + DISTRICTS * DISTRICT
CROSS_FIRST = X0 + 40.0  # first cross street's centre
LANE = 3.0  # a route car keeps this far right of a street's centre line
SEED = 2000

MATERIALS = {
    "city_pavement": {"color": "#9a9893", "texture": "noise", "textureScale": 0.3},
    "city_wall_a": {"color": "#c9b8a0", "texture": "grid", "textureScale": 6},
    "city_wall_b": {"color": "#8fa3b5", "texture": "grid", "textureScale": 8},
    "city_wall_c": {"color": "#b86f55", "texture": "grid", "textureScale": 5},
    "city_wall_d": {"color": "#e4e0d6", "texture": "grid", "textureScale": 7},
    "city_roof": {"color": "#3e4147"},
    "city_marker": {"color": "#ffd21f", "unlit": True},
    "city_marker_post": {"color": "#2b2b2e"},
    "city_arrow": {"color": "#ffcc00", "unlit": True},
    "city_stall": {"color": "#d04a3a", "texture": "stripes", "textureScale": 2},
}
WALLS = ["city_wall_a", "city_wall_b", "city_wall_c", "city_wall_d"]
PAINTS = ["car_red", "car_blue", "car_white", "car_yellow"]


# ---------------------------------------------------------------- streets

def street(name, start, yaw, length, width, lanes=2):
    """A flat road strip of real geometry with its mesh collider, top at the city's height."""
    return node(name, (start[0], Y, start[1]), (0, yaw, 0), tag="Street", comps=[
        shape_comp("road", length=float(length), width=float(width), thickness=0.4, lanes=lanes, marks=False),
        renderer(["road_asphalt", "road_kerb"]), comp("MeshCollider")])


def cross_xs(district):
    return [CROSS_FIRST + district * DISTRICT + PITCH * k for k in range(int(DISTRICT / PITCH) - 1)]


def avenue(district):
    x = START + district * DISTRICT
    return street("avenue%d" % (district + 1), (x, AVENUE_Z), 90, DISTRICT, AVENUE_W, lanes=4)


def downtown_streets():
    """Cross streets every 100 m, split at the avenue, and side streets 100 and 200 m either
    side of it between them, so that no two road tops overlap."""
    out = []
    xs = cross_xs(0)
    half = AVENUE_W / 2
    for k, x in enumerate(xs):
        out.append(street("crossn%d" % k, (x, AVENUE_Z + half), 0, 2 * PITCH + STREET_W / 2 - half, STREET_W))
        out.append(street("crosss%d" % k, (x, AVENUE_Z - half), 180, 2 * PITCH + STREET_W / 2 - half, STREET_W))
    for side in (1, -1):
        for row in (1, 2):
            z = AVENUE_Z + side * row * PITCH
            for k in range(len(xs) - 1):
                x = xs[k] + STREET_W / 2
                out.append(street("side%s%d_%d" % ("n" if side > 0 else "s", row, k), (x, z), 90,
                                  PITCH - STREET_W, STREET_W))
    return out


# ---------------------------------------------------------------- buildings

def building(rng, name, x, z, w, d):
    h = rng.choice([9.0, 12.0, 15.0, 18.0, 24.0, 30.0, 42.0])
    wall = rng.choice(WALLS)
    return node(name, (x, Y, z), children=[
        box("walls", (0.0, h / 2, 0.0), (w, h, d), wall, collider=True),
        box("roof", (0.0, h + 0.3, 0.0), (w + 0.6, 0.6, d + 0.6), "city_roof"),
        box("rooftop", (rng.uniform(-w / 4, w / 4), h + 1.6, rng.uniform(-d / 4, d / 4)), (3.0, 2.0, 3.0),
            "city_roof")])


def block(rng, name, x0, x1, z0, z1):
    """A pavement plate with a row of buildings along each long edge."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    kids = [box("pavement", (cx, Y - 0.1, cz), (x1 - x0, 0.3, z1 - z0), "city_pavement", collider=True)]
    # Set back from the kerb and apart from each other, so that the street has a pavement and
    # the view from the avenue reaches between the buildings.
    n, setback, gap = 3, 7.0, 8.0
    w = (x1 - x0 - 8.0) / n
    depth = min(20.0, (z1 - z0) / 2 - setback - 3.0)
    for k in range(n):
        x = x0 + 4.0 + w * (k + 0.5)
        for edge, z in (("a", z0 + setback + depth / 2), ("b", z1 - setback - depth / 2)):
            kids.append(building(rng, "building%d%s" % (k, edge), x, z, w - gap, depth))
    return node(name, children=kids)


def district_blocks(rng, district):
    """Blocks either side of the avenue between the cross streets, two rows deep downtown."""
    xs = [START + district * DISTRICT] + cross_xs(district) + [START + (district + 1) * DISTRICT]
    rows = 2 if district == 0 else 1
    out = []
    for k in range(len(xs) - 1):
        x0 = xs[k] + (STREET_W / 2 if k > 0 else 4.0)
        x1 = xs[k + 1] - (STREET_W / 2 if k + 1 < len(xs) - 1 else 4.0)
        for side in (1, -1):
            for row in range(rows):
                near = AVENUE_W / 2 if row == 0 else PITCH + STREET_W / 2
                far = PITCH - STREET_W / 2 if row == 0 else 2 * PITCH - STREET_W / 2
                z0, z1 = sorted((AVENUE_Z + side * near, AVENUE_Z + side * far))
                out.append(block(rng, "block%d_%d%s" % (k, row, "n" if side > 0 else "s"), x0, x1, z0, z1))
    return out


def lamps(district):
    out = []
    x = START + district * DISTRICT + 15.0
    while x < START + (district + 1) * DISTRICT:
        for z in (AVENUE_Z + AVENUE_W / 2 + 1.0, AVENUE_Z - AVENUE_W / 2 - 1.0):
            out.append(node("lamp", (x, Y, z), children=[
                cyl("pole", (0.0, 3.0, 0.0), 0.1, 6.0, "scene_steel", segments=8),
                box("head", (0.0, 6.0, 0.6 if z < AVENUE_Z else -0.6), (0.35, 0.18, 1.2), "scene_lamp")]))
        x += 40.0
    return out


def district(rng, k):
    """A cityparent: its buildings show once the rider comes near (the trigger ahead of the
    district) and hide again once the rider is 1000 m away."""
    centre = START + (k + 0.5) * DISTRICT
    inner = [node("lamps", children=lamps(k)), node("blocks", children=district_blocks(rng, k))]
    if k > 0:
        inner.append(node("crossstreets", children=[
            street("cross%d" % i, (x, AVENUE_Z + AVENUE_W / 2), 0, PITCH, STREET_W)
            for i, x in enumerate(cross_xs(k))] + [
            street("crossb%d" % i, (x, AVENUE_Z - AVENUE_W / 2), 180, PITCH, STREET_W)
            for i, x in enumerate(cross_xs(k))]))
    reach = 400.0  # the trigger starts this far before the district, inside the haze
    x0, x1 = START + k * DISTRICT - reach, START + (k + 1) * DISTRICT
    # As wide as downtown's grid, so that a rider on a cross street wakes it too.
    trigger = node("districttrigger", ((x0 + x1) / 2 - centre, 4.0, 0.0), comps=[
        comp("BoxCollider", size=[x1 - x0, 8.0, 4 * PITCH + 2 * STREET_W], isTrigger=True),
        comp("citytrigger", onEnter=[{"target": "district%d" % (k + 1), "component": "cityparent",
                                      "op": "activenow"}])])
    return node("district%d" % (k + 1), (centre, Y, AVENUE_Z), comps=[comp("cityparent")], children=[
        node("buildings", (-centre, -Y, -AVENUE_Z), active=False, children=inner), trigger])


def market():
    """The daily-event world's market stalls on the first block; hidden in the city ride."""
    stalls = [node("stall%d" % k, (X0 + 10.0 + 7.0 * k, Y, AVENUE_Z + AVENUE_W / 2 + 3.0), children=[
        box("counter", (0.0, 0.5, 0.0), (4.0, 1.0, 2.0), "city_pavement"),
        box("awning", (0.0, 2.4, 0.0), (4.4, 0.15, 2.6), "city_stall")]) for k in range(4)]
    return node("townmaster", comps=[comp("townmaster")], children=[node("stalls", active=False, children=stalls)])


# ---------------------------------------------------------------- traffic

def _wheel_models(about_z):
    """Wheels as children 1..4 (front left, front right, rear left, rear right); a holder turned
    so that its own spin axis (x or z) is the axle."""
    spots = [(-0.8, 0.36, 1.25), (0.8, 0.36, 1.25), (-0.8, 0.36, -1.2), (0.8, 0.36, -1.2)]
    yaw = (0, 90, 0) if about_z else None
    tyre_rot = (90, 0, 0) if about_z else (0, 0, 90)
    return [node("wheel%d" % (i + 1), p, yaw, children=[
        cyl("tyre", None, 0.36, 0.26, "bike_tyre", rot=tyre_rot, segments=14)]) for i, p in enumerate(spots)]


def _body(paint):
    return node("body", children=[
        box("hull", (0.0, 0.75, 0.0), (1.7, 0.6, 3.9), paint),
        box("cabin", (0.0, 1.3, -0.25), (1.5, 0.55, 2.0), paint),
        box("windscreen", (0.0, 1.3, 0.77), (1.4, 0.45, 0.04), "car_glass"),
        box("lightL", (-0.6, 0.85, 1.96), (0.3, 0.12, 0.04), "car_light"),
        box("lightR", (0.6, 0.85, 1.96), (0.3, 0.12, 0.04), "car_light")])


def route_car(k, paint):
    """A car on the navigation mesh: body first, its four wheels spin about their z."""
    return node("normalcar%d" % k, comps=[
        comp("Rigidbody", mass=1100.0, isKinematic=True),
        comp("BoxCollider", size=[1.7, 1.2, 3.9], center=[0.0, 0.95, 0.0]),
        comp("navagent", speed=11.0, angularSpeed=200.0), comp("normalcar")],
        children=[_body(paint)] + _wheel_models(True))


def cross_car(k, paint):
    """A physics car pushed along its forward axis (endlesscar2): wheel colliders carry it, the
    wheel models (children 1..4) only spin."""
    colliders = [node("collider%d" % i, p, comps=[comp("WheelCollider", radius=0.36, mass=20.0,
                                                       suspensionDistance=0.25, spring=30000.0, damper=3500.0)])
                 for i, p in enumerate([(-0.8, 0.45, 1.25), (0.8, 0.45, 1.25), (-0.8, 0.45, -1.2),
                                        (0.8, 0.45, -1.2)])]
    return node("endlesscar%d" % k, comps=[
        comp("Rigidbody", mass=1100.0, drag=0.12, angularDrag=2.0, centerOfMass=[0.0, 0.35, 0.0]),
        comp("BoxCollider", size=[1.7, 0.9, 3.9], center=[0.0, 0.95, 0.0]),
        comp("endlesscar2")], children=[_body(paint)] + _wheel_models(False) + colliders)


def oncoming_car(k, paint):
    """car2b: slides along its right axis (-x, against the rider) and jumps 350 ahead of the
    rider once 50 behind it. Its model faces -x; the model's children 1..4 are the wheels."""
    return node("oncoming%d" % k, comps=[comp("car2b")], children=[
        node("model", None, (0, -90, 0), children=[_body(paint)] + _wheel_models(False))])


def leapfrog_car(k, paint, kind):
    """`car` runs along its right axis, `car2` and `challengecar2` against it: the model faces
    the way it goes (its children 1..4 are the wheels)."""
    yaw = 90 if kind == "car" else -90
    return node("%s%d" % ("fastcar" if kind == "car" else "overtaker", k), comps=[comp(kind)], children=[
        node("model", None, (0, yaw, 0), children=[_body(paint)] + _wheel_models(False))])


def fast_oncoming():
    """`car`: quick oncoming cars by the avenue's centre line, clear of the route cars' lane;
    each jumps 350 m ahead once the rider is 20 m past it."""
    z = AVENUE_Z + 1.2
    return [{"template": "city/fastcar%d" % (i % len(PAINTS)), "name": "car", "rotation": [0, 180, 0],
             "position": [round(X0 + 260.0 + 190.0 * i, 3), Y, round(z, 3)]} for i in range(2)]


def overtakers():
    """`car2`: cars going the rider's way on the avenue's inner lane, a little quicker than the
    bike; each is put 350 m behind the rider once it is 50 m ahead."""
    z = AVENUE_Z - 1.2
    return [{"template": "city/overtaker%d" % (i % len(PAINTS)), "name": "car2", "rotation": [0, 180, 0],
             "position": [round(X0 - 40.0 + 160.0 * i, 3), Y, round(z, 3)]} for i in range(2)]


def street_oncomers():
    """`challengecar2`: a car coming down a north cross street towards a rider who turns into it,
    woken by a trigger at the street's mouth and gone once it is 10 m past the rider."""
    xs = cross_xs(0)
    out = []
    for k, x in enumerate((xs[1], xs[3])):
        car_at = (-LANE, 0.0, AVENUE_Z + 140.0)  # its right-hand lane going -z
        holder = node("oncomer%d" % k, (x, Y, 0.0), comps=[comp("cityparent")], children=[
            node("street", None, active=False, children=[
                node("streetcar%d" % k, car_at, (0, -90, 0), comps=[comp("challengecar2")], children=[
                    node("model", None, (0, -90, 0), children=[_body(PAINTS[k + 1])] + _wheel_models(False))])]),
            node("streettrigger", (0.0, 4.0, AVENUE_Z + AVENUE_W / 2 + 6.0), comps=[
                comp("BoxCollider", size=[STREET_W, 8.0, 8.0], isTrigger=True),
                comp("citytrigger", onEnter=[{"target": "oncomer%d" % k, "component": "cityparent",
                                              "op": "activenow"}])])])
        out.append(holder)
    return out


def oncoming():
    lane = AVENUE_Z + AVENUE_W / 2 - 1.0  # the avenue's outer far lane, clear of the route cars
    return [{"template": "city/oncoming%d" % (i % len(PAINTS)), "name": "car2b",
             "position": [round(X0 + 90.0 + 115.0 * i, 3), Y, round(lane, 3)]} for i in range(3)]


def delivery_van():
    """An animcar: a van driving round the block south of the avenue on its path, only while
    the rider is near."""
    xs = cross_xs(0)
    x0, x1 = xs[3] + LANE, xs[4] - LANE
    z0, z1 = AVENUE_Z - PITCH - LANE, AVENUE_Z - 2 * PITCH + LANE
    corners = [((x0, z0), 90), ((x1, z0), 180), ((x1, z1), 270), ((x0, z1), 0)]
    keys, t = [], 0.0
    for i, ((x, z), yaw) in enumerate(corners + corners[:1]):
        if i:
            t += math.dist(corners[i - 1][0], (x, z)) / 9.0
            keys.append({"time": round(t, 3), "position": [round(x, 3), Y, round(z, 3)],
                         "rotation": [0, corners[i - 1][1], 0]})
        if i < len(corners):
            t += 0.0 if not i else 1.0
            keys.append({"time": round(t, 3), "position": [round(x, 3), Y, round(z, 3)], "rotation": [0, yaw, 0]})
    body = _body("car_white")
    return node("animcar", (x0, Y, z0), comps=[
        comp("PathPlayer", keys=keys, playOnStart=False), comp("animcar", animationstartposition=0.25)],
        children=[body] + _wheel_models(False))


def _right(d):
    return (d[1], -d[0])


def loop_points(corners, count):
    """`count` waypoints round a closed loop of street centre corners, in the right-hand lane,
    every corner among them, so that the straight line between two neighbours keeps to one
    street."""
    n = len(corners)
    lanes = []
    for i in range(n):
        a, b, c = corners[i - 1], corners[i], corners[(i + 1) % n]
        d1 = _unit((b[0] - a[0], b[1] - a[1]))
        d2 = _unit((c[0] - b[0], c[1] - b[1]))
        r1, r2 = _right(d1), _right(d2)
        lanes.append((b[0] + LANE * (r1[0] + r2[0]), b[1] + LANE * (r1[1] + r2[1])))
    lengths = [math.dist(lanes[i], lanes[(i + 1) % n]) for i in range(n)]
    extra = count - n
    share = [round(extra * length / sum(lengths)) for length in lengths]
    share[-1] += extra - sum(share)
    out = []
    for i in range(n):
        a, b = lanes[i], lanes[(i + 1) % n]
        out.append(a)
        for s in range(1, share[i] + 1):
            f = s / (share[i] + 1)
            out.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    assert len(out) == count
    return out


def _unit(v):
    length = math.hypot(v[0], v[1])
    return (v[0] / length, v[1] / length)


def routes():
    """Route a round downtown's north half, b round one block beside the avenue, c round a block
    of the south side streets. Each runs the avenue, if at all, on its far half going -x."""
    xs = cross_xs(0)
    z = AVENUE_Z
    a = [(xs[4], z), (xs[0], z), (xs[0], z + 2 * PITCH), (xs[4], z + 2 * PITCH)]
    b = [(xs[2], z), (xs[1], z), (xs[1], z + PITCH), (xs[2], z + PITCH)]
    c = [(xs[1], z - PITCH), (xs[3], z - PITCH), (xs[3], z - 2 * PITCH), (xs[1], z - 2 * PITCH)]
    return {"a": loop_points(a, 25), "b": loop_points(b, 17), "c": loop_points(c, 17)}


def waypoints():
    out = []
    for route, points in routes().items():
        out += [node("carpoint%s%d" % (route, i + 1), (p[0], Y, p[1])) for i, p in enumerate(points)]
    return out


def placed_route_cars():
    """Cars already on their routes at the start: (route, autoluku, first waypoint index)."""
    pts = routes()
    cars = [("a", 0, 3), ("a", 0, 11), ("a", 0, 19), ("b", 2, 2), ("b", 2, 10), ("c", 3, 4), ("c", 3, 12)]
    out = []
    for i, (route, autoluku, monesko) in enumerate(cars):
        p = pts[route][monesko - 1]
        out.append({"template": "city/normalcar%d" % (i % len(PAINTS)), "name": "normalcar",
                    "position": [round(p[0], 3), Y, round(p[1], 3)],
                    "set": {".:normalcar": {"autoluku": autoluku, "monesko": monesko}}})
    return out


def spawner():
    """More cars on route b when the rider passes downtown's middle, at most one per minute."""
    pts = routes()["b"]
    place = pts[5]
    trigger_x = cross_xs(0)[2] + 20.0
    return [
        node("enemyspawner", None, comps=[comp("enemyspawner", normalcar="city/normalcar1",
                                               normalcar2="city/normalcar2", moneskonumero=6, tiet2=1)],
             children=[node("spawnplace", (place[0], Y, place[1]))]),
        node("spawntrigger", (trigger_x, Y + 4.0, RIDE_Z), comps=[
            comp("BoxCollider", size=[6.0, 8.0, 12.0], isTrigger=True),
            comp("citytrigger", onEnter=[{"target": "enemyspawner", "component": "enemyspawner", "op": "spawnnow"}])]),
    ]


def cross_traffic():
    """Cars coming down two cross streets towards the avenue; each is dropped 50 m past it."""
    out = []
    xs = cross_xs(0)
    for i, (x, z) in enumerate([(xs[1], 150.0), (xs[1], 190.0), (xs[3], 120.0), (xs[3], 175.0)]):
        out.append({"template": "city/endlesscar%d" % (i % len(PAINTS)), "name": "endlesscar2",
                    "position": [round(x - LANE, 3), Y + 0.05, round(AVENUE_Z + z, 3)], "rotation": [0, 180, 0]})
    return out


# ---------------------------------------------------------------- wheelie challenge

CHALLENGE_START = X0 + 25.0
GATE_W = STREET_W - 1.0  # the gate spans a street, kerb to kerb


def challenge_points():
    """(x, z, yaw) of the five targets, mid-block on downtown's streets on both sides of the
    avenue, so that every leg turns at least once; yaw 90 spans a cross street."""
    xs = cross_xs(0)
    z = AVENUE_Z
    return [
        (xs[1], z + PITCH / 2, 90),            # north of the avenue, first cross street after the gate
        ((xs[2] + xs[3]) / 2, z + PITCH, 0),   # the near north side street
        (xs[4], z - 1.5 * PITCH, 90),          # far south, downtown's last cross street
        ((xs[0] + xs[1]) / 2, z - PITCH, 0),   # the near south side street
        (xs[3], z + 1.5 * PITCH, 90),          # far north
    ]


def marker():
    """A yellow gate across the street; its trigger is the challenge's. It turns with the point
    it stands on."""
    half = GATE_W / 2
    posts = [box("post%d" % i, (0.0, 2.5, s * half), (0.3, 5.0, 0.3), "city_marker_post") for i, s in enumerate((-1, 1))]
    banner = box("banner", (0.0, 5.2, 0.0), (0.3, 0.8, GATE_W + 0.6), "city_marker")
    stripe = box("stripe", (0.0, 0.03, 0.0), (1.0, 0.06, GATE_W), "city_marker")
    return node("wheeliechallenge", (CHALLENGE_START, Y, AVENUE_Z), comps=[
        comp("BoxCollider", size=[3.0, 6.0, GATE_W], center=[0.0, 3.0, 0.0], isTrigger=True),
        comp("wheeliechallenge", points=["challengepoint%d" % (i + 1) for i in range(5)],
             arrow="chasecamera/challengearrow")],
        children=posts + [banner, stripe])


def challenge_objects():
    return [marker()] + [node("challengepoint%d" % (i + 1), (x, Y, z), (0, yaw, 0))
                         for i, (x, z, yaw) in enumerate(challenge_points())]


def arrow():
    """The arrow in front of the camera: its +z points where it looks. The head has arms in
    both planes, so that it reads from the side and from behind."""
    arms = [box("head%d" % i, (0.13 * sx, 0.13 * sy, 0.22), (0.09, 0.09, 0.42), "city_arrow", rot=(40 * sy, -40 * sx, 0))
            for i, (sx, sy) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1)])]
    # Beside the rider, up right, where neither the rider (a wheelie lifts the head) nor the
    # clock and the tips at the top cover it.
    return node("challengearrow", (0.75, 0.42, 2.0), scale=(0.6, 0.6, 0.6), children=[
        box("shaft", (0.0, 0.0, -0.25), (0.1, 0.1, 0.8), "city_arrow")] + arms)


INTRO = ("City ride\nRide and turn through the streets among the traffic. The yellow gate ahead starts "
         "the wheelie challenge: follow the arrow round the corners and reach each marker on the back "
         "wheel within 60 seconds. Every marker pays 200 coins; the most markers in one run is your record.")
CHALLENGE = ("Wheelie challenge! A marker reached on the back wheel pays 200 coins and gives you 60 s "
             "for the next one.")


def hud():
    """The panels (shown at their place's origin and hidden far off it, as every panel is) and
    the clock text."""
    timer = shadowed(label("timeattacktext", "", (520, 50), 28, YELLOW, pos=(0, -100), anchor=(0.5, 1)))
    intro = ui("cityintro", (0, 0), (580, 165), [rounded((0.06, 0.07, 0.1, 0.8))], children=[
        label("cityintrotext", INTRO, (555, 155), 21, WHITE)])
    start = ui("wheelieintro", (9990, 0), (300, 150), [rounded((0.1, 0.08, 0.02, 0.82))], children=[
        label("wheelieintrotext", CHALLENGE, (280, 140), 21, YELLOW)])
    end = ui("wheelieend", (9990, 0), (460, 250), [rounded((0.06, 0.07, 0.1, 0.92))], children=[
        label("wheelieendtitle", "Wheelie challenge over", (420, 44), 30, YELLOW, pos=(0, 90)),
        label("wheelieendtext", "", (420, 120), 26, WHITE, pos=(0, 10)),
        button("wheelieendok", (-95, -85), (160, 50), "Ride on", (0.25, 0.3, 0.4, 1.0), font=24, click=[
            {"target": "wheeliechallenge", "component": "wheeliechallenge", "op": "closepanel"}]),
        button("wheelieendagain", (95, -85), (160, 50), "Try again", (0.2, 0.55, 0.25, 1.0), font=24, click=[
            {"target": "cityride", "component": "cityride", "op": "again"}])])
    return [ui("cityintroplace", (0, 160), (10, 10), children=[intro]),
            ui("wheelieintroplace", (470, -20), (10, 10), children=[start]),  # below the arrow
            ui("wheelieendplace", (0, 40), (10, 10), children=[end])], timer


# ---------------------------------------------------------------- the scene

def templates():
    out = {}
    for k, paint in enumerate(PAINTS):
        out["city/normalcar%d" % k] = route_car(k, paint)
        out["city/endlesscar%d" % k] = cross_car(k, paint)
        out["city/oncoming%d" % k] = oncoming_car(k, paint)
        out["city/fastcar%d" % k] = leapfrog_car(k, paint, "car")
        out["city/overtaker%d" % k] = leapfrog_car(k, paint, "car2")
    return out


def ground():
    length = CITY_END - START + 400.0
    return box("cityground", (START - 200.0 + length / 2, Y - 0.6, RIDE_Z), (length, 1.0, 900.0), "ground_grass",
               collider=True)


def scene():
    sc = copy.deepcopy(scene1.scene())
    sc["name"] = "city"
    drop = ("sidestrip", "sideground")
    objects = [o for o in sc["objects"] if not o["name"].startswith("roadloop") and o["name"] not in drop]
    panels, timer = hud()
    canvas = find_node(objects, "Canvas")["children"]
    canvas[:0] = panels
    # The clock reads over the ride's own end panel too; only the loading cover is drawn later.
    canvas.insert(len(canvas) - 1, timer)
    canvas.insert(len(canvas) - 1, road_scenes.steer_tip())
    # Streets turn: ridden from behind with the chase camera, the arrow in front of it.
    variants.chase_camera(objects)
    find_node(objects, "chasecamera").setdefault("children", []).insert(0, arrow())
    restart = find_node(objects, "restartbutton")
    for c in restart["components"]:
        if c["type"] == "Button":
            c["onClick"].append({"target": "cityride", "component": "cityride", "op": "again"})
    rng = random.Random(SEED)
    rng_loop = random.Random(SEED + 1)
    loop = [road_loop.piece(k, int(CITY_END) - 10, rng_loop) for k in range(road_loop.PIECES)]
    city = [
        node("cityride", None, comps=[comp("cityride")]),
        node("bikesteer", None, comps=[comp("BikeSteer", holdsTurn=True)]),
        ground(),
        node("navsurface", children=[avenue(0)] + downtown_streets()),
    ] + [avenue(k) for k in range(1, DISTRICTS)] + [district(rng, k) for k in range(DISTRICTS)] + [market()]
    city += waypoints() + placed_route_cars() + spawner() + cross_traffic() + oncoming() + [delivery_van()]
    city += fast_oncoming() + overtakers() + street_oncomers()
    city += challenge_objects()
    sc["objects"] = objects + city + loop
    return sc


