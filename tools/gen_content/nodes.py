"""Builders for content nodes: plain dicts in the order the files show them."""
from geom import r


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None):
    n = {"name": name}
    if tag is not None:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if pos is not None and any(abs(c) > 1e-9 for c in pos):
        n["position"] = r(pos)
    if rot is not None and any(abs(c) > 1e-9 for c in rot):
        n["rotation"] = r(rot, 3)
    if scale is not None:
        n["scale"] = r(scale)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def find_node(objects, name):
    """The first node of that name in a list of nodes and their children, depth first, or None."""
    for o in objects:
        if o["name"] == name:
            return o
        hit = find_node(o.get("children", []), name)
        if hit:
            return hit
    return None


def comp(kind, **fields):
    c = {"type": kind}
    for k, v in fields.items():
        if isinstance(v, float):
            v = r(v)
        c[k] = v
    return c


def shape_comp(shape, **params):
    c = {"type": "MeshShape", "shape": shape}
    for k, v in params.items():
        c[k] = r(v) if isinstance(v, (float, tuple, list)) and k != "laneNames" else v
    return c


def renderer(materials, shadows=True):
    mats = materials if isinstance(materials, list) else [materials]
    c = {"type": "MeshRenderer", "materials": mats}
    if not shadows:
        c["castShadows"] = False
    return c


def box(name, pos, size, material, rot=None, collider=False, extra=None, tag=None, children=None):
    comps = [shape_comp("box", size=size), renderer(material)]
    if collider:
        comps.append(comp("BoxCollider", size=r(size)))
    if extra:
        comps.extend(extra)
    return node(name, pos, rot, comps=comps, tag=tag, children=children)


def cyl(name, pos, radius, height, material, rot=None, segments=16, extra=None, children=None):
    comps = [shape_comp("cylinder", radius=radius, height=height, segments=segments), renderer(material)]
    if extra:
        comps.extend(extra)
    return node(name, pos, rot, comps=comps, children=children)


def sphere(name, pos, radius, material, rot=None, scale=None, segments=14, extra=None, children=None):
    comps = [shape_comp("sphere", radius=radius, segments=segments), renderer(material)]
    if extra:
        comps.extend(extra)
    return node(name, pos, rot, scale=scale, comps=comps, children=children)


def capsule(name, pos, radius, height, material, rot=None, scale=None, segments=12, extra=None, children=None):
    comps = [shape_comp("capsule", radius=radius, height=height, segments=segments), renderer(material)]
    if extra:
        comps.extend(extra)
    return node(name, pos, rot, scale=scale, comps=comps, children=children)


# Rotations that lay the y-aligned primitives along other axes.
ALONG_X = (0, 0, 90)
ALONG_Z = (90, 0, 0)


def ui_rect(size, anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    anchor_max = anchor_max if anchor_max is not None else anchor_min
    return comp("UiRect", size=r(size), anchorMin=r(anchor_min), anchorMax=r(anchor_max), pivot=r(pivot))


def text(value, size=28, color=(1, 1, 1, 1), align=1, valign=1, wrap=True):
    c = comp("Text", text=value, fontSize=size, color=r(color, 3), alignment=align, verticalAlignment=valign)
    if not wrap:
        c["wrap"] = False
    return c


def image(color, sprite="solid", raycast=None):
    c = comp("Image", color=r(color, 3), sprite=sprite)
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c
