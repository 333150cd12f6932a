"""The rider: a boned, animated figure that sits on the bike and falls as a ragdoll.

Every bone keeps the bike's axes (no rotation of its own, except the hands, which take the
grips' rake) so the animator's character-space offsets and the two-bone IK read the same
on every bike. Bone names begin with a blank, as the riding code looks them up.
"""
import math

from geom import add, sub, mul, norm, length, cross, two_bone, aim_y, r
from nodes import node, comp, shape_comp, renderer, sphere, box, ALONG_Z

UPPER_ARM, FORE_ARM = 0.30, 0.28
THIGH, CALF = 0.44, 0.44
SPINE = 0.46
SHOULDER_HALF = 0.19
HIP_HALF = 0.10
LEFT_ARM_HINT = (-0.4, -1.0, -0.6)
RIGHT_ARM_HINT = (0.4, -1.0, -0.6)
LEFT_LEG_HINT = (-0.2, 0.0, 1.0)
RIGHT_LEG_HINT = (0.2, 0.0, 1.0)

MASSES = {
    " Pelvis": 9.0, " Main2": 9.0, " Head": 4.0,
    "UpperArm": 2.2, "ForeArm": 1.5, "Hand": 0.6,
    "Thigh": 5.0, "Calf": 3.0, "Foot": 1.0,
}


def _body(mass):
    return comp("Rigidbody", mass=mass, isKinematic=True, drag=0.05, angularDrag=0.3)


def _perpendicular(axis):
    p = cross(axis, (1.0, 0.0, 0.0))
    if length(p) < 1e-3:
        p = cross(axis, (0.0, 0.0, 1.0))
    return r(norm(p))


def _cone(parent_path, axis, swing1, swing2, twist):
    return comp("ConeTwistJoint", connectedBody=parent_path, axis=r(norm(axis)),
                swingAxis=_perpendicular(norm(axis)), swing1=float(swing1), swing2=float(swing2),
                twist=float(twist))


def _hinge(parent_path, axis, lo, hi):
    return comp("HingeJoint", connectedBody=parent_path, axis=r(norm(axis)), useLimits=True,
                limits={"min": float(lo), "max": float(hi)})


def _limb_skin(name, start, end, radius, material, collide=True, shrink=0.0):
    """A capsule from a bone's origin (start, local) to its child's origin (end, local)."""
    d = sub(end, start)
    n = length(d)
    mid = mul(add(start, end), 0.5)
    comps = [shape_comp("capsule", radius=radius, height=n + 2 * radius * 0.8, segments=10),
             renderer(material)]
    if collide:
        comps.append(comp("CapsuleCollider", radius=r(radius), height=r(max(n - shrink, 2 * radius + 0.01))))
    return node(name, mid, aim_y(d), comps=comps)


def solve_lean(pelvis_to_spine, grips, target_ratio):
    """Torso pitch (degrees, positive forward) that puts the shoulders a comfortable reach from the grips."""
    best, best_err = 0.0, 1e9
    reach = (UPPER_ARM + FORE_ARM) * target_ratio
    step = 0.25
    a = -25.0
    while a <= 78.0:
        t = (0.0, math.cos(math.radians(a)), math.sin(math.radians(a)))
        neck = add(pelvis_to_spine, mul(t, SPINE))
        err = 0.0
        for side, grip in ((-1, grips[0]), (1, grips[1])):
            shoulder = add(neck, (side * SHOULDER_HALF, -0.05, 0.0))
            err += (length(sub(grip, shoulder)) - reach) ** 2
        if err < best_err:
            best, best_err = a, err
        a += step
    return best


