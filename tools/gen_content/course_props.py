"""Course props: fading road boxes, pickups, hidden items and the hazards and moving props the
rider sets off, with the templates they create while the game runs.

Each prop function returns a node (or a list of nodes) for a course in its own frame: y up,
the rider going along +z. Placing one is adding what it returns to a scene's objects or a
course's children, so stunt tracks and series stages can be dressed with the same calls.
Props the rider sets off carry a child trigger volume `laukaisin` that calls their operation
(`kaantyy`, `hitnow`) as the bike "mopo" enters it; `trigger_at` is where that volume sits,
relative to the prop.

The templates the props make at run time are written at the resource root under the names
the game loads ("boost0", "boost1", "boost2", "boost0liikkuva", "box", "box2", "box3",
"kivia1", "nurmikko".."nurmikko3") or under courses/.
"""
import math

from nodes import node, comp, box, cyl, sphere, shape_comp, renderer, image, ALONG_X
from widgets import ui, label, button

SMOKE = "courses/savu"
BROKEN_WOOD = "courses/brokenwood"
ANIMALS = "courses/elaimet"
CARS = "courses/autot"

BOX_LOOK = {0: "course_box_wood", 1: "course_box_rock", 2: "course_box_grass"}

MATERIALS = {
    "course_box_wood": {"color": "#c08a4a"},
    "course_box_rock": {"color": "#8c9096"},
    "course_box_grass": {"color": "#58b043"},
    "course_coin": {"color": "#ffc928", "unlit": True},
    "course_nitro": {"color": "#2b8cff", "unlit": True},
    "course_nitro_cap": {"color": "#ff7a1a", "unlit": True},
    "course_god": {"color": "#d65cff", "unlit": True},
    "course_god_core": {"color": "#ffffff", "unlit": True},
    "course_hidden": {"color": "#ff3fa4", "unlit": True},
    "course_plank": {"color": "#9a6533"},
    "course_post": {"color": "#6e4522"},
    "course_barrel": {"color": "#2e5ea8"},
    "course_barrel_top": {"color": "#1b1b1f"},
    "course_crane": {"color": "#f0b400"},
    "course_rope": {"color": "#3a3a3a"},
    "course_load": {"color": "#c0392b"},
    "course_plate": {"color": "#7f8c99"},
    "course_plate_stripe": {"color": "#ffd21f"},
    "course_pig": {"color": "#f2a7b8"},
    "course_pig_snout": {"color": "#e07f96"},
    "course_cat": {"color": "#e08a2e"},
    "course_dark": {"color": "#202020"},
    "course_tunnel": {"color": "#6d6a66"},
    "course_tunnel_mouth": {"color": "#121214"},
    "course_car": {"color": "#1f9d8a"},
    "course_car_glass": {"color": "#24303a"},
    "course_sail": {"color": "#f4f1e8"},
    "course_mill": {"color": "#b9a58a"},
    "course_fence": {"color": "#a07a50"},
    "course_lava": {"color": "#ff5a14", "unlit": True},
    "course_ramp": {"color": "#9a7a52"},
    "course_splinter": {"color": [0.62, 0.42, 0.2, 1.0]},
    "course_smoke": {"color": [0.85, 0.85, 0.85, 0.8]},
}

CLIPS = dict(coin="pickup_coin", coin2="pickup_coin2", coin3="pickup_coin3", nitro="pickup_nitro",
             god="pickup_god", poof="box_poof")


def trigger(op, at, size):
    """The volume that sets its parent prop off: `op` on the parent when the bike enters."""
    return node("laukaisin", at, comps=[comp("BoxCollider", size=list(size), isTrigger=True),
                                        comp("laukaisin", viesti=op)])


# ------------------------------------------------------------------ fading boxes


