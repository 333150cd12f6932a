"""The drag strip (world 1000) and the ghost race (world 1001) of the riding scene, and the
garage's race panel that starts them.

The riding scene's `racesetup` builds a mode's track and its canvas part when the stored world
number asks for it. Both tracks are laid in world coordinates round the scene's spawn point:
the drag bike rides along +z from there, the ghost-race bike along +x like every other world.
"""
import road_loop
from nodes import node, comp, shape_comp, renderer, box, cyl, sphere, capsule
from widgets import ui, label, button, dock, full_screen, RIGHT
from worlds import COURSE_ORIGIN, GROUND_DROP

DRAG_WORLD = 1000
GHOST_WORLD = 1001
WHITE = (1.0, 1.0, 1.0, 1.0)
YELLOW = (1.0, 0.86, 0.12, 1.0)
DIM = (0.78, 0.82, 0.9, 1.0)
PANEL = (0.07, 0.08, 0.11, 1.0)
GREEN = (0.18, 0.62, 0.28, 1.0)
BLUE = (0.2, 0.42, 0.7, 1.0)
RED = (0.72, 0.2, 0.18, 1.0)
DARK_LAMP = [0.16, 0.16, 0.18, 1.0]

# The drag strip: a quarter mile from the start line, then road enough that a bike held at
# full throttle under the result panel for well over a minute still has road under it.
DRAG_LENGTH = 402.0
DRAG_PIECE = 500.0
DRAG_PIECES = 12
DRAG_WIDTH = 8.0
# The ghost race: 600 m along +x, finished well before the road loop takes over.
GHOST_LENGTH = 600.0
GHOST_LANE = 8.0  # the ghost rides this far beyond the rider (the stored z carries it)
GHOST_WIDTH = 18.0

MATERIALS = {
    "ghost_body": {"color": [0.62, 0.92, 1.0, 0.62], "unlit": True},
}


def _on(target, component, op):
    return {"target": target, "component": component, "op": op}


def _finish_trigger(pos, size, target, component, op):
    return node("finishline", pos, comps=[comp("BoxCollider", size=list(size), isTrigger=True),
                                          comp("maaliviiva", onCross=[_on("@" + target, component, op)])])


def _gantry(name, pos, rot, width, far):
    """A post on the far side (`far` is -1 or 1 along the gantry's x, away from the side
    camera), a chequered banner over the road and a chequered line across it."""
    half = width / 2 + 0.4
    return node(name, pos, rot, children=[
        box("post", (far * half, 2.2, 0.0), (0.3, 4.4, 0.3), "scene_fence_white"),
        box("banner", (far * 0.15, 4.0, 0.0), (width + 1.1, 0.8, 0.12), "scene_checker"),
        box("line", (0.0, 0.005, 0.0), (width, 0.01, 0.6), "scene_checker")])


# ---- drag strip

def drag_strip():
    import scene1  # scene 1 lists this module's objects; its own strip is where this one goes on
    x, y, z = COURSE_ORIGIN
    road_y = y - scene1.STRIP_DROP
    start = z - 3.0 + 600.0  # where scene 1's own strip ends
    kids = []
    for k in range(DRAG_PIECES):
        kids.append(node("dragroad%d" % k, (x, road_y, start + k * DRAG_PIECE), tag="Street", comps=[
            shape_comp("road", length=DRAG_PIECE, width=DRAG_WIDTH, slope=0.0, thickness=0.4, lanes=2, marks=False),
            renderer(["road_asphalt", "road_kerb"]), comp("MeshCollider")]))
    ground_start = z - 100.0 + 1300.0  # where scene 1's side ground ends
    end = start + DRAG_PIECES * DRAG_PIECE
    kids.append(node("dragground", (x, y - 0.6, ground_start), comps=[
        shape_comp("road", length=end - ground_start + 50.0, width=400.0, thickness=1.0, lanes=1, marks=False),
        renderer(["ground_grass", "ground_grass"], shadows=False)]))
    kids.append(box("dragend", (x, road_y + 1.0, end - 1.0), (DRAG_WIDTH + 2.0, 2.0, 1.0), "scene_fence_white",
                    collider=True))
    kids.append(_gantry("startgantry", (x, road_y, z + 1.0), (0, 0, 0), DRAG_WIDTH, -1))
    kids.append(_gantry("finishgantry", (x, road_y, z + DRAG_LENGTH), (0, 0, 0), DRAG_WIDTH, -1))
    kids.append(_finish_trigger((x, road_y + 1.5, z + DRAG_LENGTH), (DRAG_WIDTH + 4.0, 3.0, 1.0), "dragracelogic",
                                "draglogic", "itsemaaliin"))
    # Distance boards every 100 m on the far side.
    for m in range(100, int(DRAG_LENGTH), 100):
        kids.append(box("board%d" % m, (x - DRAG_WIDTH / 2 - 1.5, road_y + 1.2, z + m), (0.1, 1.0, 1.4),
                        "scene_fence_white"))
    return node("dragstrip", None, children=kids)


