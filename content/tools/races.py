# The race levels: their courses (a start grid, the racing line, the finish line and what closes the
# course), the rivals and their pace. Every number a finish line is drawn from is the number its
# trigger is made from, so the line a player sees is the line that decides the race.
import copy
import math

from places import box, BOUND_HEIGHT

RACE_BUTTONS = ["@Controls/Attack", "@Controls/RunAttack", "@Controls/JumpAttack", "@Controls/Walk", "@Controls/Boost"]
BURST_BUTTON = "@Controls/Burst"
FINISH_DEPTH = 2.4  # of every finish trigger and its chequered strip, along the course: deep enough to read from afar
GANTRY_SPAN = 14.0  # between the pylons of the track_gantry mesh, scaled to each finish's width
DIVIDER_WIDTH = 2.0  # the walls down the middle of the streets' roads: thick enough that a charging bull stays out

# The oval race track's jump ramps (place-local): on its west straight, across the whole track.
# Each is (centre z, length, height); the width is the track's.
RAMPS = [(22.0, 10.0, 1.0), (-14.0, 10.0, 1.0)]
RAMP_WIDTH, RAMP_X = 12.6, -40.0


def arc(centre, radius, from_deg, to_deg, steps):
    """Points on a circle round `centre` (x, z), angles from +x towards +z, ends included."""
    out = []
    for i in range(steps + 1):
        a = math.radians(from_deg + (to_deg - from_deg) * i / steps)
        out.append((round(centre[0] + radius * math.cos(a), 3), round(centre[1] + radius * math.sin(a), 3)))
    return out


def join(*parts):
    """One line from its pieces, dropping a point that repeats the last one."""
    out = []
    for part in parts:
        for p in part:
            if not out or math.dist(out[-1], p) > 0.05: out.append(p)
    return out


# Courses, place-local (x, z). `line` runs from the start grid to the goal a little beyond the
# finish; `finish` is (centre x, centre z, width, heading in degrees); `grid` is the bull's start
# (x, z, heading) and `lanes` the rivals' starts beside and behind it (x, z, offset from the line).
def straight():
    return {"place": "track", "line": [(40, -52), (40, 0), (40, 57)], "finish": (40.2, 50, 12.6, 0),
            "grid": (40, -52, 0), "lanes": [(37, -50, -3), (43, -50, 3), (37, -54, -3), (43, -54, 3)],
            "closing": []}


def oval():
    # Up the east straight, round the far bend, down the west straight over two ramps.
    line = join([(40, -52), (40, 60)], arc((0, 60), 40, 0, 180, 18), [(-40, 60), (-40, -52)])
    return {"place": "track", "line": line, "finish": (-40.2, -45, 12.6, 180),
            "grid": (40, -52, 0), "lanes": [(37, -50, -3), (43, -50, 3), (37, -54, -3), (43, -54, 3)],
            "closing": []}


def streets():
    # Round all four arms of the crossing: walls down the middle of every road, meeting at the
    # fountain, split the streets into four corners joined only at the far ends of the roads (the
    # south end closed), so the one way from the start to the finish is the whole circuit.
    lane, turn_at, corner = DIVIDER_WIDTH / 2 + 4.25, 58.0, 12.0
    bend = corner - lane
    line = join([(-lane, -56), (-lane, -corner)], arc((-corner, -corner), bend, 0, 90, 4),
                [(-corner, -lane), (-turn_at, -lane)], arc((-turn_at, 0), lane, 270, 90, 6),
                [(-turn_at, lane), (-corner, lane)], arc((-corner, corner), bend, -90, 0, 4),
                [(-lane, corner), (-lane, turn_at)], arc((0, turn_at), lane, 180, 0, 6),
                [(lane, turn_at), (lane, corner)], arc((corner, corner), bend, 180, 270, 4),
                [(corner, lane), (turn_at, lane)], arc((turn_at, 0), lane, 90, -90, 6),
                [(turn_at, -lane), (corner, -lane)], arc((corner, -corner), bend, 90, 180, 4),
                [(lane, -corner), (lane, -58)])
    closing = [("Divider South", (0, -34.5), 63.0, 0), ("Divider North", (0, 30.5), 55.0, 0),
               ("Divider West", (-30.5, 0), 55.0, 90), ("Divider East", (30.5, 0), 55.0, 90)]
    return {"place": "streets", "line": line, "finish": (lane, -50, 8.5, 180),
            "grid": (-lane, -56, 0), "lanes": [(-7.5, -54, -1.5), (-3.0, -54, 1.5), (-7.5, -58, -1.5), (-3.0, -58, 1.5)],
            "closing": closing, "fountain": (6.0, BOUND_HEIGHT)}


