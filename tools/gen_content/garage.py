"""Scene 0, the garage: the bike on its turntable, the coin balance, the bike card, the menu
buttons and every garage panel. Each panel is its own template under ui/garage/; the scene places
a copy of each under its canvas."""
import config_data
import garage_panels as gp
import garage_services
import modes_window
import settings
import sounds
from bike_table import BIKES
from nodes import node, comp, box, cyl
from widgets import ui, label, dock, CANVAS, BOTTOM, BOTTOM_RIGHT



HELPER = "ui/garage/playerhelper1a"
BACK_SPRITES = dict(yellow="rounded", arrowback="arrowleft", empty="none")

# The camera pivot's home (the menu moves it to (-0.5, ...) for the upgrades view).
PIVOT = (0.13, -4.429, 40.31)
TURNTABLE = (0.13, -5.53, 45.2)

WHITE = (1.0, 1.0, 1.0, 1.0)
GOLD = (1.0, 0.8, 0.2, 1.0)
BAR = (0.07, 0.08, 0.11, 0.82)


def menu(number, hide=False, **fields):
    """The menu component and the binding that fires it."""
    c = comp("showoptions2", shownumber=number, **BACK_SPRITES)
    if number == 1:
        c["playerhelper1a"] = HELPER
    c.update(fields)
    return c, {"target": "", "component": "showoptions2", "op": "hideoptions" if hide else "showopti"}


def menu_button(name, pos, size, caption, number, color, font=26, extra=None, hide=False, anchor=(0.5, 0.5),
                caption_name="caption", fields=None):
    """A button that carries the menu component with its number (and any further bindings)."""
    binds = list(extra or [])
    comps = [gp.rounded(color), comp("Button", onClick=binds)]
    if number is not None:
        c, b = menu(number, hide, **(fields or {}))
        comps.append(c)
        binds.insert(0, b)
    return ui(name, pos, size, comps, anchor=anchor,
              children=[label(caption_name, caption, size, font, WHITE)])


# ---------------------------------------------------------------- the 3D garage

def room():
    x, y, z = TURNTABLE
    floor_y = y - 0.12
    concrete = {"color": "#5b5f66"}
    wall = {"color": "#3a4250"}
    stripe = {"color": "#f0a020"}
    kids = [
        box("floor", (x, floor_y - 0.05, z), (30, 0.1, 30), concrete),
        box("backwall", (x, floor_y + 4, z + 6.5), (30, 8, 0.2), wall),
        box("leftwall", (x - 9, floor_y + 4, z), (0.2, 8, 30), wall),
        box("rightwall", (x + 9, floor_y + 4, z), (0.2, 8, 30), wall),
        box("wallstripe", (x, floor_y + 0.9, z + 6.35), (30, 0.08, 0.05), stripe),
        cyl("turntable", (x, floor_y + 0.05, z), 1.5, 0.1, {"color": "#262a31"}, segments=48,
            extra=[comp("renderpyoritys")]),
        cyl("turntablering", (x, floor_y + 0.025, z), 1.62, 0.05, {"color": "#f0a020"}, segments=48),
        # Shelves and tyres at the back make it a workshop.
        box("shelf", (x - 4.2, floor_y + 1.1, z + 5.8), (3.2, 2.2, 0.6), {"color": "#505864"}),
        box("toolbox", (x + 4.6, floor_y + 0.45, z + 5.8), (1.2, 0.9, 0.6), {"color": "#8e2a22"}),
        box("toolboxlid", (x + 4.6, floor_y + 0.95, z + 5.8), (1.25, 0.1, 0.65), {"color": "#5e1a15"}),
    ]
    for i in range(3):
        kids.append(cyl("tyre%d" % i, (x - 6.5 + 0.0 * i, floor_y + 0.35 + 0.26 * i, z + 4.6), 0.34, 0.24,
                        {"color": "#1b1b1d"}, segments=20))
    return node("garageroom", None, children=kids)


def camera_rig():
    # The first child of the camera is switched off whenever a panel opens.
    # The menu switches the camera's first child off whenever a panel opens.
    glow = node("homeview", None)
    camera = node("Main Camera", (0, 0.55, -1.2), (12.0, 0, 0), comps=[
        comp("Camera", fieldOfView=36.0, nearClip=0.3, farClip=300.0, clearFlags=1,
             backgroundColor=[0.09, 0.1, 0.13, 1.0])], children=[glow])
    return node("camerapivot", PIVOT, children=[camera])


def preview():
    templates = [b["template"] for b in BIKES]
    place = node("renderplace", TURNTABLE, comps=[comp(
        "rendercamera", mopos=templates, coinobject="Canvas/topbar/coins")])
    # The same preview under its second name: it starts after the first and builds the copy the
    # panels use, so both hold the same bike index.
    render = node("rendercamera", None, comps=[comp("rendercamera", mopos=templates,
                                                    coinobject="Canvas/topbar/coins")])
    return [place, render]