def drag_tree():
    """The canvas part: the three lamps, the running time, what the race asks, and the logic."""
    lamps = [ui(name, (0, 80 - 80 * i), (70, 70), [comp("Image", color=DARK_LAMP, sprite="circle",
                                                          raycastTarget=False)])
             for i, name in enumerate(["startlights", "startlights2", "startlights3"])]
    tree = dock(ui("lamptree", (570, 95), (96, 250), [comp("Image", color=[0.05, 0.05, 0.07, 0.85], sprite="rounded",
                                                              raycastTarget=False)], children=lamps), RIGHT)
    time = label("dragtimetext", "", (400, 60), 44, YELLOW, pos=(0, 235))
    time["components"][-1].update(shadowColor=[0.0, 0.0, 0.0, 0.7], shadowOffset=2.5)
    hint = label("draghint", "Drag race, 402 m. Hold BRAKE on the line. Ready, Set... when the lamps turn green "
                 "(Go!) let go and hold full GAS. Reaction and time count from Go!", (680, 70), 22, WHITE,
                 pos=(0, 170))
    hint["components"][-1].update(shadowColor=[0.0, 0.0, 0.0, 0.7], shadowOffset=2.0)
    logic = node("dragracelogic", None, comps=[
        comp("AudioSource", volume=0.8, loop=False, playOnAwake=False),
        comp("draglogic", laptime="dragtimetext")])
    return full_screen(ui("dragtree", (0, 0), (1280, 720), children=[tree, time, hint, logic]))


# ---- ghost race

def _ghost_model():
    """A see-through bike and rider, built facing +z like the bike, its wheels on the road."""
    glow = "ghost_body"
    return node("ghostmodel", None, children=[
        cyl("wheelfront", (0.0, 0.32, 0.72), 0.32, 0.14, glow, rot=(0, 0, 90)),
        cyl("wheelback", (0.0, 0.32, -0.72), 0.32, 0.16, glow, rot=(0, 0, 90)),
        box("frame", (0.0, 0.62, 0.0), (0.28, 0.32, 1.3), glow),
        capsule("rider", (0.0, 1.15, -0.1), 0.2, 0.85, glow, rot=(-15, 0, 0)),
        sphere("head", (0.0, 1.68, 0.05), 0.16, glow)])


def ghost_track():
    x, y, z = COURSE_ORIGIN
    end = road_loop.chain_start() + road_loop.OVERLAP
    start_x = x - 15.0
    centre = z + GHOST_LANE / 2
    along = (0, 90, 0)  # a road's local +z turned onto +x
    return node("ghosttrack", None, children=[
        node("ghostroad", (start_x, y, centre), along, tag="Street", comps=[
            shape_comp("road", length=end - start_x, width=GHOST_WIDTH, slope=0.0, thickness=0.4, lanes=2,
                       marks=False),
            renderer(["road_asphalt", "road_kerb"]), comp("MeshCollider")]),
        node("ghostground", (start_x, y + GROUND_DROP - 0.05, centre), along, comps=[
            shape_comp("road", length=end - start_x, width=160.0, thickness=1.0, lanes=1, marks=False),
            renderer(["ground_grass", "ground_grass"], shadows=False)]),
        _gantry("startgantry", (x + 1.0, y, centre), along, GHOST_WIDTH, -1),
        _gantry("finishgantry", (x + GHOST_LENGTH, y, centre), along, GHOST_WIDTH, -1),
        _finish_trigger((x + GHOST_LENGTH, y + 1.5, z), (1.0, 3.0, 6.0), "ghostrace", "endlessghostlaskuri",
                        "startrace2"),
        node("ghostii", (x, y, z + GHOST_LANE), (0, 90, 0), children=[_ghost_model()]),
    ])


