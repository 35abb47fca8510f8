# The people of each place: circuits and the four groups a mission can wake.
import json, copy

import os

FRAGMENT = json.load(open(os.path.join(os.path.dirname(__file__), "fragments", "bullring_people.json")))

def named(name):
    return copy.deepcopy([o for o in FRAGMENT["objects"] if o["name"] == name][0])

def retarget(obj, old, new):
    text = json.dumps(obj).replace(old, new)
    return json.loads(text)

def bullring_crowd(root):
    """The bullring's crowd, as the crowd fragment lays it out round the origin."""
    objs = [named("Crowd Ways"), named("Crowd Runners"), named("Crowd Runners Field"),
            named("Bullfighters"), named("Bullfighters Field"), named("Patrollers")]
    for o in objs:
        o["name"] = {"Crowd Ways": "Ways", "Crowd Runners": "Runners", "Crowd Runners Field": "FieldRunners",
                     "Bullfighters": "Fighters", "Bullfighters Field": "FieldFighters", "Patrollers": "Patrollers"}[o["name"]]
    group = {"name": root, "children": objs}
    group = retarget(group, "@Crowd Ways/", "@%s/Ways/" % root)
    group = retarget(group, "@Crowd Runners Field/", "@%s/FieldRunners/" % root)
    for o in group["children"]:
        if o["name"] in ("Runners", "FieldRunners", "Fighters", "FieldFighters"):
            o["active"] = False
        for gate in (c for c in o.get("children", []) if any(k["type"] == "EnemPhase" for k in c.get("components", []))):
            gate.setdefault("children", []).append(gate_sign())
    # Patrol routes are found by name: keep them unique per place.
    return group

def gate_sign():
    """Over a wave trigger: where to run to wake the runners waiting behind it."""
    return {"name": "Sign", "position": [0, 2.8, 0], "components": [
        {"type": "MeshRenderer", "mesh": "asset:arrow_marker", "material": "asset:painted"},
        {"type": "RotateObjectC", "rotateY": 90},
        {"type": "UpDownObjectC", "moveY": 0.4, "duration": 0.8}]}

def wp(name, p):
    return {"template": "Waypoint", "name": name, "position": list(p)}

def runner(name, pos, way, index, cry):
    return {"template": "CrowdRunner", "name": name, "position": list(pos), "components": [
        {"type": "MentalRunner", "_way": way, "indexTarget": index},
        {"type": "AudioSource", "clip": "asset:knockdown_cry_%d" % cry}]}

def fighter(name, pos, course, points, index, cry):
    return {"template": "FlagRunner", "name": name, "position": list(pos), "components": [
        {"type": "RunEnemy", "Targets": ["%s/P%d" % (course, i) for i in range(points)], "indexTarget": index},
        {"type": "AudioSource", "clip": "asset:knockdown_cry_%d" % cry}]}

def street_crowd(root):
    """Runners along the two crossing roads of the streets (roads are 12 wide, 66 long each way)."""
    ways = {"name": "Ways", "children": [
        {"name": "Main Road", "children": [wp("P%d" % i, p) for i, p in enumerate([(-2, 0, -55), (2, 0, -20), (-2, 0, 20), (2, 0, 55)])]},
        {"name": "Back Road", "children": [wp("P%d" % i, p) for i, p in enumerate([(2, 0, 50), (-2, 0, 10), (2, 0, -10), (-2, 0, -50)])]},
        {"name": "Cross Road", "children": [wp("P%d" % i, p) for i, p in enumerate([(-55, 0, 2), (-15, 0, -2), (15, 0, 2), (55, 0, -2)])]},
        {"name": "Crossing", "children": [wp("P%d" % i, p) for i, p in enumerate([(-6, 0, -6), (6, 0, -6), (6, 0, 6), (-6, 0, 6)])]},
        {"name": "Flag Course North", "children": [wp("P%d" % i, p) for i, p in enumerate([(-3, 0, 18), (3, 0, 28), (-3, 0, 38), (3, 0, 48), (0, 0, 30)])]},
        {"name": "Flag Course East", "children": [wp("P%d" % i, p) for i, p in enumerate([(18, 0, 3), (28, 0, -3), (38, 0, 3), (48, 0, -3), (30, 0, 0)])]},
    ]}
    w = "@%s/Ways/" % root
    runners = {"name": "Runners", "active": False, "children":
        [runner("Runner %d" % (i + 1), (-2 + 4 * (i % 2), 0, -50 + 14 * i), w + "Main Road", (i // 2 + 1) % 4, i % 4) for i in range(8)]}
    field = {"name": "FieldRunners", "active": False, "children":
        [runner("Field Runner %d" % (i + 1), (-50 + 16 * i, 0, 0), w + "Cross Road", (i // 2 + 1) % 4, (i + 1) % 4) for i in range(4)] +
        [runner("Back Runner %d" % (i + 1), (0, 0, 45 - 25 * i), w + "Back Road", i + 1, (i + 2) % 4) for i in range(3)] +
        [runner("Crossing Runner %d" % (i + 1), p, w + "Crossing", j, i % 4) for i, (p, j) in enumerate([((-5, 0, -5), 1), ((5, 0, 5), 3)])]}
    fighters = {"name": "Fighters", "active": False, "children": [
        fighter("Bullfighter 1", (-3, 0, 18), w + "Flag Course North", 5, 0, 1),
        fighter("Bullfighter 2", (18, 0, 3), w + "Flag Course East", 5, 0, 2),
        fighter("Bullfighter 3", (0, 0, 30), w + "Flag Course North", 5, 2, 3)]}
    field_fighters = {"name": "FieldFighters", "active": False, "children": [
        fighter("Field Bullfighter 1", (38, 0, 3), w + "Flag Course East", 5, 2, 0),
        fighter("Field Bullfighter 2", (-3, 0, 38), w + "Flag Course North", 5, 2, 1)]}
    return {"name": root, "children": [ways, runners, field, fighters, field_fighters]}