def music():
    return settings.music_player(0.45)


def spawner():
    # Only its loading icon is used here: it never starts, so it builds no world and no bike.
    return node("bikespawn", None, comps=[{"type": "bikespawn", "enabled": False, "loadingicon": "ui/loadingicon"}])


# ---------------------------------------------------------------- the canvas

def top_bar():
    coins = ui("coinsplate", (-20, -20), (330, 64), [gp.rounded(BAR)], anchor=(1, 1), pivot=(1, 1), children=[
        ui("coinicon", (-135, 0), (40, 40), [comp("Image", color=[1.0, 0.8, 0.15, 1.0], sprite="circle")]),
        ui("coinmark", (-135, 0), (24, 24), [comp("Image", color=[0.85, 0.6, 0.05, 1.0], sprite="circle")]),
    ])
    coin_text = label("coins", "", (220, 60), 36, GOLD, pos=(-110, -22), align=2, anchor=(1, 1), pivot=(1, 1))
    shop = menu_button("openshopbutton", (-20, -92), (150, 40), "Get coins", 7, (0.2, 0.55, 0.25, 1.0), font=22,
                       anchor=(1, 1))
    shop["components"][0]["pivot"] = [1.0, 1.0]
    name = label("globalname", "", (560, 64), 46, WHITE, pos=(120, -22), align=0, anchor=(0, 1), pivot=(0, 1))
    back = [ui("primarybackbutton", (20, -20), (72, 72), [comp("Image", color=[1, 1, 1, 1], sprite="empty_slot"),
                                                          comp("Button", onClick=[])], anchor=(0, 1), pivot=(0, 1)),
            # The arrow sits inside the yellow plate of the first.
            ui("primarybackbutton2", (56, -56), (54, 54), [comp("Image", color=[1, 1, 1, 1], sprite="empty_slot"),
                                                           comp("Button", onClick=[])], anchor=(0, 1))]
    # Blank until a panel lights them: the first shows the yellow plate, the second the arrow.
    back[0]["components"][1].update(color=[1.0, 0.8, 0.2, 1.0], sprite="none")
    back[1]["components"][1].update(color=[0.1, 0.1, 0.1, 1.0], sprite="none")
    for b in back:
        c, bind = menu(77)
        b["components"].append(c)
        b["components"][2]["onClick"].append(bind)
    daily = menu_button("dailyeventbutton", (0, -28), (230, 54), "Daily event", 13, (0.75, 0.3, 0.7, 1.0),
                        font=24, anchor=(0.5, 1))
    return node("topbar", None, comps=[gp.stretch()], children=back + [name, coins, coin_text, shop, daily])


def arrows():
    def arrow(name, x, caption, op):
        return ui(name, (x, 30), (74, 120), [gp.rounded((0.0, 0.0, 0.0, 0.35)), comp("Button", onClick=[
            {"target": "renderplace", "component": "rendercamera", "op": op}])],
            children=[label("caption", caption, (74, 120), 60, WHITE)])
    return [arrow("previousbikebutton", -250, "<", "previousbike"), arrow("nextbikebutton", 300, ">", "nextbike")]


def purchase():
    # The card shows the button at its parent's origin, so the parent is the place it shows at.
    button = ui("selectglobalmopo", (0, 0), (330, 90),
              [gp.rounded((0.95, 0.62, 0.1, 1.0)), comp("Button", onClick=[
                  {"target": "", "component": "selectglobalmopo", "op": "click"}]), comp("selectglobalmopo")],
              children=[label("selectglobalmopotext", "Unlock", (330, 50), 34, (0.1, 0.08, 0.02, 1.0), pos=(0, 18)),
                        label("selectglobalprize", "", (330, 40), 28, (0.2, 0.12, 0.0, 1.0), pos=(0, -22))])
    return ui("unlockplace", (0, -232), (10, 10), children=[button])


TAB = (0.25, 0.3, 0.4, 1.0)
TAB_LIT = (0.95, 0.62, 0.1, 1.0)


def tabs():
    out = [menu_button("statstab", (-529, 205), (142, 46), "Stats", 1011, TAB, font=22),
           menu_button("kustomtab", (-381, 205), (142, 46), "Garage", 1122, TAB, font=22)]
    # Each tab is lit while its panel is the one on show.
    for tab, panel in zip(out, ["statspohja", "kustompohja"]):
        tab["components"].append(comp("TabLight", panel="Canvas/" + panel, lit=list(TAB_LIT), unlit=list(TAB)))
    return out


def right_column():
    return [
        dock(menu_button("gototestdrive2", (470, -245), (300, 112), "PLAY", 1, (0.18, 0.68, 0.28, 1.0), font=52),
             BOTTOM_RIGHT),
        dock(menu_button("freeridebutton", (470, -128), (300, 60), "Free ride", 9, (0.2, 0.42, 0.7, 1.0), font=28),
             BOTTOM_RIGHT),
        modes_window.garage_button(),
    ]


