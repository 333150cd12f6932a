"""The window of every other way to ride, opened from the world choice ("More ways to ride").

Each mode is one card: a title, what it asks of the rider, and its start button. A mode that
comes later adds a card to CARDS; the grid makes room in rows of three."""

from nodes import comp, image
from ui import YELLOW, WHITE
from widgets import ui, label, button, dock, full_screen

OPAQUE = (0.06, 0.07, 0.1, 1.0)
CARD = (0.12, 0.14, 0.2, 0.95)
GREY = (0.55, 0.55, 0.6, 0.95)
COLUMNS = 3
CARD_SIZE = (290, 270)
WINDOW = "modeswindow"


def card(name, title, about, start_name, caption, color, click, comps=()):
    """A mode card; click is the start button's bindings, comps the components it carries."""
    return {"name": name, "title": title, "about": about, "start": start_name, "caption": caption,
            "color": color, "click": list(click), "comps": list(comps)}


def cards():
    import bicycle_race
    import training
    # Buttons in this template reach the garage's own windows by name ("@...") when pressed.
    return [
        training.mode_card(),
        card("endlesscard", "Endless road", "Free ride on a road that never ends. Steer through the curves, pass the "
             "traffic, beat your distance.", "modesendless", "Ride", (0.2, 0.55, 0.95, 0.95),
             [{"target": "", "component": "endlessride", "op": "ride"}], [comp("endlessride", rideScene=2)]),
        card("citycard", "City ride", "Three districts with traffic. Ride through the yellow gate for the wheelie "
             "challenge: each marker on the back wheel within 60 s.", "citybutton", "Ride", (0.55, 0.35, 0.1, 0.95),
             [{"target": "", "component": "cityride", "op": "ride"}], [comp("cityride")]),
        card("racescard", "Drag & ghost", "A 402 m sprint off the start lights, or a race against the replay "
             "of your best run.", "dragracesbutton", "Choose", (0.62, 0.32, 0.12, 0.95),
             [{"target": "@dragracemenu", "component": "dragmenu", "op": "open"}]),
        card("timedcard", "Timed modes", "Survival among crossing cars, 31 time-challenge levels and the daily "
             "event, each against the clock.", "survivalmodesbutton", "Choose", (0.5, 0.25, 0.65, 0.95),
             [{"target": "@survivalwindow", "component": "survivalstart", "op": "open"}]),
        bicycle_race.mode_card(),
    ]


def _card_node(c, index, count):
    col, row = index % COLUMNS, index // COLUMNS
    in_row = min(COLUMNS, count - row * COLUMNS)
    x = (col - (in_row - 1) / 2.0) * (CARD_SIZE[0] + 14)
    y = 130 - row * (CARD_SIZE[1] + 14)
    start = button(c["start"], (0, -90), (220, 64), c["caption"], c["color"], 28, click=c["click"], extra=c["comps"])
    return ui(c["name"], (x, y), CARD_SIZE, [image(CARD, "rounded")], children=[
        label(c["name"] + "title", c["title"], (270, 50), 30, YELLOW, pos=(0, 104)),
        label(c["name"] + "about", c["about"], (266, 118), 19, WHITE, pos=(0, 14)),
        start])


def window():
    all_cards = cards()
    grid = ui("modecards", (0, -20), (1280, 560), children=[_card_node(c, i, len(all_cards))
                                                             for i, c in enumerate(all_cards)])
    close = button("closemodeswindow", (570, 300), (110, 70), "Back", GREY, 30,
                   click=[{"target": "", "component": "panelswitch", "op": "close"}],
                   extra=[comp("panelswitch", panel=".")])  # the window itself
    return full_screen(ui(WINDOW, (9990, 0), (1280, 720), [image(OPAQUE)], children=[
        label("modeswindowtitle", "More ways to ride", (900, 70), 48, YELLOW, pos=(0, 300)),
        grid, dock(close, (1, 1))]))


OPENER = "moremodesbutton"


def opener():
    """The world choice's button that opens this window; the garage canvas points it at the
    window (see opener_set)."""
    return button(OPENER, (0, -310), (320, 64), "More ways to ride", (0.95, 0.62, 0.1, 0.95), 28,
                  click=[{"target": "", "component": "panelswitch", "op": "open"}], extra=[comp("panelswitch")])


def opener_set():
    """The override of the placed world choice that aims its opener at this window."""
    return {OPENER + ":panelswitch": {"panel": "Canvas/" + WINDOW}}


def garage_button():
    """The garage's own way in, above PLAY and Free ride."""
    b = button("moremodesgarage", (470, -62), (300, 60), "More ways to ride", (0.95, 0.62, 0.1, 1.0), 28,
               click=[{"target": "", "component": "panelswitch", "op": "open"}],
               extra=[comp("panelswitch", panel="Canvas/" + WINDOW)])
    return dock(b, (1.0, 0.0))


def garage_panels():
    return {"ui/garage/" + WINDOW: window()}
