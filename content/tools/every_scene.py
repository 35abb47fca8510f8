"""What every scene has, added to each scene file in the output folder after the scenes are made:

    python3 content/tools/every_scene.py OUTPUT_DIR

- "FullScreen": F5 switches between full screen and a window (FullScreenOption);
- "ClickSound": the click every menu button plays, at the saved effects volume (CliclVolumeC);
  the buttons of the play controls (the canvas "Controls") stay silent, as they are played with;
- keyboard and gamepad focus: a scene that names no panels of its own (UiPanel) makes each canvas
  with buttons one panel, its "PLAY" button the main one and "HOME" or "BACK" the way back.
"""
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dump import dump

CLICK = {"target": "@ClickSound#AudioSource", "method": "Play"}

def buttons(obj, inside_controls=False):
    here = inside_controls or obj.get("name") == "Controls"
    for c in obj.get("components", []):
        if c.get("type") == "Button" and not here: yield c
    for child in obj.get("children", []):
        yield from buttons(child, here)

def has_panel(obj):
    return any(c.get("type") == "UiPanel" for c in obj.get("components", [])) or \
        any(has_panel(child) for child in obj.get("children", []))

def named_button(canvas, names):
    for child in canvas.get("children", []):
        if child.get("name") in names and any(c.get("type") == "Button" for c in child.get("components", [])):
            return "@%s/%s#Button" % (canvas["name"], child["name"])
    return None

def complete(scene):
    names = {o.get("name") for o in scene["objects"]}
    if "FullScreen" not in names:
        scene["objects"].append({"name": "FullScreen", "components": [{"type": "FullScreenOption"}]})
    if "ClickSound" not in names:
        scene["objects"].append({"name": "ClickSound", "components": [
            {"type": "AudioSource", "clip": "asset:click"}, {"type": "CliclVolumeC"}]})
    if not any(has_panel(o) for o in scene["objects"]):
        for o in scene["objects"]:
            canvas = any(c.get("type") == "Canvas" for c in o.get("components", []))
            if canvas and o.get("name") != "Controls" and any(True for _ in buttons(o)):
                panel = {"type": "UiPanel"}
                main, back = named_button(o, ("PLAY",)), named_button(o, ("HOME", "BACK"))
                if main: panel["mainButton"] = main
                if back: panel["backButton"] = back
                o["components"].append(panel)
    for o in scene["objects"]:
        for b in buttons(o):
            if CLICK not in b.setdefault("onClick", []): b["onClick"].append(dict(CLICK))
    return scene

out = sys.argv[1]
for name in sorted(os.listdir(out)):
    if name.endswith(".json"):
        path = os.path.join(out, name)
        with open(path) as f: scene = json.load(f)
        dump(complete(scene), path)
