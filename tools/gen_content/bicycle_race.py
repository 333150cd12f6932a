"""The bicycle race: scene 6, where the rider and two rivals line up on a straight, a start
panel whose button runs the "Ready", "Set", "Go!" countdown (`gamelogic`), the bicycles held
at the line until it lets them go, and a finish banner; crossing it leads through the scene's
way back (four seconds) to scene 5, the ride-over screen with the race's result."""
import bicycles
import course_props
import menus
from geom import r
from nodes import find_node, node, comp, box, shape_comp, renderer, image
from ui import YELLOW, WHITE
from widgets import ui, label, button, CANVAS

FINISH_Z = 220.0
LANES = (("mopo", 0.0, 0), ("rider2", -2.5, 2), ("rider3", 2.5, 4))  # name, x, bicycle template
# A rival's pedalling: the rider's full pedal is 1.2, the easy one 0.5.
RIVAL_PEDAL = {"rider2": 0.38, "rider3": 0.3}
HELD = 126  # every position and rotation axis frozen until the countdown lets go
START_PANEL = "racestartpanel"


def course():
    """A straight with a start line and the finish banner at FINISH_Z, then room to roll out."""
    road = node("road", (0.0, bicycles.GROUND_Y, -30.0), tag="Street", comps=[
        shape_comp("road", length=FINISH_Z + 140.0, width=12.0, slope=0.0, thickness=0.4, lanes=3, marks=True),
        renderer(["road_asphalt", "road_kerb"]), comp("MeshCollider")])
    grass = node("ground", (0.0, bicycles.GROUND_Y - 0.8, -100.0), comps=[
        shape_comp("road", length=600.0, width=300.0, thickness=1.0, lanes=1, marks=False),
        renderer(["ground_grass", "ground_grass"], shadows=False), comp("MeshCollider")])
    start_line = box("startline", (0.0, 0.21, 1.2), (12.0, 0.02, 0.4), "scene_checker")
    finish = node("racefinish", (0.0, 0.0, FINISH_Z), children=[
        box("finishline", (0.0, 0.21, 0.0), (12.0, 0.02, 0.8), "scene_checker"),
        box("finishpostL", (-6.5, 2.0, 0.0), (0.3, 4.0, 0.3), "bike_black"),
        box("finishpostR", (6.5, 2.0, 0.0), (0.3, 4.0, 0.3), "bike_black"),
        box("finishbanner", (0.0, 4.2, 0.0), (13.3, 0.9, 0.12), "scene_checker")])
    catch = node("nollaus", (0.0, -6.0, 100.0), tag="nollaus", comps=[comp("BoxCollider", size=[400.0, 1.0, 800.0])])
    return [road, grass, start_line, finish, catch]


def riders():
    x, y, z = bicycles.SPAWN
    out = []
    for name, dx, template in LANES:
        n = {"name": name, "template": "mopo%d" % template, "position": r((x + dx, y, z)),
             "set": {".:bicycle_code": {"run": {"ismultiplayer": 1}}, ".:Rigidbody": {"constraints": HELD}}}
        if name in RIVAL_PEDAL:
            n["components"] = [comp("controlHub"), comp("racerider", pedal=RIVAL_PEDAL[name])]
        out.append(n)
    return out


def start_panel():
    start = button("racestartbutton", (0, -110), (300, 90), "START", (0.2, 0.75, 0.3, 0.95), 40, click=[
        {"target": "racelogic", "component": "gamelogic", "op": "starttii"},
        {"target": "bicyclerace", "component": "bicyclerace", "op": "aloita"}])
    return ui(START_PANEL, (0, 0), (720, 380), [image((0.06, 0.07, 0.1, 0.9), "rounded")], children=[
        label("racestarttitle", "Bicycle race", (640, 70), 52, YELLOW, pos=(0, 130)),
        label("racestartabout", "Three riders, %d m to the checkered banner. Press START: \"Ready\", \"Set\", "
              "\"Go!\" - the bicycles are held until Go!, so keep pedalling through the countdown. "
              "Beat both rivals to the line." % int(FINISH_Z), (640, 150), 28, WHITE, pos=(0, 20)),
        start])


