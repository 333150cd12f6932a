"""The generator's stage rules: the lava and drift series and the stunt-track layouts are
seeded, get harder as the level rises and stay within what a rider can do."""
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "gen_content"))

import series_rule  # noqa: E402
import stunt_tracks  # noqa: E402


def runups(level):
    """Metres of road between one lava strip and the next, before the first and after the last."""
    out, run = [], 0.0
    for kind, value in level["pieces"]:
        if kind == "lava":
            out.append(run)
            run = 0.0
        else:
            run += value if kind == "flat" else series_rule.BUMP_LENGTH
    return out


class LavaSeries(unittest.TestCase):
    def test_a_level_number_always_gives_the_same_level(self):
        first = series_rule.lava_level(77)
        series_rule.lava_levels()  # other levels drawn in between change nothing
        self.assertEqual(series_rule.lava_level(77), first)
        self.assertNotEqual(series_rule.lava_level(77)["pieces"], series_rule.lava_level(78)["pieces"])

    def test_every_level_has_more_lava_than_the_one_before(self):
        levels = series_rule.lava_levels()
        for a, b in zip(levels, levels[1:]):
            self.assertGreater(b["lavaMetres"], a["lavaMetres"], b["level"])
            self.assertGreaterEqual(b["strips"], a["strips"], b["level"])
        self.assertEqual([levels[0]["strips"], levels[-1]["strips"]], [1, 10])

    def test_strips_run_ups_finish_and_time_stay_within_bounds(self):
        for level in series_rule.lava_levels():
            strips = [v for k, v in level["pieces"] if k == "lava"]
            self.assertEqual(len(strips), level["strips"])
            for metres in strips:
                self.assertTrue(0 < metres <= series_rule.LAVA_MAX_STRIP, (level["level"], metres))
            gaps = runups(level)
            self.assertEqual(gaps[0], series_rule.LAVA_FIRST_RUNUP)
            for run in gaps[1:]:
                self.assertGreaterEqual(run, series_rule.LAVA_MIN_RUNUP, level["level"])
            self.assertLessEqual(level["finish"], series_rule.COURSE_END - 20)
            # At 20 m/s, well under a wheelie's top speed, the finish is reached in time.
            self.assertGreater(level["timeLimit"], level["finish"] / 20.0 + 10, level["level"])

    def test_no_level_outside_the_series(self):
        for n in (0, 150):
            with self.assertRaises(ValueError):
                series_rule.lava_level(n)


class DriftSeries(unittest.TestCase):
    def test_seeded_and_rising(self):
        self.assertEqual(series_rule.drift_level(9), series_rule.drift_level(9))
        levels = series_rule.drift_levels()
        for a, b in zip(levels, levels[1:]):
            self.assertGreater(b["target"], a["target"], b["level"])
            # Fewer seconds for each metre of drift.
            self.assertLess(b["timeLimit"] / b["target"], a["timeLimit"] / a["target"], b["level"])
            self.assertGreaterEqual(len(b["zones"]), len(a["zones"]))

    def test_targets_and_loose_stretches_within_bounds(self):
        for level in series_rule.drift_levels():
            self.assertTrue(20 <= level["target"] <= 364)
            # Drifting at a walking 4 m/s would still make it.
            self.assertGreater(level["timeLimit"], level["target"] / 4.0)
            end = 0.0
            for start, length in level["zones"]:
                self.assertGreaterEqual(start, end, level["level"])
                self.assertTrue(30 <= length <= 60)
                end = start + length
            self.assertLessEqual(end, series_rule.COURSE_END)
        with self.assertRaises(ValueError):
            series_rule.drift_level(36)


class StuntLayouts(unittest.TestCase):
    def shapes(self, i):
        root = stunt_tracks.build_layout(i)
        pieces = [c for c in root["children"] if c.get("tag") == "Street"]
        return root, pieces

    def test_seeded_and_distinct(self):
        self.assertEqual(stunt_tracks.build_layout(11), stunt_tracks.build_layout(11))
        bodies = {str(stunt_tracks.build_layout(i)["children"]) for i in range(stunt_tracks.LAYOUTS)}
        self.assertEqual(len(bodies), stunt_tracks.LAYOUTS)

    def test_lava_planks_in_riding_order_and_bounds_on_every_piece(self):
        for i in range(stunt_tracks.LAYOUTS):
            root, pieces = self.shapes(i)
            z = [next(c["position"][2] for c in root["children"] if c["name"] == "palikka%d" % k) for k in range(1, 5)]
            self.assertEqual(z, sorted(z), i)
            for p in pieces:
                shape = next(c for c in p["components"] if c["type"] == "MeshShape")
                if shape["shape"] == "road":
                    self.assertLessEqual(abs(shape["slope"]), stunt_tracks.MAX_SLOPE, i)
                    self.assertGreaterEqual(shape["width"], stunt_tracks.MIN_WIDTH, i)

    def test_later_tracks_are_longer_and_meaner(self):
        def summary(i):
            lay_root, pieces = self.shapes(i)
            finish = next(c for c in lay_root["children"] if c["name"] == "haastemaali")["position"][2]
            narrowest = min(next(c for c in p["components"] if c["type"] == "MeshShape").get("width", 9)
                            for p in pieces)
            return finish, narrowest
        first, last = summary(0), summary(stunt_tracks.LAYOUTS - 1)
        self.assertGreater(last[0], first[0] * 2)
        self.assertLess(last[1], first[1])
        # Longer every few tracks (the draws may make one a little shorter than the one before).
        for i in range(0, stunt_tracks.LAYOUTS - 6, 6):
            self.assertLess(summary(i)[0], summary(i + 6)[0], i)


if __name__ == "__main__":
    unittest.main()
