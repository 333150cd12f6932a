"""Named materials the generated content uses; merged into content/materials.json."""


def _m(color, texture=None, scale=None, unlit=False, horizon=None):
    m = {"color": color}
    if texture:
        m["texture"] = texture
    if scale is not None:
        m["textureScale"] = scale
    if unlit:
        m["unlit"] = True
    if horizon:
        m["horizonColor"] = horizon
    return m


SHARED = {
    # Bike hardware.
    "bike_tyre": _m("#1c1c1e"),
    "bike_rim_steel": _m("#b8bcc2"),
    "bike_chrome": _m("#dfe3e8"),
    "bike_black": _m("#202124"),
    "bike_frame_grey": _m("#55585e"),
    "bike_engine": _m("#6b6e73"),
    "bike_seat": _m("#26221f"),
    "bike_exhaust": _m("#8d8f93"),
    "bike_glass": _m([0.55, 0.7, 0.85, 0.45]),
    "bike_headlight": _m("#fff6d8", unlit=True),
    "bike_taillight": _m("#e0201c", unlit=True),
    "bike_radiator": _m("#333538", texture="grid", scale=8),
    "bike_plate": _m("#f2f2ea"),
    # Rider.
    "rider_skin": _m("#e0b48f"),
    "rider_leather": _m("#1d1d22"),
    "rider_glove": _m("#3a3a40"),
    "rider_boot": _m("#141414"),
    # Roads and ground.
    "road_asphalt": _m("#4a4b50", texture="asphalt", scale=0.3),
    "road_asphalt_dark": _m("#303136", texture="asphalt", scale=0.3),
    "road_concrete": _m("#a4a39e", texture="noise", scale=0.5),
    "road_kerb": _m("#6e5f50"),
    "road_dirt": _m("#8a6a44", texture="noise", scale=0.4),
    "road_sand": _m("#d8c08a", texture="noise", scale=0.4),
    "road_grass": _m("#5f9a3c", texture="noise", scale=0.4),
    "road_boards": _m("#9b7048", texture="stripes", scale=2),
    "road_paint": _m("#f3f1e6"),
    "ground_grass": _m("#69a546", texture="noise", scale=0.05),
    "ground_meadow": _m("#8bbf5a", texture="noise", scale=0.05),
    "ground_desert": _m("#e1b877", texture="noise", scale=0.05),
    "ground_city": _m("#8a8c90", texture="grid", scale=0.2),
    "ground_forest": _m("#3f6b32", texture="noise", scale=0.05),
    "ground_beach": _m("#ecd7a0", texture="noise", scale=0.05),
    "ground_yard": _m("#5d5a55", texture="noise", scale=0.05),
    "water_sea": _m([0.15, 0.45, 0.7, 0.9]),
    # Scenery.
    "scene_bark": _m("#6b4a2f"),
    "scene_leaves": _m("#3f8a35"),
    "scene_leaves_light": _m("#79b53f"),
    "scene_pine": _m("#2c5a33"),
    "scene_palm": _m("#4f9a3a"),
    "scene_cactus": _m("#4e8a4a"),
    "scene_rock": _m("#8d8479"),
    "scene_rock_red": _m("#b0603a"),
    "scene_wood": _m("#a0764b"),
    "scene_fence_white": _m("#eeeeea"),
    "scene_wall_white": _m("#efe9dc"),
    "scene_wall_yellow": _m("#e8c860"),
    "scene_wall_brick": _m("#a4523c", texture="grid", scale=3),
    "scene_wall_blue": _m("#6f93b8"),
    "scene_wall_grey": _m("#7c8088"),
    "scene_roof_red": _m("#9e3328"),
    "scene_roof_grey": _m("#4a4d55"),
    "scene_window": _m("#a9c8de"),
    "scene_window_lit": _m("#ffe9a6", unlit=True),
    "scene_container_red": _m("#b03a2e", texture="stripes", scale=4),
    "scene_container_blue": _m("#2e5fa0", texture="stripes", scale=4),
    "scene_container_green": _m("#3f7a45", texture="stripes", scale=4),
    "scene_steel": _m("#5f656d"),
    "scene_lamp": _m("#fff2c0", unlit=True),
    "scene_hay": _m("#d9b956"),
    "scene_sign": _m("#f0c020"),
    "scene_flag_red": _m("#d12a2a"),
    "scene_checker": _m("#ffffff", texture="checker", scale=2),
    "scene_umbrella": _m("#e84f3c", texture="stripes", scale=3),
    # Skies.
    "sky_day": _m("#5a8fd8", horizon="#d8e8f6"),
    # Effects.
    "fx_dust": _m([0.6, 0.52, 0.42, 0.6]),
    "fx_flame": _m([1.0, 0.55, 0.12, 0.9], unlit=True),
    "fx_smoke": _m([0.3, 0.3, 0.3, 0.7]),
    "fx_fire": _m([1.0, 0.4, 0.05, 0.9], unlit=True),
}

