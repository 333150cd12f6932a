"""The riding HUD: pedals, trick row, gear, reset, layout and view buttons, bars, coin and
wheelie texts, layout markers."""
from nodes import comp, image
from ui import YELLOW, WHITE
from widgets import ui, label, button, control, dock, DARK, BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, LEFT, RIGHT

TRICK_IDLE = (0.0, 1.0, 1.0, 0.5)
SMALL = (0.12, 0.14, 0.2, 0.85)


def own(component, op, arg=None):
    """A binding to a component on the button's own object."""
    b = {"target": "", "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def pressed_colour(childtoo=0):
    """The button greys while a finger is on it."""
    return comp("nappivari", childtoo=childtoo)


def pedal(name, pos, caption, color, font, op, value):
    # Pedals send their value while held and 0 on release.
    return button(name, pos, (230, 230), caption, color, font,
                      down=[own("nappivari", "clicknow"), control(op, value)],
                      up=[own("nappivari", "clicknow2"), control(op, 0.0)], extra=[pressed_colour()])


def trick(i):
    # The colour goes grey first, so a wrong-sequence red painted by the bike stays visible.
    # Captions count from 1, like the keys that press them; the digit sent is the trick code's.
    return button("trick%d" % i, (-250 + 125 * i, 0), (112, 112), str(i + 1), TRICK_IDLE, 46,
                      down=[own("nappivari", "clicknow"), control("BikeStuntnew", str(i))],
                      up=[own("nappivari", "clicknow2")], extra=[pressed_colour()])


def gear_buttons():
    """Manual gears for expert mode; the riding scene's expert-mode check removes the whole group
    outside it (and for bikes that only shift themselves)."""
    def gear(name, x, caption, isup):
        return button(name, (x, 0), (116, 70), caption, SMALL, 24, down=[own("gearchange", "changegear")],
                          extra=[comp("gearchange", isup=isup)])
    # Apart by more than a key label sticks out past a button's corner.
    return dock(ui("gearbutton", (500, 175), (244, 74), children=[
        gear("geardownbutton", -64, "GEAR-", 0),
        gear("gearupbutton", 64, "GEAR+", 1)]), RIGHT)


def corner_buttons():
    """Reset, layout and camera view, round the pause button under the coin panel (the menus
    put the pause button at the top left)."""
    top_left = dict(anchor=(0, 1), pivot=(0, 1))
    return [
        button("resetbutton", (136, -96), (120, 54), "RESET", SMALL, 24,
                   down=[{"target": "Main Camera", "component": "BikeCamera", "op": "RestBike"}], **top_left),
        button("layoutbutton", (136, -160), (140, 54), "Button\nlayout:1", SMALL, 20,
                   click=[own("buttonlayout", "nextlayout")], extra=[comp("buttonlayout")],
                   caption_name="layouttext", **top_left),
        # Hidden until a chase camera (on the object "camSwitcher") shows it.
        button("viewbutton", (16, -216), (110, 54), "VIEW", SMALL, 24,
                   click=[{"target": "@camSwitcher", "component": "camSwitcher", "op": "changecameraa"}],
                   active=False, **top_left),
    ]


def hud_slider(name, pos, width, fill):
    # The controller colours the image on child 0 of child 1 (red near the limit).
    return ui(name, pos, (width, 34), [comp("Slider", minValue=0.0, maxValue=120.0, interactable=False,
                                            backgroundColor=[0.1, 0.1, 0.12, 0.75], fillColor=[1.0, 1.0, 1.0, 0.9],
                                            handleColor=[1.0, 1.0, 1.0, 0.0])],
              anchor=(1, 1), pivot=(1, 1), children=[
                  ui("Background", (0, 0), (width + 12, 46), [image(DARK, "rounded", raycast=False)]),
                  ui("Fill Area", (0, -24), (width, 6), children=[
                      ui("Fill", (0, 0), (width, 6), [image(fill, "rounded", raycast=False)])])])


def shadowed(node_):
    """Texts drawn straight over the world get a dark copy beneath, so they read over the sky."""
    node_["components"][-1].update(shadowColor=[0.0, 0.0, 0.0, 0.7], shadowOffset=2.5)
    return node_


def canvas_children():
    """Everything the HUD puts on the riding canvas."""
    return [
        ui("coinpanel", (16, -16), (270, 66), [image(DARK, "rounded", raycast=False)], anchor=(0, 1), pivot=(0, 1),
           children=[ui("coinicon", (-100, 0), (44, 44), [image(YELLOW, "circle", raycast=False)]),
                     label("coins", "0", (180, 60), 38, YELLOW, pos=(30, 0), align=0)]),
        shadowed(label("current wheelie", "", (700, 80), 54, WHITE, pos=(0, -70), anchor=(0.5, 1), pivot=(0.5, 0.5))),
        shadowed(label("timetogold3", "", (300, 60), 44, (1.0, 0.55, 0.1, 1.0), pos=(0, -130), anchor=(0.5, 1))),
        # Narrower than the screen so the corner buttons and the gear buttons stay clear of them.
        shadowed(label("tracktarget", "", (700, 50), 30, WHITE, pos=(0, -180), anchor=(0.5, 1))),
        shadowed(label("tracktarget2", "", (700, 44), 28, (1.0, 0.86, 0.45, 1.0), pos=(0, -222), anchor=(0.5, 1))),
        ui("timetogold", (0, 120), (400, 120)),
        ui("timetogold2", (0, 230), (420, 96)),
        hud_slider("speedslider", (-24, -22), 320, (0.2, 0.85, 0.3, 0.9)),
        # The side camera writes the speed here as a whole number; the unit label sits beside it.
        shadowed(label("speedtext", "0", (80, 34), 28, WHITE, pos=(-412, -22), align=2, anchor=(1, 1), pivot=(1, 1))),
        shadowed(label("speedlabel", "kmh", (50, 34), 24, WHITE, pos=(-356, -22), align=0, anchor=(1, 1), pivot=(1, 1))),
        hud_slider("angleslider1", (-24, -82), 320, (0.2, 0.85, 0.3, 0.9)),
        shadowed(label("anglelabel", "angle", (90, 34), 24, WHITE, pos=(-356, -82), anchor=(1, 1), pivot=(1, 1))),
        # Where the button layouts put the pedals and the trick row (all centre-anchored, so
        # moving a button to a marker's position puts it where the marker is drawn). Each marker
        # keeps to its screen edge, and a button moved onto it takes its anchor.
        dock(ui("accelplace", (505, -215), (10, 10)), BOTTOM_RIGHT),
        dock(ui("Brakeplace", (-505, -215), (10, 10)), BOTTOM_LEFT),
        dock(ui("accel2place", (505, -40), (10, 10)), RIGHT),
        dock(ui("Brake2place", (-505, -40), (10, 10)), LEFT),
        dock(ui("stuntplacea1", (0, -290), (10, 10)), BOTTOM),
        dock(ui("stuntplacea2", (0, -290), (10, 10)), BOTTOM),
        dock(pedal("Accel", (505, -215), "GAS", (0.2, 0.75, 0.3, 0.85), 48, "BikeAccelForward", 1.0), BOTTOM_RIGHT),
        dock(pedal("Brake", (-505, -215), "BRAKE", (0.85, 0.22, 0.2, 0.85), 44, "BikeAccelBack", -1.0), BOTTOM_LEFT),
        dock(ui("stuntplace3a", (0, -290), (620, 120), children=[trick(i) for i in range(5)]), BOTTOM),
        gear_buttons(),
    ] + corner_buttons() + [
        # Removes the gear buttons unless expert mode is on; the real switch is in the garage.
        ui("expertmode", (0, 0), (10, 10), [comp("expertmodee", ready=0)]),
        ui("tutopaikka", (0, -140), (10, 10)),
    ]
