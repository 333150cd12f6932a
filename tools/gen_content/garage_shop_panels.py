"""The garage's parts and paint panels (ui/garage/partsmenu, partsmenu2, paintmenu)."""
import bike_parts
import materials
from garage_panels import (panel, rounded, label, ui, comp, node, ui_rect, WHITE, YELLOW, DIM, PANEL, BLUE, GREEN,
                           GREY, RED, SIDE_HIDDEN, FAR_SIDE)

PAINTER = "@savepaintbutton"
PARTS_SIZE = (460, 560)
CHOICE_YELLOW = (1.0, 0.86, 0.12, 1.0)
DARK = (0.1, 0.08, 0.02, 1.0)


def bind(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def flat_button(name, pos, size, caption, color, onclick, comps=None, font=20, text_color=WHITE, kids=None):
    return ui(name, pos, size, [rounded(color), comp("Button", onClick=onclick)] + (comps or []),
              children=[label("caption", caption, size, font, text_color)] + (kids or []))


# ---------------------------------------------------------------- parts

def partsmenu(kit):
    size = PARTS_SIZE
    types = []
    for i, caption in enumerate(bike_parts.TYPE_NAMES):
        x, y = -105 + 210 * (i % 2), 165 - 66 * (i // 2)
        types.append(flat_button("parttype%d" % (i + 1), (x, y), (196, 56), caption, BLUE,
                                 [bind("", "showpartsselect", "selectpartss")],
                                 comps=[comp("showpartsselect", parttypeis=i)], font=24))
    info = label("partinfotext", "Pick a part, then a choice on the right.", (420, 40), 24, DIM, pos=(0, -110))
    buy = ui("savepartsbutton", (0, -180), (240, 70), [rounded(GREEN), comp("Button", onClick=[
        bind("", "saveparts", "saveparts2")]), comp("saveparts")], children=[
        label("caption", "Buy", (240, 40), 30, WHITE, pos=(0, 12)),
        label("price", "", (240, 30), 22, YELLOW, pos=(0, -20))])
    hint = label("partshint", "Buying a choice opens the next one.", (420, 30), 20, DIM, pos=(0, -242))
    return panel("partsmenu", SIDE_HIDDEN, size, "Parts", types + [info, buy, hint, kit.close(size, 2)],
                 comps=[comp("saveparts")])


def partsmenu2(kit):
    """The five choice buttons are children 0..4; the title and close follow them."""
    size = (230, 320)
    kids = []
    for i in range(5):
        caption = "Stock" if i == 0 else "Choice %d" % (i + 1)
        kids.append(flat_button("buyparts%d" % (i + 1), (0, 92 - 54 * i), (190, 48), caption, CHOICE_YELLOW,
                                [bind("", "selectparts", "showparts2"), bind("", "selectparts", "offer")],
                                comps=[comp("selectparts", number=i + 1)], font=24, text_color=DARK))
    kids.append(label("partsmenu2title", "Choices", (150, 36), 26, YELLOW, pos=(-25, 135)))
    kids.append(kit.close(size, 2, name="closebutton"))
    return node("partsmenu2", SIDE_HIDDEN, comps=[ui_rect(size), rounded(PANEL)], children=kids)


# ---------------------------------------------------------------- paint

PART_SELECTORS = [("selectchassispaint", "Frame", "ischassis"), ("selectvanne1paint", "Front\nrim", "isrim1"),
                  ("selectvanne2paint", "Rear\nrim", "isrim2"), ("selectbodypaint", "Body", "isbody"),
                  ("selectseatpaint", "Seat", "isseat"), ("selectcagepaint", "Cage", "iscage")]


def colour_slider(name, caption, y, fill):
    slider = comp("Slider", minValue=0.0, maxValue=1.0, backgroundColor=[0.2, 0.22, 0.27, 1.0], fillColor=fill,
                  onValueChanged=[bind(PAINTER, "sliderpaintchange", "updatecolor")])
    return node(name + "row", (0, y, 0), comps=[ui_rect((420, 32))], children=[
        label(name + "label", caption, (80, 30), 20, DIM, pos=(-165, 0), align=0),
        ui(name, (40, 0), (320, 20), [slider])])


def hex_rgb(h):
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1.0]


def specials_row():
    out = [flat_button("stockpaint", (-180, 0), (44, 44), "X", GREY, [bind(PAINTER, "sliderpaintchange", "ispaint0")],
                       font=18)]
    for i, (name, m) in enumerate(materials.SPECIAL_PAINTS):
        swatch = ui("look", (0, 0), (30, 30), [comp("Image", color=hex_rgb(m.get("color2", m["color"])),
                                                    sprite="circle")])
        b = ui("specialpaint%d" % (i + 1), (-130 + 44 * i, 0), (40, 40), [
            comp("Image", color=hex_rgb(m["color"]), sprite="rounded"),
            comp("Button", onClick=[bind(PAINTER, "sliderpaintchange", "ispaint1", i + 1)])],
            children=[swatch] if "pattern" in m else [])
        out.append(b)
    return ui("specialsrow", (0, -4), (420, 44), children=out)


def swatch_row(name, caption, target, y):
    kids = [label(name + "label", caption, (70, 30), 18, DIM, pos=(-180, 0), align=0)]
    for c in range(1, 12):
        kids.append(ui("%s%d" % (name, c), (-128 + 32 * (c - 1), 0), (28, 28), [
            comp("Image", color=hex_rgb(materials.SWATCHES[c - 1]), sprite="rounded"),
            comp("Button", onClick=[bind("", "selectpaint", "select")]),
            comp("selectpaint", isrim=target, colornumber=c)]))
    return ui(name + "row", (0, y), (440, 30), children=kids)


def paintmenu(kit):
    size = (460, 540)
    notes = [label("paintnote", "Pick a part, then mix or spray it.", (420, 30), 19, DIM,
                   pos=(0, 200)),
             dict(label("bodynote", "The body takes the colour shop too.", (420, 30), 19, DIM, pos=(0, 200)),
                  active=False)]
    title = label("paintmenutitle", "Paint", (420, 50), 38, YELLOW, pos=(0, 234))
    selectors = [flat_button(n, (-175 + 70 * i, 158), (64, 44), cap, (0.5, 0.5, 0.5, 1.0) if i else WHITE,
                             [bind(PAINTER, "sliderpaintchange", op)], font=15, text_color=DARK)
                 for i, (n, cap, op) in enumerate(PART_SELECTORS)]
    sliders = [colour_slider("Slider1c", "Red", 116, [0.9, 0.2, 0.2, 1.0]),
               colour_slider("Slider3c", "Green", 86, [0.2, 0.8, 0.3, 1.0]),
               colour_slider("Slider2c", "Blue", 56, [0.25, 0.45, 0.95, 1.0])]
    special_label = label("speciallabel", "Special paints", (420, 26), 20, DIM, pos=(0, 30))
    shop_label = label("shoplabel", "Colour shop: body, rims and frame", (420, 26), 20, DIM, pos=(0, -42))
    rows = [swatch_row("bodyswatch", "Body", 0, -72), swatch_row("rimswatch", "Rims", 1, -104),
            swatch_row("frameswatch", "Frame", 2, -136)]
    specials = [m for m in ["special%d" % (i + 1) for i in range(len(materials.SPECIAL_PAINTS))]]
    pay = ui("savepaintbutton", (-100, -205), (190, 70), [
        rounded(GREEN), comp("Button", onClick=[bind("", "savepaint", "savepainttomopo")]),
        comp("sliderpaintchange", specialpaints=specials, mustamaterial="bike_black"), comp("savepaint")],
        children=[label("caption", "Pay colours", (190, 36), 24, WHITE, pos=(0, 14)),
                  label("price", "0", (190, 30), 22, YELLOW, pos=(0, -18))])
    done = flat_button("savecolorbutton", (100, -205), (190, 70), "Done", BLUE,
                       [bind(PAINTER, "sliderpaintchange", "savecolor")], font=28)
    kids = notes + [title] + selectors + sliders + [special_label, specials_row(), shop_label] + rows + [
        pay, done, kit.close(size, 3)]
    return node("paintmenu", FAR_SIDE, comps=[ui_rect(size), rounded(PANEL)], children=kids)


def templates(kit):
    return {"ui/garage/partsmenu": partsmenu(kit), "ui/garage/partsmenu2": partsmenu2(kit),
            "ui/garage/paintmenu": paintmenu(kit)}
