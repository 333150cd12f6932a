"""The garage's panels, one template each under ui/garage/. Panels are moved, never made or
removed: each template root sits where the panel starts (shown, or far off-screen)."""
import garage_services
import trophy_reach
from nodes import node, comp, ui_rect
from widgets import ui, label, button

WHITE = (1.0, 1.0, 1.0, 1.0)
YELLOW = (1.0, 0.86, 0.12, 1.0)
DIM = (0.78, 0.82, 0.9, 1.0)
PANEL = (0.07, 0.08, 0.11, 1.0)  # opaque: panels overlap
ROW = (0.13, 0.15, 0.2, 1.0)
BLUE = (0.2, 0.42, 0.7, 1.0)
GREEN = (0.18, 0.62, 0.28, 1.0)
RED = (0.72, 0.2, 0.18, 1.0)
GREY = (0.3, 0.32, 0.38, 1.0)
RED_TEXT = (1.0, 0.45, 0.35, 1.0)

SIDE_HIDDEN = (9990.0, 150.0, 0.0)
WINDOW_HIDDEN = (9990.0, 0.0, 0.0)
FAR_SIDE = (99990.0, 150.0, 0.0)
FAR_WINDOW = (99990.0, 0.0, 0.0)

UPGRADE_ROWS = ["motorupgrade", "rpmupgrade", "suspensionupgrade", "turboupgrade"]

# Garage panels in their first drawing order (later ones draw over earlier ones); once the
# garage runs, the canvas's PanelStack puts each panel on top as it opens. The campaign's level
# windows and its bike choice come from the campaign module.
# The tuning panel comes early: it opens together with the upgrades, the sale or the trophies,
# which then lie above it, so the back key closes those (and the tuning with them) first.
PANEL_ORDER = ["ui/garage/statspohja", "ui/garage/kustompohja", "ui/garage/mopoinfomenu", "ui/garage/upgradeskehys",
               "ui/garage/partsmenu", "ui/garage/partsmenu2", "ui/garage/paintmenu", "ui/garage/drivermenu",
               "ui/garage/sellmenu", "ui/garage/myachwindow", "ui/garage/mystatswindow", "ui/garage/rankingwindow",
               "ui/garage/dailyrankingmenu", "ui/garage/namemenu", "ui/garage/settingsmenu",
               "ui/garage/modeswindow", "ui/garage/levelwindow", "ui/garage/levelwindow2", "ui/garage/levelmenu",
               "ui/garage/bikeselection", "ui/garage/shopmenu", "ui/garage/ratemenu", "ui/garage/quitmenu",
               "ui/garage/dragracemenu"]

# What a panel's close button is called; the back key presses the one of the top panel.
CLOSE_BUTTONS = ["closebutton", "mopoinfoclose", "closelevelwindow", "closelevelwindow2", "closemodeswindow",
                 "bikeselectionback", "closehint", "quitnobutton", "servicesoffersclose", "servicesnewdayclose",
                 "dragmenuclose"]


def rounded(color):
    return comp("Image", color=[round(c, 3) for c in color], sprite="rounded")


def stretch():
    return ui_rect((0, 0), (0, 0), (1, 1))


def panel(name, pos, size, title, children, color=PANEL, comps=None):
    kids = [label(name + "title", title, (size[0] - 40, 56), 38, YELLOW, pos=(0, size[1] / 2 - 40))] + children
    return node(name, pos, comps=[ui_rect(size), rounded(color)] + (comps or []), children=kids)


class Kit:
    """The menu button builders of the scene module, so panels and scene bind alike."""

    def __init__(self, menu, menu_button):
        self.menu, self.button = menu, menu_button

    def close(self, size, number, hide=True, extra=None, name="closebutton"):
        return self.button(name, (size[0] / 2 - 34, size[1] / 2 - 34), (52, 52), "X", number, RED, font=28,
                           hide=hide, extra=extra)


