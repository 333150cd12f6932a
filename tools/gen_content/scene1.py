"""Scene 1, the riding scene: spawner, camera, light and the shared sounds, with the HUD, the
menus and the campaign objects their own modules build."""
import campaign
import hud
import menus
import race_modes
import road_loop
import series_stages
import settings
import sounds
import training
from nodes import node, comp, shape_comp, renderer, image
from ui import TUTORIALS, WHITE
from widgets import ui, label, CANVAS
from worlds import COURSE_ORIGIN

# The bike's root sits on the road: the spawn point is a hand's width above the road start.
SPAWN = (COURSE_ORIGIN[0], COURSE_ORIGIN[1] + 0.1, COURSE_ORIGIN[2])
CAMERA = (SPAWN[0] + 0.6, SPAWN[1] + 1.55, SPAWN[2] - 5.2)
LEVELS = 999  # the spawner holds a time limit for every world number 1..999
STRIP_DROP = 0.16



def canvas():
    loading = ui("loadingwindow", (0, 0), (0, 0), [image((0.04, 0.05, 0.08, 1.0))], anchor=(0, 0), pivot=(0, 0),
                 children=[label("loadingtext", "Loading...", (600, 80), 52, WHITE)])
    # Stretch the loading cover over the whole canvas; it is drawn last, over everything.
    loading["components"][0]["anchorMax"] = [1.0, 1.0]
    kids = hud.canvas_children() + campaign.canvas_children() + menus.canvas_children() + [loading]
    return node("Canvas", None, comps=[comp("Canvas", **CANVAS)], children=kids)


def spawner():
    times = series_stages.with_time_limits(campaign.time_limits(LEVELS))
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
            comp("BikeCamera", xarvo=-0.8, BikeUI={"speedText": "Canvas/speedtext"})]),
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
        sounds.sound1("skid"),
        node("sound4", None, comps=[comp("AudioSource", clip="turbo_whistle", volume=0.2, pitch=0.5, loop=True,
                                         playOnAwake=False), comp("turbosound")]),
        node("LowCrashSound", None, comps=[comp("AudioSource", clip="crash", volume=0.6, loop=False,
                                                playOnAwake=False)]),
        helmet_loader(),
    ] + menus.scene_objects() + campaign.scene_objects() + settings.riding_objects() + road_loop.scene_objects() \
        + race_modes.riding_objects() + series_stages.scene_objects()
    objects += training.scene_objects()
    return {"name": "riding", "objects": objects}
