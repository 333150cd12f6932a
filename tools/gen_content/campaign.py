"""The campaign: level targets and time limits in the riding scene, and the level windows of the
garage (world and series choice, the 100 level buttons, the bike choice panel)."""

import config_data
import modes_window
import series_stages
from nodes import node, comp, image
from ui import YELLOW, WHITE
from widgets import ui, label, button, dock, full_screen


# The levels of content/config/levels.json, level 1 first; the game reads the same file.
LEVELS = config_data.campaign_levels()
SERIES_LIMIT = 300   # lava and drift series and the other numbered worlds
FREE_RIDE = 999
FREE_RIDE_LIMIT = 86400  # only fills the list: free ride shows no clock and never times out


def time_limits(worlds):
    """The spawner's list: entry maa - 1 is the limit of world maa."""
    out = []
    for maa in range(1, worlds + 1):
        if maa <= len(LEVELS):
            out.append(LEVELS[maa - 1]["timeLimit"])
        else:
            out.append(FREE_RIDE_LIMIT if maa == FREE_RIDE else SERIES_LIMIT)
    return out


def canvas_children():
    """Campaign texts on the riding canvas: the HUD's "tracktarget" lines serve."""
    return []


def scene_objects():
    """The level check that runs on the bike every frame."""
    return [node("tavoite", None, comps=[comp("tavoite")])]


# --- Garage panels --------------------------------------------------------------------------

OPAQUE = (0.06, 0.07, 0.1, 1.0)
RAISED = (0.14, 0.16, 0.23, 1.0)  # a panel over a full-screen window stands out from it
BLUE = (0.2, 0.55, 0.95, 0.95)
GREEN = (0.2, 0.75, 0.3, 0.95)
RED = (0.85, 0.3, 0.15, 0.95)
GREY = (0.55, 0.55, 0.6, 0.95)
LOCKED = [0.32, 0.33, 0.36, 0.85]


def _menu(number, hide=False):
    """The garage menu dispatcher with its number, when the game has it."""
    return [comp("showoptions2", shownumber=number)]


def _menu_click(number, hide=False):
    return {"target": "", "component": "showoptions2", "op": "hideoptions" if hide else "showopti"}


def _button(name, pos, size, caption, color, font=30, click=None, comps=None, children=None, caption_name="caption",
            interactable=None, anchor=(0.5, 0.5)):
    face = color if interactable is None else (1.0, 1.0, 1.0, 1.0)
    b = button(name, pos, size, caption, face, font, click=[c for c in click or [] if c], extra=comps or [],
               children=children or [], anchor=anchor, caption_name=caption_name)
    if interactable is not None:
        # A lockable button: its colour is the button's tint, so a locked one turns grey.
        tint = b["components"][2]
        tint["normalColor"] = list(color)
        tint["disabledColor"] = LOCKED
        if not interactable:
            tint["interactable"] = False
    return b


def _arrow(name, pos, back, click):
    """A small step button: "<" for the previous level, ">" for the next."""
    b = comp("Button", onClick=[click])
    return ui(name, pos, (56, 56), [image(YELLOW, "circle"), b], children=[
        label("caption", "<" if back else ">", (56, 56), 34, (0.1, 0.1, 0.12, 1.0))])


def _call(target, component, op):
    return {"target": target, "component": component, "op": op}


def _card(name, x, title, body, children):
    """One series card of the world window."""
    return ui(name, (x, -20), (236, 420), [image((0.12, 0.14, 0.2, 0.95), "rounded")], children=[
        label("title", title, (220, 60), 32, YELLOW, pos=(0, 170)),
        label("about", body, (220, 110), 20, WHITE, pos=(0, 95))] + children)


def _series_selector(kind, group_path, text_name, component):
    """A lava or drift selector: the selector holds the two arrows (children 0 and 1), the level
    text sits beside it and the ride button below."""
    sel = group_path + "/" + kind + "selector"
    selector = ui(kind + "selector", (0, -50), (220, 70), [comp(component)], children=[
        _arrow("previous", (-88, 0), True, _call(sel, component, "minuslevel")),
        _arrow("next", (88, 0), False, _call(sel, component, "pluslevel"))])
    return [label(text_name, "Level 1 /35", (200, 70), 26, WHITE, pos=(0, 20)), selector]


