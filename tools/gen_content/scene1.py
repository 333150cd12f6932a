"""Scene 1, the riding scene: spawner, HUD, menus, camera, light and the shared sounds."""
from nodes import node, comp, shape_comp, renderer, ui_rect, text, image
from ui import TUTORIALS, YELLOW, WHITE
from worlds import COURSE_ORIGIN

# The bike's root sits on the road: the spawn point is a hand's width above the road start.
SPAWN = (COURSE_ORIGIN[0], COURSE_ORIGIN[1] + 0.1, COURSE_ORIGIN[2])
CAMERA = (SPAWN[0] + 0.6, SPAWN[1] + 1.55, SPAWN[2] - 5.2)
LEVELS = 999
STRIP_DROP = 0.16
CAMPAIGN = 100

TRICK_IDLE = (0.0, 1.0, 1.0, 0.5)
PANEL = (0.06, 0.07, 0.1, 0.9)
DARK = (0.0, 0.0, 0.0, 0.4)


def ui(name, pos, size, comps=None, children=None, anchor=(0.5, 0.5), pivot=(0.5, 0.5), active=None):
    return node(name, (pos[0], pos[1], 0.0), comps=[ui_rect(size, anchor, anchor, pivot)] + (comps or []),
                children=children, active=active)


def label(name, value, size, font, color=WHITE, pos=(0, 0), align=1, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return ui(name, pos, size, [text(value, font, color, align)], anchor=anchor, pivot=pivot)


def control(op, arg):
    """A binding to the side camera's control surface, which forwards to the bike."""
    return {"target": "Main Camera", "component": "BikeCamera", "op": op, "arg": arg}


def button(name, pos, size, caption, color, font=40, caption_name="caption", down=None, up=None):
    b = comp("Button")
    if down:
        b["onPointerDown"] = [down]
    if up:
        b["onPointerUp"] = [up]
    return ui(name, pos, size, [image(color, "rounded"), b], children=[label(caption_name, caption, size, font)])


def hud_slider(name, pos, width, fill):
    # The controller colours the image on child 0 of child 1 (red near the limit).
    return ui(name, pos, (width, 34), [comp("Slider", minValue=0.0, maxValue=120.0, interactable=False,
                                            backgroundColor=[0.1, 0.1, 0.12, 0.75], fillColor=[1.0, 1.0, 1.0, 0.9],
                                            handleColor=[1.0, 1.0, 1.0, 0.0])],
              anchor=(1, 1), pivot=(1, 1), children=[
                  ui("Background", (0, 0), (width + 12, 46), [image(DARK, "rounded", raycast=False)]),
                  ui("Fill Area", (0, -24), (width, 6), children=[
                      ui("Fill", (0, 0), (width, 6), [image(fill, "rounded", raycast=False)])])])


def canvas():
    kids = [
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
        gamemenu(),
        ui("loadingwindow", (0, 0), (0, 0), [image((0.04, 0.05, 0.08, 1.0))], anchor=(0, 0), pivot=(0, 0),
           children=[label("loadingtext", "Loading...", (600, 80), 52, WHITE)]),
    ]
    # Stretch the loading cover over the whole canvas.
    kids[-1]["components"][0]["anchorMax"] = [1.0, 1.0]
    return node("Canvas", None, comps=[comp("Canvas", referenceWidth=1280.0, referenceHeight=720.0,
                                            matchWidthOrHeight=0.5)], children=kids)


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


def sound1():
    clips = dict(record="fanfare", record2="fanfare2", record3="fanfare3", record4="fanfare4", blowoff="blowoff",
                 rengasalas="landing", moottoriminus="downgrade", cash="cash", licenceplate="plate_scrape",
                 licenceplate2="plate_scrape2", explosion="pop", tail="scrape", puu="wood_break", spray="spray",
                 buttonpush="click", kissa1="cat", kissa2="cat2", possu1="pig", possu2="pig2")
    return node("sound1", None, comps=[comp("AudioSource", clip="skid", volume=1.0, loop=False, playOnAwake=False),
                                       comp("sound1", **clips)])


def spawner():
    times = [120 if level <= CAMPAIGN else 300 for level in range(1, LEVELS + 1)]
    fields = dict(coinpopup="ui/coinpopup", recordpopup="ui/recordpopup", explosion="fx/explosion",
                  loadingicon="ui/loadingicon")
    for name in TUTORIALS:
        fields[name] = "ui/" + name
    c = comp("bikespawn", **fields)
    c["haasterataajat"] = times
    return node("bikespawn", None, comps=[c])


def helmet_loader():
    return node("savehelmetbutton", None, comps=[comp(
        "savehelmet", helmets=["helmet%d" % i for i in range(9)], visors=["visor%d" % i for i in range(9)])])


def side_strip():
    """The straight for world 1000, which rides along +z with no world piece. It lies below a
    world piece's ground, so the pieces hide it; without one the bike drops onto it."""
    x, y, z = COURSE_ORIGIN
    return node("sidestrip", (x, y - STRIP_DROP, z - 3.0), tag="Street", comps=[
        shape_comp("road", length=600.0, width=8.0, slope=0.0, thickness=0.4, lanes=2, marks=False),
        renderer(["road_asphalt", "road_kerb"]), comp("MeshCollider")])


def scene():
    x, y, z = COURSE_ORIGIN
    objects = [
        node("Main Camera", CAMERA, (13, -4, 0), comps=[
            comp("Camera", fieldOfView=82.0, nearClip=0.3, farClip=1200.0), comp("gyro"),
            comp("BikeCamera", xarvo=-0.8)]),
        node("Directional Light", (x, y + 40.0, z), (48, -38, 0), comps=[comp(
            "Light", color=[1.0, 0.96, 0.88, 1.0], intensity=1.1, shadows=2, shadowStrength=0.75,
            shadowResolution=2, shadowDistance=70.0)]),
        node("Environment", None, comps=[comp("RenderSettings", skyMaterial="sky_day",
                                              ambientColor=[0.45, 0.48, 0.55, 1.0], fog=True,
                                              fogColor=[0.8, 0.86, 0.93, 1.0], fogStart=120.0, fogEnd=700.0)]),
        node("spawnplace", SPAWN),
        side_strip(),
        node("sideground", (x, y - 0.6, z - 100.0), comps=[
            shape_comp("road", length=1300.0, width=400.0, thickness=1.0, lanes=1, marks=False),
            renderer(["ground_grass", "ground_grass"], shadows=False), comp("MeshCollider")]),
        canvas(),
        spawner(),
        sound1(),
        node("sound4", None, comps=[comp("AudioSource", clip="turbo_whistle", volume=0.2, pitch=0.5, loop=True,
                                         playOnAwake=False), comp("turbosound")]),
        node("LowCrashSound", None, comps=[comp("AudioSource", clip="crash", volume=0.6, loop=False,
                                                playOnAwake=False)]),
        helmet_loader(),
    ]
    return {"name": "riding", "objects": objects}
