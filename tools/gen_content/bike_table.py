"""How each motorbike of content/config/bikes.json is built: look, geometry and physics, by its
template path. The catalogue (index, name, garage card, sound) is that data file.

Geometry is in the bike's frame: origin on the ground midway between the axles, +z forward.

Two limits every bike keeps, so that each one wheelies under the throttle:
- Card grip 60 or more. Below 60 pulling away spins the rear wheel into a drift that lasts as
  long as the throttle is held, and a drifting bike never lifts its front; drifts come from
  leaning forward with the throttle on instead.
- maxWheelie well below the tail scrape at 105. The angle is capped once a frame and then rises
  by that frame's step, which grows with the wheelie rate and shrinks with speed; the faster a
  bike's wheelie (the turbo tilts 0.2 further back on full throttle), the lower its cap, so that
  a full back tilt held under way stays off the tail.
"""

import config_data

G = 9.81
SPRING = 350000.0        # suspension spring the controller sets, N/m per wheel
SUSPENSION = 0.5         # suspension distance the controller sets, m
TARGET = 0.9             # rest point as a fraction of it


def rest_lift(mass):
    """How far the wheel mesh sits above its rolling radius at rest (the collider's mount)."""
    return SUSPENSION * (1 - TARGET) - mass * G / 2 / SPRING


def gear_set(first, top, count, reverse):
    """Forward ratios falling geometrically from first to top, reverse first."""
    ratios = [first * (top / first) ** (i / (count - 1)) for i in range(count)]
    return [float(reverse)] + [round(x, 2) for x in ratios]