def bar(name, caption, y, maximum):
    slider = comp("Slider", minValue=0.0, maxValue=float(maximum), interactable=False,
                  backgroundColor=[0.2, 0.22, 0.27, 1.0], fillColor=[1.0, 0.66, 0.12, 1.0],
                  handleColor=[1.0, 1.0, 1.0, 0.0])
    return node(name + "row", (0, y, 0), comps=[ui_rect((270, 34))], children=[
        label(name + "label", caption, (100, 30), 20, DIM, pos=(-85, 0), align=0),
        ui(name, (50, 0), (160, 14), [slider])])


STAT_BARS = [("scalespeed", "Speed", 300), ("scaleacc", "Power", 160), ("scalewheelie", "Wheelie", 160),
             ("scaleendo", "Endo", 160), ("scalegrip", "Grip", 200), ("scaleturning", "Turning", 160),
             ("scalestability", "Stability", 160), ("scalebraking", "Brakes", 160)]


def statspohja():
    size = (300, 372)
    rows = [bar(n, c, 110 - 36 * i, m) for i, (n, c, m) in enumerate(STAT_BARS)]
    return panel("statspohja", (-455, -10, 0), size, "Bike stats", rows)


def kustompohja(kit):
    size = (300, 372)
    checks = [{"target": "@" + r, "component": "buyupgrade", "op": "check"} for r in UPGRADE_ROWS]
    paint = [{"target": "@savepaintbutton", "component": "savepaint", "op": "loadmopo"},
             {"target": "@savepaintbutton", "component": "sliderpaintchange", "op": "ischassis"}]
    entries = [("openupgradesmenu", "Upgrades", 4, BLUE, checks), ("openpaintmenu", "Paint", 3, BLUE, paint),
               ("openpartsmenu", "Parts", 2, BLUE, None),
               ("openhelmetmenu", "Rider", 33, BLUE,
                [{"target": "@savehelmetbutton", "component": "savehelmet", "op": "loadmenuhelmet"}]),
               ("opensellmenu", "Sell bike", 222, GREY, None)]
    kids = [kit.button(n, (0, 104 - 60 * i), (260, 50), c, num, col, font=26, extra=x)
            for i, (n, c, num, col, x) in enumerate(entries)]
    return panel("kustompohja", SIDE_HIDDEN, size, "Customise", kids)


def upgrade_row(kit, name, caption, kind, y):
    del kit
    minus = ui("minus", (-236, 0), (56, 56), [rounded(RED), comp("Button", onClick=[
        {"target": "", "component": "minuslevel", "op": "click"}]), comp("minuslevel")],
        children=[label("caption", "-", (56, 56), 40, WHITE)], active=False)
    return ui(name, (0, y), (560, 78), [rounded(ROW), comp("Button", onClick=[
        {"target": "", "component": "buyupgrade", "op": "click"}]), comp("buyupgrade", isrpm=kind, prize=3000)],
        children=[
            label("price", "", (170, 50), 28, YELLOW, pos=(185, 0), align=1),
            label("name", caption, (200, 50), 28, WHITE, pos=(-100, 0), align=0),
            label("level", "1 / 10", (120, 50), 26, DIM, pos=(55, 0)),
            minus])


def upgradeskehys(kit):
    size = (600, 490)
    rows = [upgrade_row(kit, n, c, k, 120 - 88 * i) for i, (n, c, k) in enumerate(zip(
        UPGRADE_ROWS, ["Engine", "Rev limit", "Suspension", "Turbo"], [0, 1, 2, 3]))]
    hint = label("upgradehint", "Tap a row to buy the next level. Lowered levels come back for free.",
                 (560, 40), 20, DIM, pos=(0, -212))
    back = [{"target": "@mopoinfoclose", "component": "showoptions2", "op": "hideoptions"},
            {"target": "@statstab", "component": "showoptions2", "op": "showopti"}]
    return panel("upgradeskehys", SIDE_HIDDEN, size, "Upgrades", rows + [hint, kit.close(size, 4, extra=back)])


