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

import main_menu
menu = main_menu.scene(backdrop((0, 2.2, 9.0), (-3.6, 0, 1.0), 140, (0, 1.4, 0)))
menu["objects"].append(advert_controller())
dump(menu, out + "/MainMenu.json")

loader = {"objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    event_props.menu_music(music(0.4)),
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        text("Title", "LOADING", (0, 120), 64, box=(900, 100)),
        text("Tip", "Head the runners with your horns; boost when they sprint.", (0, 40), 28, box=(1000, 50)),
        {"name": "BarBack", "components": [{"type": "Image", "offset": [0, -60], "size": [820, 44], "color": "#00000099"}]},
        {"name": "Bar", "components": [{"type": "Image", "offset": [0, -60], "size": [800, 30], "color": "#f2c14eff",
                                        "fillMethod": "horizontal", "fillAmount": 0}]},
        {"name": "Loader", "components": [{"type": "GameLoaderC", "loaderImage": "@Canvas/Bar"}]},
    ]}]}
dump(loader, out + "/GameLoader.json")