def build_rider(player_path, hip_world, grips_world, pegs_world, rake, look):
    """Returns (Player node without its components, facts for checks).

    hip_world, grips_world (left, right), pegs_world (left, right) are in the bike's frame;
    the Player object sits at hip_world. rake is the grips' pitch (degrees).
    look: dict with suit, leather, reach (arm reach ratio).
    """
    grips = [sub(g, hip_world) for g in grips_world]
    pegs = [sub(p, hip_world) for p in pegs_world]
    pelvis = (0.0, 0.0, 0.0)
    spine_local = (0.0, 0.1, -0.03)
    lean = solve_lean(spine_local, grips, look.get("reach", 0.86))
    t = (0.0, math.cos(math.radians(lean)), math.sin(math.radians(lean)))
    neck = add(spine_local, mul(t, SPINE))

    bip = player_path + "/Bip"
    p_pelvis = bip + "/ Pelvis"
    p_spine = p_pelvis + "/ Main2"
    suit, leather = look["suit"], look["leather"]
    facts = {"lean": lean, "reach": []}

    def arm(side, grip, hint):
        tag = "L" if side < 0 else "R"
        shoulder = add(neck, (side * SHOULDER_HALF, -0.05, 0.0))
        elbow, hand = two_bone(shoulder, UPPER_ARM, FORE_ARM, grip, hint)
        facts["reach"].append(length(sub(grip, shoulder)) / (UPPER_ARM + FORE_ARM))
        p_upper = p_spine + "/ %s UpperArm" % tag
        p_fore = p_upper + "/ %s ForeArm" % tag
        up_dir, fore_dir = sub(elbow, shoulder), sub(hand, elbow)
        hinge_axis = cross(up_dir, fore_dir)
        if length(hinge_axis) < 1e-4:
            hinge_axis = (1.0, 0.0, 0.0)
        hand_node = node(" %s Hand" % tag, sub(hand, elbow), (rake, 0, 0), comps=[
            _body(MASSES["Hand"]), comp("SphereCollider", radius=0.045, center=[0.0, 0.0, 0.03]),
            _cone(p_fore, (0.0, 0.0, 1.0), 40, 30, 20)],
            children=[box("glove", (0.0, -0.01, 0.035), (0.075, 0.05, 0.11), "rider_glove")])
        fore = node(" %s ForeArm" % tag, sub(elbow, shoulder), comps=[
            _body(MASSES["ForeArm"]), _hinge(p_upper, hinge_axis, -50, 60)],
            children=[_limb_skin("forearm", (0, 0, 0), fore_dir, 0.045, leather, shrink=0.08), hand_node])
        upper = node(" %s UpperArm" % tag, sub(shoulder, spine_local), comps=[
            _body(MASSES["UpperArm"]), _cone(p_spine, up_dir, 70, 60, 30)],
            children=[_limb_skin("upperarm", (0, 0, 0), up_dir, 0.055, suit, shrink=0.1), fore])
        return upper

    def leg(side, peg, hint):
        tag = "L" if side < 0 else "R"
        hip = (side * HIP_HALF, -0.02, 0.0)
        knee, foot = two_bone(hip, THIGH, CALF, peg, hint)
        facts["reach"].append(length(sub(peg, hip)) / (THIGH + CALF))
        p_thigh = p_pelvis + "/ %s Thigh" % tag
        p_calf = p_thigh + "/ %s Calf" % tag
        th_dir, calf_dir = sub(knee, hip), sub(foot, knee)
        knee_axis = cross(th_dir, calf_dir)
        if length(knee_axis) < 1e-4:
            knee_axis = (1.0, 0.0, 0.0)
        foot_node = node(" %s Foot" % tag, sub(foot, knee), comps=[
            _body(MASSES["Foot"]), _cone(p_calf, calf_dir, 30, 20, 10)],
            children=[box("boot", (0.0, -0.015, 0.06), (0.09, 0.08, 0.24), "rider_boot",
                          extra=[comp("BoxCollider", size=[0.09, 0.08, 0.22])])])
        calf = node(" %s Calf" % tag, sub(knee, hip), comps=[
            _body(MASSES["Calf"]), _hinge(p_thigh, knee_axis, -60, 60)],
            children=[_limb_skin("calf", (0, 0, 0), calf_dir, 0.055, leather, shrink=0.12), foot_node])
        thigh = node(" %s Thigh" % tag, hip, comps=[
            _body(MASSES["Thigh"]), _cone(p_pelvis, th_dir, 60, 40, 20)],
            children=[_limb_skin("thigh", (0, 0, 0), th_dir, 0.075, leather, shrink=0.16), calf])
        return thigh

    head = _head(p_spine, t, look)
    spine_skin = _limb_skin("torso", (0, 0, 0), mul(t, SPINE), 0.15, suit, shrink=0.12)
    chest = box("chest", mul(t, SPINE * 0.68), (0.38, 0.22, 0.2), suit, rot=aim_y(t))
    spine = node(" Main2", spine_local, comps=[
        _body(MASSES[" Main2"]), _cone(p_pelvis, (0.0, 1.0, 0.0), 30, 20, 20)],
        children=[spine_skin, chest, head, arm(-1, grips[0], LEFT_ARM_HINT),
                                                          arm(1, grips[1], RIGHT_ARM_HINT)])
    pelvis_node = node(" Pelvis", pelvis, comps=[
        _body(MASSES[" Pelvis"]),
        comp("CapsuleCollider", radius=0.11, height=0.34, direction=0, center=[0.0, 0.02, -0.02])],
        children=[node("hips", (0.0, 0.02, -0.02), (0, 0, 90), comps=[
            shape_comp("capsule", radius=0.12, height=0.36, segments=10), renderer(leather)]),
            spine, leg(-1, pegs[0], LEFT_LEG_HINT), leg(1, pegs[1], RIGHT_LEG_HINT)])
    player = node("Player", None, children=[node("Bip", None, children=[pelvis_node])])
    facts["neck"] = neck
    return player, facts