def tuning_slider(name, caption, y):
    slider = comp("Slider", minValue=0.5, maxValue=2.0, backgroundColor=[0.2, 0.22, 0.27, 1.0],
                  fillColor=[0.35, 0.65, 1.0, 1.0], onValueChanged=[
                      {"target": "", "component": "tuneslider", "op": "valuechangee"}])
    return node(name + "row", (0, y, 0), comps=[ui_rect((330, 40))], children=[
        label(name + "label", caption, (110, 36), 22, DIM, pos=(-110, 0), align=0),
        ui(name, (55, 0), (210, 22), [slider, comp("tuneslider")])])


def mopoinfomenu(kit):
    size = (360, 200)
    reset = ui("resettunesbutton", (-100, -70), (130, 40), [rounded(GREY), comp("Button", onClick=[
        {"target": "@mopo33", "component": "rendertiedot", "op": "resettunes"}])],
        children=[label("caption", "Reset", (130, 40), 22, WHITE)])
    kids = [tuning_slider("wheelslider", "Wheels", 25), tuning_slider("airslider", "Air filter", -20), reset,
            kit.button("mopoinfoclose", (size[0] / 2 - 30, size[1] / 2 - 30), (44, 44), "X", 9, RED, font=24,
                       hide=True)]
    return panel("mopoinfomenu", SIDE_HIDDEN, size, "Tuning", kids)


def sellmenu(kit):
    size = (480, 280)
    sell = ui("sellnowbutton", (0, -90), (220, 60), [rounded(GREEN), comp("Button", onClick=[
        {"target": ".", "component": "sellmenu", "op": "sellbike"}])],
        children=[label("caption", "Sell now", (220, 60), 30, WHITE)])
    info = label("sellprizeinfo", "", (440, 130), 28, WHITE, pos=(0, 10))
    return panel("sellmenu", WINDOW_HIDDEN, size, "Sell bike", [info, sell, kit.close(size, 222)],
                 comps=[comp("sellmenu")])


def shopmenu(kit):
    size = (660, 500)
    # A purchase that falls short opens the shop with its notice; "Get coins" opens it without.
    notice = label("shopnotice", "", (600, 40), 28, RED_TEXT, pos=(0, 120))
    body = label("shopbody", "Coins are earned, never sold: every wheelie, endo, drift and trick pays "
                             "at once, trophies pay a bonus, and a bike you own sells back here.\n" + garage_services.SOCIAL_BONUS_LINE + "\nGo for a ride!", (600, 160), 25,
                 WHITE, pos=(0, 22))
    # Its close is the only button: a ride from here would take the bike on show, owned or not.
    ok = kit.button("shopokbutton", (0, -150), (200, 60), "OK", 7, GREEN, font=28, hide=True)
    more = ui("moregamesbutton", (-220, -150), (180, 60), [rounded(BLUE), comp("moregames"), comp("Button", onClick=[
        {"target": "", "component": "moregames", "op": "showmore"}])],
        children=[label("caption", "More games", (180, 60), 24, WHITE)])
    social = ui("facebutton", (220, -150), (200, 60), [rounded(BLUE), comp("facebutton"), comp("Button", onClick=[
        {"target": "", "component": "facebutton", "op": "buyy"}])],
        children=[label("caption", "Like us: +50 000", (200, 60), 20, WHITE)])
    banner = ui("sitebanner", (0, -212), (520, 56), [rounded(ROW), comp("offer2")], children=[
        ui("sitebuy", (-40, 0), (420, 50), [comp("Image", color=[0, 0, 0, 0]), comp("Button", onClick=[
            {"target": "@sitebanner", "component": "offer2", "op": "buyy"}])],
            children=[label("caption", "News and tips on our web site", (420, 50), 24, YELLOW)]),
        ui("siteclose", (230, 0), (44, 44), [rounded(RED), comp("Button", onClick=[
            {"target": "@sitebanner", "component": "offer2", "op": "deletee"}])],
            children=[label("caption", "X", (44, 44), 22, WHITE)])])
    return panel("shopmenu", WINDOW_HIDDEN, size, "Get coins",
                 [notice, body, ok, more, social, banner, garage_services.shop_offers_button(), kit.close(size, 7)])


