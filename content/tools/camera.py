import math

def look(eye, target):
    """The rotation [pitch, yaw, 0] in degrees of a camera at `eye` looking at `target`."""
    d = [target[i] - eye[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 2), round(yaw, 2), 0]