def road_box(name, pos, size=(5.0, 0.3, 4.0), level=0, ishard=0, timeria=1.0):
    """A road box (tagged "Street") the bike rides on; it fades from the first touch at its
    class's rate and leaves a puff of smoke. Its top is at pos.y + size.y / 2."""
    w, h, d = size
    return node(name, pos, tag="Street", comps=[
        shape_comp("box", size=list(size)), renderer(BOX_LOOK[min(ishard, 2)]),
        comp("BoxCollider", size=list(size)),
        # The touch volume reaches up to the bike's frame, which rides well above the top.
        comp("BoxCollider", center=[0.0, h / 2 + 0.8, 0.0], size=[w, 1.6, d], isTrigger=True),
        comp("boxkatoaa", level=level, ishard=ishard, timeria=timeria, savu=SMOKE)])


def parent_box(name, pos, size=(5.0, 0.3, 4.0), level=0, ishard=0, spots=None):
    """A road box whose first touch scatters pickups on its four boost spots and drops a
    scenery piece on one of its three scenery spots. `spots` are the boost spots' places
    relative to the box (default: on the road ahead, a little left of the middle)."""
    n = road_box(name, pos, size, level, ishard)
    w, h, d = size
    top = h / 2
    spots = spots or [(-0.5, top + 0.5, 8.0), (-0.5, top + 0.5, 16.0), (-0.5, top + 0.5, 24.0),
                      (-0.5, top + 0.5, 32.0)]
    kids = [node("paikka%d" % (k + 1), (x, top, 0.0)) for k, x in enumerate((-w * 0.3, 0.0, w * 0.3))]
    # The box finds its boost spots by these names.
    kids += [node("boostpaikka%d" % (k + 1), p) for k, p in enumerate(spots)]
    n["children"] = kids
    n["components"][-1]["isparent"] = 1
    return n


def box_bridge(name, start, boxes, size=(5.0, 0.3, 4.0)):
    """A row of boxes end to end along +z from `start` (the first box's near edge, on the
    road). `boxes` lists (level, ishard, is_parent) per box; a parent's spots fall on the boxes
    after it. Returns the bridge's root with the boxes as children (they detach as they
    start, a parent keeps its spots)."""
    x, y, z = start
    w, h, d = size
    kids = []
    for k, (level, ishard, is_parent) in enumerate(boxes):
        pos = (0.0, h / 2, d * k + d / 2)
        make = parent_box if is_parent else road_box
        kids.append(make("%s_box%d" % (name, k), pos, size, level, ishard))
    return node(name, (x, y, z), children=kids)


def wedge(name, pos, length, rise, width=5.0, down=False):
    """A ramp from the road up to a box row (or down from it)."""
    angle = math.degrees(math.atan2(rise, length))
    return box(name, pos, (width, 0.12, math.hypot(length, rise) + 0.1), "course_ramp",
               rot=(angle if down else -angle, 0, 0), collider=True)


# ------------------------------------------------------------------ pickups


def pickup(kind, pos, name=None):
    """A pickup placed in a course: "boost0" coins, "boost1" nitro, "boost2" god mode."""
    n = {"name": name or kind, "template": kind}
    if any(abs(c) > 1e-9 for c in pos):
        n["position"] = [round(c, 4) for c in pos]
    return n


def hidden_item(number, pos):
    """A hidden item, number `number`; once found it never shows again."""
    return node("hiddenitem%d" % number, pos, tag="hiddenitem", comps=[
        comp("BoxCollider", size=[1.2, 1.6, 1.2], isTrigger=True),
        comp("hiddenitem", itemnumber=number)], children=[
        box("gem", (0.0, 0.0, 0.0), (0.5, 0.5, 0.5), "course_hidden", rot=(45, 0, 45)),
        box("gem2", (0.0, 0.0, 0.0), (0.32, 0.32, 0.32), "course_god_core", rot=(0, 45, 0))])


def _pickup_template(name, kind, look, clip, liikkuu=0, extra=None, collider_on=True):
    # A content file cannot name a field "type" (the component's own key): it is "tyyppi" there.
    item = comp("item", tyyppi=kind, liikkuu=liikkuu)
    if kind == 0:
        item.update(coinsound2=CLIPS["coin2"], coinsound3=CLIPS["coin3"])
    trigger_box = {"type": "BoxCollider", "size": [1.4, 1.6, 1.4], "isTrigger": True}
    if not collider_on:
        trigger_box["enabled"] = False
    comps = [trigger_box, comp("AudioSource", clip=clip, volume=0.9, loop=False, playOnAwake=False), item]
    return node(name, None, tag="item", comps=(extra or []) + comps, children=[look])


