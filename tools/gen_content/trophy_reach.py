"""Which top-speed trophies a bike of the catalogue can reach at all."""
import config_data

# Top wheelie speed goals (goal number: km/h the counter must pass).
SPEED_GOALS = {47: 99, 48: 199, 49: 299, 50: 399}
# The card speed is the bike's speed limit in speed-bar units (three per m/s); km/h is 3.6 per m/s.
KMH_PER_UNIT = 1.2


def top_wheelie_kmh():
    return max(b["card"]["speed"] for b in config_data.bike_catalogue()) * KMH_PER_UNIT


def speed_goals_out_of_reach():
    """A wheelie is let down just under the limit, so no bike passes its card speed on the back wheel."""
    top = top_wheelie_kmh()
    return {g for g, threshold in SPEED_GOALS.items() if threshold >= top}
