"""What a level adds to its place beyond the shared crowd groups: waves of runners waiting behind a
gate until the bull runs through it, guards on patrol, an allied bull and pepper barrels. A level in
the MODES table names the extras it uses; each place has its own catalogue, in place coordinates."""
from crowds import gate_sign, runner
from framework_props import pepper_barrel

BULLRING_WAYS = "@Bullring People/Ways/"
STREET_WAYS = "@Street People/Ways/"


def wave(name, gate, size, runners):
    """Runners that stand and wait (their behaviour off) until the bull enters the gate's trigger."""
    return ("wave", name, gate, size, runners)


def guards(name, route, people):
    """Patrolling people walking a route of their own; `people` is a list of (start, random order)."""
    return ("guards", name, route, people)


def ally(name, start, goal):
    return ("ally", name, start, goal)


def barrels(name, spots):
    return ("barrels", name, spots)


CATALOGUE = {
    "Bullring People": {
        "east wave": wave("East Wave", (15, 0, 0), (4, 3, 10), [
            ((21, 0, -3), BULLRING_WAYS + "Outer Ring", 1), ((21, 0, 3), BULLRING_WAYS + "Outer Ring", 7),
            ((22, 0, 0), BULLRING_WAYS + "Inner Ring", 0), ((20, 0, 6), BULLRING_WAYS + "Figure Eight", 3)]),
        "west wave": wave("West Wave", (-15, 0, 0), (4, 3, 10), [
            ((-21, 0, 3), BULLRING_WAYS + "Outer Ring", 5), ((-21, 0, -3), BULLRING_WAYS + "Outer Ring", 3),
            ((-22, 0, 0), BULLRING_WAYS + "Inner Ring", 3), ((-20, 0, -6), BULLRING_WAYS + "Figure Eight", 0)]),
        "peppers": barrels("Pepper Barrels", [(9, 0, 9), (-9, 0, 11), (4, 0, -12)]),
        "ally": ally("Ring Ally", (6, 0, -22), (0, 0, 22)),
    },
    "Street People": {
        "north wave": wave("North Wave", (0, 0, 30), (18, 3, 3), [
            ((-4, 0, 52), STREET_WAYS + "Main Road", 2), ((4, 0, 52), STREET_WAYS + "Main Road", 1),
            ((-2, 0, 58), STREET_WAYS + "Back Road", 1), ((2, 0, 58), STREET_WAYS + "Back Road", 2)]),
        "east wave": wave("East Wave", (30, 0, 0), (3, 3, 18), [
            ((52, 0, -4), STREET_WAYS + "Cross Road", 2), ((52, 0, 4), STREET_WAYS + "Cross Road", 1),
            ((58, 0, 0), STREET_WAYS + "Crossing", 1), ((56, 0, -3), STREET_WAYS + "Cross Road", 0)]),
        "south guards": guards("South Guards", [(3, 0, -28), (-3, 0, -52), (3, 0, -12)],
                               [((3, 0, -28), False), ((-3, 0, -45), True)]),
        "west guards": guards("West Guards", [(-20, 0, -3), (-50, 0, 3), (-35, 0, -3)],
                              [((-20, 0, -3), False), ((-45, 0, 2), True), ((-30, 0, 0), False)]),
        "peppers": barrels("Pepper Barrels", [(5, 0, -18), (-5, 0, 14), (16, 0, -5), (-16, 0, 5)]),
        "ally": ally("Street Ally", (4, 0, -46), (0, 0, 50)),
    },
}


def at(place, p):
    return [place[i] + p[i] for i in range(3)]


def wave_objects(level_path, place, name, gate, size, runners):
    group = level_path + "/" + name + "/"
    people = []
    for i, (p, way, index) in enumerate(runners):
        r = runner("%s Runner %d" % (name, i + 1), at(place, p), way, index, i % 4)
        r["components"][0]["enabled"] = False
        people.append(r)
    gate_object = {"name": "Gate", "position": at(place, gate), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": [0, size[1] / 2, 0]},
        {"type": "EnemPhase", "nextEnemies": [group + r["name"] for r in people]}], "children": [gate_sign()]}
    return {"name": name, "children": people + [gate_object]}


def guard_objects(level_path, place, name, route, people):
    # Patrol routes are found by name across the scene: the level's path makes them unique.
    route_name = "%s %s Route" % (level_path.split("/", 1)[1].replace("/", " "), name)
    return {"name": name, "children": [
        {"name": route_name, "children": [
            {"template": "Waypoint", "name": "P%d" % i, "position": at(place, p)} for i, p in enumerate(route)]}] + [
        {"template": "PatrolPerson", "name": "%s %d" % (name, i + 1), "position": at(place, p), "components": [
            {"type": "NPCPatrollingC", "GetNameWay": route_name, "randomWaypoints": shuffled}]}
        for i, (p, shuffled) in enumerate(people)]}


def ally_objects(level_path, place, name, start, goal):
    return {"name": name, "children": [
        {"template": "Waypoint", "name": "Goal", "position": at(place, goal)},
        {"template": "AllyBull", "name": "Bull", "position": at(place, start), "components": [
            {"type": "BullAlly", "Target": level_path + "/" + name + "/Goal"}]}]}


def barrel_objects(place, name, spots):
    return {"name": name, "children": [pepper_barrel("Pepper Barrel %d" % (i + 1), at(place, p))
                                       for i, p in enumerate(spots)]}


def extras(level_path, people, place, names):
    """The level's own objects for the extras it names."""
    made = []
    for key in names:
        kind, *args = CATALOGUE[people][key]
        if kind == "wave": made.append(wave_objects(level_path, place, *args))
        elif kind == "guards": made.append(guard_objects(level_path, place, *args))
        elif kind == "ally": made.append(ally_objects(level_path, place, *args))
        else: made.append(barrel_objects(place, *args))
    return made
