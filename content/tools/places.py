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

def arc_walls(prefix, centre, face, pieces, from_deg, to_deg, outside):
    """Thick, tall boxes round `centre` (x, z) that keep a bull on the track side of radius `face`:
    outside it (a rail) or inside it (a wall). Each box's track-side face is the chord between two
    points of that circle, so it never lies beyond it, and neighbours overlap so they leave no gap."""
    thickness = 2.0
    span = math.radians(to_deg - from_deg) / pieces
    chord = face * math.cos(span / 2)  # the face's distance from the centre, at its middle
    r = chord + thickness / 2 if outside else chord - thickness / 2
    length = 2 * face * math.sin(span / 2) + 0.4
    walls = []
    for i in range(pieces):
        a = math.radians(from_deg) + span * (i + 0.5)
        x, z = centre[0] + math.cos(a) * r, centre[1] + math.sin(a) * r
        # A box's length runs along its own z: turned to lie along the circle.
        walls.append(box("%s%02d" % (prefix, i), (round(x, 3), BOUND_HEIGHT / 2, round(z, 3)),
                         (thickness, BOUND_HEIGHT, round(length, 3)), rot=(0, round(-math.degrees(a), 3), 0)))
    return walls

def track_colliders():
    # The oval: its two straights between inner walls and outer rails, both bends walled the same
    # way, all of them rising as invisible bounds far above the low barriers they stand for.
    h = BOUND_HEIGHT
    bends = []
    for name, cz, a0 in (("Far", 60.0, 0.0), ("Near", -60.0, 180.0)):
        bends += arc_walls("Rail" + name, (0.0, cz), 46.5, 24, a0, a0 + 180.0, True)
        bends += arc_walls("Wall" + name, (0.0, cz), 33.9, 24, a0, a0 + 180.0, False)
    return {"name": "Colliders", "children": [
        ground((130, 250)),
        box("InnerWallEast", (32.9, h / 2, 0), (2.0, h, 121)),
        box("OuterRailEast", (47.5, h / 2, 0), (2.0, h, 121)),
        box("InnerWallWest", (-32.9, h / 2, 0), (2.0, h, 121)),
        box("OuterRailWest", (-47.5, h / 2, 0), (2.0, h, 121)),
        box("Infield", (0, 1, 0), (64, 2, 120))] + bends}
