"""The seven pedal bicycles "mopo0".."mopo6", the pop-up "coinprefab" and the bicycle riding
scene "bicycle" (its props, and the flying boost "boost0liikkuva", are course_props.py's).

Layout of a bicycle (names are what the bicycle code looks up):
  root: Rigidbody, frame BoxCollider, bicycle_code
    coll_front_wheel, coll_rear_wheel > rearwheel   wheel colliders; the rear mesh follows its spring
    CoM                                             the centre-of-mass marker
    mainparenttii (at the rear axle, the wheelie pivot) > body
      frame tubes, seat, steer (handlebar), fork_down, etupaikka > frontwheel,
      bicycle_pedals (crank, pedalControls) > pedalLeft, pedalRight, char_anim (the rider)
The physical body never lifts in a wheelie: only mainparenttii turns.
"""

import course_props

from geom import add, sub, mul, length, aim_y, r
from nodes import node, comp, box, cyl, sphere, shape_comp, renderer, image, ALONG_X
from rider import build_rider
from ui import YELLOW, WHITE, BACKDROP
from widgets import ui, label, button, dock, CANVAS, DARK, BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT

# name, frame colour, wheel radius, wheelbase, mass, then the look: tyre width, handlebar half
# width, saddle height change and the extra parts it carries.
BICYCLES = [
    ("Rookie", "#2f7fd8", 0.33, 1.02, 200.0, 0.05, 0.28, 0.0, ()),
    ("Street", "#d83a2f", 0.34, 1.04, 200.0, 0.045, 0.27, 0.02, ("fenders",)),
    ("Trail", "#39a84a", 0.35, 1.08, 210.0, 0.08, 0.34, 0.0, ("forkcrowns",)),
    ("Jumper", "#f0b429", 0.31, 0.98, 190.0, 0.06, 0.3, -0.12, ("pegs",)),
    ("Cruiser", "#8e44ad", 0.36, 1.12, 220.0, 0.07, 0.38, -0.03, ("fenders", "basket")),
    ("Racer", "#e8e8e8", 0.35, 1.06, 195.0, 0.028, 0.22, 0.06, ("drops",)),
    ("Night", "#222428", 0.34, 1.04, 205.0, 0.05, 0.28, 0.0, ("lamp", "fenders")),
]
NORMAL_COM = -0.5
SUSPENSION = 0.12
CRANK = 0.17
GROUND_Y = 0.0
SPAWN = (0.0, 0.3, 0.0)


def materials():
    out = {"cycle_saddle": {"color": "#1d1b1a"}, "cycle_grip": {"color": "#111111"},
           "cycle_lava": {"color": "#ff5a14", "unlit": True}, "cycle_boost": {"color": "#ffd21f", "unlit": True},
           "cycle_este": {"color": "#b3362b"}, "cycle_finish": {"color": [1.0, 1.0, 1.0, 0.35]},
           "cycle_ramp": {"color": "#9a7a52"}}
    for i, (_, colour, *_rest) in enumerate(BICYCLES):
        out["cycle%d_frame" % i] = {"color": colour}
    return out


def tube(name, p0, p1, radius, mat):
    d = sub(p1, p0)
    return cyl(name, mul(add(p0, p1), 0.5), radius, length(d), mat, rot=aim_y(d), segments=10)


def wheel_mesh(name, R, width=0.05):
    parts = [cyl("tyre", (0, 0, 0), R, width, "bike_tyre", rot=ALONG_X, segments=24),
             cyl("rim", (0, 0, 0), R * 0.88, width + 0.006, "bike_chrome", rot=ALONG_X, segments=24),
             cyl("hub", (0, 0, 0), 0.035, 0.1, "bike_chrome", rot=ALONG_X, segments=8)]
    for k in range(4):
        parts.append(box("spoke%d" % k, (0, 0, 0), (0.01, R * 1.7, 0.012), "bike_frame_grey", rot=(45 * k, 0, 0)))
    return node(name, None, children=parts)


def crank(frame_mat):
    """The crank at the bottom bracket; the pedals turn back as it turns, so they stay level."""
    def pedal(name, side):
        return node(name, (side * 0.12, 0.0, side * CRANK), children=[
            box("pedalplate", (side * 0.03, 0, 0), (0.09, 0.02, 0.07), "bike_black")])
    return [box("crankarm", (0.09, 0, 0), (0.015, 0.02, 2 * CRANK + 0.02), "bike_chrome"),
            box("crankarm2", (-0.09, 0, 0), (0.015, 0.02, 2 * CRANK + 0.02), "bike_chrome"),
            cyl("chainring", (0.07, 0, 0), 0.1, 0.01, frame_mat, rot=ALONG_X, segments=16),
            pedal("pedalRight", 1), pedal("pedalLeft", -1)]


