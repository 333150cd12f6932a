"""Scenes 2..6. Scenes 2, 3 and 4 are the riding scene for the world numbers 10, 11 and 12
under their own sky and light; the spawner builds their world piece from "maa" as in scene 1.
Scenes 6 (the bicycle race) and 5 (its ride-over screen) are bicycle_race.py's."""
import copy

import bicycle_race
import road_scenes
import scene1
from nodes import node, comp

# Scene, name, sky (top, horizon), light colour and intensity, fog colour.
RIDING_VARIANTS = [
    (2, "riding10", ("#3a6fb0", "#d9c7a0"), [1.0, 0.9, 0.75, 1.0], 1.15, [0.86, 0.82, 0.72, 1.0]),
    (3, "riding11", ("#1d2b4a", "#c0704a"), [1.0, 0.72, 0.5, 1.0], 0.9, [0.72, 0.55, 0.48, 1.0]),
    # World 12 is the endless road's start; its road tiles come with the road generator.
    (4, "riding12", ("#4a86c8", "#e8f0f4"), [1.0, 1.0, 0.96, 1.0], 1.2, [0.85, 0.9, 0.95, 1.0]),
]


def _component(objects, object_name, kind):
    for o in objects:
        if o["name"] == object_name:
            for c in o.get("components", []):
                if c["type"] == kind:
                    return c
    raise SystemExit("scene 1 has no %s on %r" % (kind, object_name))


def chase_camera(objects):
    """Swaps the side view for the chase camera: the side camera keeps its controls but draws
    nothing, and the chase camera follows from behind (the HUD's view button toggles the helmet
    view)."""
    _component(objects, "Main Camera", "Camera")["enabled"] = False
    # It starts where it will be, behind the bike at the spawn place (the bike faces +x), so the
    # first seconds do not swoop in from the world's origin.
    x, y, z = scene1.SPAWN
    objects.append(node("chasecamera", (x - 3.0, y + 1.0, z), (10, 90, 0), comps=[
        comp("Camera", fieldOfView=60.0, nearClip=0.1, farClip=1200.0, depth=1)]))
    objects.append(node("camSwitcher", None, comps=[comp("camSwitcher", backCamera="chasecamera")]))


def riding_variant(number, name, sky, light, intensity, fog):
    sc = copy.deepcopy(scene1.scene())
    sc["name"] = name
    objects = sc["objects"]
    env = _component(objects, "Environment", "RenderSettings")
    env["skyMaterial"] = {"color": sky[0], "horizonColor": sky[1]}
    env["fogColor"] = fog
    sun = _component(objects, "Directional Light", "Light")
    sun["color"] = light
    sun["intensity"] = intensity
    # The endless road curves: it is ridden from behind, with the chase camera.
    chase_camera(objects)
    return road_scenes.make_endless(sc, number)


def scenes():
    """{scene number: scene} for scenes 2..6."""
    out = {n: riding_variant(n, name, sky, light, i, fog) for n, name, sky, light, i, fog in RIDING_VARIANTS}
    out[5] = bicycle_race.ride_over_scene()
    out[6] = bicycle_race.race_scene()
    return out
