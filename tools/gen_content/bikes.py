"""Builds the motorbike templates from bike_table.

Layout of a template (names are what the riding code looks up):
  root: Rigidbody, chassis BoxCollider, BikeControl, rendertiedot
    Effects (child 0, hidden by the pause): tuli > flame, engine and crash sounds
    MainBody (at the rear axle, wheelie pitch) > MainBody2 (at the front axle, endo pitch)
      bodywork, bikeSteer (fork, bars, grips), AxleFront > WheelFront, AxleBack > WheelBack,
      foot pegs, passenger pegs, backseatgizmo, Player (the rider)
"""
import math

from bike_table import BIKES, rest_lift
from geom import add, sub, mul, length, euler, rotate, aim_y, aim_z_pitch, r
from nodes import node, comp, box, cyl, capsule, ALONG_X, ALONG_Z
from rider import build_rider
import bike_parts


class Frame:
    """Positions of one bike, and helpers that place parts given in the bike's frame."""

    def __init__(self, b):
        self.b = b
        self.R = b["R"]
        self.L = b["L"]
        self.AH = self.R + rest_lift(b["mass"])
        self.ZR, self.ZF = -self.L / 2, self.L / 2
        rake = b["rake"]
        f = b["fork"]
        self.rake = rake
        self.steer_rot = euler((rake, 0, 0))
        a = math.radians(abs(rake))
        self.head = (0.0, self.AH + f * math.cos(a), self.ZF - f * math.sin(a))
        hw, up, back = b["bars"]
        self.grips = [add(self.head, rotate(self.steer_rot, (s * hw, up, back))) for s in (-1, 1)]
        seat_y, seat_z, _, _ = b["seat"]
        self.seat_y, self.seat_z = seat_y, seat_z
        self.hip = (0.0, seat_y + 0.09, seat_z + b["hip_dz"])
        pw, py, pz = b["pegs"]
        self.pegs = [(-pw, py, pz), (pw, py, pz)]
        self.m = "mopo%d_" % b["index"]

    def loc(self, p):
        """A bike-frame point in MainBody2's frame (it sits at the front axle)."""
        return sub(p, (0.0, self.AH, self.ZF))

    def paint(self, which=""):
        return self.m + ("paint2" if which == "2" else "paint")

    # Parts in the bike's frame, placed under MainBody2.
    def box(self, name, centre, size, mat, rot=None, children=None):
        return box(name, self.loc(centre), size, mat, rot=rot, children=children)

    def beam(self, name, p0, p1, width, thick, mat):
        d = sub(p1, p0)
        n = length(d)
        return box(name, self.loc(mul(add(p0, p1), 0.5)), (width, thick, n), mat,
                   rot=(aim_z_pitch(d), 0, 0))

    def pipe(self, name, p0, p1, radius, mat, segments=12):
        d = sub(p1, p0)
        return cyl(name, self.loc(mul(add(p0, p1), 0.5)), radius, length(d), mat,
                   rot=aim_y(d), segments=segments)

    def capsule_z(self, name, centre, radius, total, mat, pitch=0.0):
        return capsule(name, self.loc(centre), radius, total, mat, rot=(90 + pitch, 0, 0))


# ---------------------------------------------------------------- wheels and steering


def wheel(f, name, width, hub_offsets, front):
    """A wheel object (spun about its local x by the controller) with its visual parts."""
    R = f.R
    rim_mat = f.m + ("rim" if front else "rim2")
    parts = []
    for k, x in enumerate(hub_offsets):
        sfx = "" if len(hub_offsets) == 1 else str(k)
        parts.append(cyl("tyre" + sfx, (x, 0, 0), R, width, "bike_tyre", rot=ALONG_X, segments=22))
        parts.append(cyl("rim" + sfx, (x, 0, 0), R * 0.7, width + 0.012, rim_mat, rot=ALONG_X, segments=22))
        parts.append(cyl("hub" + sfx, (x, 0, 0), 0.055, width + 0.05, "bike_chrome", rot=ALONG_X, segments=10))
        for i in range(3):
            parts.append(box("spoke%s%d" % (sfx, i), (x, 0, 0), (width + 0.02, R * 1.3, 0.035), "bike_black",
                             rot=(60 * i, 0, 0)))
        if front and len(hub_offsets) == 1:
            parts.append(cyl("disc", (x + width / 2 + 0.02, 0, 0), R * 0.55, 0.012, "bike_chrome",
                             rot=ALONG_X, segments=18))
    if len(hub_offsets) > 1:
        parts.append(cyl("axleshaft", (0, 0, 0), 0.035, abs(hub_offsets[1] - hub_offsets[0]), "bike_frame_grey",
                         rot=ALONG_X, segments=8))
    parts.append(bike_parts.rims(f, rim_mat, width, hub_offsets))
    # After a fall the wheel meshes collide instead of the wheel colliders.
    return node(name, None, comps=[comp("SphereCollider", enabled=False, radius=r(R))], children=parts)


def axles(f):
    b = f.b
    quad = b["kind"] == "quad"
    fo = [-0.42, 0.42] if quad else [0.0]
    front = node("AxleFront", f.loc((0.0, f.AH, f.ZF)), children=[wheel(f, "WheelFront", b["tyre"], fo, True),
                                                                   bike_parts.brakes(f, b["tyre"], fo)])
    back = node("AxleBack", f.loc((0.0, f.AH, f.ZR)), children=[wheel(f, "WheelBack", b["tyre_rear"], fo, False),
                                                                 bike_parts.brakes(f, b["tyre_rear"], fo)])
    return [front, back]


def grip(name, x, up, back):
    return node(name, (x, up, back), children=[
        cyl("grip", (0, 0, 0), 0.022, 0.12, "bike_black", rot=ALONG_X, segments=8)])