def strip_physics(n):
    """The bicycle rider is posed only: no ragdoll bodies that could push the bike."""
    n["components"] = [c for c in n.get("components", [])
                       if c["type"] not in ("Rigidbody", "ConeTwistJoint", "HingeJoint", "CapsuleCollider",
                                            "SphereCollider", "BoxCollider")]
    if not n["components"]:
        del n["components"]
    for c in n.get("children", []):
        strip_physics(c)


def extras(kinds, R, L, head, mat):
    """The parts that set one bicycle apart, in the body's frame."""
    out = []
    if "fenders" in kinds:
        out += [box("fenderrear", (0.0, R + 0.05, -0.05), (0.07, 0.012, 0.5), mat, rot=(12, 0, 0)),
                box("fenderfront", (0.0, R + 0.05, L + 0.02), (0.07, 0.012, 0.42), mat, rot=(-10, 0, 0))]
    if "basket" in kinds:
        out.append(box("basket", add(head, (0.0, -0.02, 0.2)), (0.3, 0.2, 0.22), "cycle_saddle"))
    if "lamp" in kinds:
        out.append(cyl("lamp", add(head, (0.0, 0.0, 0.08)), 0.04, 0.06, "bike_headlight", rot=(90, 0, 0)))
    if "pegs" in kinds:
        out += [cyl("pegrear", (0.0, 0.0, 0.0), 0.025, 0.34, "bike_chrome", rot=ALONG_X),
                cyl("pegfront", (0.0, 0.0, L), 0.025, 0.34, "bike_chrome", rot=ALONG_X)]
    if "forkcrowns" in kinds:
        out.append(box("forkcrown", add(head, (0.0, -0.12, 0.04)), (0.16, 0.04, 0.06), "bike_black"))
    if "drops" in kinds:
        for side in (-1, 1):
            out.append(tube("drop%d" % (side + 1), add(head, (side * 0.22, 0.12, -0.1)),
                            add(head, (side * 0.22, -0.02, 0.02)), 0.013, "bike_chrome"))
    return out


