"""Pop-ups, the loading icon, tutorial panels and the two effects templates."""
from nodes import node, comp, ui_rect, text, image

YELLOW = (1.0, 0.86, 0.12, 1.0)
GOLD = (1.0, 0.62, 0.1, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
BACKDROP = (0.0, 0.0, 0.0, 0.45)

STRETCH = dict(anchor_min=(0, 0), anchor_max=(1, 1))


def coin_popup():
    # The spawner writes the amount into the first Text below the root, so there is exactly one.
    return node("coinpopup", None, comps=[
        ui_rect((380, 120)), image(BACKDROP, "rounded", raycast=False), comp("coinprefab", maxtime=50.0)],
        children=[node("amount", None, comps=[ui_rect((380, 120)), text("", 46, YELLOW)])])


def record_popup():
    return node("recordpopup", None, comps=[
        ui_rect((420, 96)), image(BACKDROP, "rounded", raycast=False), comp("coinprefab", maxtime=100.0)],
        children=[node("label", None, comps=[ui_rect((420, 96)), text("New record!", 50, GOLD)])])


def loading_icon():
    return node("loadingicon", None, comps=[
        ui_rect((0, 0), **STRETCH), image((0.04, 0.05, 0.08, 0.94))],
        children=[
            node("spinner", (0, 60, 0), comps=[ui_rect((90, 90)), image((1.0, 0.78, 0.1, 1.0), "circle")]),
            node("label", (0, -40, 0), comps=[ui_rect((600, 80)), text("Loading...", 52, WHITE)])])


TUTORIALS = {
    "maatutorial1": ("Ride!", "Hold GAS to ride. Tilt the phone back to lift the front wheel into a wheelie. "
                              "Every wheelie pays coins."),
    "maatutorial2": ("Endo", "Hold BRAKE and tilt the phone forward to lift the rear wheel. "
                             "Tilt back to bring it down before you flip."),
    "maatutorial3": ("Tricks", "During a wheelie the trick buttons light up. Tap 4 then 3 for a quick trick; "
                               "each trick in one wheelie raises the combo."),
    "maatutorial4": ("Drift", "At speed, tilt forward with the gas held to drift. "
                              "Let go of the gas to end the drift and cash it in."),
    "maatutorial4b": ("Keep it up", "Watch the angle bar: red means the tail is about to scrape. "
                                    "Ease off before it drags."),
    "maatutorial5": ("Flamingo", "In a wheelie tap 1, 3, 2 on the trick buttons and hold the wheelie "
                                 "until the pose ends."),
    "garagetutorial1": ("Garage", "Spend your coins on new bikes, upgrades, paint and helmets. "
                                  "Better bikes wheelie longer."),
}


def tutorial(name):
    title, body = TUTORIALS[name]
    # Shown for 15 seconds, then it clears itself like a pop-up.
    return node(name, None, comps=[
        ui_rect((760, 140)), image((0.0, 0.0, 0.0, 0.55), "rounded", raycast=False), comp("coinprefab", maxtime=750.0)],
        children=[
            node("title", (0, 44, 0), comps=[ui_rect((720, 40)), text(title, 30, YELLOW)]),
            node("body", (0, -16, 0), comps=[ui_rect((720, 86)), text(body, 24, WHITE)])])


def explosion_fx():
    return node("explosion", None, comps=[
        comp("explosion"),
        comp("ParticleEmitter", playOnAwake=True, looping=False, duration=0.5, emissionRate=60.0, burstOnPlay=50,
             startLifetime=1.1, startSpeed=5.0, startSize=0.5, endSize=1.4, startColor=[1.0, 0.75, 0.2, 1.0],
             endColor=[0.5, 0.15, 0.05, 0.0], gravity=-0.15, spread=85.0, maxParticles=200, material="fx_fire"),
        comp("AudioSource", clip="pop", volume=1.0, loop=False, playOnAwake=True)],
        children=[node("smoke", None, (-90, 0, 0), comps=[
            comp("ParticleEmitter", playOnAwake=True, looping=True, emissionRate=25.0, startLifetime=2.5,
                 startSpeed=1.5, startSize=0.6, endSize=2.4, startColor=[0.25, 0.25, 0.25, 0.8],
                 endColor=[0.4, 0.4, 0.4, 0.0], gravity=-0.08, spread=25.0, maxParticles=120,
                 material="fx_smoke")])])


def wheel_dust():
    # The controller adds the audio source and sets the colour from the surface under the wheel.
    return node("wheeldust", None, comps=[
        comp("ParticleEmitter", playOnAwake=False, looping=True, emissionRate=35.0, startLifetime=0.8,
             startSpeed=1.4, startSize=0.2, endSize=0.9, startColor=[0.7, 0.65, 0.55, 0.6],
             endColor=[0.7, 0.65, 0.55, 0.0], gravity=-0.04, spread=55.0, maxParticles=150, material="fx_dust")])


def templates():
    out = {
        "ui/coinpopup": coin_popup(),
        "ui/recordpopup": record_popup(),
        "ui/loadingicon": loading_icon(),
        "fx/explosion": explosion_fx(),
        "fx/wheeldust": wheel_dust(),
    }
    for name in TUTORIALS:
        out["ui/" + name] = tutorial(name)
    return out
