"""Cosmetic part holders of a bike: per part type a holder "parts<t>" whose five children are the
choices (child 0 is the stock piece and the only one shown at first). The garage's parts panel
and the ride switch them by the stored choice.

Types: 1 exhaust, 2 bars, 3 seat, 4 rims (one holder per wheel), 5 guards, 6 brakes (one per
axle), 7 turbo or intake, 8 tank and fairing.
"""
import math

from geom import add
from nodes import node, box, cyl, ALONG_X, ALONG_Z

TYPE_NAMES = ["Exhaust", "Bars", "Seat", "Rims", "Guards", "Brakes", "Turbo", "Tank"]

PART_MATERIALS = {
    "part_carbon": {"color": "#232427", "texture": "grid", "textureScale": 10, "finish": 2},
    "part_gold": {"color": "#d9a521", "finish": 1},
    "part_titanium": {"color": "#8c9db4", "finish": 1},
    "part_red": {"color": "#cc2420"},
    "part_blue": {"color": "#2360d0", "finish": 1},
    "part_tan": {"color": "#8a5a34", "finish": 2},
}


def holder(name, choices):
    kids = [node("%schoice%d" % (name, i + 1), None, children=c, active=None if i == 0 else False)
            for i, c in enumerate(choices)]
    return node(name, None, children=kids)


def engine_centre(f):
    return (0.0, f.AH + 0.12, (f.ZR + f.ZF) / 2 - 0.05)


def tank_top(f):
    """A point on top of the tank (or the front bodywork where there is no tank)."""
    b = f.b
    sy, sz, hx = f.seat_y, f.seat_z, f.head
    kind = b["kind"]
    if kind == "sport":
        return (0.0, sy + 0.22, sz + 0.42)
    if kind == "naked":
        return (0.0, sy + 0.235, sz + 0.48)
    if kind == "cruiser":
        return (0.0, sy + 0.335, hx[2] - 0.34)
    if kind == "supermoto":
        return (0.0, sy + 0.065, sz + 0.52)
    if kind == "quad":
        return (0.0, sy + 0.105, sz + 0.44)
    if kind == "monkey":
        return (0.0, sy + 0.13, sz + 0.34)
    return (0.0, 0.72, 0.4)  # scooter: the top of the leg shield


def exhaust(f, tip):
    t = tip
    back = lambda dz, dy=0.0, dx=0.0: add(t, (dx, dy, dz))
    return holder("parts1", [
        [f.pipe("tipcap", back(0.03), back(-0.03), 0.045, "bike_chrome")],
        [f.pipe("carboncan", back(0.3), back(-0.1, 0.02), 0.075, "part_carbon"),
         f.pipe("canring", back(-0.1, 0.02), back(-0.13, 0.02), 0.065, "bike_chrome")],
        [f.pipe("twincan%d" % k, back(0.22, 0.0, s * 0.055), back(-0.12, 0.03, s * 0.055), 0.045,
                "part_titanium") for k, s in enumerate((-1, 1))],
        [f.pipe("mega%d" % k, back(0.24 - 0.12 * k), back(0.12 - 0.12 * k), 0.05 + 0.025 * k, "bike_chrome",
                segments=16) for k in range(3)],
        [f.pipe("racecan", back(0.28, 0.0), back(-0.12, 0.04), 0.085, "part_blue", segments=6),
         f.box("heatshield", back(0.08, 0.085), (0.1, 0.02, 0.26), "part_gold")],
    ])


def bars(f):
    hw, up, back = f.b["bars"]
    return holder("parts2", [
        [box("barclamp", (0, up, back), (0.09, 0.045, 0.05), "bike_black")],
        [cyl("crossbar", (0, up + 0.06, back), 0.014, hw * 1.1, "bike_chrome", rot=ALONG_X, segments=8),
         box("barpad", (0, up + 0.06, back), (0.16, 0.05, 0.05), "part_red")],
        [box("handguard%d" % (s > 0), (s * (hw + 0.02), up + 0.02, back + 0.07), (0.05, 0.09, 0.16), "part_red",
             rot=(0, s * 15, 0)) for s in (-1, 1)],
        [cyl("riser%d" % (s > 0), (s * hw * 0.55, up + 0.1, back), 0.016, 0.2, "bike_chrome", segments=8)
         for s in (-1, 1)] +
        [cyl("apebar", (0, up + 0.2, back), 0.016, hw * 1.1 + 0.03, "bike_chrome", rot=ALONG_X, segments=8)],
        [cyl("barend%d" % (s > 0), (s * (hw + 0.08), up, back), 0.03, 0.06, "part_gold", rot=ALONG_X, segments=10)
         for s in (-1, 1)] +
        [box("flyscreen2", (0, up + 0.13, back + 0.12), (0.26, 0.2, 0.015), "part_blue", rot=(-25, 0, 0))],
    ])