def steer(f):
    """bikeSteer: at the steering head, pitched by the rake. Its local -y runs down the fork."""
    b = f.b
    kind = b["kind"]
    F = b["fork"]
    hw, up, back = b["bars"]
    tw = b["tyre"]
    parts = []
    if kind == "quad":
        parts.append(cyl("column", (0, -F / 2, 0), 0.035, F, "bike_frame_grey", segments=8))
    else:
        for s in (-1, 1):
            x = s * (tw / 2 + 0.045)
            parts.append(cyl("forktube%d" % (s > 0), (x, -F * 0.35, 0), 0.032, F * 0.7, "bike_chrome", segments=10))
            parts.append(cyl("forkleg%d" % (s > 0), (x, -F * 0.78, 0), 0.042, F * 0.44,
                             "bike_black" if kind in ("sport", "naked") else "bike_frame_grey", segments=10))
        parts.append(box("clamp", (0, 0.0, 0), (tw + 0.2, 0.05, 0.09), "bike_frame_grey"))
    # Bars and grips.
    if kind == "sport":
        for s in (-1, 1):
            parts.append(cyl("clipon%d" % (s > 0), (s * (hw - 0.1), up, back), 0.016, 0.16, "bike_black",
                             rot=ALONG_X, segments=8))
    else:
        parts.append(cyl("handlebar", (0, up, back), 0.016, 2 * hw - 0.1, "bike_chrome"
                         if kind in ("cruiser", "monkey", "scooter") else "bike_black", rot=ALONG_X, segments=8))
        if up > 0.06:
            parts.append(cyl("riser", (0, up / 2, back / 2), 0.02, math.hypot(up, back), "bike_frame_grey",
                             rot=aim_y((0, up, back)), segments=8))
    parts.append(grip("Lefthandle", -hw, up, back))
    parts.append(grip("Righthandle", hw, up, back))
    for s in (-1, 1):
        parts.append(box("lever%d" % (s > 0), (s * (hw - 0.06), up, back + 0.08), (0.1, 0.012, 0.02), "bike_frame_grey",
                         rot=(0, -s * 20, 0)))
    # Front fender over the tyre.
    if kind not in ("quad", "supermoto"):
        parts.append(box("fender", (0, -F + f.R + 0.05, 0.02), (tw + 0.05, 0.03, 0.4),
                         "bike_chrome" if kind in ("cruiser", "monkey") else f.paint(), rot=(8, 0, 0)))
    # Lights and plates that turn with the bars.
    look = b.get("headlight", "round")
    if kind in ("naked", "monkey", "cruiser", "supermoto") and look in ("round",):
        parts.append(cyl("headlight", (0, -0.1, 0.17), 0.095 if kind != "monkey" else 0.08, 0.09,
                         ["bike_black", "bike_headlight"], rot=ALONG_Z, segments=16))
    if look == "twin" and kind == "naked":
        for s in (-1, 1):
            parts.append(cyl("headlight%d" % (s > 0), (s * 0.07, -0.12, 0.16), 0.06, 0.08,
                             ["bike_black", "bike_headlight"], rot=ALONG_Z, segments=12))
        parts.append(box("flyscreen", (0, 0.0, 0.16), (0.2, 0.14, 0.02), f.paint(), rot=(-20, 0, 0)))
    if kind == "supermoto":
        parts.append(box("plate", (0, -0.08, 0.16), (0.25, 0.24, 0.02), f.paint("2"), rot=(-10, 0, 0)))
        parts.append(box("beak", (0, -0.3, 0.2), (0.16, 0.03, 0.32), f.paint(), rot=(14, 0, 0)))
        parts.append(box("fender", (0, -F + f.R + 0.14, 0.05), (tw + 0.06, 0.025, 0.42), f.paint("2")))
    if kind == "scooter":
        parts.append(box("headset", (0, up - 0.02, back + 0.06), (0.44, 0.1, 0.2), f.paint()))
        parts.append(cyl("headlight", (0, up - 0.03, back + 0.17), 0.05, 0.04, ["bike_black", "bike_headlight"],
                         rot=ALONG_Z, segments=12))
    if b.get("tourer"):
        parts.append(box("batwing", (0, -0.05, 0.16), (0.7, 0.34, 0.16), f.paint(), rot=(-10, 0, 0)))
        parts.append(box("screen", (0, 0.28, 0.14), (0.56, 0.42, 0.02), "bike_glass", rot=(-12, 0, 0)))
        parts.append(cyl("headlight", (0, -0.08, 0.25), 0.085, 0.05, ["bike_chrome", "bike_headlight"],
                         rot=ALONG_Z, segments=16))
    if b.get("power_cruiser"):
        for s in (-1, 1):
            parts.append(box("lamp%d" % (s > 0), (s * 0.05, -0.1, 0.15), (0.07, 0.1, 0.07), "bike_headlight"))
        parts.append(box("cowl", (0, -0.02, 0.12), (0.22, 0.16, 0.1), f.paint(), rot=(-15, 0, 0)))
    parts.append(bike_parts.bars(f))
    return node("bikeSteer", f.loc(f.head), (f.rake, 0, 0), children=parts)


# ---------------------------------------------------------------- bodywork by kind


def swingarm(f, pivot_z, mat="bike_frame_grey", single=False):
    b = f.b
    parts = []
    piv_y = f.AH + 0.09
    sides = (1,) if single else (-1, 1)
    for s in sides:
        x = s * (b["tyre_rear"] / 2 + 0.04)
        parts.append(f.beam("swingarm%d" % (s > 0), (x, f.AH, f.ZR), (s * 0.09, piv_y, pivot_z), 0.05, 0.08, mat))
    parts.append(f.pipe("shock", (0, f.AH + 0.12, f.ZR + 0.32), (0, f.seat_y - 0.22, pivot_z - 0.04), 0.035,
                        "bike_chrome"))
    return parts


