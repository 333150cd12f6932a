"""The riding HUD: pedals, trick row, bars, coin and wheelie texts, layout markers."""
from nodes import comp, image
from ui import YELLOW, WHITE
from widgets import ui, label, control, button, DARK

TRICK_IDLE = (0.0, 1.0, 1.0, 0.5)


def hud_slider(name, pos, width, fill):
    # The controller colours the image on child 0 of child 1 (red near the limit).
    return ui(name, pos, (width, 34), [comp("Slider", minValue=0.0, maxValue=120.0, interactable=False,
                                            backgroundColor=[0.1, 0.1, 0.12, 0.75], fillColor=[1.0, 1.0, 1.0, 0.9],
                                            handleColor=[1.0, 1.0, 1.0, 0.0])],
              anchor=(1, 1), pivot=(1, 1), children=[
                  ui("Background", (0, 0), (width + 12, 46), [image(DARK, "rounded", raycast=False)]),
                  ui("Fill Area", (0, -24), (width, 6), children=[
                      ui("Fill", (0, 0), (width, 6), [image(fill, "rounded", raycast=False)])])])


def canvas_children():
    """Everything the HUD puts on the riding canvas."""
    return [
        ui("coinpanel", (16, -16), (270, 66), [image(DARK, "rounded", raycast=False)], anchor=(0, 1), pivot=(0, 1),
           children=[ui("coinicon", (-100, 0), (44, 44), [image(YELLOW, "circle", raycast=False)]),
                     label("coins", "0", (180, 60), 38, YELLOW, pos=(30, 0), align=0)]),
        label("current wheelie", "", (700, 80), 54, WHITE, pos=(0, -70), anchor=(0.5, 1), pivot=(0.5, 0.5)),
        label("timetogold3", "", (300, 60), 44, (1.0, 0.55, 0.1, 1.0), pos=(0, -130), anchor=(0.5, 1)),
        label("tracktarget", "", (900, 50), 30, WHITE, pos=(0, -180), anchor=(0.5, 1)),
        label("tracktarget2", "", (900, 44), 28, (0.85, 0.92, 1.0, 1.0), pos=(0, -222), anchor=(0.5, 1)),
        ui("timetogold", (0, 120), (400, 120)),
        ui("timetogold2", (0, 230), (420, 96)),
        hud_slider("speedslider", (-24, -22), 320, (0.2, 0.85, 0.3, 0.9)),
        label("speedlabel", "kmh", (90, 34), 24, WHITE, pos=(-356, -22), anchor=(1, 1), pivot=(1, 1)),
        hud_slider("angleslider1", (-24, -82), 320, (0.2, 0.85, 0.3, 0.9)),
        label("anglelabel", "angle", (90, 34), 24, WHITE, pos=(-356, -82), anchor=(1, 1), pivot=(1, 1)),
        # Where the button layouts put the pedals and the trick row (all centre-anchored, so
        # moving a button to a marker's position puts it where the marker is drawn).
        ui("accelplace", (505, -215), (10, 10)),
        ui("Brakeplace", (-505, -215), (10, 10)),
        ui("accel2place", (505, -20), (10, 10)),
        ui("Brake2place", (-505, -20), (10, 10)),
        ui("stuntplacea1", (0, -290), (10, 10)),
        ui("stuntplacea2", (0, -290), (10, 10)),
        # Pedals send 1 / -1 while held and 0 on release; each trick button sends its digit.
        button("Accel", (505, -215), (230, 230), "GAS", (0.2, 0.75, 0.3, 0.85), font=48,
               down=control("BikeAccelForward", 1.0), up=control("BikeAccelForward", 0.0)),
        button("Brake", (-505, -215), (230, 230), "BRAKE", (0.85, 0.22, 0.2, 0.85), font=44,
               down=control("BikeAccelBack", -1.0), up=control("BikeAccelBack", 0.0)),
        ui("stuntplace3a", (0, -290), (620, 120), children=[
            button("trick%d" % i, (-250 + 125 * i, 0), (112, 112), str(i), TRICK_IDLE, font=46,
                   down=control("BikeStuntnew", str(i))) for i in range(5)]),
        ui("tutopaikka", (0, -140), (10, 10)),
    ]
