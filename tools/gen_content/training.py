"""The training ride: the drill object of the riding scene, its own canvas pieces (how to enter
the target, hits, the trick list, the first-ride hint and the end panel), the bicycle's
first-ride hint, and the training card of the garage's world window."""
from nodes import node, comp, ui_rect, image
from ui import YELLOW, WHITE, STRETCH, tip_text
from widgets import ui, label, button, full_screen

# The world number the training card writes; the game's training rules use the same.
WORLD = 2000

OPAQUE = (0.07, 0.08, 0.11, 0.96)
GREEN = (0.2, 0.75, 0.3, 0.95)
GREY = (0.45, 0.47, 0.53, 0.95)
BLUE = (0.2, 0.55, 0.95, 0.95)
SMALL = (0.12, 0.14, 0.2, 0.85)
CYAN = (0.55, 0.95, 1.0, 1.0)
TRICK_IDLE = (0.0, 1.0, 1.0, 0.5)
HIDDEN = (9990.0, 0.0, 0.0)
MENU_HIDDEN = (9999.0, -20.0, 0.0)

HINT_BODY = ("The top line names a trick. {Back} into a wheelie, enter the trick on its buttons (shown under "
             "the target) and hold the pose until it scores. 15 seconds for each target; a wrong trick ends "
             "your streak.")


def call(target, component, op):
    return {"target": target, "component": component, "op": op}


def shadowed(n):
    n["components"][-1].update(shadowColor=[0.0, 0.0, 0.0, 0.7], shadowOffset=2.5)
    return n


def stretch_node(name, comps=None, children=None, active=None):
    return node(name, None, comps=[ui_rect((0, 0), **STRETCH)] + (comps or []), children=children, active=active)


def top_left(n):
    n["components"][0].update(anchorMin=[0.0, 1.0], anchorMax=[0.0, 1.0], pivot=[0.0, 1.0])
    return n


def scene_objects():
    """The drill in the riding scene; campaign levels remove it, and it removes itself in every
    world but training."""
    return [node("trainingmode", None, comps=[comp("trainingmode", trainingui="ui/training")])]


# --- The training ride's canvas pieces ------------------------------------------------------

def hud():
    """Under the target lines: the buttons of the target; at the left, between the corner
    buttons and BRAKE, the trick list and the end; at the right the hits."""
    return [
        shadowed(label("traininghowto", "", (820, 40), 26, CYAN, pos=(0, -262), anchor=(0.5, 1))),
        shadowed(label("trainingscore", "", (220, 80), 26, WHITE, pos=(-24, -250), align=2, anchor=(1, 1),
                       pivot=(1, 1))),
        top_left(button("trainingtricks", (16, -290), (150, 56), "Tricks", SMALL, 26,
                        click=[call("trickmenu", "tutomenu", "avaamenu")])),
        top_left(button("trainingstop", (16, -356), (150, 56), "End", SMALL, 26,
                        click=[call(".", "trainingpanel", "lopeta")])),
    ]


def trick_menu():
    """The trick list: wheelie tricks (child 2 of "tricklist") or the three that also work in
    an endo (child 3). The texts come from the game's own trick table."""
    tab = dict(color=BLUE, font=26)
    return ui("trickmenu", MENU_HIDDEN[:2], (760, 560), [image(OPAQUE, "rounded"), comp("tutomenu")], children=[
        label("trickmenutitle", "Tricks and their buttons", (540, 56), 32, YELLOW, pos=(-70, 236)),
        ui("tricklist", (0, -10), (700, 440), children=[
            button("wheelietab", (-130, 190), (240, 56), "In a wheelie", click=[call("trickmenu", "tutomenu",
                                                                                   "naytawheelietemput")], **tab),
            button("endotab", (130, 190), (240, 56), "In an endo", click=[call("trickmenu", "tutomenu",
                                                                              "naytaendotemput")], **tab),
            label("wheelielist", "", (640, 360), 28, WHITE, pos=(0, -30), align=0),
            dict(label("endolist", "", (640, 360), 28, WHITE, pos=(0, -30), align=0), active=False)]),
        button("trickmenuclose", (300, 236), (110, 56), "Close", GREY, 24,
               click=[call("trickmenu", "tutomenu", "suljemenu")])])


def caption(name, value):
    return label(name, value, (170, 40), 24, YELLOW, pos=(80, 0), align=0)


def wheelie_picture():
    """A bike on its back wheel: the frame climbs from the rear wheel to the raised front one."""
    steps = [ui("frame%d" % i, (-112 + 18 * i, -10 + 7 * i), (20, 12), [image(YELLOW, "rounded", raycast=False)])
             for i in range(5)]
    return ui("kuva1", (0, 0), (340, 90), children=[
        ui("rearwheel", (-130, -18), (44, 44), [image(WHITE, "circle", raycast=False)]),
        ui("frontwheel", (-40, 16), (44, 44), [image(WHITE, "circle", raycast=False)])] + steps + [
        caption("kuva1text", "1. Wheelie")])