def engine_block(f, centre, size, mat="bike_engine"):
    return [f.box("engine", centre, size, mat),
            f.box("sump", add(centre, (0, -size[1] * 0.45, 0.02)), (size[0] * 0.8, 0.08, size[2] * 0.7), "bike_black")]


def exhaust(f, style):
    """Exhaust pipes; returns (parts, flame point in the bike's frame)."""
    AH = f.AH
    parts = []
    if style == "side":
        parts.append(f.pipe("header", (0.08, AH + 0.05, f.ZF - 0.35), (0.16, AH - 0.05, 0.0), 0.03, "bike_exhaust"))
        parts.append(f.pipe("muffler", (0.17, AH + 0.02, -0.02), (0.2, AH + 0.26, -0.62), 0.068, "bike_exhaust"))
        tip = (0.2, AH + 0.28, -0.66)
    elif style == "under":
        parts.append(f.box("muffler", (0, 0.2, -0.06), (0.3, 0.12, 0.36), "bike_exhaust"))
        parts.append(f.pipe("tailpipe", (0.1, 0.2, -0.2), (0.12, 0.24, -0.34), 0.035, "bike_exhaust"))
        tip = (0.12, 0.24, -0.36)
    elif style == "high":
        for s in (-1, 1):
            parts.append(f.pipe("can%d" % (s > 0), (s * 0.12, AH + 0.1, -0.1), (s * 0.13, f.seat_y - 0.02, -0.62),
                                0.05, "bike_exhaust"))
        tip = (0.13, f.seat_y, -0.66)
    elif style == "under_twin":
        parts.append(f.box("collector", (0, 0.22, 0.0), (0.26, 0.12, 0.34), "bike_exhaust"))
        for s in (-1, 1):
            parts.append(f.pipe("can%d" % (s > 0), (s * 0.06, f.seat_y - 0.12, -0.45),
                                (s * 0.06, f.seat_y + 0.0, -0.78), 0.045, "bike_exhaust"))
        tip = (0.0, f.seat_y, -0.82)
    elif style == "turbo":
        parts.append(f.pipe("header", (0.06, AH + 0.05, f.ZF - 0.4), (0.2, AH + 0.2, 0.18), 0.035, "bike_exhaust"))
        # The turbocharger: compressor snail, its intake and the charge pipe to the airbox.
        parts.append(cyl("turbo", f.loc((0.27, AH + 0.26, 0.16)), 0.11, 0.09, ["bike_chrome", "bike_exhaust"],
                         rot=ALONG_X, segments=18))
        parts.append(cyl("turbofan", f.loc((0.325, AH + 0.26, 0.16)), 0.06, 0.03, ["bike_black", "bike_frame_grey"],
                         rot=ALONG_X, segments=12))
        parts.append(f.pipe("intake", (0.3, AH + 0.3, 0.2), (0.3, AH + 0.36, 0.46), 0.05, "bike_black"))
        parts.append(f.pipe("chargepipe", (0.26, AH + 0.36, 0.12), (0.12, f.seat_y + 0.05, -0.02), 0.04, "bike_chrome"))
        parts.append(f.box("intercooler", (0, AH + 0.34, f.ZF - 0.32), (0.4, 0.22, 0.05), "bike_radiator"))
        parts.append(f.pipe("downpipe", (0.24, AH + 0.16, 0.12), (0.22, AH - 0.03, -0.2), 0.05, "bike_exhaust"))
        parts.append(f.pipe("muffler", (0.22, AH - 0.03, -0.22), (0.24, AH + 0.12, -0.86), 0.07, "bike_chrome"))
        parts.append(f.pipe("blowoff", (0.22, AH + 0.4, 0.05), (0.22, AH + 0.5, 0.05), 0.028, "bike_chrome"))
        tip = (0.24, AH + 0.13, -0.9)
    elif style == "cruiser":
        for k, dy in enumerate((0.0, 0.1)):
            parts.append(f.pipe("pipe%d" % k, (0.12, AH + 0.2 + dy, 0.22), (0.2, AH + 0.02 + dy, -0.1), 0.036,
                                "bike_chrome"))
            parts.append(f.pipe("shotgun%d" % k, (0.2, AH + 0.02 + dy, -0.1), (0.22, AH + 0.06 + dy, f.ZR - 0.08), 0.048,
                                "bike_chrome"))
        tip = (0.22, AH + 0.11, f.ZR - 0.12)
    elif style == "scooter":
        parts.append(f.pipe("pipe", (0.12, 0.2, -0.3), (0.17, 0.26, -0.78), 0.055, "bike_exhaust"))
        tip = (0.17, 0.27, -0.8)
    elif style == "upswept":
        parts.append(f.pipe("pipe", (0.1, 0.3, 0.15), (0.14, 0.5, -0.35), 0.04, "bike_chrome"))
        parts.append(f.box("heatshield", (0.17, 0.44, -0.2), (0.02, 0.08, 0.26), "bike_chrome", rot=(-20, 0, 0)))
        tip = (0.14, 0.51, -0.38)
    elif style == "quad":
        parts.append(f.pipe("pipe", (0.18, 0.5, -0.25), (0.22, 0.6, -0.72), 0.055, "bike_exhaust"))
        tip = (0.22, 0.61, -0.75)
    else:
        raise ValueError(style)
    return parts, tip


