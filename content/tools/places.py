# Invisible colliders for the places, matching the procedural meshes' sizes.
import math

def box(name, pos, size, tag="Wall", rot=(0, 0, 0)):
    return {"name": name, "tag": tag, "position": list(pos), "rotation": list(rot),
            "components": [{"type": "BoxCollider", "size": list(size)}]}

def ground(size):
    return {"name": "Ground", "tag": "Terrain", "components": [
        {"type": "PlaneCollider", "size": list(size)}, {"type": "NavWalkable"}]}

def bullring_colliders():
    arena, arcs = 25.0, 24
    walls = []
    length = 2 * math.pi * (arena + 0.3) / arcs + 0.4
    for i in range(arcs):
        a = 2 * math.pi * (i + 0.5) / arcs
        x, z = math.sin(a) * (arena + 0.3), math.cos(a) * (arena + 0.3)
        walls.append(box("Barrier%02d" % i, (round(x, 3), 0.8, round(z, 3)), (length, 1.6, 0.6),
                         rot=(0, round(math.degrees(a), 3), 0)))
    return {"name": "Colliders", "children": [ground((56, 56))] + walls}

def streets_colliders():
    road, length = 9.5, 66.0
    side = length - road
    c = road + side / 2
    blocks = [box("Block%d" % i, (sx * c, 3, sz * c), (side, 6, side)) for i, (sx, sz) in
              enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)])]
    ends = [box("End%d" % i, p, s) for i, (p, s) in enumerate([
        ((0, 2, length + 0.5), (2 * road, 4, 1)), ((0, 2, -length - 0.5), (2 * road, 4, 1)),
        ((length + 0.5, 2, 0), (1, 4, 2 * road)), ((-length - 0.5, 2, 0), (1, 4, 2 * road))])]
    fountain = box("Fountain", (0, 0.7, 0), (6.0, 1.4, 6.0))
    return {"name": "Colliders", "children": [ground((2 * length + 2, 2 * length + 2)), fountain] + blocks + ends}

def track_colliders():
    # The east straight is the race: its inner wall and outer rail keep the bulls on it.
    return {"name": "Colliders", "children": [
        ground((130, 250)),
        box("InnerWall", (33.4, 0.6, 0), (1.0, 1.2, 120)),
        box("OuterRail", (47.0, 0.6, 0), (1.0, 1.2, 120)),
        box("FarEnd", (40.0, 0.6, 64.0), (14.0, 1.2, 1.0)),
        box("NearEnd", (40.0, 0.6, -64.0), (14.0, 1.2, 1.0)),
        box("Infield", (0, 1, 0), (64, 2, 120))]}