def _head(p_spine, t, look):
    centre = (0.0, 0.13, 0.03)
    bare = sphere("Head", centre, 0.105, "rider_skin", children=[
        box("eyes", (0.0, 0.02, 0.095), (0.12, 0.025, 0.02), "bike_black")])

    def shape(name, helmet_node, extras):
        return node(name, None, active=False, children=[helmet_node] + extras)

    # The renderer named "helmet" wears the chosen shell (side) and visor (caps) materials.
    round_full = shape("helmet1", node("helmet", centre, ALONG_Z, comps=[
        shape_comp("cylinder", radius=0.14, height=0.27, segments=20), renderer(["helmet0", "visor0"])]),
        [sphere("crown", add(centre, (0.0, 0.06, -0.01)), 0.125, "bike_black", scale=(1.0, 0.7, 1.05))])
    cross_helmet = shape("helmet2", node("helmet", add(centre, (0.0, 0.0, 0.02)), ALONG_Z, comps=[
        shape_comp("cylinder", radius=0.135, height=0.31, segments=12), renderer(["helmet0", "visor0"])]),
        [box("peak", add(centre, (0.0, 0.12, 0.16)), (0.2, 0.02, 0.14), "bike_black", rot=(-12, 0, 0)),
         box("chinbar", add(centre, (0.0, -0.1, 0.16)), (0.12, 0.06, 0.1), "bike_black")])
    race = shape("helmet3", node("helmet", centre, ALONG_Z, comps=[
        shape_comp("cylinder", radius=0.142, height=0.29, segments=6), renderer(["helmet0", "visor0"])]),
        [box("fin", add(centre, (0.0, 0.14, -0.06)), (0.02, 0.06, 0.16), "bike_black", rot=(-10, 0, 0))])
    neck = mul(t, SPINE)
    return node(" Head", neck, comps=[
        _body(MASSES[" Head"]), comp("SphereCollider", radius=0.12, center=list(centre)),
        _cone(p_spine, (0.0, 1.0, 0.0), 35, 35, 40)],
        children=[bare, round_full, cross_helmet, race])