def ratemenu():
    """Asked once of a player with a long wheelie career: rate the game in the store."""
    size = (560, 300)
    yes = ui("ratebutton", (-120, -80), (200, 64), [rounded(GREEN), comp("Button", onClick=[
        {"target": "@ratemenu", "component": "rate", "op": "openmylink"}])],
        children=[label("caption", "Rate", (200, 64), 28, WHITE)])
    later = ui("ratelaterbutton", (120, -80), (200, 64), [rounded(GREY), comp("Button", onClick=[
        {"target": "@ratemenu", "component": "rate", "op": "killme"}])],
        children=[label("caption", "Not now", (200, 64), 28, WHITE)])
    info = label("rateinfo", "Fifty thousand kilometres on one wheel! Would you rate Twistgrip?", (500, 90), 26,
                 WHITE, pos=(0, 30))
    return panel("ratemenu", WINDOW_HIDDEN, size, "Enjoying the ride?", [info, yes, later], comps=[comp("rate")])


def quitmenu():
    """The back key's question when no panel is open."""
    size = (520, 280)
    stay = ui("quitnobutton", (-120, -70), (200, 70), [rounded(GREEN), comp("Button", onClick=[
        {"target": "@Canvas", "component": "garageback", "op": "stay"}])],
        children=[label("caption", "Stay", (200, 70), 30, WHITE)])
    leave = ui("quityesbutton", (120, -70), (200, 70), [rounded(RED), comp("Button", onClick=[
        {"target": "@Canvas", "component": "garageback", "op": "quitgame"}])],
        children=[label("caption", "Quit", (200, 70), 30, WHITE)])
    info = label("quitinfo", "Your coins and bikes are saved.", (460, 50), 26, DIM, pos=(0, 30))
    return panel("quitmenu", WINDOW_HIDDEN, size, "Quit the game?", [info, stay, leave])


def simple_window(kit, name, title, message, close_number, hide=True, size=(900, 520), pos=WINDOW_HIDDEN,
                  extra_kids=None):
    kids = list(extra_kids or []) + [label(name + "message", message, (size[0] - 80, 80), 28, DIM,
                                           pos=(0, -size[1] / 2 + 70))]
    return panel(name, pos, size, title, kids + [kit.close(size, close_number, hide=hide)])


# The goal each of the 50 trophy rows shows (row i shows goal i + 1) and what it is worth.
ACHI_ROWS = 50
ACHI_REWARD = "50 000"
# Goals no player can reach, their counter written by nothing or their speed beyond every bike:
# their rows stay hidden.
ACHI_UNREACHABLE = (set(range(21, 25)) | set(range(29, 33)) | set(range(39, 47)) | set(range(51, 55))
                    | trophy_reach.speed_goals_out_of_reach())
ACHI_TITLES = {0: "Longest wheelie, metres", 1: "Longest endo, metres", 2: "Wheelies in all, km",
               3: "Motorbike tricks", 4: "Bicycle back flips", 6: "Bicycle loop-overs",
               8: "Upgrade levels bought", 9: "Bikes bought", 12: "Top wheelie speed, km/h"}
ACHI_TARGETS = [1000, 5000, 10000, 50000, 100, 200, 500, 1000, 1, 10, 100, 1000, 50, 200, 1000, 5000,
                5, 20, 100, 500, 5, 20, 100, 500, 5, 20, 100, 500, 10, 50, 100, 200, 10, 50, 100, 200,
                10, 20, 10, 20, 50, 100, 5, 20, 50, 100, 100, 200, 300, 400]