COURSES = {"straight": straight(), "oval": oval(), "streets": streets()}

# Level: (instruction, course, rivals, rival speeds, minutes, seconds). The rivals' pace rises through
# the set. It sits between what the bull makes of a course racing its line with bursts (the bot:
# about 8 s on the straight, 29 s round the oval, 39 s round the streets, with the bull's first skin)
# and without them (10 s, 34 s, 45 s), so a race is won only by bursting on a clean line. Each limit
# is half as long again as the bot's time.
LEVELS = [
    ("Race! Cross the finish line first!", "straight", 2, [11.0, 10.6], 0, 14.9),
    ("Over the jumps: finish first!", "oval", 3, [11.0, 10.8, 10.6], 0, 44.9),
    ("Round the streets: finish first!", "streets", 3, [10.5, 10.2, 10.0], 0, 59.9),
    ("Sprint! Beat four champions!", "straight", 4, [11.6, 11.4, 11.2, 11.0], 0, 14.9),
    ("Champions on the oval!", "oval", 4, [11.4, 11.2, 11.0, 10.8], 0, 44.9),
    ("Champions in the streets!", "streets", 4, [10.8, 10.6, 10.4, 10.2], 0, 59.9),
]


def _xyz(origin, p, y=0.0):
    return [round(origin[0] + p[0], 3), round(origin[1] + y, 3), round(origin[2] + p[1], 3)]


def finish_objects(origin, finish):
    """The trigger and the chequered strip across the course, from the one set of numbers."""
    x, z, width, heading = finish
    return {"name": "Finish", "position": _xyz(origin, (x, z)), "rotation": [0, heading, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [width, 4, FINISH_DEPTH], "center": [0, 2, 0]},
        {"type": "RaceCheckC", "cameraController": "@PlayCamera#SmoothFollow", "cc": "@PlayCamera#Camera",
         "btns": RACE_BUTTONS, "p_anim": "@Bull#PlayerAnimatorC"}], "children": [
        {"name": "Strip", "scale": [width, 1, FINISH_DEPTH], "components": [
            {"type": "MeshRenderer", "mesh": "asset:finish_strip", "material": "asset:paint", "castShadows": False}]},
        {"name": "Gantry", "scale": [width / GANTRY_SPAN, 1, 1], "components": [
            {"type": "MeshRenderer", "mesh": "asset:track_gantry", "material": "asset:painted"}]}]}


def closing_objects(origin, course):
    """Walls a course needs beyond its place's own: tall invisible bounds over low painted walls."""
    out = []
    for name, (x, z), length, heading in course["closing"]:
        out.append({"name": name, "tag": "Wall", "position": _xyz(origin, (x, z)), "rotation": [0, heading, 0],
                    "components": [{"type": "BoxCollider", "size": [DIVIDER_WIDTH, BOUND_HEIGHT, length],
                                    "center": [0, BOUND_HEIGHT / 2, 0]}],
                    "children": [{"name": "Wall", "scale": [DIVIDER_WIDTH / 0.6, 1, length / 120.0],
                                  "components": [{"type": "MeshRenderer", "mesh": "asset:track_wall_straight",
                                                  "material": "asset:painted"}]}]})
    if "fountain" in course:
        size, height = course["fountain"]
        # The fountain is low enough to leap: a bound over it keeps the corners apart.
        out.append(box("Fountain Bound", _xyz(origin, (0, 0), height / 2), (size, height, size)))
    return out