def sport_body(f):
    b = f.b
    sy, sz = f.seat_y, f.seat_z
    hx = f.head
    hyper = b.get("hyper")
    pivot_z = f.ZR + (0.78 if b.get("turbo") else 0.58)
    parts = swingarm(f, pivot_z, "bike_frame_grey")
    parts += engine_block(f, (0, f.AH + 0.12, pivot_z + 0.22), (0.3, 0.34, 0.42))
    for s in (-1, 1):
        parts.append(f.beam("spar%d" % (s > 0), (s * 0.12, hx[1] - 0.05, hx[2] - 0.04),
                            (s * 0.1, f.AH + 0.14, pivot_z), 0.05, 0.12, "bike_frame_grey"))
    tank_len = 0.44 if not hyper else 0.5
    parts.append(f.box("tank", (0, sy + 0.1, sz + 0.2 + tank_len / 2), (0.32, 0.22, tank_len), f.paint(), rot=(-9, 0, 0)))
    parts.append(f.box("seat", (0, sy - 0.03, sz), (b["seat"][3], 0.06, b["seat"][2] * 0.7), "bike_seat"))
    tail_end = (0, sy + 0.07, sz - 0.52 - (0.1 if hyper else 0.0))
    parts.append(f.beam("tail", (0, sy - 0.05, sz - 0.08), tail_end, 0.22, 0.12, f.paint()))
    parts.append(f.box("taillight", add(tail_end, (0, 0.0, -0.02)), (0.14, 0.05, 0.04), "bike_taillight"))
    parts.append(f.box("pillion", (0, sy + 0.03, sz - 0.36), (0.18, 0.05, 0.2), f.paint("2")))
    nose_r = 0.21 if hyper else 0.17
    parts.append(f.capsule_z("nose", (0, hx[1] - 0.1, hx[2] + 0.14), nose_r, 0.56, f.paint(), pitch=8))
    parts.append(f.box("fairing", (0, f.AH + 0.3, hx[2] - 0.06), (0.44, 0.4, 0.6), f.paint(), rot=(6, 0, 0)))
    parts.append(f.box("bellypan", (0, f.AH + 0.06, hx[2] - 0.2), (0.32, 0.12, 0.56), f.paint("2"), rot=(-4, 0, 0)))
    if b.get("stripe"):
        parts.append(f.box("stripe", (0, f.AH + 0.42, hx[2] - 0.06), (0.452, 0.06, 0.58),
                           f.m + "paint2" if b.get("asymmetric") else "stripe_%d" % b["index"], rot=(6, 0, 0)))
    parts.append(f.box("screen", (0, hx[1] + 0.06, hx[2] + 0.08), (0.3, 0.02, 0.3), "bike_glass", rot=(52, 0, 0)))
    if b.get("asymmetric"):
        parts.append(f.box("lampL", (-0.07, hx[1] - 0.1, hx[2] + 0.38), (0.1, 0.07, 0.04), "bike_headlight"))
        parts.append(f.box("lampR", (0.07, hx[1] - 0.12, hx[2] + 0.37), (0.07, 0.05, 0.04), "bike_headlight"))
    else:
        for s in (-1, 1):
            parts.append(f.box("lamp%d" % (s > 0), (s * 0.075, hx[1] - 0.12, hx[2] + 0.36 + (0.04 if hyper else 0)),
                               (0.09, 0.05, 0.04), "bike_headlight"))
    for s in (-1, 1):
        parts.append(f.box("mirror%d" % (s > 0), (s * 0.26, hx[1] + 0.02, hx[2] + 0.05), (0.1, 0.05, 0.03),
                           "bike_black"))
    if b.get("number"):
        for s in (-1, 1):
            parts.append(f.box("number%d" % (s > 0), (s * 0.225, f.AH + 0.3, hx[2] - 0.1), (0.01, 0.16, 0.2),
                               "bike_plate"))
    if hyper:
        parts.append(f.capsule_z("hump", (0, sy + 0.08, sz - 0.42), 0.12, 0.4, f.paint(), pitch=-10))
    if b.get("turbo"):
        parts.append(f.box("wheeliebar", (0, f.AH - 0.1, f.ZR - 0.35), (0.3, 0.03, 0.03), "bike_chrome"))
        parts.append(f.beam("wheeliebar_arm", (0.1, f.AH - 0.05, f.ZR - 0.05), (0.1, f.AH - 0.1, f.ZR - 0.35),
                            0.02, 0.03, "bike_chrome"))
    ex, tip = exhaust(f, b.get("exhaust", "side"))
    return parts + ex, tip


