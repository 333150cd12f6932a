"""The hand-edited tables under content/config that the game reads too: the bike catalogue and
the campaign levels. The generator builds from them and never writes them."""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

LEVEL_KINDS = ("wheelie", "endo", "drift", "points", "combo", "simple", "held", "wheeliespeed", "clockwheelie",
               "endospeed", "clockendo")
CAMPAIGN_LEVELS = 100  # worlds 1..100, one level each; the lava series starts at 101


def load(name):
    rel = "content/config/%s.json" % name
    try:
        with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit("%s: %s" % (rel, e))
    if not isinstance(data, dict):
        raise SystemExit("%s: must be a JSON object" % rel)
    return rel, data


def _need(rel, where, entry, key, kind):
    value = entry.get(key)
    if not isinstance(value, kind) or isinstance(value, bool):
        raise SystemExit("%s: %s: \"%s\" missing or not a %s" % (rel, where, key, kind.__name__))
    return value


def bike_catalogue():
    """[{index, template, pitchFactor, name, card}] in index order."""
    rel, data = load("bikes")
    bikes = data.get("bikes")
    if not isinstance(bikes, list) or not bikes:
        raise SystemExit("%s: \"bikes\" must be a list of bikes" % rel)
    for i, b in enumerate(bikes):
        where = "bike %d" % i
        if _need(rel, where, b, "index", int) != i:
            raise SystemExit("%s: %s has index %s; bikes are listed 0, 1, 2... in order" % (rel, where, b["index"]))
        _need(rel, where, b, "template", str)
        pitch = b.get("pitchFactor")
        if not isinstance(pitch, (int, float)) or isinstance(pitch, bool) or pitch <= 0:
            raise SystemExit("%s: %s: \"pitchFactor\" must be a number above 0" % (rel, where))
        _need(rel, where, b, "name", str)
        _need(rel, where, b, "card", dict)
    return bikes


def campaign_levels():
    """[{kind, n, timeLimit, trick?}], level 1 first."""
    rel, data = load("levels")
    levels = data.get("levels")
    if not isinstance(levels, list) or len(levels) != CAMPAIGN_LEVELS:
        raise SystemExit("%s: \"levels\" must list %d levels" % (rel, CAMPAIGN_LEVELS))
    for i, lv in enumerate(levels):
        where = "level %d" % (i + 1)
        if _need(rel, where, lv, "kind", str) not in LEVEL_KINDS:
            raise SystemExit("%s: %s: kind \"%s\" is none of %s" % (rel, where, lv["kind"], ", ".join(LEVEL_KINDS)))
        if _need(rel, where, lv, "n", int) < 0:
            raise SystemExit("%s: %s: n must not be negative" % (rel, where))
        if _need(rel, where, lv, "timeLimit", int) <= 0:
            raise SystemExit("%s: %s: timeLimit must be above 0 seconds" % (rel, where))
    return levels


LEADERBOARD_FIELDS = ["leaderboard" + n for n in (
    "wheelie", "endo", "total", "taillight", "lava", "drift", "hyppy", "driftmeter", "fly", "challenge", "fastest",
    "timeattack", "timeattack2", "timeattack3", "timeattack4")]


def leaderboards():
    """The fifteen leaderboard identifiers of the player service account, by field name."""
    rel, data = load("leaderboards")
    boards = data.get("leaderboards")
    if not isinstance(boards, dict):
        raise SystemExit("%s: \"leaderboards\" must be an object" % rel)
    for name in LEADERBOARD_FIELDS:
        _need(rel, "leaderboards", boards, name, str)
    return {name: boards[name] for name in LEADERBOARD_FIELDS}