def buttons_picture():
    keys = [ui("key%d" % i, (-152 + 30 * i, 0), (26, 26), [image(TRICK_IDLE if i != 1 else YELLOW, "rounded",
                                                                 raycast=False)],
               children=[label("caption", str(i + 1), (26, 26), 16)]) for i in range(5)]
    return ui("kuva2", (0, 0), (340, 90), active=False, children=keys + [caption("kuva2text", "2. Its buttons")])


def hold_picture():
    bar = ui("holdbar", (-95, 0), (150, 20), [image((0.2, 0.22, 0.27, 1.0), "rounded", raycast=False)], children=[
        ui("holdfill", (-25, 0), (100, 20), [image(GREEN, "rounded", raycast=False)])])
    return ui("kuva3", (0, 0), (340, 90), active=False, children=[bar, caption("kuva3text", "3. Hold it!")])


def first_ride_hint():
    """Shown on the first training ride ever (child 0 of "traininghint"); it clears itself after
    12 s or at OK."""
    tip = comp("DeviceTip", text="traininghint/traininghintcard/body", phone=tip_text(HINT_BODY, "phone"),
               keys=tip_text(HINT_BODY, "keys"), pad=tip_text(HINT_BODY, "pad"))
    pictures = ui("hintpictures", (-150, -100), (340, 90), [comp(
        "tutpicanim", kuva1="traininghint/traininghintcard/hintpictures/kuva1",
        kuva2="traininghint/traininghintcard/hintpictures/kuva2",
        kuva3="traininghint/traininghintcard/hintpictures/kuva3")],
        children=[wheelie_picture(), buttons_picture(), hold_picture()])
    # Between the target lines and the trick row, clear of the pedals, so the ride stays in
    # reach around it.
    card = ui("traininghintcard", (0, -80), (760, 300), [image(OPAQUE, "rounded"), comp("tutotimer"), tip],
              active=False, children=[
                  label("title", "Trick training", (700, 44), 34, YELLOW, pos=(0, 120)),
                  label("body", tip_text(HINT_BODY, "keys"), (720, 110), 24, WHITE, pos=(0, 40)),
                  pictures,
                  button("traininghintok", (230, -100), (200, 70), "OK", GREEN, 34,
                         click=[call("traininghint/traininghintcard", "tutotimer", "tuhoo")])])
    return stretch_node("traininghint", comps=[comp("tutoanyt")], children=[card])


def end_panel():
    """Over the whole screen: the ride's results, again, or the garage."""
    garage = button("traininggarage", (170, -170), (280, 96), "Garage", GREY, 38,
                    click=[call("", "gamemenu", "togaragee")], extra=[comp("gamemenu")])
    again = button("trainingagain", (-170, -170), (280, 96), "Train again", GREEN, 38,
                   click=[call("@restart", "restart", "restart2")])
    card = ui("trainingendcard", (0, 0), (760, 520), [image(OPAQUE[:3] + (1.0,), "rounded")], children=[
        label("trainingendtitle", "Training over", (700, 70), 50, YELLOW, pos=(0, 200)),
        label("trainingresults", "", (600, 250), 32, WHITE, pos=(0, 20)),
        again, garage])
    return full_screen(ui("trainingendpanel", HIDDEN[:2], (1280, 720), [image((0.0, 0.0, 0.0, 0.6))],
                          children=[card]))


def training_ui():
    panel = comp("trainingpanel", howto="traininghowto", score="trainingscore",
                 wheelielist="trickmenu/tricklist/wheelielist", endolist="trickmenu/tricklist/endolist",
                 endpanel="trainingendpanel", endtitle="trainingendpanel/trainingendcard/trainingendtitle",
                 results="trainingendpanel/trainingendcard/trainingresults")
    return stretch_node("trainingui", comps=[panel],
                        children=hud() + [trick_menu(), first_ride_hint(), end_panel()])


def bicycle_hint():
    """The first bicycle ride's hint: a pop-up that lives 5 s from the counter the spawner sets,
    or goes at a tap anywhere on it. It sits between the jump and brake buttons."""
    size = (680, 160)
    close = button("tuto1ok", (0, 0), size, "", (0.0, 0.0, 0.0, 0.0), 20,
                   click=[call("", "showoptions2", "hideoptions")], extra=[comp("showoptions2", shownumber=12)],
                   children=[label("tuto1tap", "tap to close", (200, 30), 20, (0.8, 0.82, 0.88, 1.0), pos=(230, -58))])
    return node("tuto1hint", None, comps=[
        ui_rect(size), image((0.0, 0.0, 0.0, 0.6), "rounded", raycast=False), comp("coinprefab", maxtime=50.0)],
        children=[label("label", "", (640, 110), 38, YELLOW, pos=(0, 10)), close])


def templates():
    return {"ui/training": training_ui(), "ui/tuto1hint": bicycle_hint()}


# --- The garage ------------------------------------------------------------------------------

def mode_card():
    """The drill's card in the window of other modes: what it asks, and the button that takes
    the player to the bike choice with the training world chosen."""
    import modes_window
    return modes_window.card(
        "trainingcard", "Trick training", "Do the trick named on screen in a wheelie and hold it. 15 seconds a "
        "target; a wrong trick ends your streak.", "trainingstart", "Train", GREEN,
        [call("", "selecttrack", "click")], [comp("selecttrack", maanumero=WORLD)])