def naked_body(f):
    b = f.b
    sy, sz = f.seat_y, f.seat_z
    hx = f.head
    pivot_z = f.ZR + 0.56
    parts = swingarm(f, pivot_z, f.paint("2") if b["index"] == 5 else "bike_frame_grey")
    parts += engine_block(f, (0, f.AH + 0.1, pivot_z + 0.22), (0.3, 0.32, 0.4))
    for k, ang in enumerate((-28, 18)):
        parts.append(cyl("cylinder%d" % k, f.loc((0, f.AH + 0.34, pivot_z + 0.22 + (0.1 if k == 0 else -0.1))), 0.075,
                         0.22, "bike_engine", rot=(ang, 0, 0), segments=12))
    frame_mat = f.paint("2")
    for s in (-1, 1):
        parts.append(f.beam("trellis%d" % (s > 0), (s * 0.11, hx[1] - 0.04, hx[2] - 0.05),
                            (s * 0.1, f.AH + 0.16, pivot_z), 0.04, 0.06, frame_mat))
        parts.append(f.beam("subframe%d" % (s > 0), (s * 0.1, f.AH + 0.16, pivot_z),
                            (s * 0.08, sy - 0.04, sz - 0.3), 0.03, 0.04, frame_mat))
    parts.append(f.capsule_z("tank", (0, sy + 0.07, sz + 0.48), 0.16, 0.6, f.paint(), pitch=-8))
    parts.append(f.box("tankstripe", (0, sy + 0.18, sz + 0.5), (0.08, 0.05, 0.44), f.paint("2"), rot=(-8, 0, 0)))
    parts.append(f.box("seat", (0, sy - 0.03, sz), (b["seat"][3], 0.07, b["seat"][2] * 0.75), "bike_seat"))
    tail_end = (0, sy + 0.08, sz - 0.48)
    parts.append(f.beam("tail", (0, sy - 0.03, sz - 0.15), tail_end, 0.16, 0.1, f.paint()))
    parts.append(f.box("taillight", tail_end, (0.1, 0.05, 0.04), "bike_taillight"))
    parts.append(f.box("radiator", (0, f.AH + 0.28, hx[2] - 0.12), (0.36, 0.3, 0.05), "bike_radiator", rot=(-8, 0, 0)))
    for s in (-1, 1):
        parts.append(f.box("shroud%d" % (s > 0), (s * 0.2, f.AH + 0.36, hx[2] - 0.14), (0.03, 0.2, 0.24), f.paint(),
                           rot=(-8, 0, 0)))
    ex, tip = exhaust(f, b.get("exhaust", "under"))
    return parts + ex, tip


def cruiser_body(f):
    b = f.b
    sy, sz = f.seat_y, f.seat_z
    hx = f.head
    pivot_z = f.ZR + 0.56
    parts = swingarm(f, pivot_z, "bike_black")
    parts.append(f.beam("backbone", (0, hx[1] - 0.02, hx[2] - 0.04), (0, sy - 0.06, sz + 0.1), 0.06, 0.07, "bike_black"))
    parts.append(f.beam("downtube", (0, hx[1] - 0.06, hx[2]), (0, f.AH - 0.12, hx[2] - 0.34), 0.05, 0.05, "bike_black"))
    parts.append(f.beam("cradle", (0, f.AH - 0.12, hx[2] - 0.34), (0, f.AH - 0.06, pivot_z), 0.08, 0.05, "bike_black"))
    ec = (0, f.AH + 0.08, (hx[2] + pivot_z) / 2 - 0.05)
    parts.append(f.box("crankcase", ec, (0.3, 0.24, 0.42), "bike_engine"))
    for k, ang in enumerate((32, -32)):
        off = 0.11 if k == 0 else -0.11
        parts.append(cyl("vcylinder%d" % k, f.loc(add(ec, (0, 0.22, off))), 0.085, 0.3, "bike_chrome",
                         rot=(ang, 0, 0), segments=14))
    parts.append(cyl("aircleaner", f.loc(add(ec, (0.18, 0.24, 0.0))), 0.1, 0.05, "bike_chrome", rot=ALONG_X))
    parts.append(f.capsule_z("tank", (0, sy + 0.16, hx[2] - 0.34), 0.17, 0.62, f.paint(), pitch=-6))
    parts.append(f.box("tankpanel", (0, sy + 0.32, hx[2] - 0.34), (0.1, 0.03, 0.42), f.paint("2"), rot=(-6, 0, 0)))
    parts.append(f.box("seat", (0, sy - 0.04, sz), (b["seat"][3], 0.09, 0.46), "bike_seat"))
    parts.append(f.box("pillionseat", (0, sy + 0.02, sz - 0.34), (0.28, 0.08, 0.26), "bike_seat"))
    parts.append(f.beam("rearfender", (0, f.AH + f.R + 0.06, f.ZR + 0.26), (0, f.AH + f.R * 0.3, f.ZR - f.R - 0.05),
                        b["tyre_rear"] + 0.06, 0.03, f.paint()))
    parts.append(f.box("taillight", (0, f.AH + f.R * 0.55, f.ZR - f.R - 0.02), (0.12, 0.06, 0.04), "bike_taillight"))
    if b.get("tourer"):
        for s in (-1, 1):
            parts.append(f.box("saddlebag%d" % (s > 0), (s * 0.26, f.AH + 0.2, f.ZR + 0.12), (0.18, 0.32, 0.5),
                               f.paint()))
            parts.append(f.box("floorboard%d" % (s > 0), (s * 0.26, b["pegs"][1] - 0.06, b["pegs"][2] + 0.02),
                               (0.14, 0.025, 0.3), "bike_chrome"))
        parts.append(f.box("topcase", (0, sy + 0.26, f.ZR - 0.04), (0.42, 0.32, 0.38), f.paint()))
        parts.append(f.box("backrest", (0, sy + 0.22, sz - 0.5), (0.34, 0.3, 0.06), "bike_seat", rot=(-10, 0, 0)))
        parts.append(f.box("crashbar", (0, f.AH + 0.2, hx[2] - 0.2), (0.62, 0.04, 0.04), "bike_chrome"))
    if b.get("power_cruiser"):
        parts.append(f.box("radiator", (0, f.AH + 0.3, hx[2] - 0.2), (0.36, 0.26, 0.06), "bike_radiator"))
        for s in (-1, 1):
            parts.append(f.box("scoop%d" % (s > 0), (s * 0.2, f.AH + 0.34, hx[2] - 0.28), (0.04, 0.22, 0.3),
                               f.paint("2"), rot=(-10, 0, 0)))
    ex, tip = exhaust(f, "cruiser")
    return parts + ex, tip


