"""The timed modes: survival, the time challenge and the daily event in the riding scene (their
objects, HUD lines, minimap and result part of the end-of-ride panel), the touch trail on the
riding camera, the cars survival sends, and the garage window that starts them."""
from nodes import find_node, node, comp, box, cyl, image, text
from ui import YELLOW, WHITE
from widgets import ui, label, button, dock, full_screen, PANEL, RIGHT, BOTTOM_RIGHT
from hud import shadowed
from worlds import COURSE_ORIGIN

# World numbers (the game's road/survival_rules.h has the same).
DAILY_EVENT = 0
SURVIVAL = 2200
TIME_CHALLENGE_FIRST = 401
TIME_CHALLENGE_LEVELS = 31
DAILY_SETUPS = 4
CAR_TEMPLATES = ["road/tyhmaauto%d" % k for k in range(1, 5)]
CAR_PAINTS = ["car_red", "car_blue", "car_white", "car_yellow"]
# m/s of each template; the fourth leaves from the slot behind the rider.
CAR_SPEEDS = [12.0, 16.0, 14.0, 13.0]

# The minimap covers the course from a little behind the start to past the farthest finish
# (the daily event's, 400 m out): map y follows the world's x, map x the world's -z.
MAP_SIZE = (100, 200)
MAP_FROM, MAP_TO = COURSE_ORIGIN[0] - 10.0, COURSE_ORIGIN[0] + 430.0
MAP_MULTIPLIER = round((MAP_TO - MAP_FROM) / MAP_SIZE[1], 3)
MAP_PLUSMINUS = round(-COURSE_ORIGIN[2] / MAP_MULTIPLIER, 3)
MAP_PLUSMINUS2 = round((MAP_FROM + MAP_TO) / 2.0 / MAP_MULTIPLIER, 3)


# ---------------------------------------------------------------- the riding scene

def _has(n, kind):
    return any(c["type"] == kind for c in n.get("components", []))


def task_panel():
    """What the mode asks, under its clock; the mode shows it."""
    return ui("survivaltaskpanel", (0, -262), (780, 84), [image((0.05, 0.06, 0.09, 0.7), "rounded", raycast=False)],
              anchor=(0.5, 1), active=False, children=[
                  label("survivaltasktitle", "", (760, 36), 28, YELLOW, pos=(0, 18)),
                  label("survivaltasktext", "", (760, 34), 24, WHITE, pos=(0, -20))])


def minimap_panel():
    """The map of the course's roads with the rider's and the finish's markers."""
    w, h = MAP_SIZE
    mapper = comp("minimap", multiplier=MAP_MULTIPLIER, plusminus=MAP_PLUSMINUS, plusminus2=MAP_PLUSMINUS2)
    return dock(ui("minimapparent", (565, 30), (w, h), [image((0.04, 0.1, 0.06, 0.75), "rounded", raycast=False),
                                                        mapper], active=False, children=[
        ui("minimaproads", (0, 0), (w, h), [comp("minimaplayout", minWidth=8.0)]),
        ui("mylocation2", (0, 0), (30, 6), [image((1.0, 0.25, 0.2, 1.0), raycast=False)]),
        ui("mylocation", (0, 0), (14, 14), [image((0.2, 0.9, 1.0, 1.0), "circle", raycast=False)])]), RIGHT)


def result_part(size):
    """The modes' own result on the end-of-ride panel, over the crash message."""
    return ui("survivalresultpart", (0, 0), size, [image(PANEL[:3] + (1.0,), "rounded")], active=False, children=[
        label("survivalresulttitle", "", (640, 80), 52, YELLOW, pos=(0, 150)),
        label("survivalresulttext", "", (640, 200), 32, WHITE, pos=(0, 20))])


def _canvas_additions(canvas):
    kids = canvas["children"]
    # The survival clock is the pop-up anchor "timetogold" made a text.
    clock = find_node(kids, "timetogold")
    if clock and not _has(clock, "Text"):
        clock["components"].append(text("", 56, WHITE))
        clock["components"][-1].update(shadowColor=[0.0, 0.0, 0.0, 0.7], shadowOffset=2.5)
    menu = find_node(kids, "gamemenu")
    place = kids.index(menu)
    # Under the end-of-ride panel, like the rest of the HUD.
    if not find_node(kids, "timeattacktext"):
        kids.insert(place, shadowed(label("timeattacktext", "", (600, 60), 44, YELLOW, pos=(0, -190),
                                          anchor=(0.5, 1))))
    kids.insert(place, task_panel())
    kids.insert(place, minimap_panel())
    size = tuple(menu["components"][0]["size"])
    # After the level-complete part, before the buttons, so Restart and Garage stay on top.
    menu["children"].insert(2, result_part(size))


