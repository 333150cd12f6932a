"""The endless road in the riding scenes 2..4: the road generator takes over from the world
piece where its closing flat ends, and the distance counter keeps the endless record."""
import menus
import road_loop
import road_tiles
from nodes import find_node, node, comp
from widgets import label
from hud import shadowed
from worlds import COURSE_ORIGIN

# Each world draws every curve severity (a difficulty of 55 spans straights and all ten curves
# alike), hills, lane obstacles, traffic and side dressing. The height band is about the world
# piece's height, which lies 26 m down.
SETTINGS = {
    2: dict(roadHardess=55, hills=20, traffic=30, spoilers=15, props=80, max_height=30),
    3: dict(roadHardess=55, hills=30, traffic=25, spoilers=20, props=70, max_height=40),
    4: dict(roadHardess=55, hills=10, traffic=35, spoilers=10, props=90, max_height=20),
}


def generator_objects(number):
    x = road_loop.chain_start()
    start = (float(x), COURSE_ORIGIN[1] - road_loop.SINK, COURSE_ORIGIN[2])
    s = SETTINGS[number]
    gen = road_tiles.generator_fields(s["roadHardess"], s["hills"], s["traffic"], s["spoilers"], s["props"],
                                      s["max_height"], start, 90.0)
    return [
        node("roadstart", start, comps=[comp("roadstarter", startWithin=150.0, rideScene=number)], children=[
            node("roadGenerate", None, active=False, comps=[gen])]),
        node("distanceCounter", None, comps=[comp("distanceCounter", record2paikka="Canvas/record2")]),
        node("floatingorigin", None, comps=[comp("floatingorigin", shiftBeyond=3000.0)]),
        node("bikesteer", None, comps=[comp("BikeSteer")]),
    ]


def record_line():
    return shadowed(label("record2", "", (520, 36), 26, (0.75, 0.95, 1.0, 1.0), pos=(0, -24), anchor=(0.5, 1)))


STEER_TIPS = dict(phone="Turn the phone like a steering wheel to steer", keys="Q and E steer left and right",
                  pad="Q and E or the left stick steer left and right")


def steer_tip():
    """How to steer, in the words of the device, for the first 15 seconds."""
    tip = shadowed(label("steertip", STEER_TIPS["keys"], (720, 36), 26, (1.0, 1.0, 1.0, 1.0), pos=(0, -64),
                         anchor=(0.5, 1)))
    tip["components"] += [comp("DeviceTip", text="Canvas/steertip", **STEER_TIPS), comp("coinprefab", maxtime=750.0)]
    return tip


def _save_record_first(button):
    """Every way out of the ride keeps the distance record."""
    for c in button["components"]:
        if c["type"] == "Button":
            c["onClick"] = [{"target": "distanceCounter", "component": "distanceCounter", "op": "tarkastaenkka"}] + \
                c.get("onClick", [])


def make_endless(sc, number):
    """Swaps scene 1's leapfrogging road for the generator."""
    objects = [o for o in sc["objects"] if not o["name"].startswith("roadloop")]
    canvas = find_node(objects, "Canvas")
    canvas["children"] += [record_line(), steer_tip()]
    for name in ("restartbutton", "garagebutton"):
        _save_record_first(find_node(objects, name))
    # Restart rides this scene again: the free ride's world number has no scene of its own.
    restart = find_node(objects, "restartbutton")
    for c in restart["components"]:
        if c["type"] == "Button":
            c["onClick"].append({"target": "roadstart", "component": "roadstarter", "op": "again"})
    # The road is built some 130..180 m ahead; the haze closes in before its end shows.
    for o in objects:
        if o["name"] == "Environment":
            for c in o["components"]:
                if c["type"] == "RenderSettings":
                    c.update(fogStart=50.0, fogEnd=150.0)
    sc["objects"] = objects + generator_objects(number)
    return sc