def _coin_look(spin=22):
    # A gold disc facing the rider, turning about the vertical.
    return node("look", None, scale=(1.0, 1.0, 0.3), comps=[
        shape_comp("sphere", radius=0.35, segments=14), renderer("course_coin", shadows=False),
        comp("pyorii", suunta=spin)])


def boost0():
    return _pickup_template("boost0", 0, _coin_look(), CLIPS["coin"])


def boost1():
    look = node("look", None, comps=[
        shape_comp("box", size=[0.36, 0.6, 0.36]), renderer("course_nitro", shadows=False),
        comp("pyorii", suunta=22)], children=[
        cyl("cap", (0.0, 0.36, 0.0), 0.12, 0.14, "course_nitro_cap", segments=10),
        box("band", (0.0, 0.0, 0.0), (0.38, 0.1, 0.38), "course_god_core")])
    return _pickup_template("boost1", 1, look, CLIPS["nitro"])


def boost2():
    look = node("look", None, comps=[
        shape_comp("box", size=[0.5, 0.5, 0.5]), renderer("course_god", shadows=False),
        comp("pyorii", suunta=22)], children=[
        box("point", (0.0, 0.0, 0.0), (0.5, 0.5, 0.5), "course_god", rot=(45, 0, 45)),
        sphere("core", (0.0, 0.0, 0.0), 0.22, "course_god_core", segments=10)])
    return _pickup_template("boost2", 2, look, CLIPS["god"])


def boost0liikkuva():
    """Thrown ahead of the bicycle at a wheelie milestone: a coin with a body that lands on
    the road, collectable after 0.2 s, fading out over 20 s."""
    look = node("look", None, scale=(1.0, 1.0, 0.3), comps=[
        shape_comp("sphere", radius=0.3, segments=12), renderer("course_coin", shadows=False),
        comp("SphereCollider", radius=0.3)])
    body = [comp("Rigidbody", mass=1.0, drag=0.5, angularDrag=2.0)]
    return _pickup_template("boost0liikkuva", 0, look, CLIPS["coin"], liikkuu=5, extra=body, collider_on=False)


# ------------------------------------------------------------------ scenery a parent drops


def _crate(name, size, mat):
    s = size
    return node(name, None, comps=[shape_comp("box", size=[s, s, s]), renderer(mat),
                                   comp("BoxCollider", size=[s, s, s])], children=[
        box("band", (0.0, 0.0, 0.0), (s + 0.02, s * 0.18, s + 0.02), "course_post")])


def scenery_templates():
    out = {}
    for k, s in enumerate((0.8, 1.0, 1.2)):
        name = "box" if k == 0 else "box%d" % (k + 1)
        n = _crate(name, s, "course_box_wood")
        n["children"][0]["position"] = [0.0, 0.0, 0.0]
        out[name] = node(name, None, children=[dict(n, name="crate", position=[0.0, s / 2, 0.0])])
    out["kivia1"] = node("kivia1", None, children=[
        sphere("rock%d" % k, p, rr, "course_box_rock", scale=(1.0, 0.7, 0.9), segments=8)
        for k, (p, rr) in enumerate((((0.0, 0.0, 0.3), 0.5), ((0.5, 0.2, 0.0), 0.35), ((-0.4, -0.3, 0.1), 0.3)))])
    for k, n_tufts in enumerate((3, 5, 7)):
        name = "nurmikko" if k == 0 else "nurmikko%d" % (k + 1)
        out[name] = node(name, None, children=[
            cyl("tuft%d" % j, ((j - n_tufts / 2) * 0.35, 0.25, (j % 2) * 0.3), 0.12, 0.5, "course_box_grass",
                rot=(0, 0, (j % 3 - 1) * 12), segments=6) for j in range(n_tufts)])
    return out


