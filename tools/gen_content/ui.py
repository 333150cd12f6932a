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


# Tutorial panels: a title and a body whose {words} name the controls of the device played
# on. The panel's DeviceTip shows the phone, keyboard or keyboard-and-controller text.
TUTORIALS = {
    "maatutorial1": ("Ride!", "Hold {gas} to ride. {Back} to lift the front wheel into a wheelie. "
                              "Every wheelie pays coins."),
    "maatutorial2": ("Endo", "Hold {brake} and {forward} to lift the rear wheel. "
                             "{Back} to bring it down before you flip."),
    "maatutorial3": ("Drift", "At speed, hold {gas} and {forward} to slide the rear wheel into a drift. "
                              "Let go of GAS to end the drift and cash it in."),
    "maatutorial4": ("Tricks", "During a wheelie the trick buttons light up. {Seq:32} for a quick trick; "
                               "each trick in one wheelie raises the combo."),
    "maatutorial4b": ("Combo", "Two tricks in one wheelie make a combo: {seq:32}, let the pose end, "
                               "then {seq:32} again before the front wheel comes down."),
    "maatutorial5": ("Flamingo", "In a wheelie {seq:132} and hold the wheelie until the pose ends."),
    "garagetutorial1": ("Garage", "Spend your coins on new bikes, upgrades, paint and helmets. "
                                  "Better bikes wheelie longer."),
}

# Trick button captions count from 1; the code digit d is caption d + 1. A controller presses
# them with A, B, X, Y and the right shoulder.
PAD_TRICKS = ["A", "B", "X", "Y", "RB"]

DEVICE_WORDS = {
    "phone": {"gas": "GAS", "brake": "BRAKE", "back": "tilt the phone back",
              "forward": "tilt the phone forward"},
    "keys": {"gas": "GAS (W or Up)", "brake": "BRAKE (S or Down)", "back": "lean back with A or Left",
             "forward": "lean forward with D or Right"},
    "pad": {"gas": "GAS (W, Up or the right trigger)", "brake": "BRAKE (S, Down or the left trigger)",
            "back": "lean back with A, Left or by pulling the left stick",
            "forward": "lean forward with D, Right or by pushing the left stick"},
}


def _sequence(device, digits):
    captions = " then ".join(str(int(d) + 1) for d in digits)
    if device == "phone":
        return "tap " + captions
    if device == "keys":
        return "press " + captions
    return "press %s (%s)" % (captions, " then ".join(PAD_TRICKS[int(d)] for d in digits))


def tip_text(template, device):
    """The body of a tutorial panel for one device."""
    out, rest = "", template
    while "{" in rest:
        before, _, after = rest.partition("{")
        word, _, rest = after.partition("}")
        key = word[0].lower() + word[1:]
        if key.startswith("seq:"):
            phrase = _sequence(device, key[4:])
        else:
            phrase = DEVICE_WORDS[device][key]
        out += before + (phrase[0].upper() + phrase[1:] if word[0].isupper() else phrase)
    return out + rest


def tutorial(name):
    title, body = TUTORIALS[name]
    tip = comp("DeviceTip", text="body", phone=tip_text(body, "phone"), keys=tip_text(body, "keys"),
               pad=tip_text(body, "pad"))
    # Shown for 15 seconds, then it clears itself like a pop-up. Narrower than the end-of-ride
    # panel, which covers it when it opens.
    return node(name, None, comps=[
        ui_rect((680, 164)), image((0.0, 0.0, 0.0, 0.55), "rounded", raycast=False),
        comp("coinprefab", maxtime=750.0), tip],
        children=[
            node("title", (0, 58, 0), comps=[ui_rect((640, 40)), text(title, 30, YELLOW)]),
            node("body", (0, -18, 0), comps=[ui_rect((650, 112)), text(tip_text(body, "keys"), 22, WHITE)])])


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