def seat(f):
    b = f.b
    w = b["seat"][3]
    sy, sz = f.seat_y, f.seat_z
    y = sy + 0.02
    return holder("parts3", [
        [f.box("seatpad", (0, y, sz), (w * 0.8, 0.02, 0.28), "bike_seat")],
        [f.box("stepseat", (0, y + 0.01, sz + 0.04), (w * 0.95, 0.05, 0.26), "bike_seat"),
         f.box("stephump", (0, y + 0.06, sz - 0.2), (w * 0.8, 0.1, 0.16), "bike_seat")],
        [f.box("redseat", (0, y + 0.015, sz), (w, 0.06, 0.4), "part_red")],
        [f.box("quilt%d" % k, (0, y + 0.02, sz + 0.14 - 0.14 * k), (w * 0.95, 0.07, 0.11), "part_tan")
         for k in range(3)],
        [f.box("solocowl", (0, y + 0.06, sz - 0.28), (0.26, 0.14, 0.24), f.paint()),
         f.box("solocowlpad", (0, y + 0.01, sz + 0.04), (w * 0.85, 0.04, 0.26), "bike_seat")],
    ])


def rims(f, name_mat, width, hubs):
    """The rim holder of one wheel (spins with it); pieces sit just outside the tyre's sides."""
    R = f.R
    w = width + 0.035

    def at(pieces_for_hub):
        out = []
        for k, x in enumerate(hubs):
            out += pieces_for_hub(x, str(k) if len(hubs) > 1 else "")
        return out

    return holder("parts4", [
        at(lambda x, s: [cyl("hubcap" + s, (x, 0, 0), 0.07, w + 0.02, "bike_chrome", rot=ALONG_X, segments=12)]),
        at(lambda x, s: [box("fivespoke%s%d" % (s, i), (x, 0, 0), (w, R * 1.26, 0.07), "bike_chrome",
                             rot=(72 * i, 0, 0)) for i in range(5)]),
        at(lambda x, s: [cyl("discwheel" + s, (x, 0, 0), R * 0.62, w, "part_carbon", rot=ALONG_X, segments=22),
                         cyl("discbadge" + s, (x, 0, 0), R * 0.2, w + 0.01, name_mat, rot=ALONG_X, segments=16)]),
        at(lambda x, s: [cyl("goldring" + s, (x, 0, 0), R * 0.69, w, "part_gold", rot=ALONG_X, segments=22),
                         cyl("goldcentre" + s, (x, 0, 0), R * 0.5, w + 0.01, "bike_black", rot=ALONG_X,
                             segments=22)]),
        at(lambda x, s: [box("tenspoke%s%d" % (s, i), (x, 0, 0), (w, R * 1.3, 0.03), "part_red",
                             rot=(18 * i, 0, 0)) for i in range(10)]),
    ])


def brakes(f, width, hubs):
    """The brake holder of one axle (does not spin): calipers and discs on the right side."""
    R = f.R
    x = max(hubs) + width / 2 + 0.035
    cal = (x, R * 0.42, -R * 0.25)
    return holder("parts6", [
        [box("caliper", cal, (0.04, 0.08, 0.06), "bike_black")],
        [box("redcaliper", cal, (0.05, 0.11, 0.09), "part_red")],
        [box("goldcaliper%d" % k, add(cal, (0.0, -0.02 * k, -0.12 * k)), (0.05, 0.1, 0.08), "part_gold",
             rot=(-30 * k, 0, 0)) for k in range(2)],
        [cyl("wavedisc", (x - 0.012, 0, 0), R * 0.62, 0.01, "bike_chrome", rot=ALONG_X, segments=8),
         box("wavecaliper", cal, (0.05, 0.1, 0.08), "bike_black")],
        [cyl("bigdisc", (x - 0.012, 0, 0), R * 0.66, 0.012, "part_titanium", rot=ALONG_X, segments=22),
         box("bluecaliper", cal, (0.06, 0.13, 0.1), "part_blue")],
    ])


