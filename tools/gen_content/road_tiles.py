"""The endless road's templates: road tiles, their dressing and the traffic cars.

Every tile's origin is its start; the road runs along its own +z. The engine's road shape puts
the named marks: "roadEndCoords" where the next tile starts, and "laneL1"/"laneR1" along the
lane centres, so tiles chain exactly end to start. Hill pieces are short flat-topped strips
joined at their top surface, each a degree steeper than the last, so the road neither steps
nor kinks sharply; they end level and higher (or lower) by HILL_RISE.
"""
import math

from nodes import node, comp, shape_comp, renderer, box, cyl, sphere

ROAD_WIDTH = 8.0
THICKNESS = 0.5
TILE_LENGTH = 50.0
LANE_MARKS = 4
SHOULDER_WIDTH = 56.0
SHOULDER_DROP = 0.06
DESTROY_IN = 300
# Curve severities: degrees turned over one tile (a right curve turns right, a left one left),
# and the bank the sharper ones roll into towards the inside by their end. The tile after a
# banked one starts with that roll; the generator follows it with a correction piece.
CURVES = [("Light", 6.0, 0.0), ("Easy", 12.0, 0.0), ("Medium", 22.0, 6.0), ("Hard", 34.0, 8.0),
          ("Extreme", 48.0, 10.0)]
HILL_SLOPES = [1.0, 2.0, 3.0, 4.0, 4.0, 3.0, 2.0, 1.0]
HILL_PIECE = 10.0
HILL_RISE = sum(HILL_PIECE * math.sin(math.radians(s)) for s in HILL_SLOPES)
TOP = "road_asphalt"
SIDE = "road_kerb"

MATERIALS = {
    "car_red": {"color": "#b3261e"},
    "car_blue": {"color": "#2a5db0"},
    "car_white": {"color": "#e8e8e4"},
    "car_yellow": {"color": "#e0b020"},
    "car_glass": {"color": "#26313c"},
    "car_light": {"color": "#fff3c4", "unlit": True},
    "road_cone": {"color": "#f06a1c"},
    "road_hill": {"color": "#5f8a48", "texture": "noise", "textureScale": 0.2},
}


def _road(length, curve=0.0, slope=0.0, bank=0.0, twist=0.0, marks=True):
    params = dict(length=length, width=ROAD_WIDTH, curve=curve, slope=slope, bank=bank, twist=twist,
                  thickness=THICKNESS, lanes=2, marks=marks)
    if marks:
        params.update(startMark="", endMark="roadEndCoords", laneNames=["laneL1", "laneR1"], laneMarks=LANE_MARKS)
    return shape_comp("road", **params)


def _shoulder(length, curve=0.0, slope=0.0, bank=0.0, twist=0.0):
    return node("shoulder", (0.0, -SHOULDER_DROP, 0.0), tag="Grass", comps=[
        shape_comp("road", length=length, width=SHOULDER_WIDTH, curve=curve, slope=slope, bank=bank, twist=twist,
                   thickness=1.0, lanes=1, marks=False),
        renderer(["ground_grass", "ground_grass"], shadows=False), comp("MeshCollider")])


def flat_tile(name, curve=0.0, twist=0.0):
    """A straight or a curve: one road strip that carries its own marks."""
    return node(name, tag="Street", comps=[
        _road(TILE_LENGTH, curve=curve, twist=twist), renderer([TOP, SIDE]), comp("MeshCollider"),
        comp("roadDestruction", destroyInMeters=DESTROY_IN)],
        children=[_shoulder(TILE_LENGTH, curve=curve, twist=twist)])