ACHI_COUNTER = [0] * 4 + [1] * 4 + [2] * 4 + [3] * 4 + [4] * 4 + [5] * 4 + [6] * 4 + [7] * 4 + [8] * 4 + \
    [9] * 2 + [10] * 4 + [11] * 4 + [12] * 4


def achi_row(i):
    goal = i + 1
    working = 0 if goal in ACHI_UNREACHABLE else 1
    name = "achirow%d" % i
    claim = ui("achibutton", (300, 0), (150, 50), [
        comp("Image", color=[0.18, 0.62, 0.28, 1.0], sprite="rounded"),
        comp("Button", interactable=False, onClick=[{"target": "@" + name, "component": "achi", "op": "take"}])],
        children=[label("caption", "+" + ACHI_REWARD, (150, 50), 24, WHITE)])
    what = ACHI_TITLES.get(ACHI_COUNTER[i], "") + ": " + str(ACHI_TARGETS[i])
    return ui(name, (0, 132 - 66 * (i % 5)), (800, 60), [
        rounded(ROW), comp("achi", achinumber=goal, working=working, done="tick", empty="rounded", cash="rounded")],
        active=bool(working) and i < 5, children=[
            claim,
            label("achititle", what, (420, 50), 24, WHITE, pos=(-160, 0), align=0),
            label("achiprogress", "", (170, 50), 24, YELLOW, pos=(130, 0), align=2)])


def myachwindow(kit):
    rows = [achi_row(i) for i in range(ACHI_ROWS)]
    scroll = comp("achiscroll", rowsshown=5, rowheight=66.0, top=132.0)
    view = ui("Viewportachi", (0, 10), (820, 340), [rounded((0, 0, 0, 0.25))], children=[
        ui("achilist", (0, 0), (820, 340), [scroll], active=False, children=rows)])

    def page(name, caption, op, x):
        return ui(name, (x, -192), (110, 44), [rounded(BLUE), comp("Button", onClick=[
            {"target": "@achilist", "component": "achiscroll", "op": op}])],
            children=[label("caption", caption, (110, 44), 22, WHITE)])

    extra = [view, page("achiup", "Up", "up", -380), page("achidown", "Down", "down", -260),
             label("achipage", "", (200, 40), 22, DIM, pos=(-90, -192)),
             label("achiready", "", (360, 40), 24, YELLOW, pos=(200, -192), align=2)]
    return simple_window(kit, "myachwindow", "Trophies", "Ride, wheelie and collect to earn trophies and coins.",
                         77, hide=False, extra_kids=extra, size=(900, 600))


STAT_LINES = ["driftingrecord", "wheelie record", "endo record", "max wheeliespeed", "total wheelie",
              "time record4", "time record5", "time record3", "time record6"]


def mystatswindow(kit):
    size = (760, 560)
    lines = [label(n, "", (680, 40), 28, WHITE, pos=(0, 175 - 44 * i), align=0) for i, n in enumerate(STAT_LINES)]
    return panel("mystatswindow", FAR_WINDOW, size, "Statistics", lines + [kit.close(size, 5)])


def best_lines(name, count, daily, width=700, step=42):
    """The player's own bests, one label per board, filled from the saved records."""
    top = step * (count - 1) / 2
    return ui(name, (0, 20), (width, step * count), [comp("ownbests", daily=daily)], children=[
        label(name + "%d" % i, "", (width, step - 4), 28, WHITE, pos=(0, top - step * i), align=0)
        for i in range(count)])


def rankingwindow(kit):
    return simple_window(kit, "rankingwindow", "Ranking", "Your own bests. Scores stay on this device.",
                         6, extra_kids=[best_lines("rankinglines", 8, 0)] + garage_services.signin_row(),
                         size=(900, 620))