def guards(f):
    c = engine_centre(f)
    wide = 0.5 if f.b["kind"] == "quad" else 0.26
    p = lambda dx, dy, dz: add(c, (dx, dy, dz))
    return holder("parts5", [
        [f.pipe("slider%d" % (s > 0), p(s * wide * 0.8, 0.05, 0.05), p(s * (wide * 0.8 + 0.06), 0.05, 0.05), 0.03,
                "bike_black") for s in (-1, 1)],
        [f.pipe("crashbarfront", p(-wide, 0.1, 0.3), p(wide, 0.1, 0.3), 0.02, "bike_chrome")] +
        [f.pipe("crashbarleg%d" % (s > 0), p(s * wide, 0.1, 0.3), p(s * wide, -0.08, 0.2), 0.02, "bike_chrome")
         for s in (-1, 1)],
        [f.box("skidplate", p(0, -0.14, 0.05), (wide * 1.2, 0.025, 0.5), "part_titanium", rot=(-6, 0, 0))],
        [f.pipe("crashbarcage%d" % k, p(s * wide, y0, 0.32), p(s * wide, y0 - 0.02, -0.22), 0.022, "bike_black")
         for k, (s, y0) in enumerate([(-1, 0.12), (1, 0.12), (-1, -0.06), (1, -0.06)])],
        [f.box("bellyguard", p(0, -0.1, 0.18), (wide * 1.3, 0.16, 0.3), "part_red", rot=(-20, 0, 0))] +
        [f.pipe("bellyrail%d" % (s > 0), p(s * wide * 0.7, 0.0, 0.3), p(s * wide * 0.7, -0.12, -0.05), 0.018,
                "bike_chrome") for s in (-1, 1)],
    ])


def turbo(f):
    c = engine_centre(f)
    side = 0.5 if f.b["kind"] == "quad" else 0.25
    p = lambda dx, dy, dz: f.loc(add(c, (dx, dy, dz)))
    return holder("parts7", [
        [box("airbox", p(side - 0.06, 0.14, 0.08), (0.08, 0.1, 0.12), "bike_black")],
        [cyl("podfilter", p(side, 0.16, 0.08), 0.065, 0.12, "part_red", rot=ALONG_X, segments=14)],
        [cyl("smallturbo", p(side, 0.18, 0.1), 0.09, 0.08, ["bike_chrome", "bike_exhaust"], rot=ALONG_X,
             segments=18), f.pipe("turbopipe", add(c, (side, 0.24, 0.1)), add(c, (side - 0.1, 0.34, -0.12)), 0.03,
                                  "bike_chrome")],
        [cyl("bigturbo", p(side + 0.02, 0.2, 0.1), 0.13, 0.1, ["part_titanium", "bike_black"], rot=ALONG_X,
             segments=20), f.box("intercooler2", add(c, (0, 0.34, 0.42)), (0.38, 0.2, 0.05), "bike_radiator")],
        [cyl("twinturbo%d" % (s > 0), p(s * side, 0.18, 0.1), 0.095, 0.08, ["part_gold", "bike_black"], rot=ALONG_X,
             segments=18) for s in (-1, 1)],
    ])


def tank(f):
    t = tank_top(f)
    hx = f.head
    p = lambda dx, dy, dz: add(t, (dx, dy, dz))
    return holder("parts8", [
        [f.box("tankpad", p(0, 0.0, -0.1), (0.14, 0.012, 0.12), "bike_black")],
        [f.box("tankstripe%d" % (s > 0), p(s * 0.045, 0.004, 0), (0.04, 0.012, 0.4), "part_red") for s in (-1, 1)],
        [f.box("tankbag", p(0, 0.06, 0), (0.24, 0.12, 0.24), "part_carbon"),
         f.box("tankbaglid", p(0, 0.125, 0), (0.2, 0.012, 0.2), "part_red")],
        [f.box("tallscreen", add(hx, (0, 0.22, 0.12)), (0.36, 0.32, 0.015), "bike_glass", rot=(-22, 0, 0)),
         f.box("screenframe", add(hx, (0, 0.06, 0.16)), (0.38, 0.03, 0.06), "bike_black")],
        [f.box("winglet%d" % (s > 0), (s * 0.27, f.AH + 0.36, hx[2] - 0.08), (0.12, 0.015, 0.16), "part_carbon",
               rot=(0, 0, s * -12)) for s in (-1, 1)] +
        [f.box("racenumber", p(0, 0.004, 0.05), (0.12, 0.012, 0.12), "bike_plate")],
    ])


def body_holders(f, tip):
    """The holders that hang under MainBody2."""
    return [exhaust(f, tip), seat(f), guards(f), turbo(f), tank(f)]