def finish_line():
    """A gate across the road; the mode moves it to its distance."""
    x, y, z = COURSE_ORIGIN
    return node("maali", (x + 300.0, y + 2.0, z), tag="maali", comps=[
        comp("BoxCollider", size=[2.0, 40.0, 30.0], isTrigger=True), comp("finishgate")], children=[
        box("finishbanner", (0.0, 4.2, 0.0), (0.3, 0.8, 8.0), {"color": "#f2f2f2"}),
        box("finishpostL", (0.0, 1.0, -3.8), (0.3, 6.4, 0.3), {"color": "#d03020"}),
        box("finishpostR", (0.0, 1.0, 3.8), (0.3, 6.4, 0.3), {"color": "#d03020"})])


def daily_event():
    setups = [node("dailysetup%d" % k, None, active=False) for k in range(DAILY_SETUPS)]
    setups[2]["children"] = [finish_line()]
    return node("dailyevent", None, comps=[comp("dailyevent")], children=setups)


def survival_mode():
    """Four slots carried along with the rider: one behind in the rider's lane, whose car chases
    a rider who is slow, and three on the far side ahead, turned to cross the road, where the
    side camera shows them coming (each car meets a rider going at its own speed). Three cars
    wait at the start."""
    x, y, z = COURSE_ORIGIN
    slots = [("enemyplace1", (-30.0, 1.0, 0.0), 90.0), ("enemyplace2", (30.0, 1.0, 24.0), 180.0),
             ("enemyplace3", (36.0, 1.0, 26.0), 180.0), ("enemyplace4", (22.0, 1.0, 22.0), 180.0)]
    kids = [node(name, pos, (0.0, yaw, 0.0)) for name, pos, yaw in slots]
    carrier = node("enemyplaces", (x, y, z), comps=[comp("followmopo")], children=kids)
    fields = {"tyhmaauto%d" % (k + 1): path for k, path in enumerate(CAR_TEMPLATES)}
    return node("survival", None, comps=[comp("survival", autotjonos=3, **fields)], children=[carrier])


def time_challenge():
    return node("timechallenge", None, comps=[comp("timechallengetimer")], children=[finish_line()])


def add_to_riding(sc):
    """Adds the timed modes to a riding scene (scene 1)."""
    objects = sc["objects"]
    _canvas_additions(find_node(objects, "Canvas"))
    cam = find_node(objects, "Main Camera")
    cam["components"].append(comp("SC_CursorTrail"))
    objects.append(node("timedmodes", None, comps=[comp("timedmodes")],
                        children=[daily_event(), survival_mode(), time_challenge()]))
    return sc


def crossing_car(k):
    """A car survival sends: a body on the ground, moved by the game, hitting what it meets."""
    paint = CAR_PAINTS[k % len(CAR_PAINTS)]
    wheels = [(-0.8, 0.36, 1.25), (0.8, 0.36, 1.25), (-0.8, 0.36, -1.2), (0.8, 0.36, -1.2)]
    kids = [box("body", (0.0, 0.75, 0.0), (1.7, 0.6, 3.9), paint),
            box("cabin", (0.0, 1.3, -0.25), (1.5, 0.55, 2.0), paint),
            box("windscreen", (0.0, 1.3, 0.77), (1.4, 0.45, 0.04), "car_glass"),
            box("lightL", (-0.6, 0.85, 1.96), (0.3, 0.12, 0.04), "car_light"),
            box("lightR", (0.6, 0.85, 1.96), (0.3, 0.12, 0.04), "car_light")]
    kids += [cyl("wheel%d" % i, p, 0.36, 0.26, "bike_tyre", rot=(0, 0, 90), segments=14) for i, p in enumerate(wheels)]
    return node("tyhmaauto", comps=[
        comp("Rigidbody", mass=1100.0, isKinematic=True),
        comp("BoxCollider", size=[1.7, 1.5, 3.9], center=[0.0, 0.9, 0.0]),
        comp("tyhmaauto", speed=CAR_SPEEDS[k], across=28.0, lifetime=12.0)], children=kids)


