"""The stored settings a riding scene applies when it starts (graphics level, sound, music)."""
from nodes import node, comp


def music_player(volume=0.35):
    return node("musat", None, comps=[
        comp("AudioSource", clip="music1", volume=volume, loop=True, playOnAwake=False),
        comp("musat", musa1="music1", musa2="music2", musa3="music3", musa4="music4")])


def riding_objects():
    """Settings objects of the riding scenes: the music player, the graphics level, and the two
    mute switches (without buttons: they only apply what the garage stored)."""
    return [
        music_player(),
        node("graphicssettings", None, comps=[comp("shadowsettings")]),
        node("soundsettings", None, comps=[comp("mutesound", ismusic=0)]),
        node("musicsettings", None, comps=[comp("mutesound", ismusic=1)]),
    ]