# ------------------------------------------------------------------ hazards


def _plank(name, pos, size, rot=None, mat="course_plank"):
    return box(name, pos, size, mat, rot=rot, collider=True)


def rack(name, pos, trigger_at=(-6.0, 1.0, -10.0), trigger_size=(12.0, 3.0, 2.0)):
    """A wooden rack beside the road that breaks 0.8 s after the rider passes its trigger: four
    planks fly off; an oil rack (its name holds "oilteline") also throws its two barrels to
    either side, a plain one leaves broken wood and the sound of it."""
    oil = "oilteline" in name
    kids = [box("base", (0.0, 0.1, 0.0), (2.6, 0.2, 1.2), "course_post", collider=True)]
    for k, x in enumerate((-1.2, 1.2)):
        kids.append(_plank("post%d" % k, (x, 1.2, 0.0), (0.16, 2.0, 0.16), mat="course_post"))
    for k, y in enumerate((0.9, 1.8)):
        kids.append(_plank("shelf%d" % k, (0.0, y, 0.0), (2.5, 0.08, 1.0)))
    if oil:
        for k, x in enumerate((-0.6, 0.6)):
            kids.append(node("barrel%d" % k, (x, 2.25, 0.0), comps=[
                shape_comp("cylinder", radius=0.3, height=0.8, segments=14), renderer("course_barrel"),
                comp("BoxCollider", size=[0.6, 0.8, 0.6])], children=[
                cyl("lid", (0.0, 0.41, 0.0), 0.28, 0.02, "course_barrel_top", segments=14)]))
    else:
        kids.append(_plank("brace0", (0.0, 1.35, -0.45), (2.4, 0.08, 0.08), rot=(0, 0, 20)))
        kids.append(_plank("brace1", (0.0, 1.35, 0.45), (2.4, 0.08, 0.08), rot=(0, 0, -20)))
    kids.append(trigger("kaantyy", trigger_at, trigger_size))
    fields = {} if oil else {"brokenwood": BROKEN_WOOD}
    return node(name, pos, comps=[comp("hajoavateline", **fields)], children=kids)


def crane(name, pos, reach=4.0, height=5.0, trigger_at=(-4.0, 1.0, -16.0), trigger_size=(12.0, 3.0, 2.0)):
    """A crane beside the road whose load hangs `reach` metres in towards the road (-x) and
    drops as the rider passes its trigger; the load is an obstacle ("este") for 7 s."""
    hook = (-reach, height, 0.0)
    rope = node("rope", (hook[0], height + 1.2, 0.0), comps=[
        shape_comp("cylinder", radius=0.04, height=2.4, segments=6), renderer("course_rope")])
    load = node("load", hook, tag="este", comps=[
        shape_comp("box", size=[1.4, 1.0, 1.4]), renderer("course_load"), comp("BoxCollider", size=[1.4, 1.0, 1.4])],
        children=[box("band", (0.0, 0.0, 0.0), (1.42, 0.2, 1.42), "course_crane")])
    mast = box("mast", (0.6, (height + 3.0) / 2, 0.0), (0.5, height + 3.0, 0.5), "course_crane", collider=True)
    jib = box("jib", (-reach / 2 + 0.6, height + 2.6, 0.0), (reach + 2.0, 0.35, 0.35), "course_crane")
    return node(name, pos, comps=[comp("nosturi")],
                children=[rope, load, mast, jib, trigger("kaantyy", trigger_at, trigger_size)])


