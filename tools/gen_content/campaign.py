"""The campaign: level targets in the riding scene and the level windows of the garage."""


def canvas_children():
    """Campaign texts and panels on the riding canvas."""
    return []


def scene_objects():
    """Campaign objects of the riding scene outside the canvas."""
    return []


def garage_panels():
    """Garage panel templates of the campaign, by resource path."""
    return {}