def ghost_hud():
    x, y, z = COURSE_ORIGIN
    time = label("ghosttimetext", "", (400, 60), 44, YELLOW, pos=(0, 235))
    time["components"][-1].update(shadowColor=[0.0, 0.0, 0.0, 0.7], shadowOffset=2.5)
    hint = label("ghosthint", "Ghost race, 600 m. The see-through bike rides your best run. Beat its time to the "
                 "finish to keep your run as the new ghost.", (680, 70), 22, WHITE, pos=(0, 170))
    hint["components"][-1].update(shadowColor=[0.0, 0.0, 0.0, 0.7], shadowOffset=2.0)
    logic = node("ghostrace", None, comps=[comp("endlessghostlaskuri", ghostHeight=y, ghostLane=z + GHOST_LANE,
                                                bodyname="mopo", timetext="ghosttimetext")])
    return full_screen(ui("ghosthud", (0, 0), (1280, 720), children=[time, hint, logic]))


# ---- riding scene and garage

def riding_objects():
    return [node("racesetup", None, comps=[comp(
        "racesetup", dragworld=DRAG_WORLD, dragstrip="road/dragstrip", dragtree="ui/dragtree",
        sideview=[6.0, -90.0, 0.0], sideoffset=[-7.0, 1.6, -1.5], resultFontSize=32.0,
        ghostworld=GHOST_WORLD, ghosttrack="road/ghosttrack", ghosthud="ui/ghosthud")])]


def templates():
    return {"road/dragstrip": drag_strip(), "ui/dragtree": drag_tree(), "road/ghosttrack": ghost_track(),
            "ui/ghosthud": ghost_hud()}


def _card(name, x, title, body, best_name, start):
    return ui(name, (x, -10), (400, 380), [comp("Image", color=[0.12, 0.14, 0.2, 1.0], sprite="rounded")], children=[
        label(name + "title", title, (380, 60), 36, YELLOW, pos=(0, 150)),
        label(name + "about", body, (370, 170), 22, WHITE, pos=(0, 40)),
        label(best_name, "", (370, 60), 22, DIM, pos=(0, -80)),
        start])


def race_panel():
    size = (880, 520)
    menu = "."
    drag = button("dragstartbutton", (0, -145), (220, 72), "Race!", GREEN, font=32,
                  click=[_on(menu, "dragmenu", "drag")])
    ghost = button("ghoststartbutton", (0, -145), (220, 72), "Race!", BLUE, font=32,
                   click=[_on(menu, "dragmenu", "ghost")])
    close = button("dragmenuclose", (size[0] / 2 - 34, size[1] / 2 - 34), (52, 52), "X", RED, font=28,
                   click=[_on(menu, "dragmenu", "close")])
    return node("dragracemenu", (9990.0, 0.0, 0.0), comps=[
        comp("UiRect", size=list(size), anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5]),
        comp("Image", color=list(PANEL), sprite="rounded"), comp("dragmenu", panel=".")], children=[
        label("dragracemenutitle", "Races", (600, 56), 40, YELLOW, pos=(0, 215)),
        _card("dragcard", -215, "Drag race", "A 402 m sprint from a standing start. Hold BRAKE on the line; "
              "on Go! (green lamps) let go and hold full GAS. Your reaction and time count from Go! "
              "and every finish pays 5000 coins.", "dragbesttext", drag),
        _card("ghostcard", 215, "Ghost race", "600 m against a see-through ghost of your best run. Finish "
              "faster than it and your run becomes the new ghost.", "ghostbesttext", ghost),
        close])


def garage_templates():
    return {"ui/garage/dragracemenu": race_panel()}