def tilting_plate(name, pos, length=8.0, width=2.6, start_angle=350.0, end_angle=10.0,
                  trigger_at=(3.0, 1.0, 0.0), trigger_size=(12.0, 3.0, 2.0)):
    """A seesaw plate pivoting at its middle: it starts tipped up towards the far end
    (`start_angle`) and, once the rider passes its trigger, tips a degree per physics step
    through level until `end_angle`. Returns the fixed fulcrum and the plate."""
    plate = node(name, pos, (start_angle, 0, 0), comps=[
        shape_comp("box", size=[width, 0.14, length]), renderer("course_plate"),
        comp("BoxCollider", size=[width, 0.14, length]),
        comp("ridiglaatta", loppukulma=end_angle)], children=[
        box("stripe%d" % k, (0.0, 0.075, z), (width, 0.01, 0.4), "course_plate_stripe")
        for k, z in enumerate((-length / 2 + 0.4, 0.0, length / 2 - 0.4))])
    pivot = node(name + "_fulcrum", pos, children=[
        box("fulcrum", (0.0, -0.35, 0.0), (width, 0.5, 0.5), "course_post", collider=True)])
    plate["children"].append(trigger("kaantyy", trigger_at, trigger_size))
    return [pivot, plate]


def _pig(name, pos, rot):
    return node(name, pos, rot, comps=[
        shape_comp("box", size=[0.6, 0.5, 0.9]), renderer("course_pig"),
        comp("Rigidbody", mass=1.5, useGravity=False, angularDrag=0.2),
        comp("BoxCollider", size=[0.6, 0.5, 0.9]), comp("possurigidbody")], children=[
        box("head", (0.0, 0.1, 0.55), (0.42, 0.4, 0.3), "course_pig"),
        box("snout", (0.0, 0.05, 0.73), (0.2, 0.14, 0.06), "course_pig_snout")] + [
        box("leg%d" % k, (x, -0.32, z), (0.12, 0.2, 0.12), "course_pig_snout")
        for k, (x, z) in enumerate(((-0.2, -0.3), (0.2, -0.3), (-0.2, 0.3), (0.2, 0.3)))])


def _cat(name, pos, rot):
    return node(name, pos, rot, comps=[
        shape_comp("box", size=[0.3, 0.3, 0.6]), renderer("course_cat"),
        comp("Rigidbody", mass=10.0, useGravity=False, angularDrag=0.2),
        comp("BoxCollider", size=[0.3, 0.3, 0.6]), comp("kissarigidbody")], children=[
        box("head", (0.0, 0.15, 0.35), (0.26, 0.24, 0.22), "course_cat"),
        box("earL", (-0.08, 0.32, 0.35), (0.06, 0.1, 0.04), "course_dark"),
        box("earR", (0.08, 0.32, 0.35), (0.06, 0.1, 0.04), "course_dark"),
        box("tail", (0.0, 0.2, -0.4), (0.06, 0.06, 0.4), "course_cat", rot=(-35, 0, 0))])


def animals_template():
    """What a pig release lets out: three pigs and a cat, lying so that their own down axis
    points up and away from the road (the road is on their +x side)."""
    return node("elaimet", None, children=[
        _pig("pig0", (0.0, 0.0, 0.0), (160, 0, -20)),
        _pig("pig1", (0.0, 0.0, 1.4), (165, 0, -10)),
        _pig("pig2", (0.0, 0.0, -1.4), (155, 0, -25)),
        _cat("cat", (0.6, 0.3, 0.7), (160, 0, -15))])


def pig_release(name, pos, place=(0.0, 0.8, 0.0), trigger_at=(6.0, 1.0, -8.0), trigger_size=(12.0, 3.0, 2.0),
                animals=ANIMALS):
    """A pen whose animals ("pigs", from the template `animals`) are let out at its marker
    "pigplace" as the rider passes its trigger. One per scene: the marker is found by name."""
    fence = []
    for k, (p, s) in enumerate((((0.0, 0.4, 2.4), (3.0, 0.8, 0.1)), ((0.0, 0.4, -2.4), (3.0, 0.8, 0.1)),
                                (((-1.5, 0.4, 0.0), (0.1, 0.8, 4.8))))):
        fence.append(box("fence%d" % k, p, s, "course_fence"))
    return node(name, pos, comps=[comp("sikalaan", pigsss=animals)],
                children=fence + [node("pigplace", place), trigger("hitnow", trigger_at, trigger_size)])