def hud_parts():
    parts = [
        label("racecountdown", "", (900, 260), 110, YELLOW, pos=(0, 90)),
        label("raceclock", "", (300, 56), 40, WHITE, pos=(-20, -80), anchor=(1, 1), pivot=(1, 1), align=2),
        label("raceplace", "", (300, 48), 32, YELLOW, pos=(-20, -130), anchor=(1, 1), pivot=(1, 1), align=2),
    ]
    # They sit over the sky and the riders' backs.
    for p, offset in zip(parts, (4.0, 2.0, 2.0)):
        p["components"][-1].update(shadowColor=[0.0, 0.0, 0.0, 0.75], shadowOffset=offset)
    return parts


def race_scene():
    """Scene 6 on the bicycle scene's HUD, controls and menus: the single ride's course and its
    box notice go; the chase camera follows the rider; the garage button goes through
    "restart", which in this scene leads on to scene 5."""
    sc = bicycles.scene()
    sc["name"] = "bicyclerace"
    dropped = {n["name"] for n in bicycles.course()} | {"spawnaaja", "Main Camera"}
    hud_signs = {n["name"] for n in course_props.bicycle_hud_signs()}
    objects = [o for o in sc["objects"] if o["name"] not in dropped]
    x, y, z = bicycles.SPAWN
    objects[:0] = [
        node("chasecamera", (x, y + 1.2, z - 3.2), (12, 0, 0), comps=[
            comp("Camera", fieldOfView=62.0, nearClip=0.1, farClip=1200.0)]),
        node("camSwitcher", None, comps=[comp("camSwitcher", backCamera="chasecamera")]),
    ]
    for o in objects:
        if o["name"] == "Canvas":
            o["children"] = [c for c in o["children"] if c["name"] not in hud_signs]
            menu_at = next(i for i, c in enumerate(o["children"]) if c["name"] == "menu")
            o["children"][menu_at:menu_at] = hud_parts() + [start_panel()]
            garage = find_node([o], "garagebutton")
            button_comp = next(c for c in garage["components"] if c["type"] == "Button")
            button_comp["onClick"] = [{"target": "restart", "component": "restart", "op": "togaragee"}]
    objects += riders() + course() + [
        node("racelogic", None, comps=[
            comp("AudioSource", clip="startlight_red", volume=0.9, loop=False, playOnAwake=False),
            comp("gamelogic", textt="Canvas/racecountdown", mopo="mopo")]),
        node("bicyclerace", None, comps=[comp(
            "bicyclerace", mopo="mopo", rivals=[n for n, _, _ in LANES[1:]], maali="racefinish",
            startpanel="Canvas/" + START_PANEL, clocktext="Canvas/raceclock", placetext="Canvas/raceplace",
            resulttext="Canvas/racecountdown")]),
    ]
    sc["objects"] = objects
    return sc


def ride_over_scene():
    """Scene 5: "Ride over", the last race's place and times, and the way to the garage."""
    back = button("garagebutton", (0, -190), (320, 100), "Garage", (0.55, 0.55, 0.6, 0.95), font=40)
    menus.on_click(back, {"target": "restart", "component": "restart", "op": "togaragee"})
    canvas = node("Canvas", None, comps=[comp("Canvas", **CANVAS)], children=[
        ui("rideoverpanel", (0, 0), (900, 580), [image((0.06, 0.07, 0.1, 0.85), "rounded", raycast=False)]),
        label("title", "Ride over", (900, 100), 64, YELLOW, pos=(0, 180)),
        label("note", "", (860, 200), 36, pos=(0, 20)),
        back])
    objects = [
        node("Main Camera", (0, 2, -8), (10, 0, 0), comps=[comp("Camera", fieldOfView=60.0)]),
        node("Directional Light", (0, 10, 0), (50, 30, 0), comps=[comp("Light", shadows=0)]),
        node("Environment", None, comps=[comp("RenderSettings", skyMaterial={"color": "#28323e",
                                                                             "horizonColor": "#5a6b7c"})]),
        canvas,
        node("restart", None, comps=[comp("restart")]),
        node("raceresult", None, comps=[comp("raceresult", textt="Canvas/note")]),
    ]
    return {"name": "bicyclefinish", "objects": objects}


def mode_card():
    """The race's card in the window of other modes."""
    import modes_window
    return modes_window.card(
        "bicycleracecard", "Bicycle race", "Race two rivals on bicycles to the finish %d m away. Ready, "
        "Set, Go! lets the bikes go: be first over the line." % int(FINISH_Z), "bicycleracebutton", "Race",
        (0.2, 0.62, 0.45, 0.95), [{"target": "", "component": "bicycleracestart", "op": "ride"}],
        [comp("bicycleracestart")])