def bottom_row():
    items = [("openstatsbutton", "Statistics", 5), ("openachibutton", "Trophies", 55),
             ("openrankingbutton", "Ranking", 6), ("opendailyranking", "Daily best", 600),
             ("opennamebutton", "Name", 8), ("opensettingsbutton", "Settings", 10111)]
    out = []
    w, gap = 148, 10
    x0 = -640 + 20 + w / 2
    for i, (name, caption, number) in enumerate(items):
        fields = {"contentachi": "Canvas/myachwindow/Viewportachi/achilist"} if number == 55 else None
        event = {6: "rankinglistaan", 600: "rankinglistaan2"}.get(number)
        extra = [{"target": "@eventtracker", "component": "eventtracker", "op": event}] if event else None
        out.append(dock(menu_button(name, (x0 + i * (w + gap), -320), (w, 52), caption, number,
                                    (0.12, 0.14, 0.19, 0.92), font=22, fields=fields, extra=extra), BOTTOM))
    return out


def anchors():
    spots = {"menuparent": (-390, 0), "menuparent2": (470, 65), "menuparent3": (-320, -10), "menuparent5": (-455, -10),
             "menuparent5b": (-455, -10), "mopoinfopaikka": (430, -190)}
    return [ui(name, pos, (10, 10)) for name, pos in spots.items()]


def canvas():
    placed = [{"template": path, "name": path.split("/")[-1]} for path in gp.PANEL_ORDER + garage_services.PANELS]
    # The campaign series button opens the level list that sits beside it in this canvas.
    for p in placed:
        if p["name"] == "levelwindow":
            p["set"] = {"cards/campaigncard/seriesbutton1:showoptions2": {
                "contentlevels": "Canvas/levelwindow2/levelviewport/contentlevels"}}
            p["set"].update(modes_window.opener_set())
    kids = (anchors() + [top_bar()] + arrows() + tabs() + right_column() + bottom_row() + [purchase()]
            + placed)
    return node("Canvas", None, comps=[comp("Canvas", **CANVAS)] + back_key(), children=kids)


def back_key():
    """Panels stack in the order they open; the back key closes the top one through its own
    close button, or asks whether to quit."""
    return [comp("PanelStack"), comp("garageback", closebuttons=gp.CLOSE_BUTTONS, quitpanel="quitmenu")]


def scene():
    objects = [
        music(),
        camera_rig(),
        node("Directional Light", (0, 10, 40), (55, 25, 0), comps=[comp(
            "Light", color=[1.0, 0.95, 0.86, 1.0], intensity=1.15, shadows=2, shadowStrength=0.7,
            shadowResolution=1, shadowDistance=15.0)]),
        node("Environment", None, comps=[comp("RenderSettings", ambientColor=[0.5, 0.52, 0.58, 1.0])]),
        room(),
    ] + preview() + [
        sounds.sound1("click"),
        spawner(),
        node("iapcamera", None, children=[node("iapview", None, active=False)]),
        node("iapcamera2", None, children=[node("coinshower", (0, 0, 0), active=False, comps=[comp(
            "ParticleEmitter", playOnAwake=True, looping=True, emissionRate=40.0, startLifetime=1.6, startSpeed=3.0,
            startSize=0.12, endSize=0.1, startColor=[1.0, 0.82, 0.2, 1.0], endColor=[1.0, 0.7, 0.1, 0.0],
            gravity=0.6, spread=30.0, maxParticles=120, material="fx_dust")])]),
        canvas(),
        node("dailybonus", None, comps=[comp("dailybonus", chaseobj="ui/garage/newday")]),
        node("eventtracker", None, comps=[comp("eventtracker")]),
        node("adsstart", None, comps=[comp("adsstart")]),
        node("LeaderboardManager", None, comps=[comp("LeaderboardManager", **config_data.leaderboards())]),
        node("coinefektiparent", None, comps=[comp("cointimer")], children=[
            node("coinefekti", None, active=False)]),
        node("paintcolors", None, comps=[comp("paintcolors", rimcolor=["swatch%d" % c for c in range(1, 12)],
                                              reff="bike_chrome", defaultmusta="bike_black")]),
        node("savehelmetbutton", None, comps=[comp(
            "savehelmet", helmets=["helmet%d" % i for i in range(9)], visors=["visor%d" % i for i in range(9)])]),
    ]
    _aim_coinshower(objects)
    return {"name": "garage", "objects": objects}


def _aim_coinshower(objects):
    x, y, z = TURNTABLE
    for o in objects:
        if o["name"] == "iapcamera2":
            o["children"][0]["position"] = [x, y + 2.4, z]
            o["children"][0]["rotation"] = [90.0, 0.0, 0.0]


def templates():
    return gp.templates(menu, menu_button)