def cars_template():
    """What a tunnel releases: one car facing +x, pushed along until it has crossed, an
    obstacle ("este") while it lasts, gone after 4 s."""
    wheels = [cyl("wheel%d" % k, (x, -0.25, z), 0.32, 0.25, "course_dark", rot=(0, 0, 90), segments=12)
              for k, (x, z) in enumerate(((-0.8, 1.1), (0.8, 1.1), (-0.8, -1.1), (0.8, -1.1)))]
    car = node("car", None, (0, 90, 0), tag="este", comps=[
        comp("Rigidbody", mass=1000.0, drag=0.2, angularDrag=2.0),
        comp("BoxCollider", center=[0.0, 0.1, 0.0], size=[1.7, 0.9, 3.8]),
        comp("endlesscar2"), comp("poistaja")], children=[
        box("body", (0.0, 0.1, 0.0), (1.7, 0.7, 3.8), "course_car"),
        wheels[0], wheels[1], wheels[2], wheels[3],
        box("cabin", (0.0, 0.7, -0.3), (1.5, 0.55, 1.9), "course_car_glass")])
    return node("autot", None, children=[car])


def car_release(name, pos, place=(3.5, 0.9, 0.0), trigger_at=(9.0, 1.0, -30.0), trigger_size=(12.0, 3.0, 2.0)):
    """A tunnel mouth facing the road (+x) that lets a car ("cars") out across it as the rider
    passes its trigger. One per scene: the marker "carplace" is found by name."""
    return node(name, pos, comps=[comp("tunneliin", autot=CARS)], children=[
        box("hill", (-2.0, 2.2, 0.0), (6.0, 4.4, 9.0), "course_tunnel", collider=True),
        box("mouth", (1.02, 1.2, 0.0), (0.05, 2.2, 3.0), "course_tunnel_mouth"),
        node("carplace", place), trigger("hitnow", trigger_at, trigger_size)])


# ------------------------------------------------------------------ moving props and debris


def windmill(name, pos, height=6.0):
    """A windmill whose sails turn slowly backwards about the hub (spinner mode 0)."""
    sails = node("sails", (0.0, height, 0.7), comps=[comp("pyorii", suunta=0)], children=[
        box("sail%d" % k, (0.0, 0.0, 0.0), (0.5, 5.0, 0.05), "course_sail", rot=(0, 0, 45 * k)) for k in range(4)])
    return node(name, pos, children=[
        cyl("tower", (0.0, height / 2, 0.0), 0.9, height, "course_mill", segments=10),
        box("roof", (0.0, height + 0.4, 0.0), (1.6, 0.8, 1.6), "course_post", rot=(0, 45, 0)), sails])


def fan(name, pos, mode=11):
    """A fan turning fast about x on a post (spinner mode 11)."""
    return node(name, pos, children=[
        cyl("post", (0.0, 1.0, 0.0), 0.06, 2.0, "course_dark", segments=6),
        node("blades", (0.0, 2.1, 0.0), comps=[comp("pyorii", suunta=mode)], children=[
            box("blade%d" % k, (0.0, 0.0, 0.0), (0.06, 1.4, 0.2), "course_sail", rot=(60 * k, 0, 0))
            for k in range(3)])])


def spinning_tyre(name, pos):
    """A tyre rolling in place on a stand."""
    return node(name, pos, children=[
        box("stand", (0.0, 0.3, 0.0), (0.2, 0.6, 0.2), "course_post"),
        node("tyre", (0.0, 1.1, 0.0), comps=[comp("pyoriirengas")], children=[
            cyl("rubber", (0.0, 0.0, 0.0), 0.5, 0.25, "course_dark", rot=ALONG_X, segments=16),
            cyl("rim", (0.0, 0.0, 0.0), 0.3, 0.27, "course_plate", rot=ALONG_X, segments=12)])])


