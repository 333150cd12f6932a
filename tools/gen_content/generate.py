#!/usr/bin/env python3
"""Writes the riding scene's content: the motorbikes of content/config/bikes.json, the six world
pieces, the riding scene (level time limits from content/config/levels.json), its pop-ups and
tutorial panels, two effects, and their named materials.

Run from the repository root:  python3 tools/gen_content/generate.py
The output is committed; nothing runs this at build time. Same input, same bytes out.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

import bicycles  # noqa: E402
import bikes  # noqa: E402
import campaign  # noqa: E402
import course_props  # noqa: E402
import city_scene  # noqa: E402
import demo_scenes  # noqa: E402
import modes_window  # noqa: E402
import garage  # noqa: E402
import materials  # noqa: E402
import menus  # noqa: E402
import race_modes  # noqa: E402
import road_tiles  # noqa: E402
import scene1  # noqa: E402
import training  # noqa: E402
import series_stages  # noqa: E402
import stunt_tracks  # noqa: E402
import timed_modes  # noqa: E402
import ui  # noqa: E402
import variants  # noqa: E402
import worlds  # noqa: E402
from bike_table import BIKES  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
KEY_ORDER = ["name", "tag", "active", "position", "rotation", "scale", "template", "set", "components",
             "children"]


def tidy(n):
    """Puts node keys in the order the files read best in."""
    if isinstance(n, dict) and "name" in n and ("children" in n or "components" in n or "position" in n):
        out = {k: n[k] for k in KEY_ORDER if k in n}
        out.update({k: v for k, v in n.items() if k not in out})
        if "children" in out:
            out["children"] = [tidy(c) for c in out["children"]]
        return out
    return n


def _flat(value):
    return not isinstance(value, (dict, list)) or (
        isinstance(value, list) and all(not isinstance(v, (dict, list)) for v in value))


def dumps(value, indent=0):
    """JSON with one object key per line; small flat objects and scalar lists on one line."""
    pad = " " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        if all(_flat(v) for v in value.values()):
            one = json.dumps(value, separators=(", ", ": "))
            if len(one) + indent <= 110:
                return one
        inner = ",\n".join("%s %s: %s" % (pad, json.dumps(k), dumps(v, indent + 1)) for k, v in value.items())
        return "{\n%s\n%s}" % (inner, pad)
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        inner = ",\n".join("%s %s" % (pad, dumps(v, indent + 1)) for v in value)
        return "[\n%s\n%s]" % (inner, pad)
    return json.dumps(value)


def write(rel, value):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = dumps(value) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(data)
    return len(data)


def count_objects(n):
    return 1 + sum(count_objects(c) for c in n.get("children", []))


def merge_materials(mine):
    """Adds our named materials to materials.json, keeping every entry others put there."""
    path = os.path.join(CONTENT, "materials.json")
    existing = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            existing = json.load(f)
    merged = dict(existing)
    merged.update(mine)
    ordered = {k: merged[k] for k in sorted(merged)}
    lines = ",\n".join(" %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in ordered.items())
    with open(path, "w", encoding="utf-8") as f:
        f.write("{\n" + lines + "\n}\n")
    return len(ordered), len(existing)


def used_materials(value, found):
    if isinstance(value, dict):
        for k, v in value.items():
            if k in ("materials", "skyMaterial", "material", "helmets", "visors", "specialpaints", "mustamaterial",
                     "stockcolor", "rimcolor", "reff", "defaultmusta"):
                for m in (v if isinstance(v, list) else [v]):
                    if isinstance(m, str):
                        found.add(m)
            else:
                used_materials(v, found)
    elif isinstance(value, list):
        for v in value:
            used_materials(v, found)
    return found


def check_bike(b, root, info):
    """Fails loudly on a bike the riding code could not use."""
    names = {}

    def walk(n):
        names[n["name"]] = names.get(n["name"], 0) + 1
        for c in n.get("children", []):
            walk(c)
    walk(root)
    for must in ("Effects", "tuli", "flame", "MainBody", "MainBody2", "bikeSteer", "Lefthandle", "Righthandle",
                 "WheelFront", "WheelBack", "AxleFront", "AxleBack", "Leftfootpeg", "Rightfootpeg", "Leftfootback",
                 "Rightfootback", "backseatgizmo", "Player", "Bip", " Pelvis", " Main2", " Head", "Idle", "Low",
                 "High", "Gear", "CrashSound", " L UpperArm", " L ForeArm", " L Hand", " R UpperArm", " R ForeArm",
                 " R Hand", " L Thigh", " L Calf", " L Foot", " R Thigh", " R Calf", " R Foot"):
        if names.get(must) != 1:
            raise SystemExit("%s: %d objects named %r" % (b["path"], names.get(must, 0), must))
    if root["children"][0]["name"] != "Effects":
        raise SystemExit("%s: child 0 must be Effects" % b["path"])
    for k, reach in enumerate(info["facts"]["reach"]):
        if not 0.3 < reach < 0.97:
            raise SystemExit("%s: limb %d reaches %.2f of its length" % (b["path"], k, reach))
    mass = b["mass"]
    if not 3000 <= mass <= 6000:
        raise SystemExit("%s: mass %s" % (b["path"], mass))


def check_catalogue():
    """The garage relies on this order: the first bike is owned and cheapest, prices rise."""
    prizes = [b["card"]["prize"] for b in BIKES]
    if prizes != sorted(set(prizes)):
        raise SystemExit("prizes must rise through the catalogue: %s" % prizes)
    ranges = {"speed": (80, 220), "acc": (40, 120), "wheelie": (30, 90), "endo": (30, 90), "grip": (20, 100)}
    for b in BIKES:
        for stat, (lo, hi) in ranges.items():
            if not lo <= b["card"][stat] <= hi:
                raise SystemExit("%s: %s %s outside %d..%d" % (b["path"], stat, b["card"][stat], lo, hi))


def main():
    check_catalogue()
    report = []
    mats = {}
    mats.update(materials.SHARED)
    mats.update(materials.helmet_materials())
    mats.update(bikes.bike_materials())
    mats.update(materials.paint_materials())
    mats.update(bicycles.materials())
    mats.update(road_tiles.MATERIALS)
    mats.update(race_modes.MATERIALS)
    mats.update(course_props.MATERIALS)
    mats.update(stunt_tracks.materials())
    mats.update(city_scene.MATERIALS)
    used = set()

    for b in BIKES:
        root, info = bikes.build_bike(b)
        check_bike(b, root, info)
        root = tidy(root)
        used_materials(root, used)
        size = write("resources/%s.json" % b["template"], root)
        report.append("%-31s %4d objects %7d bytes" % (b["template"], count_objects(root), size))

    for name, build in worlds.PIECES:
        piece = tidy(build())
        used_materials(piece, used)
        size = write("resources/%s.json" % name, piece)
        report.append("%-31s %4d objects %7d bytes" % (name, count_objects(piece), size))

    for path, t in bicycles.templates().items():
        t = tidy(t)
        used_materials(t, used)
        size = write("resources/%s.json" % path, t)
        report.append("%-31s %4d objects %7d bytes" % (path, count_objects(t), size))

    panels = dict(ui.templates())
    panels.update(campaign.garage_panels())
    panels.update(modes_window.garage_panels())
    panels.update(menus.garage_panels())
    panels.update(garage.templates())
    panels.update(road_tiles.templates())
    panels.update(demo_scenes.templates())
    panels.update(race_modes.templates())
    panels.update(training.templates())
    panels.update(course_props.templates())
    panels.update(stunt_tracks.layouts())
    panels.update(series_stages.templates())
    panels.update(city_scene.templates())
    panels.update(timed_modes.templates())
    for path, t in panels.items():
        t = tidy(t)
        used_materials(t, used)
        size = write("resources/%s.json" % path, t)
        report.append("%-31s %4d objects %7d bytes" % (path, count_objects(t), size))

    def write_scene(name, sc):
        sc["objects"] = [tidy(o) for o in sc["objects"]]
        used_materials(sc, used)
        size = write("scenes/%s.json" % name, sc)
        report.append("%-31s %4d objects %7d bytes" % ("scenes/%s" % name, sum(count_objects(o) for o in sc["objects"]),
                                                      size))

    write_scene(1, timed_modes.add_to_riding(scene1.scene()))
    for number, sc in variants.scenes().items():
        write_scene(number, sc)
    write_scene("bicycle", stunt_tracks.with_start_box(bicycles.scene()))
    write_scene("stunttrack", stunt_tracks.stunt_scene())
    for name, sc in demo_scenes.scenes().items():
        write_scene(name, sc)
    write_scene("city", city_scene.scene())
    write_scene(0, timed_modes.add_to_garage(garage.scene()))

    missing = sorted(used - set(mats))
    if missing:
        raise SystemExit("materials used but not defined: %s" % ", ".join(missing))
    total, before = merge_materials(mats)
    report.append("materials.json: %d entries (%d were there before)" % (total, before))
    print("\n".join(report))


if __name__ == "__main__":
    main()
