"""The game's very first level teaches the head attack: it has runners of its own, slower than the bull
walks, jogging the ring's wide circle. A new player walks one down and presses the head attack as the
horns come near; the booster and the charge are for the ring's sprinters of the later levels, which
keep the ring's crowd."""
from crowds import runner

WAY = "@Bullring People/Ways/Outer Ring"
SPEED = 3.0  # the bull walks at 4
# Where each one starts inside the circle (of eight waypoints), and the waypoint it runs to first.
STARTS = [((17.0, 0, 0.0), 1), ((0.0, 0, 17.0), 3), ((-17.0, 0, 0.0), 5), ((-12.0, 0, -12.0), 6),
          ((12.0, 0, -12.0), 0)]


def teach(level):
    """`level` is the first Bull Fight level as the level table builds it."""
    people = []
    for i, (at, first) in enumerate(STARTS):
        r = runner("Learner %d" % (i + 1), at, WAY, first, i % 4)
        r["components"].append({"type": "NavMeshAgent", "speed": SPEED})
        people.append(r)
    level.setdefault("children", []).append({"name": "Runners", "children": people})
    level["components"][0]["runningenem"] = "@Levels/BullFight/%s/Runners" % level["name"]