def supermoto_body(f):
    b = f.b
    sy, sz = f.seat_y, f.seat_z
    hx = f.head
    pivot_z = f.ZR + 0.6
    parts = swingarm(f, pivot_z, "bike_chrome")
    parts += engine_block(f, (0, f.AH + 0.08, pivot_z + 0.2), (0.22, 0.34, 0.32))
    parts.append(cyl("cylinder", f.loc((0, f.AH + 0.36, pivot_z + 0.28)), 0.07, 0.24, "bike_engine", rot=(-20, 0, 0)))
    parts.append(f.beam("frame", (0, hx[1] - 0.04, hx[2] - 0.04), (0, f.AH + 0.2, pivot_z + 0.02), 0.06, 0.06,
                        "bike_frame_grey"))
    parts.append(f.beam("subframe", (0, f.AH + 0.2, pivot_z + 0.02), (0, sy - 0.05, sz - 0.4), 0.05, 0.04,
                        "bike_frame_grey"))
    parts.append(f.box("seat", (0, sy - 0.03, sz), (b["seat"][3], 0.07, b["seat"][2]), "bike_seat"))
    parts.append(f.box("tank", (0, sy - 0.02, sz + 0.52), (0.26, 0.16, 0.3), f.paint(), rot=(-6, 0, 0)))
    for s in (-1, 1):
        parts.append(f.box("shroud%d" % (s > 0), (s * 0.15, sy - 0.08, sz + 0.6), (0.03, 0.24, 0.3), f.paint(),
                           rot=(-14, 0, 0)))
        parts.append(f.box("sideplate%d" % (s > 0), (s * 0.13, sy - 0.12, sz - 0.2), (0.02, 0.18, 0.28),
                           f.paint("2")))
    parts.append(f.beam("tail", (0, sy - 0.04, sz - 0.3), (0, sy + 0.04, sz - 0.72), 0.16, 0.03, f.paint()))
    parts.append(f.box("taillight", (0, sy + 0.02, sz - 0.62), (0.08, 0.04, 0.04), "bike_taillight"))
    parts.append(f.box("radiator", (0, f.AH + 0.3, hx[2] - 0.18), (0.3, 0.24, 0.04), "bike_radiator", rot=(-10, 0, 0)))
    parts.append(f.pipe("header", (0.04, f.AH + 0.3, pivot_z + 0.38), (0.12, f.AH + 0.1, pivot_z + 0.05), 0.03,
                        "bike_exhaust"))
    parts.append(f.pipe("muffler", (0.13, f.AH + 0.12, pivot_z), (0.15, sy - 0.05, sz - 0.58), 0.055, "bike_exhaust"))
    tip = (0.15, sy - 0.04, sz - 0.62)
    return parts, tip


def scooter_body(f):
    b = f.b
    sy, sz = f.seat_y, f.seat_z
    parts = [
        f.box("floorboard", (0, 0.3, 0.12), (0.36, 0.05, 0.56), f.paint("2")),
        f.box("tunnel", (0, 0.36, 0.1), (0.14, 0.1, 0.5), f.paint()),
        f.box("legshield", (0, 0.62, 0.44), (0.46, 0.62, 0.05), f.paint(), rot=(-12, 0, 0)),
        f.box("shieldtrim", (0, 0.62, 0.405), (0.3, 0.5, 0.03), f.paint("2"), rot=(-12, 0, 0)),
        f.capsule_z("bodyshell", (0, 0.5, -0.34), 0.21, 0.84, f.paint(), pitch=-6),
        f.box("seat", (0, sy - 0.04, sz), (b["seat"][3], 0.08, b["seat"][2]), "bike_seat"),
        f.box("grabrail", (0, sy + 0.02, sz - 0.36), (0.28, 0.03, 0.14), "bike_chrome"),
        f.box("taillight", (0, 0.56, -0.78), (0.16, 0.06, 0.04), "bike_taillight"),
        f.box("engine", (0.06, 0.24, -0.46), (0.2, 0.16, 0.36), "bike_engine"),
        f.box("frontcowl", (0, 0.42, 0.56), (0.16, 0.16, 0.12), f.paint()),
    ]
    # The engine's swinging arms and the step-through frame tube carry the frame paint.
    for side in (-1, 1):
        parts.append(f.beam("swingarm%d" % (side > 0), (side * 0.1, f.AH, f.ZR), (side * 0.1, 0.26, -0.28), 0.035,
                            0.07, "bike_frame_grey"))
    parts.append(f.beam("frame", (0, 0.62, 0.36), (0, 0.3, 0.3), 0.05, 0.05, "bike_frame_grey"))
    ex, tip = exhaust(f, "scooter")
    return parts + ex, tip


def quad_body(f):
    b = f.b
    sy, sz = f.seat_y, f.seat_z
    parts = [
        f.box("chassis", (0, 0.48, 0.0), (0.36, 0.16, 1.1), "bike_frame_grey"),
        f.box("frontplastic", (0, 0.68, f.ZF - 0.02), (1.08, 0.08, 0.72), f.paint()),
        f.box("rearplastic", (0, 0.7, f.ZR + 0.02), (1.08, 0.08, 0.72), f.paint()),
        f.box("frontrack", (0, 0.78, f.ZF + 0.02), (0.62, 0.03, 0.42), "bike_black"),
        f.box("rearrack", (0, 0.8, f.ZR - 0.02), (0.62, 0.03, 0.44), "bike_black"),
        f.box("tank", (0, sy - 0.0, sz + 0.44), (0.34, 0.2, 0.3), f.paint()),
        f.box("seat", (0, sy - 0.04, sz), (b["seat"][3], 0.1, b["seat"][2]), "bike_seat"),
        f.box("engine", (0, 0.42, 0.0), (0.3, 0.26, 0.42), "bike_engine"),
        f.box("bumper", (0, 0.48, f.ZF + 0.4), (0.5, 0.08, 0.06), "bike_black"),
    ]
    for s in (-1, 1):
        parts.append(f.box("footboard%d" % (s > 0), (s * 0.3, b["pegs"][1] - 0.06, b["pegs"][2]), (0.17, 0.03, 0.42),
                           "bike_black"))
        parts.append(f.box("headlamp%d" % (s > 0), (s * 0.22, 0.66, f.ZF + 0.34), (0.12, 0.07, 0.04),
                           "bike_headlight"))
        parts.append(f.box("aarm%d" % (s > 0), (s * 0.24, f.AH, f.ZF), (0.3, 0.04, 0.05), "bike_frame_grey"))
    ex, tip = exhaust(f, "quad")
    return parts + ex, tip