# Helmet shell and visor of each of the nine helmets the rider panel offers.
HELMET_SHELLS = ["#f4f4f2", "#d32222", "#1f5fbf", "#f2c21a", "#1b1b1e",
                 "#2e9a4a", "#ff7a12", "#8b2fc9", "#c8ccd2"]
HELMET_VISORS = ["#2a2f38", "#1a1a1a", "#9fd3ff", "#30302c", "#e0a020",
                 "#20262e", "#111111", "#c0e8ff", "#ff3a30"]


def helmet_materials():
    out = {}
    for i, (shell, visor) in enumerate(zip(HELMET_SHELLS, HELMET_VISORS)):
        out["helmet%d" % i] = _m(shell)
        out["visor%d" % i] = _m([int(visor[1:3], 16) / 255, int(visor[3:5], 16) / 255,
                                 int(visor[5:7], 16) / 255, 0.85])
    return out


def bike_materials(index, paint, paint2, rim):
    """Paint of one bike: main colour, second colour, rims, and the parts the sliders mix."""
    return {
        "mopo%d_paint" % index: _m(paint),
        "mopo%d_paint2" % index: _m(paint2),
        "mopo%d_rim" % index: _m(rim),
        "mopo%d_rim2" % index: _m(rim),
        "mopo%d_chassis" % index: _m("#55585e"),
        "mopo%d_seat" % index: _m("#26221f"),
        "mopo%d_cage" % index: _m("#dfe3e8"),
    }


# The paint shop's special paints, by number (1-based): finish 1 metallic, 2 matte; pattern 1
# stripes, 2 two-tone (color2 on the upward faces).
SPECIAL_PAINTS = [
    ("Candy red", {"color": "#b3121a", "finish": 1}),
    ("Ice blue", {"color": "#3f8fe0", "finish": 1}),
    ("Gold rush", {"color": "#d6a21e", "finish": 1}),
    ("Stealth", {"color": "#2a2c2e", "finish": 2}),
    ("Army", {"color": "#5a6a3a", "finish": 2}),
    ("Two-tone", {"color": "#e8e8e4", "finish": 1, "pattern": 2, "color2": "#c41e1e"}),
    ("Racing", {"color": "#f2c012", "pattern": 1, "color2": "#161616", "patternScale": 3}),
    ("Police", {"color": "#1b3f9a", "finish": 1, "pattern": 1, "color2": "#f4f4f4", "patternScale": 2}),
]

# The eleven swatch colours, dearer from 7 on.
SWATCHES = ["#f4f4f2", "#1b1b1e", "#c8202a", "#2258c9", "#2f9a46", "#f0c419", "#ff7a12", "#8b2fc9",
            "#19b5b0", "#d6a21e", "#c0c6cf"]


def paint_materials():
    out = {"special%d" % (i + 1): m for i, (_, m) in enumerate(SPECIAL_PAINTS)}
    for i, c in enumerate(SWATCHES):
        out["swatch%d" % (i + 1)] = _m(c)
    # The metal swatches shine.
    out["swatch10"]["finish"] = 1
    out["swatch11"]["finish"] = 1
    return out