def levelwindow():
    """World and mode selection: the campaign, the stunt-track series, the lava and drift series
    and the lava challenge, one card each; "seriesbutton1".."seriesbutton5" are their buttons."""
    row = "cards"
    campaign = _card("campaigncard", -500, "Campaign", "100 levels, one target each", [
        _button("seriesbutton1", (0, -150), (200, 80), "Levels", BLUE, comps=_menu(11234),
                click=[_menu_click(11234)])])
    stunt = _card("stuntcard", -250, "Stunt track", "On the bicycle: ride to the finish gate", [
        ui("stuntgroup", (0, -40), (220, 260), children=[
            _button("seriesbutton2", (0, -110), (200, 80), "Ride", GREEN,
                    comps=[comp("selecttrack", maanumero=66, stuntseries=1)],
                    click=[_call("", "selecttrack", "click")]),
            label("stunttracktext", "Stunt track\nLevel 1", (200, 80), 24, WHITE, pos=(0, 30)),
            _arrow("stuntminus", (-88, -40), True, _call(row + "/stuntcard/stuntgroup/seriesbutton2", "selecttrack",
                                                         "minuslevell")),
            _arrow("stuntplus", (88, -40), False, _call(row + "/stuntcard/stuntgroup/seriesbutton2", "selecttrack",
                                                        "pluslevell"))])])
    lava_path = row + "/lavacard"
    lava = _card("lavacard", 0, "Lava", "149 levels: wheelie over the lava",
                 _series_selector("lava", lava_path, "tracklavaleveltext", "selectlavalevel") + [
                     _button("seriesbutton3", (0, -150), (200, 80), "Ride", RED,
                             click=[_call(lava_path + "/lavaselector", "selectlavalevel", "click")])])
    drift_path = row + "/driftcard"
    drift = _card("driftcard", 250, "Drift", "35 levels: drift the metres asked",
                  _series_selector("drift", drift_path, "trackdriftleveltext", "selectdriftlevel") + [
                      _button("seriesbutton4", (0, -150), (200, 80), "Ride", BLUE,
                              click=[_call(drift_path + "/driftselector", "selectdriftlevel", "click")])])
    challenge = _card("challengecard", 500, "Lava challenge", "Endless blocks over lava: how far can you go?", [
        _button("seriesbutton5", (0, -150), (200, 80), "Start", RED,
                comps=[comp("startchallenge", challengenumber=series_stages.CHALLENGE - 101, islocked=0)],
                click=[_call("", "startchallenge", "click")])])
    return full_screen(ui("levelwindow", (9990, 0), (1280, 720), [image(OPAQUE)], children=[
        label("levelwindowtitle", "Choose what to ride", (900, 70), 48, YELLOW, pos=(0, 300)),
        ui(row, (0, 0), (1280, 560), children=[campaign, stunt, lava, drift, challenge]),
        modes_window.opener(),
        dock(_button("closelevelwindow", (570, 300), (110, 70), "Back", GREY, comps=_menu(15),
                     click=[_menu_click(15, True)]), (1, 1))]))


GRID_COLUMNS = 10
CELL = (112, 58)


def level_button(level):
    col, row = (level - 1) % GRID_COLUMNS, (level - 1) // GRID_COLUMNS
    pos = ((col - (GRID_COLUMNS - 1) / 2.0) * CELL[0], ((9 / 2.0) - row) * CELL[1])
    # Buttons start locked; the level menu numbers them 2..100 and unlocks them by "maxlevel" when
    # the window opens. Level 1 keeps its number and is always open. (A button numbered 66 when
    # it starts would act as the stunt-track series button, so the others start unnumbered.)
    return _button("level%d" % level, pos, (100, 50), str(level), BLUE, font=26, interactable=level == 1,
                   comps=[comp("selecttrack", maanumero=1 if level == 1 else 0)],
                   click=[_call("", "selecttrack", "click")])


def levelwindow2():
    """The campaign's 100 level buttons in the list "contentlevels" (child 0 is level 1)."""
    content = ui("contentlevels", (0, 0), (1140, 590), children=[level_button(k) for k in range(1, len(LEVELS) + 1)])
    return full_screen(ui("levelwindow2", (9990, 0), (1280, 720), [image(OPAQUE)], children=[
        label("levelwindow2title", "Campaign", (600, 60), 44, YELLOW, pos=(0, 320)),
        ui("levelviewport", (0, -22), (1160, 610), [image((0.0, 0.0, 0.0, 0.25), "rounded")], children=[content]),
        dock(_button("closelevelwindow2", (570, 320), (110, 60), "Back", GREY, comps=_menu(777),
                     click=[_menu_click(777, True)]), (1, 1))]))


def bikeselection():
    """The bike choice before a ride: the garage preview shows the bike; Ride starts it."""
    return ui("bikeselection", (9990, 0), (760, 420), [image(RAISED, "rounded"), comp("bikeselection")], children=[
        label("bikeselectiontitle", "Choose your bike", (700, 70), 44, YELLOW, pos=(0, 150)),
        label("bikeselectionhelp", "Pick a bike in the garage, then ride.", (700, 60), 26, WHITE, pos=(0, 70)),
        _button("ridebutton", (120, -120), (240, 100), "Ride!", GREEN, font=40, comps=_menu(112),
                click=[_menu_click(112)]),
        _button("bikeselectionback", (-150, -120), (200, 100), "Back", GREY, comps=_menu(9),
                click=[_menu_click(9, True)])])


def levelmenu():
    return full_screen(ui("levelmenu", (9990, 0), (1280, 720), [image(OPAQUE)], children=[
        label("levelmenutitle", "Levels", (600, 70), 48, YELLOW, pos=(0, 300)),
        ui("dailystats", (0, 0), (800, 300), children=[
            label("dailystatstext", "", (780, 280), 28, WHITE)])]))


def garage_panels():
    """Garage panel templates of the campaign, by resource path. The garage scene places a copy
    of each under its canvas, in this order (the bike choice draws over the level windows)."""
    return {"ui/garage/levelwindow": levelwindow(), "ui/garage/levelwindow2": levelwindow2(),
            "ui/garage/levelmenu": levelmenu(), "ui/garage/bikeselection": bikeselection()}
