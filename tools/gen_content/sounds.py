"""The shared effects player "sound1" every scene carries, with the clip of each of its sounds."""
from nodes import node, comp

CLIPS = dict(record="fanfare", record2="fanfare2", record3="fanfare3", record4="fanfare4", blowoff="blowoff",
             rengasalas="landing", moottoriminus="downgrade", cash="cash", licenceplate="plate_scrape",
             licenceplate2="plate_scrape2", explosion="pop", tail="scrape", puu="wood_break", spray="spray",
             buttonpush="click", kissa1="cat", kissa2="cat2", possu1="pig", possu2="pig2")


def sound1(own_clip):
    """`own_clip` is what the source plays itself (the riding scene's skid, the garage's click)."""
    return node("sound1", None, comps=[comp("AudioSource", clip=own_clip, volume=1.0, loop=False, playOnAwake=False),
                                       comp("sound1", **CLIPS)])
