# Invisible colliders for the places, matching the procedural meshes' sizes. Every place is closed by
# bounds far taller than the bull can jump or a flung person can fly, so nothing reaches the stands,
# the houses' roofs or the open ground beyond; the camera keeps inside them too.
import math

BOUND_HEIGHT = 16.0

def box(name, pos, size, tag="Wall", rot=(0, 0, 0)):
    return {"name": name, "tag": tag, "position": list(pos), "rotation": list(rot),
            "components": [{"type": "BoxCollider", "size": list(size)}]}

def ground(size):
    return {"name": "Ground", "tag": "Terrain", "components": [
        {"type": "PlaneCollider", "size": list(size)}, {"type": "NavWalkable"}]}

def bullring_colliders():
    arena, arcs = 25.0, 24
    # Each arc of the barrier is a thick, tall box whose inner face is the barrier's: its chord at the
    # outer face, so neighbouring arcs overlap and leave no gap.
    thickness = 2.0
    walls = []
    length = 2 * math.pi * (arena + thickness) / arcs + 0.4
    for i in range(arcs):
        a = 2 * math.pi * (i + 0.5) / arcs
        r = arena + thickness / 2
        x, z = math.sin(a) * r, math.cos(a) * r
        walls.append(box("Barrier%02d" % i, (round(x, 3), BOUND_HEIGHT / 2, round(z, 3)),
                         (round(length, 3), BOUND_HEIGHT, thickness), rot=(0, round(math.degrees(a), 3), 0)))
    screens = []
    for i, deg in enumerate((45, 135, 225, 315)):
        a = math.radians(deg)
        r = arena - 0.5
        screens.append(box("Burladero%d" % i, (round(math.sin(a) * r, 3), 0.9, round(math.cos(a) * r, 3)),
                           (2.3, 1.8, 1.1), rot=(0, deg, 0)))
    return {"name": "Colliders", "children": [ground((56, 56))] + walls + screens}

def streets_colliders():
    road, length = 9.5, 66.0
    side = length - road
    c = road + side / 2
    h, end = BOUND_HEIGHT, 2.0
    blocks = [box("Block%d" % i, (sx * c, h / 2, sz * c), (side, h, side)) for i, (sx, sz) in
              enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)])]
    far = length + end / 2
    ends = [box("End%d" % i, p, s) for i, (p, s) in enumerate([
        ((0, h / 2, far), (2 * road, h, end)), ((0, h / 2, -far), (2 * road, h, end)),
        ((far, h / 2, 0), (end, h, 2 * road)), ((-far, h / 2, 0), (end, h, 2 * road))])]
    fountain = box("Fountain", (0, 0.7, 0), (6.0, 1.4, 6.0))
    return {"name": "Colliders", "children": [ground((2 * length + 2, 2 * length + 2)), fountain] + blocks + ends}

def track_colliders():
    # The east straight is the race: its inner wall and outer rail keep the bulls on it, the ends
    # close it, all of them rising as invisible bounds far above the low barriers they stand for.
    h = BOUND_HEIGHT
    return {"name": "Colliders", "children": [
        ground((130, 250)),
        box("InnerWall", (32.9, h / 2, 0), (2.0, h, 130)),
        box("OuterRail", (47.5, h / 2, 0), (2.0, h, 130)),
        box("FarEnd", (40.0, h / 2, 64.5), (16.0, h, 2.0)),
        box("NearEnd", (40.0, h / 2, -64.5), (16.0, h, 2.0)),
        box("Infield", (0, 1, 0), (64, 2, 120))]}