def debris(name, pos, kind="poistaja", long_lived=False):
    """A heap of planks and barrels that clears itself away: "poistaja" after 4 s (400 s when
    `long_lived`), "poistajauusi" after 8 s, "challengecube" 90 s after the ride starts."""
    if kind == "poistaja":
        remover = comp("poistaja", onkoalaeste=1 if long_lived else 0)
    elif kind == "poistajauusi":
        remover = comp("poistajauusi")
    else:
        remover = comp("challengecube", destroynow=1)
    return node(name, pos, comps=[remover], children=[
        box("plank0", (0.0, 0.05, 0.0), (0.2, 0.1, 2.2), "course_plank", rot=(0, 20, 0)),
        box("plank1", (0.3, 0.15, 0.1), (0.2, 0.1, 2.0), "course_plank", rot=(0, -35, 0)),
        box("plank2", (-0.2, 0.25, -0.1), (0.2, 0.1, 1.8), "course_plank", rot=(0, 70, 6)),
        cyl("barrel", (0.9, 0.4, 0.6), 0.3, 0.8, "course_barrel", segments=12)])


def lava_pool(name, z0, z1, width=10.0):
    """Lava across the road from z0 to z1 (its top just over the road's)."""
    return box(name, (0.0, -0.13, (z0 + z1) / 2), (width, 0.3, z1 - z0), "course_lava", collider=True, tag="lava")


# ------------------------------------------------------------------ canvas pieces


def flip_book(name, pos, anchor=(0.5, 0.5), size=(90, 90)):
    """A looping picture of a box fading to smoke."""
    return ui(name, pos, size, [comp("Image", color=[1.0, 1.0, 1.0, 1.0], sprite="flipbox2", raycastTarget=False),
                                comp("imagechange", kuva1="flipbox1", kuva2="flipbox2", kuva3="flipbox3",
                                     kuva4="flipbox4")], anchor=anchor)


def notice(name, text, pos, anchor=(0.5, 0.5), size=(430, 150), pictured=True):
    """A notice with an OK button; once dismissed it stays hidden in every later ride."""
    kids = [label("noticetext", text, (size[0] - 130, size[1] - 60), 22, pos=(50, 20)),
            button(name + "ok", (0, -size[1] / 2 + 30), (120, 44), "OK", (0.2, 0.6, 0.3, 0.95), 24,
                   click=[{"target": "@" + name, "component": "move", "op": "clickme"}])]
    if pictured:
        kids.append(flip_book(name + "picture", (-size[0] / 2 + 60, 20)))
    return ui(name, pos, size, [image((0.06, 0.07, 0.1, 0.85), "rounded", raycast=False), comp("move")],
              children=kids, anchor=anchor)


# ------------------------------------------------------------------ run-time templates


def smoke_template():
    return node("savu", None, comps=[
        comp("ParticleEmitter", playOnAwake=True, looping=False, duration=0.3, emissionRate=40.0, burstOnPlay=40,
             startLifetime=1.2, startSpeed=2.2, startSize=0.6, endSize=2.0, startColor=[0.9, 0.9, 0.9, 0.9],
             endColor=[0.75, 0.75, 0.75, 0.0], gravity=-0.05, spread=80.0, maxParticles=80,
             material="course_smoke"),
        comp("AudioSource", clip=CLIPS["poof"], volume=0.8, loop=False, playOnAwake=True),
        comp("poistaja")])


def broken_wood_template():
    return node("brokenwood", None, (-90, 0, 0), comps=[
        comp("ParticleEmitter", playOnAwake=True, looping=False, duration=0.2, emissionRate=30.0, burstOnPlay=45,
             startLifetime=1.6, startSpeed=4.0, startSize=0.22, endSize=0.12, startColor=[0.62, 0.42, 0.2, 1.0],
             endColor=[0.5, 0.33, 0.15, 0.0], gravity=1.0, spread=70.0, maxParticles=60,
             material="course_splinter"),
        comp("poistajauusi")])


def templates():
    out = {"boost0": boost0(), "boost1": boost1(), "boost2": boost2(), "boost0liikkuva": boost0liikkuva(),
           SMOKE: smoke_template(), BROKEN_WOOD: broken_wood_template(), ANIMALS: animals_template(),
           CARS: cars_template()}
    out.update(scenery_templates())
    return out


# ------------------------------------------------------------------ the worlds ridden today