def dailyrankingmenu(kit):
    first = ui("dailyrankinglist", (0, 0), (700, 300), [], active=False, children=[
        label("dailyrankingempty", "Only your own results are kept: no score leaves this device.", (680, 80), 28,
              WHITE)])
    return simple_window(kit, "dailyrankingmenu", "Daily best", "Your riding days and records, kept on this device.",
                         77, hide=False, pos=FAR_WINDOW, extra_kids=[first, best_lines("dailylines", 4, 1, step=56)])


def newday(kit):
    """The new-day pop-up: greets the player on the first garage start of a day and fades away."""
    return ui("newday", (0, 0), (560, 110), [comp("Image", color=[0.0, 0.0, 0.0, 0.55], sprite="rounded",
                                                   raycastTarget=False), comp("coinprefab", maxtime=120.0)],
              children=[label("newdaytext", "A new day of riding!", (560, 110), 40, YELLOW),
                        garage_services.newday_close(kit)])


def namemenu(kit):
    size = (560, 320)
    field = ui("InputFieldname", (0, 10), (440, 60), [comp("InputField", characterLimit=16, fontSize=30.0,
                                                             placeholder="Your name")])
    current = label("nametext", "", (440, 40), 26, DIM, pos=(0, 70))
    save = kit.button("savenamebutton", (0, -95), (200, 56), "Save", 88, GREEN, font=28)
    return panel("namemenu", WINDOW_HIDDEN, size, "Rider name", [current, field, save, kit.close(size, 8)])


def setting_button(name, caption_name, caption, pos, comps, onclick):
    return ui(name, pos, (360, 72), [rounded(BLUE), comp("Button", onClick=onclick)] + comps,
              children=[label(caption_name, caption, (360, 72), 26, WHITE)])


# Two columns: the game's own settings on the left, the extra rides on the right.
SETTINGS_LEFT, SETTINGS_RIGHT = -200, 200
SETTINGS_ROWS = [120, 32, -56, -144]


def settingsmenu(kit):
    size = (860, 560)
    left = [(SETTINGS_LEFT, y) for y in SETTINGS_ROWS]
    right = [(SETTINGS_RIGHT, y) for y in SETTINGS_ROWS]
    kids = [
        setting_button("graphicsbutton", "graphicstext", "Graphics:\nHigh", left[0], [comp("shadowsettings")],
                       [{"target": "", "component": "shadowsettings", "op": "change"}]),
        setting_button("soundbutton", "soundtext", "Mute: Off", left[1], [comp("mutesound", ismusic=0)],
                       [{"target": "", "component": "mutesound", "op": "changevoice"}]),
        setting_button("musicbutton", "musictext", "Music: on", left[2], [comp("mutesound", ismusic=1)],
                       [{"target": "", "component": "mutesound", "op": "changevoice"}]),
    ]
    kids += garage_services.settings_buttons(left[3])
    toggle = [comp("Toggle", onValueChanged=[{"target": "", "component": "expertmodee", "op": "click"}]),
              comp("expertmodee", ready=1)]
    kids.append(ui("Toggle", (-170, -226), (44, 44), toggle))
    kids.append(label("expertlabel", "Expert mode: manual gears", (360, 44), 24, WHITE, pos=(40, -226), align=0))
    # The endless road: a free ride without clock on the generated road, left through the pause
    # menu's Garage button like every ride.
    kids.append(setting_button("endlessbutton", "endlesstext", "Endless road\n(free ride, no clock)", right[0],
                               [comp("endlessride", rideScene=2)],
                               [{"target": "", "component": "endlessride", "op": "ride"}]))
    kids.append(setting_button("demobutton", "demotext", "Road demos\n(generator, car)", right[1],
                               [comp("endlessride")],
                               [{"target": "", "component": "endlessride", "op": "demos"}]))
    kids.append(kit.close(size, 10111))
    return panel("settingsmenu", FAR_WINDOW, size, "Settings", kids, comps=[comp("leveltoggle")])


