"""The game's very first level teaches the head attack: it has runners of its own, slower than the bull
walks, jogging in single file away from where the bull starts and on round a loop of their own. A new
player walks after them, catches the last one up from behind and presses the head attack when the cue
says it will land; the booster and the charge are for the ring's sprinters of the later levels, which
keep the ring's crowd."""
import math
from crowds import runner, wp

SPEED = 2.0  # the bull walks at 4: it closes on a runner ahead at 2, so one stays in reach a while
# The loop: a circle clear of the fence and the burladeros. The bull starts due south of its west
# point, facing north, so the lane runs straight ahead of it into the loop, which bends right.
CENTRE, RADIUS = (6.0, -6.0), 11.0
BULL_START = (-5.0, -21.0)  # the Bull Fight start, where every level of the set begins
WAYPOINTS = 8
# Where the runners start, in metres along the lane and the loop from the bull: the first a few
# steps off, the rest one after another, each a single head attack's cycle of catching up further on.
IN_FILE = [7.0, 11.5, 16.0, 20.5, 25.0]
# The attack's reach, read from where the head attack's volume sits and sweeps (ahead of the bull's
# middle and to either side), less a runner's width: what the cue promises, it must keep.
REACH_NEAR, REACH_FAR, REACH_SIDE = 1.2, 3.8, 1.1


def loop_point(angle):
    return (round(CENTRE[0] + RADIUS * math.cos(angle), 2), 0, round(CENTRE[1] + RADIUS * math.sin(angle), 2))


def place(along):
    """The point `along` metres on from the bull's start, and the waypoint a runner there heads for."""
    lane = CENTRE[1] - BULL_START[1]
    if along <= lane:
        return (BULL_START[0], 0, BULL_START[1] + along), 0
    angle = math.pi - (along - lane) / RADIUS  # clockwise from the west point seen from above
    step = 2 * math.pi / WAYPOINTS
    return loop_point(angle), int((math.pi - angle) // step + 1) % WAYPOINTS


def teach(level):
    """`level` is the first Bull Fight level as the level table builds it."""
    path = "@Levels/BullFight/%s" % level["name"]
    lane = {"name": "Lane", "children": [wp("P%d" % i, loop_point(math.pi - i * 2 * math.pi / WAYPOINTS))
                                         for i in range(WAYPOINTS)]}
    people = []
    for i, along in enumerate(IN_FILE):
        at, first = place(along)
        r = runner("Learner %d" % (i + 1), at, path + "/Lane", first, i % 4)
        r["components"].append({"type": "NavMeshAgent", "speed": SPEED})
        people.append(r)
    level.setdefault("children", []).extend([lane, {"name": "Runners", "children": people}])
    level["components"][0]["runningenem"] = path + "/Runners"
    level["components"].append({"type": "HeadReachCue", "bull": "@Bull#PlayerAnimatorC", "runners": path + "/Runners",
                                "cue": "@Hud/HeadCue", "nearest": REACH_NEAR, "farthest": REACH_FAR,
                                "side": REACH_SIDE})


def add_cue(hud):
    """The "now" line just under the bull, on a dark backing while it shows (as the hint has), below the
    panels so they cover it."""
    from ui import text
    from hud import backing, find
    kids = hud["children"]
    at = kids.index(find(kids, "StartPanel"))
    kids[at:at] = [backing("HeadCueBacking", (0.5, 0), (0, 165), (360, 64)),
                   text("HeadCue", "", (0, 165), 40, anchor=(0.5, 0), box=(340, 60), colour="#ffe08aff")]
    feedback = find(kids, "Counters")["components"][0]
    feedback["notices"].append("@Hud/HeadCue")
    feedback["noticeBackings"].append("@Hud/HeadCueBacking#Image")
