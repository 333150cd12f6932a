"""Canvas building blocks shared by the riding scenes and the garage."""
from geom import r
from nodes import node, comp, ui_rect, text, image
from ui import WHITE

PANEL = (0.06, 0.07, 0.1, 0.9)
DARK = (0.0, 0.0, 0.0, 0.4)

# The canvas's reference size; every canvas keeps it all on screen and grows past it on wider
# or taller windows.
REFERENCE = (1280.0, 720.0)
CANVAS = dict(referenceWidth=REFERENCE[0], referenceHeight=REFERENCE[1], matchWidthOrHeight=0.5, screenMatch=1)
BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT = (0.5, 0.0), (0.0, 0.0), (1.0, 0.0)
LEFT, RIGHT = (0.0, 0.5), (1.0, 0.5)


def dock(n, anchor):
    """Anchors a centre-anchored widget to a screen edge, keeping where it sits on a
    1280x720 canvas: on a wider or taller one it follows that edge."""
    rect = n["components"][0]
    assert rect["type"] == "UiRect" and rect["anchorMin"] == rect["anchorMax"] == [0.5, 0.5], n["name"]
    x, y, z = n.get("position", (0.0, 0.0, 0.0))
    dx, dy = (anchor[0] - 0.5) * REFERENCE[0], (anchor[1] - 0.5) * REFERENCE[1]
    n["position"] = r((x - dx, y - dy, z))
    rect["anchorMin"] = r(anchor)
    rect["anchorMax"] = r(anchor)
    return n


def full_screen(n):
    """A centre-anchored window of the reference size that covers the whole canvas on any
    window shape; its children stay centred, and moving it still shows or hides it."""
    rect = n["components"][0]
    assert rect["type"] == "UiRect" and rect["size"] == list(REFERENCE) and rect["anchorMin"] == [0.5, 0.5], n["name"]
    rect.update(size=[0.0, 0.0], anchorMin=[0.0, 0.0], anchorMax=[1.0, 1.0])
    return n


def ui(name, pos, size, comps=None, children=None, anchor=(0.5, 0.5), pivot=(0.5, 0.5), active=None):
    return node(name, (pos[0], pos[1], 0.0), comps=[ui_rect(size, anchor, anchor, pivot)] + (comps or []),
                children=children, active=active)


def label(name, value, size, font, color=WHITE, pos=(0, 0), align=1, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return ui(name, pos, size, [text(value, font, color, align)], anchor=anchor, pivot=pivot)


def control(op, arg):
    """A binding to the side camera's control surface, which forwards to the bike."""
    return {"target": "Main Camera", "component": "BikeCamera", "op": op, "arg": arg}


def button(name, pos, size, caption, color, font=40, down=(), up=(), click=(), extra=(), children=(),
           anchor=(0.5, 0.5), pivot=(0.5, 0.5), caption_name="caption", active=None):
    """A rounded button with its caption; bindings for pointer down, pointer up and click."""
    b = comp("Button")
    if down:
        b["onPointerDown"] = list(down)
    if up:
        b["onPointerUp"] = list(up)
    if click:
        b["onClick"] = list(click)
    return ui(name, pos, size, [image(color, "rounded"), b] + list(extra), anchor=anchor, pivot=pivot,
              active=active, children=[label(caption_name, caption, size, font)] + list(children))


