"""The riding scenes' menus: the pause button, the end-of-ride panel with its pause and
level-complete parts, the scene object "restart", and the garage's first-run hint."""
from nodes import node, comp, ui_rect, text, image
from ui import YELLOW, WHITE, STRETCH
from widgets import ui, label, button, PANEL, DARK

# Where the gas button sits in the riding HUD; a refill puts it back there.
GAS_POSITION = (505.0, -215.0, 0.0)


def on_click(n, *bindings):
    """Adds click bindings to the Button of a widget node."""
    for c in n["components"]:
        if c["type"] == "Button":
            c["onClick"] = list(bindings)
    return n


def own(component, op):
    return {"target": "", "component": component, "op": op}


def pause_button():
    """Top left under the coin counter, big enough for a thumb."""
    b = button("pausebutton", (16, -96), (110, 110), "II", (0.1, 0.1, 0.12, 0.6), font=48)
    b["components"][0] = ui_rect((110, 110), (0, 1), (0, 1), (0, 1))
    b["components"].append(comp("showoptions2", shownumber=11))
    return on_click(b, own("showoptions2", "showopti"))


def gamemenu():
    """The end-of-ride panel. Its own text is the crash message. The pause part (child 0)
    covers it while paused; a crash moves that part away so the message shows; the
    level-complete part (child 1) covers it after a win. Restart and garage stay on top."""
    size = (700, 470)
    # Opaque, so the crash message under a part does not show through it.
    cover = [image(PANEL[:3] + (1.0,), "rounded")]
    resume = button("resumebutton", (0, 30), (320, 100), "Resume", (0.2, 0.6, 0.95, 0.95), font=42)
    resume["components"].append(comp("showoptions2", shownumber=11))
    on_click(resume, own("showoptions2", "hideoptions"))
    restart = button("restartbutton", (-160, -160), (280, 100), "Restart", (0.2, 0.75, 0.3, 0.95), font=40,
                     caption_name="menurestarttext")
    # The gearbox choice loads the scene of the stored world number but only for 0..12; the
    # plain restart before it reloads scene 1, the scene of every other world. The last load
    # asked for in a frame wins, so the pair lands in the right scene for any world.
    on_click(restart, {"target": "restart", "component": "restart", "op": "restart2"},
             own("gamemenu", "changegears"))
    restart["components"].append(comp("gamemenu", gears=0))
    garage = button("garagebutton", (160, -160), (280, 100), "Garage", (0.55, 0.55, 0.6, 0.95), font=40)
    garage["components"].append(comp("gamemenu"))
    on_click(garage, own("gamemenu", "togaragee"))
    # Opaque: the ride goes on underneath and must not show through the result.
    return ui("gamemenu", (9990, 0), size, [image(PANEL[:3] + (1.0,), "rounded"),
                                            text("Crashed!\n\nTry again!?", 46, WHITE, 1, 0)], children=[
        ui("resumepart", (0, 0), size, cover, children=[
            label("pausetitle", "Paused", (600, 80), 56, YELLOW, pos=(0, 150)),
            resume] + dev_switch()),
        ui("levelcompletepart", (0, 0), size, cover, active=False, children=[
            label("menuinfoa", "Level complete!", (640, 260), 40, WHITE, pos=(0, 90))]),
        restart,
        garage,
    ])


# The tyres' sideways grip curve: slider, caption, operation, range, the curve's default value.
GRIP_SLIDERS = [("gripextremum", "Peak grip", "saadanyt", 3.0, 1.0),
                ("gripasymslip", "Slide slip", "saadanyt2", 3.0, 0.8),
                ("gripasymvalue", "Slide grip", "saadanyt3", 3.0, 0.5),
                ("gripstiffness", "Stiffness", "saadanyt4", 5.0, 1.0)]


def grip_sliders():
    """A developer panel, off until the switch on the pause panel turns it on: the tyres'
    sideways grip while riding."""
    rows = []
    for i, (name, caption, op, top, value) in enumerate(GRIP_SLIDERS):
        slider = comp("Slider", minValue=0.0, maxValue=top, value=value, onValueChanged=[own("debugslider", op)])
        rows.append(ui(name + "row", (0, 60 - 40 * i), (340, 36), children=[
            label(name + "label", caption, (110, 32), 20, WHITE, pos=(-110, 0), align=0),
            ui(name, (55, 0), (210, 20), [slider, comp("debugslider")])]))
    return ui("debugsliders", (0, 190), (360, 180), [image(PANEL[:3] + (0.85,), "rounded")], children=rows,
              active=False)


def dev_switch():
    toggle = ui("gripdevtoggle", (-300, 195), (36, 36), [
        comp("Toggle", onValueChanged=[own("devtoggle", "flip")]), comp("devtoggle", panel="Canvas/debugsliders")])
    return [toggle, label("gripdevlabel", "Tyre grip (dev)", (200, 30), 18, WHITE, pos=(-185, 195), align=0)]


def canvas_children():
    """The menus the riding canvas holds; the panel comes after the pause button so it is
    drawn over it."""
    return [grip_sliders(), pause_button(), gamemenu()]


def scene_objects():
    """Menu objects that live outside the canvas."""
    return [node("restart", None, comps=[comp("restart", maxnumber=10, gasposition=list(GAS_POSITION))])]


def garage_panels():
    """The garage's first Play press hint, by resource path. The close button removes the
    hint (its parent)."""
    close = button("closehint", (0, -150), (260, 90), "OK", (0.2, 0.75, 0.3, 0.95), font=40)
    close["components"].append(comp("showoptions2", shownumber=12))
    on_click(close, own("showoptions2", "hideoptions"))
    hint = node("playerhelper1a", None, comps=[ui_rect((0, 0), **STRETCH), image(DARK)], children=[
        ui("hintpanel", (0, 40), (760, 300), [image(PANEL[:3] + (1.0,), "rounded")], children=[
            label("hinttitle", "Pick your first ride", (700, 80), 50, YELLOW, pos=(0, 90)),
            label("hinttext", "Start with the first series. Finish its levels to open the others.",
                  (700, 140), 32, WHITE, pos=(0, -20))]),
        close])
    return {"ui/garage/playerhelper1a": hint}