def helmet_buttons():
    colors = [(0.85, 0.85, 0.85), (0.9, 0.2, 0.2), (0.2, 0.4, 0.9), (0.95, 0.8, 0.1), (0.1, 0.1, 0.1),
              (0.2, 0.75, 0.3), (0.9, 0.5, 0.1), (0.6, 0.2, 0.8), (0.95, 0.95, 0.95)]
    out = []
    for i, c in enumerate(colors):
        x, y = -150 + 100 * (i % 4), 90 - 80 * (i // 4)
        out.append(ui("helmetbutton%d" % i, (x, y), (80, 64), [
            rounded((0.5, 0.5, 0.5, 1.0)), comp("Button", onClick=[
                {"target": "@savehelmetbutton", "component": "savehelmet", "op": "selecthelmet", "arg": i}])],
            children=[ui("swatch", (0, 0), (40, 40), [comp("Image", color=[c[0], c[1], c[2], 1.0],
                                                          sprite="circle")])]))
    return out


def bicycle_list():
    """The pedal-bike list: entry i is bike i; its child 1 carries the list logic and child 2
    the price label."""
    entries = []
    for i in range(7):
        pick = {"target": "ContentBikes/bicycle%d/select" % i, "component": "selectbikee", "op": "ostaa"}
        entries.append(ui("bicycle%d" % i, (-180 + 60 * i, 0), (54, 54), [
            comp("Image", color=[1, 1, 1, 0.7], sprite="rounded"), comp("Button", onClick=[pick])], children=[
            label("caption", str(i + 1), (54, 54), 24, (0.1, 0.1, 0.1, 1.0)),
            node("select", None, comps=[comp("selectbikee", bikenumber=i, speed=20 + 4 * i, wheelie=30 + 3 * i)]),
            label("price", "", (54, 20), 14, YELLOW, pos=(0, -36))]))
    return ui("ContentBikes", (0, -150), (420, 60), [], children=entries)


def bicycle_start():
    """Rides the bicycle the list marked ("mopo", "speed" and "wheelie" as it stored them)."""
    return button("bicyclestart", (0, -200), (240, 46), "Ride the bike", (0.2, 0.65, 0.3, 0.95), 26,
                  click=[{"target": "", "component": "pyoranaloitus", "op": "aloita"}],
                  extra=[comp("pyoranaloitus")])


def drivermenu(kit):
    size = (460, 470)
    # The helmet loader tints children 1..9, so the title stays child 0 and the buttons follow.
    kids = helmet_buttons() + [label("bicyclelabel", "Pedal bike", (400, 30), 24, DIM, pos=(0, -105)),
                               bicycle_list(), bicycle_start(), kit.close(size, 33)]
    return panel("drivermenu", SIDE_HIDDEN, size, "Rider", kids)


def templates(menu, menu_button):
    kit = Kit(menu, menu_button)
    out = {
        "ui/garage/statspohja": statspohja(),
        "ui/garage/kustompohja": kustompohja(kit),
        "ui/garage/upgradeskehys": upgradeskehys(kit),
        "ui/garage/drivermenu": drivermenu(kit),
        "ui/garage/mopoinfomenu": mopoinfomenu(kit),
        "ui/garage/sellmenu": sellmenu(kit),
        "ui/garage/myachwindow": myachwindow(kit),
        "ui/garage/mystatswindow": mystatswindow(kit),
        "ui/garage/rankingwindow": rankingwindow(kit),
        "ui/garage/dailyrankingmenu": dailyrankingmenu(kit),
        "ui/garage/namemenu": namemenu(kit),
        "ui/garage/settingsmenu": settingsmenu(kit),
        "ui/garage/shopmenu": shopmenu(kit),
        "ui/garage/quitmenu": quitmenu(),
        "ui/garage/newday": newday(kit),
        "ui/garage/ratemenu": ratemenu(),
    }
    import garage_shop_panels
    out.update(garage_shop_panels.templates(kit))
    out.update(garage_services.templates())
    import race_modes
    out.update(race_modes.garage_templates())
    return out