def monkey_body(f):
    b = f.b
    sy, sz = f.seat_y, f.seat_z
    hx = f.head
    pivot_z = f.ZR + 0.4
    parts = swingarm(f, pivot_z, "bike_chrome")
    parts.append(f.beam("backbone", (0, hx[1] - 0.04, hx[2] - 0.03), (0, f.AH + 0.22, pivot_z), 0.08, 0.1, f.paint()))
    parts += engine_block(f, (0, f.AH + 0.08, pivot_z + 0.14), (0.22, 0.22, 0.26))
    parts.append(cyl("cylinder", f.loc((0, f.AH + 0.12, pivot_z + 0.34)), 0.06, 0.18, "bike_engine", rot=(70, 0, 0)))
    parts.append(f.box("tank", (0, sy + 0.05, sz + 0.34), (0.22, 0.15, 0.28), f.paint(), rot=(-6, 0, 0)))
    parts.append(f.box("tankbadge", (0, sy + 0.05, sz + 0.34), (0.225, 0.04, 0.12), "bike_chrome", rot=(-6, 0, 0)))
    parts.append(f.box("seat", (0, sy - 0.04, sz - 0.02), (b["seat"][3], 0.09, b["seat"][2]), f.paint("2")))
    parts.append(f.beam("rearfender", (0, f.AH + f.R + 0.04, f.ZR + 0.2), (0, f.AH + f.R * 0.4, f.ZR - f.R - 0.03),
                        b["tyre_rear"] + 0.05, 0.02, "bike_chrome"))
    parts.append(f.box("taillight", (0, f.AH + f.R * 0.7, f.ZR - f.R), (0.09, 0.05, 0.04), "bike_taillight"))
    ex, tip = exhaust(f, "upswept")
    return parts + ex, tip


BODIES = {"sport": sport_body, "naked": naked_body, "cruiser": cruiser_body, "supermoto": supermoto_body,
          "scooter": scooter_body, "quad": quad_body, "monkey": monkey_body}


# ---------------------------------------------------------------- pegs, sounds, components


def peg(f, name, p, mesh=True):
    """A foot anchor: its origin is where the rider's ankle goes; the peg itself sits below it."""
    kids = [cyl("peg", (0.0, -0.06, 0.02), 0.018, 0.09, "bike_black", rot=ALONG_X, segments=8)] if mesh else []
    return node(name, f.loc(p), children=kids)


def sound(name, clip, volume, loop, play):
    return node(name, None, comps=[comp("AudioSource", clip=clip, volume=float(volume), loop=loop, playOnAwake=play)])


def effects(tip):
    flame = node("flame", None, active=False, comps=[comp(
        "ParticleEmitter", playOnAwake=False, looping=False, duration=0.35, emissionRate=90.0, burstOnPlay=12,
        startLifetime=0.22, startSpeed=3.5, startSize=0.12, endSize=0.03, startColor=[1.0, 0.85, 0.3, 1.0],
        endColor=[1.0, 0.25, 0.05, 0.0], spread=12.0, maxParticles=80, material="fx_flame")])
    return node("Effects", None, children=[
        node("tuli", tip, (0, 180, 0), children=[flame]),
        sound("Idle", "engine_idle", 1, True, True),
        sound("Low", "engine_low", 0.5, True, True),
        sound("High", "engine_high", 0, True, True),
        sound("Gear", "gear", 1, False, False),
        sound("CrashSound", "crash", 1, False, False),
    ])


def hit_ground():
    def h(tag, grounded, brake, ground, colour):
        return {"tag": tag, "grounded": grounded, "brakeSound": brake, "groundSound": ground, "brakeColor": colour}
    return [
        h("Street", True, "skid", "tyre", [0.75, 0.75, 0.75, 0.25]),
        h("Grass", True, "skid", "tyre", [0.35, 0.55, 0.2, 0.6]),
        h("Dirt", True, "skid", "tyre", [0.55, 0.42, 0.28, 0.75]),
        h("Sand", True, "skid", "tyre", [0.86, 0.76, 0.52, 0.75]),
    ]


def chassis_collider(f):
    b = f.b
    bottom = max(0.62 * f.R, 0.14)
    top = f.seat_y - 0.15
    width = 0.36 if b["kind"] == "quad" else 0.24
    span = f.L - 1.8 * f.R
    return comp("BoxCollider", center=r((0.0, (bottom + top) / 2, 0.0)), size=r((width, top - bottom, span)))


CHASSIS_PARTS = ("swingarm", "spar", "trellis", "subframe", "frame", "backbone", "downtube", "cradle", "chassis")
CAGE_PARTS = ("frontrack", "rearrack", "crashbar", "bumper", "wheeliebar")