def bicycle(i):
    name, colour, R, L, mass, tyre, bar, lift, kinds = BICYCLES[i]
    mat = "cycle%d_frame" % i
    # Body frame: origin at the rear axle, z forward.
    bb = (0.0, 0.02, 0.42 * L)
    seat = (0.0, 0.62 + R - 0.33 + lift, 0.16 * L)
    head = (0.0, 0.58 + R - 0.33, 0.86 * L)
    front = (0.0, 0.0, L)
    grips = [add(head, (-bar + 0.03, 0.12, -0.12)), add(head, (bar - 0.03, 0.12, -0.12))]
    hip = add(seat, (0.0, 0.1, 0.0))
    pedals = [add(bb, (-0.12, 0.0, -CRANK)), add(bb, (0.12, 0.0, CRANK))]
    body_path = "mainparenttii/body"
    rider_path = body_path + "/char_anim"
    rider, _facts = build_rider(rider_path, hip, grips, pedals, -15.0,
                                {"suit": mat, "leather": "rider_leather", "reach": 0.86})
    strip_physics(rider)
    rider["name"] = "char_anim"
    rider["position"] = r(hip)
    rider["components"] = [
        comp("Animator"),
        comp("pedalrider", leftHand=body_path + "/steer/leftgrip", rightHand=body_path + "/steer/rightgrip",
             leftFoot=body_path + "/bicycle_pedals/pedalLeft", rightFoot=body_path + "/bicycle_pedals/pedalRight")]
    steer = node("steer", head, children=[
        tube("stem", (0, 0, 0), (0, 0.1, -0.05), 0.018, mat),
        tube("bar", (-bar, 0.12, -0.1), (bar, 0.12, -0.1), 0.014, "bike_chrome"),
        node("leftgrip", sub(grips[0], head), children=[cyl("grip", (0, 0, 0), 0.02, 0.1, "cycle_grip", rot=ALONG_X)]),
        node("rightgrip", sub(grips[1], head), children=[cyl("grip", (0, 0, 0), 0.02, 0.1, "cycle_grip",
                                                           rot=ALONG_X)])])
    frame = [
        tube("toptube", seat, head, 0.022, mat),
        tube("downtube", bb, head, 0.026, mat),
        tube("seattube", bb, seat, 0.022, mat),
        tube("chainstayL", (-0.06, 0, 0), add(bb, (-0.04, 0, 0)), 0.012, mat),
        tube("chainstayR", (0.06, 0, 0), add(bb, (0.04, 0, 0)), 0.012, mat),
        tube("seatstayL", (-0.06, 0, 0), add(seat, (-0.03, -0.05, 0)), 0.011, mat),
        tube("seatstayR", (0.06, 0, 0), add(seat, (0.03, -0.05, 0)), 0.011, mat),
        tube("forkL", add(head, (-0.05, 0, 0)), (-0.05, 0.0, L), 0.014, mat),
        tube("forkR", add(head, (0.05, 0, 0)), (0.05, 0.0, L), 0.014, mat),
        box("saddle", add(seat, (0, 0.03, -0.02)), (0.14, 0.05, 0.26), "cycle_saddle"),
        steer,
        node("fork_down", (0.0, -0.15, L)),
        node("etupaikka", front, children=[wheel_mesh("frontwheel", R, tyre)]),
        node("bicycle_pedals", bb, comps=[comp("pedalControls", pedalLeft=body_path + "/bicycle_pedals/pedalLeft",
                                                pedalRight=body_path + "/bicycle_pedals/pedalRight", CoM="CoM",
                                                veloMan=rider_path, stuntBike=".")],
             children=crank(mat)),
        rider,
    ] + extras(kinds, R, L, head, mat)
    wheel_fields = dict(radius=R, mass=8.0, suspensionDistance=SUSPENSION, spring=22000.0, damper=2500.0,
                        targetPosition=0.5, forceAppPointDistance=0.1)
    children = [
        node("coll_front_wheel", (0.0, SUSPENSION * 0.5, L / 2), comps=[comp("WheelCollider", **wheel_fields)]),
        node("coll_rear_wheel", (0.0, SUSPENSION * 0.5, -L / 2), comps=[comp("WheelCollider", **wheel_fields)],
             children=[wheel_mesh("rearwheel", R, tyre)]),
        node("CoM", (0.0, NORMAL_COM, 0.0)),
        node("mainparenttii", (0.0, 0.0, -L / 2), children=[node("body", None, children=frame)]),
    ]
    code = comp("bicycle_code", coll_frontWheel="coll_front_wheel", coll_rearWheel="coll_rear_wheel",
                meshFrontWheel=body_path + "/etupaikka/frontwheel", meshRearWheel="coll_rear_wheel/rearwheel",
                CoM="CoM", normalCoM=NORMAL_COM, steeringWheel=body_path + "/steer",
                suspensionFront_down=body_path + "/fork_down", mainparenttii="mainparenttii",
                frontBrakePower=20.0, LegsPower=10.0, airRes=6.0, boostTemplate="boost0liikkuva",
                popupTemplate="coinprefab")
    rb = comp("Rigidbody", mass=mass, drag=0.0, angularDrag=7.0, autoCenterOfMass=False,
              centerOfMass=[0.0, NORMAL_COM, 0.0])
    frame_box = comp("BoxCollider", center=[0.0, 0.4, 0.0], size=r((0.14, 0.3, L * 0.7)))
    return node("mopo%d" % i, None, comps=[rb, frame_box, code], children=children)


def coinprefab():
    return node("coinprefab", None, comps=[
        comp("UiRect", size=[520.0, 110.0], anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5]),
        image(BACKDROP, "rounded", raycast=False), comp("coinprefab", maxtime=50.0)],
        children=[node("label", None, comps=[
            comp("UiRect", size=[520.0, 110.0], anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5]),
            {"type": "Text", "text": "", "fontSize": 40, "color": list(YELLOW), "alignment": 1,
             "verticalAlignment": 1}])])


def templates():
    out = {"mopo%d" % i: bicycle(i) for i in range(len(BICYCLES))}
    out["coinprefab"] = coinprefab()
    return out


# ------------------------------------------------------------------ the riding scene

