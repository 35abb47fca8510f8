import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import *
from dump import dump
import event_props
from adverts import advert_controller
out = sys.argv[1]

from camera import look

def backdrop(eye, bull_at=(0, 0, 0), bull_yaw=20, focus=(0, 1.0, 0)):
    """The bullring in the sun with the bull on the sand, seen from `eye` looking at `focus`."""
    return [{"template": "Sun"}, {"template": "Bullring"},
            {"template": "BullModel", "position": list(bull_at), "rotation": [0, bull_yaw, 0]},
            {"name": "Camera", "tag": "MainCamera", "position": list(eye), "rotation": look(eye, list(focus)),
             "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300}]}]

modes = [("BULL FIGHT", 0), ("STREET RAMPAGE", 1), ("RACING BULL", 2), ("RAMPAGE", 3)]
# Entries 0 and 1 of modesButton are the two modes progress unlocks: racing after five bullfights,
# rampage after five street rampages.
mode_buttons = []
for i, (label, number) in enumerate(modes):
    locked = number in (2, 3)
    mode_buttons.append(button(label.replace(" ", ""), label, (0, 60 - 90 * i),
        [{"target": "@Canvas/ModePanel#ModeSelection", "method": "BtnModeSet", "arg": number}],
        size=(360, 70), interactable=not locked))
menu = {"objects": backdrop((0, 2.2, 9.0), (-3.6, 0, 1.0), 140, (0, 1.4, 0)) + [
    event_props.menu_music({"name": "Music", "components": [{"type": "AudioSource", "clip": "asset:music_menu",
                                                            "loop": True, "playOnAwake": True, "volume": 0.5}]}),
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        text("Title", "CORVALENTA", (0, 250), 80, box=(900, 100)),
        text("Subtitle", "Choose your arena", (0, 170), 30, box=(900, 50)),
        {"name": "ModePanel", "components": [{"type": "ModeSelection", "modesButton": [
            "@Canvas/ModePanel/RACINGBULL", "@Canvas/ModePanel/RAMPAGE"]}],
         "children": mode_buttons},
    ]}]}
menu["objects"].append(advert_controller())
for o in menu["objects"]: fix_paths(o)
dump(menu, out + "/MainMenu.json")

loader = {"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        text("Title", "LOADING", (0, 120), 64, box=(900, 100)),
        text("Tip", "Run with the booster, toss them with your horns.", (0, 40), 28, box=(1000, 50)),
        {"name": "BarBack", "components": [{"type": "Image", "offset": [0, -60], "size": [820, 44], "color": "#00000099"}]},
        {"name": "Bar", "components": [{"type": "Image", "offset": [0, -60], "size": [800, 30], "color": "#f2c14eff",
                                        "fillMethod": "horizontal", "fillAmount": 0}]},
        {"name": "Loader", "components": [{"type": "GameLoaderC", "loaderImage": "@Canvas/Bar"}]},
    ]}]}
dump(loader, out + "/GameLoader.json")