def tag_paintable(n, index, wheel=None):
    """Tags the pieces the garage's paint mechanisms recolour: chassis, rims, body, seat, cage.
    The rider is left alone."""
    if n["name"] == "Player":
        return
    if n["name"] in ("WheelFront", "WheelBack"):
        wheel = n["name"]
    mats = [c.get("materials") for c in n.get("components", []) if c.get("type") == "MeshRenderer"]
    first = mats[0][0] if mats and mats[0] else None
    tag = None
    base = n["name"].rstrip("0123456789_")
    if first in ("mopo%d_rim" % index, "mopo%d_rim2" % index) and wheel:
        tag = "rim" if wheel == "WheelFront" else "rim1"
    elif base.startswith(CHASSIS_PARTS):
        tag = "chassis"
    elif base.startswith(CAGE_PARTS):
        tag = "cage"
    elif first == "mopo%d_paint" % index:
        tag = "body"
    elif first == "mopo%d_paint2" % index:
        tag = "body1"
    elif first == "bike_seat":
        tag = "seat"
    if tag and "tag" not in n:
        n["tag"] = tag
        # Chassis, seat and cage wear the bike's own material of the part, which the sliders mix.
        own = {"chassis": "chassis", "seat": "seat", "cage": "cage"}.get(tag)
        if own and mats:
            mats[0][0] = "mopo%d_%s" % (index, own)
    for c in n.get("children", []):
        tag_paintable(c, index, wheel)


def build_bike(b):
    f = Frame(b)
    mb2 = "MainBody/MainBody2"
    body, tip = BODIES[b["kind"]](f)
    body = body + bike_parts.body_holders(f, tip)
    rp = b["rear_pegs"]
    rear_pegs = [peg(f, "Leftfootback", (-rp[0], rp[1], rp[2]), b["kind"] != "scooter"),
                 peg(f, "Rightfootback", (rp[0], rp[1], rp[2]), b["kind"] != "scooter")]
    backseat = node("backseatgizmo", f.loc((0.0, f.seat_y + 0.06, f.seat_z - 0.34)))
    player_path = mb2 + "/Player"
    rider, facts = build_rider(player_path, f.hip, f.grips, f.pegs, f.rake,
                               {"suit": f.paint("2") if b["index"] in (3, 6, 12) else f.paint(),
                                "leather": "rider_leather", "reach": b["reach"]})
    rider["position"] = r(f.loc(f.hip))
    rider["components"] = [
        comp("Animator"),
        comp("BikeAnimation", animator=player_path, ikActive=True, RestTime=5.0,
             IKPoints={"rightHand": mb2 + "/bikeSteer/Righthandle", "leftHand": mb2 + "/bikeSteer/Lefthandle",
                       "rightFoot": mb2 + "/Rightfootpeg", "leftFoot": mb2 + "/Leftfootpeg"},
             myBike=".", player=player_path, crashSound="Effects/CrashSound"),
    ]
    pegs = [peg(f, "Leftfootpeg", f.pegs[0], b["kind"] not in ("scooter", "quad") and not b.get("tourer")),
            peg(f, "Rightfootpeg", f.pegs[1], b["kind"] not in ("scooter", "quad") and not b.get("tourer"))]
    main2 = node("MainBody2", (0.0, 0.0, f.L), children=body + [steer(f)] + axles(f) + pegs + rear_pegs +
                 [backseat, rider])
    main = node("MainBody", (0.0, f.AH, f.ZR), children=[main2])

    t = b["tuning"]
    setting = {
        "hitGround": hit_ground(),
        "MainBody": "MainBody",
        "MainBody2": mb2,
        "bikeSteer": mb2 + "/bikeSteer",
        "maxWheelie": float(t["maxWheelie"]),
        "brakePower": float(t["brakePower"]),
        "shiftDownRPM": float(t["shiftDownRPM"]),
        "shiftUpRPM": float(t["shiftUpRPM"]),
        "idleRPM": float(t["idleRPM"]),
        "automaticGear": True,
        "gears": t["gears"],
        "LimitBackwardSpeed": float(t["LimitBackwardSpeed"]),
    }
    control = comp("BikeControl", bikeSetting=setting, bikeWheels={
        "wheels": {"wheelFront": mb2 + "/AxleFront/WheelFront", "wheelBack": mb2 + "/AxleBack/WheelBack",
                   "AxleFront": mb2 + "/AxleFront", "AxleBack": mb2 + "/AxleBack"},
        "setting": {"Radius": float(b["R"]), "Weight": float(t["Weight"]), "Distance": float(t["Distance"])}},
        bikeSounds={"IdleEngine": "Effects/Idle", "LowEngine": "Effects/Low", "HighEngine": "Effects/High",
                    "switchGear": "Effects/Gear"},
        bikeParticles={"brakeParticleTemplate": "fx/wheeldust"},
        omastiffness=float(t["omastiffness"]), keulii=t["keulii"], kallistusarvo2=0.0)
    card = dict(b["card"])
    card_comp = comp("rendertiedot", name=b["name"], prize=card.pop("prize"), unlocked=1 if b["index"] == 0 else 0,
                     mopo=b["index"], **card)
    rb = comp("Rigidbody", mass=float(b["mass"]), drag=float(b["drag"]), angularDrag=0.5, autoCenterOfMass=False,
              centerOfMass=r(b["com"]))
    root = node(b["path"], None, comps=[rb, chassis_collider(f), control, card_comp],
                children=[effects(tip), main])
    tag_paintable(root, b["index"])
    info = {"facts": facts, "frame": f}
    return root, info


def bike_materials():
    from materials import bike_materials as mats
    out = {}
    out.update(bike_parts.PART_MATERIALS)
    for b in BIKES:
        out.update(mats(b["index"], b["paint"], b["paint2"], b["rim"]))
        if b.get("stripe"):
            out["stripe_%d" % b["index"]] = {"color": b["stripe"]}
    return out
