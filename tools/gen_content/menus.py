"""The riding scenes' menus: the end-of-ride panel and its pause and level-complete parts."""
from nodes import text, image
from ui import YELLOW, WHITE
from widgets import ui, label, button, PANEL


def gamemenu():
    """The end-of-ride panel. Its own text is the crash message; the pause part (child 0) covers
    it while paused, and the level-complete part (child 1) covers it after a win."""
    size = (700, 470)
    cover = [image(PANEL, "rounded")]
    return ui("gamemenu", (9990, 0), size, [image(PANEL, "rounded"),
                                            text("Crashed!\n\nTry again!?", 46, WHITE, 1, 0)], children=[
        ui("resumepart", (0, 0), size, cover, children=[
            label("pausetitle", "Paused", (600, 80), 56, YELLOW, pos=(0, 150)),
            button("resumebutton", (0, 30), (320, 100), "Resume", (0.2, 0.6, 0.95, 0.95), font=42)]),
        ui("levelcompletepart", (0, 0), size, cover, active=False, children=[
            label("menuinfoa", "Level complete!", (640, 260), 40, WHITE, pos=(0, 90))]),
        button("restartbutton", (-160, -160), (280, 100), "Restart", (0.2, 0.75, 0.3, 0.95), font=40,
               caption_name="menurestarttext"),
        button("garagebutton", (160, -160), (280, 100), "Garage", (0.55, 0.55, 0.6, 0.95), font=40),
    ])




def canvas_children():
    """The menus the riding canvas holds."""
    return [gamemenu()]


def scene_objects():
    """Menu objects that live outside the canvas."""
    return []