def own(component, op, arg=None):
    b = {"target": "", "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def controls(op, arg=None):
    b = {"target": "@mobileControls", "component": "keyboardControls", "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def stunt(n):
    return {"target": "@bicycle_pedals", "component": "pedalControls", "op": "stuntnumero", "arg": n}


BLUE = (0.2, 0.55, 0.9, 0.85)
GREY = (0.12, 0.14, 0.2, 0.85)


def hud():
    stunts = ["FLIP", "TURN", "HOP", "SHIFT"]
    kids = [
        ui("coinpanel", (16, -16), (270, 66), [image(DARK, "rounded", raycast=False)], anchor=(0, 1), pivot=(0, 1),
           children=[ui("coinicon", (-100, 0), (44, 44), [image(YELLOW, "circle", raycast=False)]),
                     label("coins", "0", (180, 60), 38, YELLOW, pos=(30, 0), align=0)]),
        label("record", "Record: m", (360, 50), 30, WHITE, pos=(-20, -30), anchor=(1, 1), pivot=(1, 1), align=2),
        label("currentwheelie", "", (600, 80), 54, WHITE, pos=(0, -70), anchor=(0.5, 1)),
        ui("milestone", (0, -130), (300, 50), [image(DARK, "rounded", raycast=False)], anchor=(0.5, 1), children=[
            ui("coin2icon", (-110, 0), (36, 36), [image(YELLOW, "circle", raycast=False)]),
            label("coins2", "25m", (120, 44), 32, YELLOW, pos=(-30, 0)),
            label("coins2a", "/    1", (120, 44), 28, WHITE, pos=(80, 0))]),
        ui("wheeliemeter", (20, -170), (30, 200), [image((0, 1, 0, 1), "rounded", raycast=False)], anchor=(0, 1),
           pivot=(0, 1)),
        ui("wheeliepoint", (60, -270), (40, 8), [image(WHITE, "solid", raycast=False)], anchor=(0, 1)),
        ui("nitroicon", (-40, -100), (60, 60), [comp("Image", color=[0.3, 0.7, 1.0, 1.0], sprite="circle",
                                                     fillAmount=0.0, fillMethod=2, raycastTarget=False)],
           anchor=(1, 1)),
        ui("godparent", (-110, -100), (60, 60), anchor=(1, 1), children=[
            ui("godglow", (0, 0), (80, 80), [image((1.0, 0.9, 0.3, 0.4), "circle", raycast=False)], active=False),
            ui("godmodeicon", (0, 0), (60, 60), [comp("Image", color=[1.0, 0.85, 0.2, 1.0], sprite="circle",
                                                      fillAmount=0.0, fillMethod=2, raycastTarget=False)])]),
        ui("Stick", (-160, 200), (10, 10), [comp("pedalgas")], anchor=(1, 0)),
        ui("voimaparent", (0, 120), (320, 40), anchor=(0.5, 0), children=[
            ui("charge", (0, 0), (320, 30), [comp("Slider", minValue=0.0, maxValue=100.0, interactable=False,
                                                  fillColor=[1.0, 0.6, 0.1, 1.0])], active=False)]),
        dock(button("Accel", (505, -215), (200, 200), "PEDAL", (0.2, 0.75, 0.3, 0.85), 40,
                    down=[controls("poljetaan", 130.0)], up=[controls("eipoljeta", 130.0)]), BOTTOM_RIGHT),
        dock(button("pedaleasy", (505, -50), (160, 90), "EASY", (0.2, 0.6, 0.3, 0.85), 30,
                    down=[controls("poljetaan", 60.0)], up=[controls("eipoljeta", 60.0)]), BOTTOM_RIGHT),
        dock(button("Brake", (300, -150), (150, 120), "BRAKE", (0.85, 0.22, 0.2, 0.85), 34,
                    down=[controls("jarruu")], up=[controls("eikaasua")]), BOTTOM_RIGHT),
        dock(button("left", (-540, -240), (150, 150), "<", BLUE, 64,
                    down=[controls("leftii")], up=[controls("eikaannyy")]), BOTTOM_LEFT),
        dock(button("right", (-370, -240), (150, 150), ">", BLUE, 64,
                    down=[controls("rightii")], up=[controls("eikaannyy")]), BOTTOM_LEFT),
        dock(button("jumpbutton", (-455, -70), (200, 90), "JUMP", (0.9, 0.55, 0.1, 0.85), 34,
                    down=[controls("valmistautuuhyppyyn")], up=[controls("hyppyvalmis")]), BOTTOM_LEFT),
        dock(ui("stuntrow", (0, -290), (520, 110), children=[
            button("trick%d" % k, (-195 + 130 * k, 0), (116, 100), stunts[k], GREY, 26,
                   down=[stunt(k), own("stuntbuttonnew", "clickmenow")], extra=[comp("stuntbuttonnew")])
            for k in range(4)]), BOTTOM),
        button("pausebutton", (16, -96), (120, 54), "MENU", GREY, 24,
               click=[{"target": "restart", "component": "restart", "op": "showmenu"}], anchor=(0, 1), pivot=(0, 1)),
    ] + course_props.bicycle_hud_signs() + [
        menu(),
    ]
    return node("Canvas", None, comps=[comp("Canvas", **CANVAS)], children=kids)


def menu():
    """The end panel "menu": resume ("close"), ride again and back to the garage."""
    scene_action = [comp("pyoranaloitus")]
    return ui("menu", (9990, 0), (560, 420), [image((0.06, 0.07, 0.1, 0.92), "rounded")], children=[
        label("menutext", "", (500, 160), 40, WHITE, pos=(0, 100)),
        button("close", (0, -20), (300, 70), "Continue", GREY, 30, click=[own("pyoranaloitus", "jatka")],
               extra=scene_action),
        button("restartbutton", (-130, -120), (240, 80), "Ride again", (0.2, 0.6, 0.3, 0.9), 30,
               click=[own("pyoranaloitus", "uudestaan")], extra=scene_action, caption_name="menurestarttext"),
        button("garagebutton", (130, -120), (240, 80), "Garage", (0.55, 0.55, 0.6, 0.95), 30,
               click=[own("pyoranaloitus", "tallille")], extra=scene_action)])


def course():
    """A straight with a ramp, a gap jump, an obstacle, a lava pit and the finish; the next
    courses are built on the same names (Street, este, lava, maali, nollaus)."""
    road = node("road", (0.0, GROUND_Y, -30.0), tag="Street", comps=[
        shape_comp("road", length=700.0, width=10.0, slope=0.0, thickness=0.4, lanes=2, marks=True),
        renderer(["road_asphalt", "road_kerb"]), comp("MeshCollider")])
    grass = node("ground", (0.0, GROUND_Y - 0.8, -100.0), comps=[
        shape_comp("road", length=1000.0, width=300.0, thickness=1.0, lanes=1, marks=False),
        renderer(["ground_grass", "ground_grass"], shadows=False), comp("MeshCollider")])
    ramp = box("ramp", (0.0, 0.25, 90.0), (3.0, 0.15, 6.0), "cycle_ramp", rot=(-12, 0, 0), collider=True)
    este = box("este1", (3.5, 0.6, 150.0), (1.0, 1.2, 1.0), "cycle_este", collider=True, tag="este")
    lava = box("lavapit", (0.0, -0.15, 420.0), (10.0, 0.3, 12.0), "cycle_lava", collider=True, tag="lava")
    finish = node("maali", (0.0, 1.5, 600.0), tag="maali", comps=[
        shape_comp("box", size=[10.0, 3.0, 0.6]), renderer("cycle_finish", shadows=False),
        comp("BoxCollider", size=[10.0, 3.0, 0.6], isTrigger=True)])
    catch = node("nollaus", (0.0, -6.0, 200.0), tag="nollaus", comps=[comp("BoxCollider", size=[400.0, 1.0, 1400.0])])
    return [road, grass, ramp, este, lava, finish, catch] + course_props.bicycle_course_props()


def sound(name):
    return node(name, None, comps=[
        comp("AudioSource", clip="cycle_pedal", volume=0.8, loop=False, playOnAwake=False),
        comp("cyclesound", polkee="cycle_pedal", vapaapoljenta="cycle_freewheel", crashaa="cycle_sting")])


def scene():
    objects = [
        node("Main Camera", (SPAWN[0] + 3.2, SPAWN[1] + 1.3, SPAWN[2] - 2.2), (15, -55, 0), comps=[
            comp("Camera", fieldOfView=58.0, nearClip=0.1, farClip=1200.0), comp("pyorakamera")]),
        node("Directional Light", (0.0, 40.0, 0.0), (50, -30, 0), comps=[comp(
            "Light", color=[1.0, 0.96, 0.88, 1.0], intensity=1.1, shadows=2, shadowStrength=0.7,
            shadowResolution=2, shadowDistance=60.0)]),
        node("Environment", None, comps=[comp("RenderSettings", skyMaterial="sky_day",
                                              ambientColor=[0.45, 0.48, 0.55, 1.0], fog=True,
                                              fogColor=[0.8, 0.86, 0.93, 1.0], fogStart=120.0, fogEnd=700.0)]),
        node("spawnplace", SPAWN),
        node("gameScenario", None, comps=[comp("controlHub")]),
        node("mobileControls", None, comps=[comp("keyboardControls", voimaparent="Canvas/voimaparent",
                                                 voimaslider="Canvas/voimaparent/charge")]),
        node("restart", None, comps=[comp("restart")]),
        hud(),
        node("spawnaaja", None, comps=[comp("spawnaaja", hintTemplate="ui/tuto1hint")]),
        sound("sound1"),
        sound("sound2"),
    ] + course()
    return {"name": "bicycle", "objects": objects}