def ramp_objects():
    """The oval's ramps, place-local: a painted mesh over three boxes of ground that navigation
    walks on, so the rivals run over them as the bull does."""
    out = []
    for i, (z, length, height) in enumerate(RAMPS):
        up = length * 0.4
        angle = math.degrees(math.atan2(height, up))
        slope = math.hypot(up, height) + 0.6
        thick = 1.0
        n = (math.sin(math.radians(angle)), math.cos(math.radians(angle)))  # the face's normal: along z, up
        parts = []
        for side, sign in (("Up", -1), ("Down", 1)):
            mid_z = sign * (length / 2 - up / 2)
            # Down the normal by half the thickness from the middle of the slope's face.
            centre = (mid_z - sign * n[0] * thick / 2, height / 2 - n[1] * thick / 2)
            parts.append({"name": side, "tag": "Terrain", "position": [0, round(centre[1], 3), round(centre[0], 3)],
                          "rotation": [round(sign * angle, 3), 0, 0],
                          "components": [{"type": "BoxCollider", "size": [RAMP_WIDTH, thick, round(slope, 3)]},
                                         {"type": "NavWalkable"}]})
        parts.append({"name": "Top", "tag": "Terrain", "position": [0, height - thick / 2, 0],
                      "components": [{"type": "BoxCollider", "size": [RAMP_WIDTH, thick, length - 2 * up + 0.2]},
                                     {"type": "NavWalkable"}]})
        out.append({"name": "Ramp%d" % i, "position": [RAMP_X, 0, z], "children": [
            {"name": "Look", "scale": [RAMP_WIDTH, height, length], "components": [
                {"type": "MeshRenderer", "mesh": "asset:track_ramp", "material": "asset:painted"}]}] + parts})
    return out


def race_children(level_path, origin, course_name, rivals, speeds):
    course = COURSES[course_name]
    line = course["line"]
    gx, gz, gh = course["grid"]
    kids = [finish_objects(origin, course["finish"]),
            {"name": "Grid", "position": _xyz(origin, (gx, gz)), "rotation": [0, gh, 0]},
            {"name": "Line", "children": [{"name": "P%d" % i, "position": _xyz(origin, p)} for i, p in enumerate(line)]},
            {"template": "Waypoint", "name": "Goal", "position": _xyz(origin, line[-1])}]
    kids += closing_objects(origin, course)
    points = ["%s/Line/P%d" % (level_path, i) for i in range(len(line))]
    for i in range(rivals):
        x, z, offset = course["lanes"][i]
        kids.append({"template": "AllyBull", "name": "Rival %d" % (i + 1), "tag": "Racer",
                     "position": _xyz(origin, (x, z)), "rotation": [0, gh, 0],
                     "components": [{"type": "NavMeshAgent", "speed": speeds[i], "acceleration": 30},
                                    {"type": "BullAlly", "Target": level_path + "/Goal", "waypoints": points[1:],
                                     "lineOffset": offset}]})
    course_component = {"type": "RaceCourse", "bull": "@Bull", "startGrid": level_path + "/Grid",
                        "finish": level_path + "/Finish", "line": points, "burstButton": BURST_BUTTON}
    return kids, course_component


def burst_button(boost):
    """The race's Burst button: a copy of the Boost button in its place, above it, shown in races."""
    b = copy.deepcopy(boost)
    b["name"] = "Burst"
    b["active"] = False
    for c in b["components"]:
        if c["type"] == "Image" and "color" in c: c["color"] = "#d6a21eff"
        if c["type"] == "Button":
            # Opaque while it recharges, so the Boost button under it does not show through.
            c["disabledColor"] = "#8c8c8cff"
            c["targetGraphic"] = BURST_BUTTON + "#Image"
            c["onClick"] = [{"target": BURST_BUTTON + "#RaceBooster", "method": "Burst"}]
    b["components"].append({"type": "RaceBooster", "p_anim": "@Bull#PlayerAnimatorC",
                            "button": BURST_BUTTON + "#Button", "label": BURST_BUTTON + "/Label#Text"})
    for child in b.get("children", []):
        for c in child.get("components", []):
            if c["type"] == "Text": c["text"] = "BURST"
    return b