def bicycle_course_props():
    """The bicycle world's props, between its obstacle (z 150) and its lava pit (z 420): a box
    bridge over lava with pickups, two hidden items, the hazards, and at the start the moving
    props and debris."""
    bridge_z = 176.0
    boxes = [(0, 0, True), (1, 0, False), (0, 0, False), (2, 1, False), (1, 1, False), (2, 0, False),
             (0, 1, False), (2, 2, True), (0, 2, False), (1, 2, False)]
    top = 0.35
    end = bridge_z + 4.0 * len(boxes)
    out = [
        lava_pool("bridgelava", bridge_z - 0.5, end + 0.5),
        wedge("bridgeramp", (0.0, top / 2 - 0.02, bridge_z - 2.5), 5.0, top),
        box_bridge("boxbridge", (0.0, 0.05, bridge_z), boxes),
        wedge("bridgeexit", (0.0, top / 2 - 0.02, end + 2.5), 5.0, top, down=True),
        pickup("boost0", (0.0, top + 0.8, bridge_z + 10.0), "bridgecoin0"),
        pickup("boost0", (0.0, top + 0.8, bridge_z + 12.0), "bridgecoin1"),
        pickup("boost1", (0.0, top + 0.8, bridge_z + 22.0), "bridgenitro"),
        pickup("boost2", (1.5, top + 0.8, bridge_z + 30.0), "bridgegod"),
        pickup("boost0", (0.0, 1.0, end + 8.0), "roadcoin"),
        hidden_item(1, (0.0, 1.0, end + 16.0)),
        hidden_item(2, (-3.8, 1.0, end + 26.0)),
        rack("woodrack", (7.0, 0.0, 262.0), trigger_at=(-7.0, 1.0, -14.0)),
        rack("rack2_oilteline", (-7.0, 0.0, 280.0), trigger_at=(7.0, 1.0, -12.0)),
        crane("crane", (7.5, 0.0, 305.0), reach=4.5, trigger_at=(-7.5, 1.0, -16.0)),
    ]
    out += tilting_plate("seesaw", (-3.2, 0.7, 330.0), trigger_at=(3.2, 1.0, -4.0))
    out += [
        pig_release("pigpen", (-9.0, 0.0, 352.0), trigger_at=(9.0, 1.0, -8.0)),
        car_release("tunnel", (-13.0, 0.0, 392.0), trigger_at=(13.0, 1.0, -34.0)),
        windmill("windmill", (-16.0, 0.0, 45.0)),
        fan("fan", (-6.5, 0.0, 24.0)),
        spinning_tyre("tyrestand", (6.5, 0.0, 16.0)),
        debris("rubble", (-6.8, 0.0, 9.0), "poistajauusi"),
        debris("cratepile", (6.8, 0.0, 30.0), "challengecube"),
        debris("oldplanks", (-7.0, 0.0, 110.0), "poistaja", long_lived=True),
    ]
    return out


def bicycle_hud_signs():
    """The bicycle world's one-time notice about the boxes, with its flip-book picture."""
    return [notice("boxnotice", "Boxes fade once you ride onto them: keep moving! Parent boxes drop pickups.",
                   (-235, -230), anchor=(1.0, 1.0))]


def countryside_props(height_at):
    """Level 1's countryside, in its course frame (road along +z at x = 0, the far side
    x < 0): animals that a passing motorbike launches, two racks and a crane, all set back
    from the road so nothing lands on it."""
    def at(x, z):
        return (x, height_at(z) if abs(x) < 3.5 else -0.1, z)
    return [
        pig_release("pigpen", at(-10.0, 215.0), trigger_at=(10.0, 1.0, -6.0)),
        rack("farmrack", at(-7.0, 150.0), trigger_at=(7.0, 1.0, -10.0)),
        rack("farmrack_oilteline", at(-7.5, 175.0), trigger_at=(7.5, 1.0, -10.0)),
        crane("farmcrane", at(-9.0, 260.0), reach=2.5, trigger_at=(9.0, 1.0, -16.0)),
        windmill("farmmill", at(-22.0, 120.0), height=7.0),
    ]
