"""The stored settings a riding scene applies when it starts (graphics level, sound, music)."""


def riding_objects():
    """Settings objects of the riding scenes."""
    return []