def hill_tile(name, sign):
    """Eases up (sign 1) or down (-1) a degree per piece and ends level."""
    kids = []
    y = z = 0.0
    for k, s in enumerate(HILL_SLOPES):
        slope = sign * s
        kids.append(node("piece%d" % k, (0.0, y, z), (-slope, 0, 0), tag="Street", comps=[
            _road(HILL_PIECE, marks=False), renderer([TOP, SIDE]), comp("MeshCollider")],
            children=[_shoulder(HILL_PIECE)]))
        mid = (y + 0.5 * HILL_PIECE * math.sin(math.radians(slope)), z + 0.5 * HILL_PIECE * math.cos(math.radians(slope)))
        if k % 2 == 1:
            kids.append(node("laneL1", (-ROAD_WIDTH / 4, mid[0], mid[1])))
            kids.append(node("laneR1", (ROAD_WIDTH / 4, mid[0], mid[1])))
        y += HILL_PIECE * math.sin(math.radians(slope))
        z += HILL_PIECE * math.cos(math.radians(slope))
    kids.append(node("roadEndCoords", (0.0, y, z)))
    return node(name, tag="Street", comps=[comp("roadDestruction", destroyInMeters=DESTROY_IN)], children=kids)


def side_hill(k):
    """A grassy mound beside the road (no collider: it lies well clear of the lanes)."""
    r = 9.0 + 3.0 * k
    return node("sidehill%d" % k, children=[
        sphere("mound", (0.0, -r * 0.45, 0.0), r, "road_hill", scale=(1.6, 0.7, 1.0), segments=16)])


def obstacle(k):
    """Traffic cones and a barrier: solid, so a car or the bike that meets one feels it."""
    if k == 0:
        return node("cone", comps=[comp("BoxCollider", size=[0.5, 0.8, 0.5], center=[0.0, 0.4, 0.0])], children=[
            cyl("body", (0.0, 0.4, 0.0), 0.22, 0.8, "road_cone", segments=10),
            box("foot", (0.0, 0.03, 0.0), (0.6, 0.06, 0.6), "bike_black")])
    return box("barrier", (0.0, 0.5, 0.0), (1.6, 1.0, 0.3), "scene_fence_white", collider=True)


def side_prop(k):
    if k == 0:
        return node("tree", children=[
            cyl("trunk", (0.0, 1.6, 0.0), 0.22, 3.2, "scene_bark", segments=8),
            sphere("crown", (0.0, 4.2, 0.0), 1.7, "scene_leaves", segments=10)])
    if k == 1:
        return node("pine", children=[
            cyl("trunk", (0.0, 1.0, 0.0), 0.18, 2.0, "scene_bark", segments=8),
            cyl("crown", (0.0, 3.6, 0.0), 1.3, 4.0, "scene_pine", segments=8)])
    return node("lamp", children=[
        cyl("pole", (0.0, 2.5, 0.0), 0.08, 5.0, "scene_steel", segments=8),
        box("head", (0.0, 5.0, 0.4), (0.3, 0.15, 0.9), "scene_lamp")])


def _wheel(name, pos, driven):
    """A wheel collider whose first child (the model holder) follows the simulated wheel."""
    return node(name, pos, comps=[comp("WheelCollider", radius=0.36, mass=20.0, suspensionDistance=0.25,
                                       spring=30000.0, damper=3500.0)], children=[
        node("model", children=[cyl("tyre", None, 0.36, 0.26, "bike_tyre", rot=(0, 0, 90), segments=14, children=[
            box("hub", (0.0, 0.0, 0.0), (0.4, 0.28, 0.12), "bike_rim_steel")])])])


