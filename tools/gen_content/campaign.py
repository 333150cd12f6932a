"""The campaign: level targets in the riding scene and the level windows of the garage."""


def canvas_children():
    """Campaign texts and panels on the riding canvas."""
    return []


def scene_objects():
    """Campaign objects of the riding scene outside the canvas."""
    return []


def garage_panels():
    """Garage panel templates of the campaign, by resource path. The garage scene places a copy
    of each under its canvas."""
    from nodes import node, comp, ui_rect
    return {path: node(path.split("/")[-1], (9990, 0, 0), comps=[ui_rect((1280, 720))])
            for path in ("ui/garage/levelwindow", "ui/garage/levelwindow2", "ui/garage/levelmenu")}
