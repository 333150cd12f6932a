"""The endless road in the riding scenes 2..4: the road generator takes over from the world
piece where its closing flat ends, and the distance counter keeps the endless record."""
import menus
import road_loop
import road_tiles
from nodes import node, comp
from widgets import label
from hud import shadowed
from worlds import COURSE_ORIGIN

# The bike rides along +x and cannot steer, so these worlds draw no curves and put no
# obstacles on the lanes (a car knocked across the road by one would block the rider for
# good): hills, traffic and side dressing. The height band is about the world piece's height,
# which lies 26 m down.
SETTINGS = dict(roadHardess=0, hills=20, traffic=30, spoilers=0, props=80, max_height=30)


def generator_objects(number):
    x = road_loop.chain_start()
    start = (float(x), COURSE_ORIGIN[1] - road_loop.SINK, COURSE_ORIGIN[2])
    s = SETTINGS
    gen = road_tiles.generator_fields(s["roadHardess"], s["hills"], s["traffic"], s["spoilers"], s["props"],
                                      s["max_height"], start, 90.0)
    return [
        node("roadstart", start, comps=[comp("roadstarter", startWithin=150.0, rideScene=number)], children=[
            node("roadGenerate", None, active=False, comps=[gen])]),
        node("distanceCounter", None, comps=[comp("distanceCounter", record2paikka="Canvas/record2")]),
        node("floatingorigin", None, comps=[comp("floatingorigin", shiftBeyond=3000.0)]),
    ]


def record_line():
    return shadowed(label("record2", "", (520, 36), 26, (0.75, 0.95, 1.0, 1.0), pos=(0, -24), anchor=(0.5, 1)))


def _find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        hit = _find(o.get("children", []), name)
        if hit:
            return hit
    return None


def _save_record_first(button):
    """Every way out of the ride keeps the distance record."""
    for c in button["components"]:
        if c["type"] == "Button":
            c["onClick"] = [{"target": "distanceCounter", "component": "distanceCounter", "op": "tarkastaenkka"}] + \
                c.get("onClick", [])


def make_endless(sc, number):
    """Swaps scene 1's leapfrogging road for the generator."""
    objects = [o for o in sc["objects"] if not o["name"].startswith("roadloop")]
    canvas = _find(objects, "Canvas")
    canvas["children"].append(record_line())
    for name in ("restartbutton", "garagebutton"):
        _save_record_first(_find(objects, name))
    # Restart rides this scene again: the free ride's world number has no scene of its own.
    restart = _find(objects, "restartbutton")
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