def car(k, paint):
    """A small hatchback: body, cabin, lights and four wheels, front ones steering."""
    wheels = [("wheelFL", (-0.8, 0.45, 1.25)), ("wheelFR", (0.8, 0.45, 1.25)),
              ("wheelRL", (-0.8, 0.45, -1.2)), ("wheelRR", (0.8, 0.45, -1.2))]
    kids = [
        box("body", (0.0, 0.75, 0.0), (1.7, 0.6, 3.9), paint),
        box("cabin", (0.0, 1.3, -0.25), (1.5, 0.55, 2.0), paint),
        box("windscreen", (0.0, 1.3, 0.77), (1.4, 0.45, 0.04), "car_glass"),
        box("rearscreen", (0.0, 1.3, -1.27), (1.4, 0.45, 0.04), "car_glass"),
        box("lightL", (-0.6, 0.85, 1.96), (0.3, 0.12, 0.04), "car_light"),
        box("lightR", (0.6, 0.85, 1.96), (0.3, 0.12, 0.04), "car_light"),
    ] + [_wheel(n, p, n.startswith("wheelF")) for n, p in wheels]
    axles = [{"leftWheel": "wheelFL", "rightWheel": "wheelFR", "motor": True, "steering": True},
             {"leftWheel": "wheelRL", "rightWheel": "wheelRR", "motor": False, "steering": False}]
    return node("car%d" % k, comps=[
        comp("Rigidbody", mass=1100.0, drag=0.12, angularDrag=2.0, centerOfMass=[0.0, 0.35, 0.0]),
        comp("BoxCollider", size=[1.7, 0.9, 3.9], center=[0.0, 0.85, 0.0]),
        comp("vehicleScript", axleInfos=axles, maxSteeringAngle=25.0, standardMotorPower=900)], children=kids)


PAINTS = ["car_red", "car_blue", "car_white", "car_yellow"]


def templates():
    """{resource path: template} of every road piece, decoration and car."""
    out = {"road/straight": flat_tile("road_straightsand")}
    for sev, deg, bank in CURVES:
        # A positive roll lifts the right edge: a right curve rolls the other way.
        out["road/r_%s" % sev.lower()] = flat_tile("road_r_%s" % sev.lower(), deg, -bank)
        out["road/l_%s" % sev.lower()] = flat_tile("road_l_%s" % sev.lower(), -deg, bank)
    out["road/up"] = hill_tile("road_up", 1)
    out["road/down"] = hill_tile("road_down", -1)
    # Correction pieces: straights the generator twists so they end level whatever roll the
    # banked road left them.
    out["road/lean_r"] = flat_tile("road_lean_r")
    out["road/lean_l"] = flat_tile("road_lean_l")
    for k in range(3):
        out["road/sidehill%d" % k] = side_hill(k)
        out["road/prop%d" % k] = side_prop(k)
    # Dressing that follows the graphics level: at levels 1 and 3 one of six props stands here.
    out["road/propset"] = node("propset", comps=[comp("randomjutut")],
                               children=[side_prop(k % 3) for k in range(6)])
    for k in range(2):
        out["road/obstacle%d" % k] = obstacle(k)
    for k, paint in enumerate(PAINTS):
        out["road/car%d" % k] = car(k, paint)
    return out


def generator_fields(roadHardess, hills, traffic, spoilers, props, max_height, start, yaw):
    """The roadGenerate component with every template wired."""
    f = dict(roadPref_Straight="road/straight", roadPref_Up="road/up", roadPref_Down="road/down",
             roadPref_LeanR="road/lean_r", roadPref_LeanL="road/lean_l",
             hillsCount=["road/sidehill%d" % k for k in range(3)],
             obstaclesCount=["road/obstacle%d" % k for k in range(2)],
             propsCount=["road/prop%d" % k for k in range(3)] + ["road/propset"],
             trafficCount=["road/car%d" % k for k in range(len(PAINTS))],
             roadHardess=roadHardess, hillsPercentage=hills, traffic=traffic, spoilers=spoilers, sideProps=props,
             maxRoadHeight=max_height, lastRoadTilePosition=list(start), lastRoadTileEndRotation=[0.0, yaw, 0.0])
    for sev, _, _ in CURVES:
        f["roadPrefR_%s" % sev] = "road/r_%s" % sev.lower()
        f["roadPrefL_%s" % sev] = "road/l_%s" % sev.lower()
    return comp("roadGenerate", **f)
