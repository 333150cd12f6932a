"""The endless-road demonstration scenes "demo_Select", "demo_curvatureControls" and
"demo_countDown": the road generator on its own with a simple car as the player."""
import road_tiles
from nodes import node, comp, shape_comp, renderer, box

START = (0.0, -0.5, 0.0)  # the generator's own start: the road runs along +z from here


def _light_and_sky():
    return [
        node("Directional Light", (0, 40, 0), (45, -30, 0), comps=[comp(
            "Light", color=[1.0, 0.96, 0.9, 1.0], intensity=1.1, shadows=2, shadowStrength=0.7,
            shadowResolution=2, shadowDistance=80.0)]),
        node("Environment", None, comps=[comp("RenderSettings", skyMaterial="sky_day",
                                              ambientColor=[0.45, 0.48, 0.55, 1.0], fog=True,
                                              fogColor=[0.8, 0.86, 0.93, 1.0], fogStart=80.0, fogEnd=260.0)]),
        node("FPSDisplay", None, comps=[comp("FPSDisplay")]),
    ]


def player_car():
    """The traffic car's body on the player's controls; its child "mopo" is what the road
    generator, the tile removal and the distance counter follow."""
    car = road_tiles.car(0, "car_blue")
    car["name"] = "player_vehicle"
    comps = [c for c in car["components"] if c["type"] != "vehicleScript"]
    # Scene paths start at the root.
    w = "player_vehicle/"
    axles = [{"leftWheel": w + "wheelFL", "rightWheel": w + "wheelFR", "motor": True, "steering": True},
             {"leftWheel": w + "wheelRL", "rightWheel": w + "wheelRR", "motor": True, "steering": False}]
    comps.append(comp("vehiclePlayerScript", axleInfos=axles, maxMotorTorque=700.0, maxSteeringAngle=28.0))
    for c in comps:
        if c["type"] == "Rigidbody":
            c["drag"] = 0.05
    car["components"] = comps
    car["children"].append(node("mopo", (0.0, 0.5, 0.0)))
    car["position"] = [0.0, -0.2, -10.0]
    return car


def start_pad():
    """Road under the car until the generator lays its first tile at the start."""
    return node("startpad", (START[0], START[1], START[2] - 20.0), tag="Street", comps=[
        shape_comp("road", length=20.0, width=road_tiles.ROAD_WIDTH, thickness=road_tiles.THICKNESS, lanes=2,
                   marks=False),
        renderer(["road_asphalt", "road_kerb"]), comp("MeshCollider")])


def generator(extra):
    gen = road_tiles.generator_fields(25, 5, 10, 0, 80, 10, START, 0.0)
    return node("roadGenerate", None, comps=[gen, comp("distanceCounter"), comp("onScreenConrols")] + extra)


def ride_scene(name, extra_objects, generator_extra, hint):
    objects = [
        node("Main Camera", (0.0, 3.0, -20.0), (10, 0, 0), comps=[
            comp("Camera", fieldOfView=60.0, nearClip=0.3, farClip=600.0), comp("democamera")]),
        start_pad(), player_car(), generator(generator_extra),
        node("demoexit", None, comps=[comp("demoexit", backTo="demo_Select", hint=hint)]),
    ] + _light_and_sky() + extra_objects
    return {"name": name, "objects": objects}


def finish_gates():
    """Two posts and a banner over the road, with a trigger across it."""
    w = road_tiles.ROAD_WIDTH
    return node("finishgates", comps=[comp("BoxCollider", size=[w + 2.0, 5.0, 1.0], center=[0.0, 2.5, 0.0],
                                           isTrigger=True), comp("gatesScript")], children=[
        box("postL", (-w / 2 - 0.6, 2.5, 0.0), (0.4, 5.0, 0.4), "scene_steel"),
        box("postR", (w / 2 + 0.6, 2.5, 0.0), (0.4, 5.0, 0.4), "scene_steel"),
        box("banner", (0.0, 4.8, 0.0), (w + 1.6, 0.8, 0.1), "scene_checker")])


def select_scene():
    """Two selectors under the labels: left the endless run, right the countdown race."""
    objects = [
        node("Main Camera", (0.0, 1.5, -10.0), comps=[comp("Camera", fieldOfView=60.0)]),
        box("AIrunning_Selector", (-4.6, 0.3, 0.0), (3.0, 1.6, 0.6), "car_yellow", collider=True),
        box("countDown_Selector", (4.2, 0.3, 0.0), (3.0, 1.6, 0.6), "car_red", collider=True),
        node("ground", (0.0, -0.6, -20.0), comps=[
            shape_comp("road", length=80.0, width=60.0, thickness=0.5, lanes=1, marks=False),
            renderer(["ground_grass", "ground_grass"], shadows=False)]),
        node("gameTypeSelect", None, comps=[comp("gameTypeSelect")]),
        node("demoexit", None, comps=[comp("demoexit", backTo="0", hint="Esc: back to the garage")]),
    ] + _light_and_sky()
    return {"name": "demo_Select", "objects": objects}


def scenes():
    """{scene name: scene}."""
    esc = "Esc: back to the demo choice"
    return {
        "demo_Select": select_scene(),
        "demo_curvatureControls": ride_scene("demo_curvatureControls", [], [], esc),
        "demo_countDown": ride_scene(
            "demo_countDown", [node("gameScenario", None, comps=[comp("timerCountDown", countDownInSeconds=60)])],
            [comp("gatesCreator", finishGates="road/finishgates")], esc),
    }


def templates():
    return {"road/finishgates": finish_gates()}