RECIPES = {
    # The only bike a new player owns pulls gently but keeps pulling: a short first gear for hill
    # starts, two tall ones and little drag carry it past 100, where campaign level 8 wants a
    # wheelie (its card speed of 108 keeps the wheelie alive up to 103). It leaves first gear at
    # 850 rpm in second, so it shifts down only below that.
    "freestylemopot/mopo1duke125": dict(kind="scooter",
         paint="#37b7a5", paint2="#f3efe2", rim="#c9cdd2",
         R=0.24, tyre=0.11, tyre_rear=0.12, L=1.28, rake=-26, fork=0.56,
         bars=(0.30, 0.36, -0.22), seat=(0.76, -0.22, 0.62, 0.3), hip_dz=0.02,
         pegs=(0.15, 0.36, 0.12), rear_pegs=(0.17, 0.36, -0.32), reach=0.84,
         mass=3000, drag=0.01, com=(0.0, 0.18, -0.02),
         tuning=dict(maxWheelie=60, shiftUpRPM=2800, shiftDownRPM=700, idleRPM=900,
                     gears=[-8.0, 8.6, 2.6, 2.0], brakePower=6500, omastiffness=1.1,
                     Weight=800, Distance=0.12, LimitBackwardSpeed=30, keulii=0)),
    "freestylemopot/mopo2cbr": dict(kind="sport",
         paint="#d3212d", paint2="#f5f5f5", rim="#1c1c1c",
         R=0.31, tyre=0.12, tyre_rear=0.18, L=1.40, rake=-24, fork=0.78,
         bars=(0.33, 0.02, -0.04), seat=(0.84, -0.24, 0.5, 0.28), hip_dz=0.0,
         pegs=(0.19, 0.42, -0.26), rear_pegs=(0.2, 0.52, -0.5), reach=0.9,
         mass=3080, drag=0.08, com=(0.0, 0.2, 0.0), stripe="#1d3b8f",
         tuning=dict(maxWheelie=95, shiftUpRPM=4400, shiftDownRPM=1700, idleRPM=1100,
                     gears=gear_set(10.5, 2.8, 6, -10), brakePower=9000, omastiffness=1.35,
                     Weight=1000, Distance=0.12, LimitBackwardSpeed=40, keulii=0)),
    "freestylemopot/mopo3supermoto": dict(kind="supermoto",
         paint="#ef6c16", paint2="#fbfbf8", rim="#202020",
         R=0.32, tyre=0.1, tyre_rear=0.13, L=1.48, rake=-25, fork=0.96,
         bars=(0.40, 0.16, -0.08), seat=(0.98, -0.16, 0.78, 0.22), hip_dz=0.02,
         pegs=(0.17, 0.46, -0.06), rear_pegs=(0.18, 0.6, -0.45), reach=0.84,
         mass=3000, drag=0.12, com=(0.0, 0.25, 0.02),
         tuning=dict(maxWheelie=92, shiftUpRPM=4800, shiftDownRPM=1800, idleRPM=1200,
                     gears=gear_set(11.5, 3.6, 5, -10), brakePower=8000, omastiffness=1.05,
                     Weight=900, Distance=0.25, LimitBackwardSpeed=40, keulii=0)),
    "freestylemopot/mopo4buell": dict(kind="naked",
         paint="#f1c31f", paint2="#1a1a1a", rim="#2a2a2a",
         R=0.31, tyre=0.12, tyre_rear=0.18, L=1.36, rake=-23, fork=0.76,
         bars=(0.36, 0.16, -0.12), seat=(0.8, -0.24, 0.5, 0.3), hip_dz=0.0,
         pegs=(0.19, 0.4, -0.16), rear_pegs=(0.2, 0.48, -0.46), reach=0.86,
         mass=3250, drag=0.1, com=(0.0, 0.18, 0.0), headlight="round", exhaust="under",
         tuning=dict(maxWheelie=92, shiftUpRPM=3800, shiftDownRPM=1400, idleRPM=850,
                     gears=gear_set(9.0, 2.9, 5, -10), brakePower=9500, omastiffness=1.3,
                     Weight=1100, Distance=0.14, LimitBackwardSpeed=45, keulii=0)),
    "freestylemopot/mopo5atv": dict(kind="quad",
         paint="#8ccf2a", paint2="#1e1e1e", rim="#d8d8d8",
         R=0.29, tyre=0.2, tyre_rear=0.24, L=1.26, rake=-16, fork=0.52,
         bars=(0.38, 0.36, -0.26), seat=(0.86, -0.2, 0.62, 0.34), hip_dz=0.02,
         pegs=(0.3, 0.42, -0.04), rear_pegs=(0.3, 0.44, -0.3), reach=0.84,
         mass=3400, drag=0.18, com=(0.0, 0.15, 0.0),
         tuning=dict(maxWheelie=70, shiftUpRPM=4200, shiftDownRPM=1600, idleRPM=1000,
                     gears=gear_set(10.0, 3.6, 5, -9), brakePower=11000, omastiffness=1.5,
                     Weight=1300, Distance=0.18, LimitBackwardSpeed=45, keulii=0)),
    "freestylemopot/mopo6fighter": dict(kind="naked",
         paint="#5d6b61", paint2="#d7ff3a", rim="#d7ff3a",
         R=0.31, tyre=0.12, tyre_rear=0.19, L=1.42, rake=-24, fork=0.78,
         bars=(0.38, 0.14, -0.1), seat=(0.84, -0.26, 0.48, 0.28), hip_dz=0.0,
         pegs=(0.19, 0.42, -0.2), rear_pegs=(0.2, 0.52, -0.5), reach=0.86,
         mass=3200, drag=0.09, com=(0.0, 0.2, 0.0), headlight="twin", exhaust="high",
         tuning=dict(maxWheelie=92, shiftUpRPM=4300, shiftDownRPM=1600, idleRPM=1000,
                     gears=gear_set(10.0, 2.7, 6, -10), brakePower=9500, omastiffness=1.3,
                     Weight=1000, Distance=0.14, LimitBackwardSpeed=45, keulii=0)),
    "freestylemopot/mopo7diavel": dict(kind="cruiser",
         paint="#151517", paint2="#c0182a", rim="#c0182a",
         R=0.33, tyre=0.13, tyre_rear=0.26, L=1.62, rake=-28, fork=0.82,
         bars=(0.38, 0.2, -0.2), seat=(0.7, -0.32, 0.56, 0.34), hip_dz=0.02,
         pegs=(0.22, 0.42, 0.04), rear_pegs=(0.22, 0.48, -0.52), reach=0.86,
         mass=3350, drag=0.08, com=(0.0, 0.14, -0.02), power_cruiser=True,
         tuning=dict(maxWheelie=92, shiftUpRPM=3600, shiftDownRPM=1300, idleRPM=800,
                     gears=gear_set(8.5, 2.5, 5, -10), brakePower=10000, omastiffness=1.25,
                     Weight=1200, Distance=0.12, LimitBackwardSpeed=50, keulii=0)),
    "freestylemopot/mopo8honda": dict(kind="cruiser",
         paint="#1f3b73", paint2="#d9dde3", rim="#dfe3e8",
         R=0.33, tyre=0.14, tyre_rear=0.22, L=1.70, rake=-31, fork=0.86,
         bars=(0.42, 0.3, -0.3), seat=(0.68, -0.34, 0.66, 0.38), hip_dz=0.02,
         pegs=(0.26, 0.4, 0.16), rear_pegs=(0.24, 0.46, -0.62), reach=0.85,
         mass=3450, drag=0.1, com=(0.0, 0.12, -0.03), tourer=True,
         tuning=dict(maxWheelie=75, shiftUpRPM=3300, shiftDownRPM=1200, idleRPM=750,
                     gears=gear_set(8.0, 2.4, 5, -10), brakePower=11000, omastiffness=1.2,
                     Weight=1250, Distance=0.14, LimitBackwardSpeed=50, keulii=0)),
    "freestylemopot/mopo9r1": dict(kind="sport",
         paint="#1c4fc4", paint2="#f2f2f2", rim="#1c4fc4",
         R=0.31, tyre=0.12, tyre_rear=0.19, L=1.41, rake=-24, fork=0.79,
         bars=(0.32, 0.0, -0.04), seat=(0.85, -0.25, 0.48, 0.27), hip_dz=0.0,
         pegs=(0.19, 0.43, -0.28), rear_pegs=(0.2, 0.54, -0.5), reach=0.9,
         mass=3150, drag=0.07, com=(0.0, 0.2, 0.0), stripe="#111111", exhaust="side",
         tuning=dict(maxWheelie=96, shiftUpRPM=4600, shiftDownRPM=1800, idleRPM=1150,
                     gears=gear_set(10.5, 2.3, 6, -10), brakePower=10000, omastiffness=1.4,
                     Weight=1000, Distance=0.12, LimitBackwardSpeed=40, keulii=0)),
    "freestylemopot/mopo10bmw": dict(kind="sport",
         paint="#f4f4f4", paint2="#1d5fd6", rim="#e4e4e4",
         R=0.31, tyre=0.12, tyre_rear=0.19, L=1.43, rake=-24, fork=0.8,
         bars=(0.33, 0.02, -0.05), seat=(0.86, -0.25, 0.5, 0.27), hip_dz=0.0,
         pegs=(0.19, 0.43, -0.27), rear_pegs=(0.2, 0.54, -0.5), reach=0.9,
         mass=3180, drag=0.07, com=(0.0, 0.2, 0.0), stripe="#d3202e", exhaust="side",
         asymmetric=True,
         tuning=dict(maxWheelie=96, shiftUpRPM=4700, shiftDownRPM=1800, idleRPM=1100,
                     gears=gear_set(10.8, 2.25, 6, -10), brakePower=10500, omastiffness=1.42,
                     Weight=1000, Distance=0.12, LimitBackwardSpeed=40, keulii=0)),
    "freestylemopot/mopo11ducati": dict(kind="sport",
         paint="#c8101e", paint2="#fafafa", rim="#b01018",
         R=0.31, tyre=0.12, tyre_rear=0.2, L=1.44, rake=-24, fork=0.8,
         bars=(0.32, 0.0, -0.04), seat=(0.84, -0.27, 0.46, 0.26), hip_dz=0.0,
         pegs=(0.19, 0.43, -0.3), rear_pegs=(0.2, 0.54, -0.52), reach=0.9,
         mass=3200, drag=0.065, com=(0.0, 0.2, 0.0), stripe="#111111", exhaust="under_twin",
         number=True,
         tuning=dict(maxWheelie=96, shiftUpRPM=4500, shiftDownRPM=1700, idleRPM=1000,
                     gears=gear_set(10.5, 2.2, 6, -10), brakePower=10500, omastiffness=1.45,
                     Weight=1050, Distance=0.12, LimitBackwardSpeed=40, keulii=0)),
    "freestylemopot/mopo12busa": dict(kind="sport",
         paint="#7d8590", paint2="#2b2f36", rim="#2b2f36",
         R=0.31, tyre=0.12, tyre_rear=0.2, L=1.54, rake=-25, fork=0.8,
         bars=(0.34, 0.04, -0.06), seat=(0.82, -0.3, 0.56, 0.3), hip_dz=0.0,
         pegs=(0.19, 0.42, -0.28), rear_pegs=(0.2, 0.52, -0.56), reach=0.9,
         mass=3350, drag=0.06, com=(0.0, 0.18, -0.02), stripe="#c9a227", exhaust="side",
         hyper=True,
         tuning=dict(maxWheelie=92, shiftUpRPM=4200, shiftDownRPM=1500, idleRPM=950,
                     gears=gear_set(9.8, 2.1, 6, -10), brakePower=11000, omastiffness=1.4,
                     Weight=1100, Distance=0.12, LimitBackwardSpeed=45, keulii=0)),
    "freestylemopot/mopo13turbobusa": dict(kind="sport",
         paint="#5a1f8c", paint2="#111114", rim="#e0c020",
         R=0.31, tyre=0.12, tyre_rear=0.24, L=1.64, rake=-25, fork=0.8,
         bars=(0.34, 0.08, -0.1), seat=(0.8, -0.33, 0.56, 0.3), hip_dz=0.0,
         pegs=(0.2, 0.4, -0.34), rear_pegs=(0.2, 0.5, -0.62), reach=0.9,
         mass=3450, drag=0.05, com=(0.0, 0.16, -0.03), stripe="#e0c020", exhaust="turbo",
         hyper=True, turbo=True,
         tuning=dict(maxWheelie=92, shiftUpRPM=4300, shiftDownRPM=1500, idleRPM=950,
                     gears=gear_set(9.5, 2.0, 6, -10), brakePower=11500, omastiffness=1.5,
                     Weight=1150, Distance=0.12, LimitBackwardSpeed=45, keulii=0)),
    "freestylemopot/mopo14monkey": dict(kind="monkey",
         paint="#f7d21c", paint2="#f6f6f0", rim="#dfe3e8",
         R=0.2, tyre=0.13, tyre_rear=0.14, L=1.0, rake=-22, fork=0.56,
         bars=(0.3, 0.28, -0.14), seat=(0.7, -0.14, 0.56, 0.26), hip_dz=0.02,
         pegs=(0.16, 0.3, -0.02), rear_pegs=(0.17, 0.32, -0.26), reach=0.84,
         mass=3000, drag=0.15, com=(0.0, 0.16, 0.0),
         tuning=dict(maxWheelie=86, shiftUpRPM=3800, shiftDownRPM=1500, idleRPM=1000,
                     gears=gear_set(9.0, 2.9, 4, -8), brakePower=7000, omastiffness=0.95,
                     Weight=800, Distance=0.16, LimitBackwardSpeed=30, keulii=1)),
}


def catalogue():
    """The catalogue's bikes, each with its recipe: index, template, path (the file name), name, card."""
    out = []
    for entry in config_data.bike_catalogue():
        recipe = RECIPES.get(entry["template"])
        if recipe is None:
            raise SystemExit("content/config/bikes.json: bike %d: no recipe for %s in tools/gen_content/bike_table.py"
                             % (entry["index"], entry["template"]))
        bike = dict(recipe)
        bike.update(index=entry["index"], template=entry["template"], path=entry["template"].rsplit("/", 1)[-1],
                    name=entry["name"], card=dict(entry["card"]))
        out.append(bike)
    return out


BIKES = catalogue()