# ---------------------------------------------------------------- the garage

GREEN = (0.2, 0.75, 0.3, 0.95)
BLUE = (0.2, 0.55, 0.95, 0.95)
PURPLE = (0.75, 0.3, 0.7, 1.0)
GREY = (0.55, 0.55, 0.6, 0.95)
CARD = (0.12, 0.14, 0.2, 0.95)
OPAQUE = (0.06, 0.07, 0.1, 1.0)
WINDOW = "Canvas/survivalwindow"


def _own(op):
    """A binding to the window's own component (paths in a template start at its root)."""
    return {"target": ".", "component": "survivalstart", "op": op}


def _card(name, x, title, about, children):
    return ui(name, (x, -30), (360, 460), [image(CARD, "rounded")], children=[
        label(name + "title", title, (340, 60), 34, YELLOW, pos=(0, 190)),
        label(name + "about", about, (330, 170), 22, WHITE, pos=(0, 90))] + children)


def _arrow(name, x, caption, op):
    return ui(name, (x, -60), (56, 56), [image(YELLOW, "circle"), comp("Button", onClick=[_own(op)])], children=[
        label("caption", caption, (56, 56), 34, (0.1, 0.1, 0.12, 1.0))])


def _start_button(name, caption, color, click, extra=()):
    """A start button that greys when the bike on show cannot be ridden: its colour is the
    button's tint over a white face."""
    b = button(name, (0, -170), (240, 80), caption, (1.0, 1.0, 1.0, 1.0), 34, click=click, extra=extra)
    tint = b["components"][2]
    tint["normalColor"] = list(color)
    tint["disabledColor"] = [0.32, 0.33, 0.36, 0.85]
    return b


def survival_window():
    """A full-screen window with one card per timed mode: what it asks, and its start."""
    survival = _card("survivalcard", -400, "Survival", "Cars come in growing waves: across the road ahead "
                     "and one from behind. Brake or speed up to dodge; one hit ends the ride. The "
                     "longest ride is your record.", [
                         label("survivalbesttext", "Best: -", (330, 40), 26, WHITE, pos=(0, -40)),
                         _start_button("survivalridebutton", "Ride", GREEN, [_own("ridesurvival")])])
    timed = _card("survivaltimecard", 0, "Time challenge", "Reach the finish line before the clock runs out: "
                  "20 s, from level 16 on 16 s, and 14 s on the last level. The map shows where the "
                  "finish is.", [
                      label("survivaltimeleveltext", "Level 1 /31", (230, 70), 24, WHITE, pos=(0, -50)),
                      _arrow("survivaltimeprevious", -140, "<", "minuslevel"),
                      _arrow("survivaltimenext", 140, ">", "pluslevel"),
                      _start_button("survivaltimebutton", "Start", BLUE, [_own("ridetimechallenge")])])
    daily = _card("survivaldailycard", 400, "Daily event", "One of four tasks, picked when the ride starts: "
                  "a wheelie, an endo, a fast wheelie or a finish line. You have 30 seconds.", [
                      _start_button("survivaldailybutton", "Start", PURPLE,
                                    [{"target": "", "component": "showoptions2", "op": "showopti"}],
                                    extra=[comp("showoptions2", shownumber=13)])])
    close = button("survivalclose", (570, 300), (110, 70), "Back", GREY, 30,
                   click=[_own("close")])
    return full_screen(ui("survivalwindow", (9990, 0), (1280, 720), [image(OPAQUE), comp("survivalstart")], children=[
        label("survivalwindowtitle", "Timed modes", (900, 70), 48, YELLOW, pos=(0, 300)),
        label("survivalownedtext", "", (900, 50), 28, (1.0, 0.55, 0.4, 1.0), pos=(0, -300)),
        survival, timed, daily, dock(close, (1, 1))]))


def add_to_garage(sc):
    """Adds the window and its button to the garage scene; the back key closes the window too."""
    canvas = find_node(sc["objects"], "Canvas")
    canvas["children"].append({"template": "ui/garage/survivalwindow", "name": "survivalwindow"})
    for c in canvas["components"]:
        if c["type"] == "garageback":
            c["closebuttons"] = c["closebuttons"] + ["survivalclose"]
    return sc


def templates():
    out = {path: crossing_car(k) for k, path in enumerate(CAR_TEMPLATES)}
    out["ui/garage/survivalwindow"] = survival_window()
    return out
