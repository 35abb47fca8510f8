"""Writes the wardrobe scene, "ShopScene": the bull on a turntable in the bullring wearing the three
shared materials, three tabs of items, the chosen skin's tuning, the points and the advert button."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import *
from dump import dump
from adverts import advert_controller
from camera import look
import event_props
out = sys.argv[1]

# (texture, label, run speed, throw force): each skin plays differently.
SKINS = [("skin_00", "Black", 10.0, 350), ("skin_01", "Chestnut", 11.0, 310), ("skin_02", "Piebald", 9.0, 430),
         ("skin_03", "Golden", 12.0, 280), ("skin_04", "Roan", 8.5, 500), ("skin_05", "Tiger", 13.0, 250),
         ("skin_06", "Zebra", 11.5, 330), ("skin_07", "Red roan", 9.5, 460)]
# Entry 0 of each is "none": the bull's own hide shows there.
SHIRTS = [("shirt_00", "None"), ("shirt_01", "Stripes"), ("shirt_02", "Checks"), ("shirt_03", "Dots"),
          ("shirt_04", "Sash"), ("shirt_05", "Lights")]
PANTS = [("pants_00", "None"), ("pants_01", "Denim"), ("pants_02", "Stripes"), ("pants_03", "Tartan"),
         ("pants_04", "Camo"), ("pants_05", "Sport")]
KEYS = {"skin": "WardrobeSkin", "shirt": "WardrobeShirt", "pants": "WardrobePants"}
FASTEST, STRONGEST = 13.0, 500.0

W = "@Wardrobe#PlayerInApp"
def choose(method, index): return [{"target": W, "method": method, "arg": index}]

LIST_X, LIST_Y = -400, -40
# Widgets lie relative to the nearest widget above them: items to their panel, texts to their item.
def items(panel, entries, method, columns):
    """One button per item showing its texture, with its name, status text and lock marker."""
    kids = []
    for i, entry in enumerate(entries):
        col, row = i % columns, i // columns
        x, y = (col - (columns - 1) / 2) * 100, 125 - row * 150
        b = button("Item%d" % i, "", (x, y), choose(method, i), size=(88, 88), colour="#ffffffff")
        b["components"][0]["sprite"] = "asset:" + entry[0]
        b["children"] = [text("Name", entry[1], (0, -58), 18, box=(100, 24)),
                         text("Status", "", (0, -80), 18, box=(100, 24), colour="#f2c14eff"),
                         {"name": "Lock", "components": [{"type": "Image", "offset": [30, 30], "size": [26, 26],
                                                         "color": "#1b1b2bee"}],
                          "children": [text("Mark", "X", (0, 0), 18, box=(26, 26))]},
                         # A tick on what the bull wears (OutfitMarks), inside the button, where the
                         # focus ring round a neighbour never reaches.
                         {"name": "Chosen", "active": False,
                          "components": [{"type": "Image", "offset": [-28, 28], "size": [30, 30],
                                          "color": "#2f7d4fff"}],
                          "children": [text("Tick", "\u2713", (0, 0), 24, box=(30, 30))]}]
        kids.append(b)
    kids.append(text("PriceLabel", "COST", (-50, -170), 22, align="right", box=(120, 36)))
    kids.append(text("Price", "", (70, -170), 24, align="left", box=(100, 36)))
    return {"name": panel, "active": False,
            "components": [{"type": "Image", "offset": [LIST_X, LIST_Y], "size": [440, 380], "color": "#1b1b2bcc"}],
            "children": kids}

def paths(panel, n, leaf): return ["@Canvas/%s/Item%d%s" % (panel, i, leaf) for i in range(n)]

def bar(name, label, y, fill):
    return {"name": name, "children": [
        text("Label", label, (-110, y), 22, align="right", box=(120, 34)),
        {"name": "Back", "components": [{"type": "Image", "offset": [60, y], "size": [200, 22], "color": "#00000088"}]},
        {"name": "Fill", "components": [{"type": "Image", "offset": [60, y], "size": [192, 14], "color": "#f2c14eff",
                                          "fillMethod": "horizontal", "fillAmount": 0}]}]}

def power(i, label, speed, force):
    run, hit = round(speed / FASTEST, 3), round(force / STRONGEST, 3)
    attack = round((run + hit) / 2, 3)
    p = "@Canvas/Tuning/Power%d/" % i
    return {"name": "Power%d" % i, "active": False, "components": [{"type": "PlayerAttackSpeed",
            "playermaxSpeed": speed, "hitForce": force, "p_attack": attack, "phit": hit, "p_run": run,
            "attackBarLimit": p + "Attack/Fill", "hitpowerLimit": p + "Power/Fill", "runspeed": p + "Speed/Fill"}],
            "children": [text("Skin", label.upper(), (0, 45), 30, box=(320, 44)),
                         bar("Attack", "ATTACK", 0, attack), bar("Power", "POWER", -40, hit),
                         bar("Speed", "SPEED", -80, run)]}

TABS = [("Skins", "SKINS"), ("Shirts", "SHIRTS"), ("Pants", "PANTS")]
tabs = []
for i, (name, label) in enumerate(TABS):
    x = LIST_X + (i - 1) * 140
    tabs.append(tab_marker(name + "Highlight", x, 205, (124, 46)))
    tabs.append(button(name + "Tab", label, (x, 205), [{"target": "@Canvas#ActiveBarsC", "method": "BarFunc", "arg": i}],
                       size=(124, 46), colour="#2b2b3bff", font=24))

wardrobe = {"type": "PlayerInApp", "saveScore": "TotalScore",
    "_TotalPricePlayer": "@Canvas/Cost/Value", "_totalscore": "@Canvas/Points/Value", "PlayButton": "@Canvas/PLAY",
    "skinItem": {"MatSkin": "asset:bull_skin", "_SkinIndex": KEYS["skin"], "inApp": W,
                 "SkinTextures": ["asset:" + s[0] for s in SKINS], "TxtPrice": "@Canvas/SkinPanel/Price",
                 "SkinTxt": paths("SkinPanel", len(SKINS), "/Status"), "LockSkin": paths("SkinPanel", len(SKINS), "/Lock"),
                 "P_Power": ["@Canvas/Tuning/Power%d" % i for i in range(len(SKINS))]},
    "shirtItem": {"MatShirt": "asset:bull_shirt", "_ShirtIndex": KEYS["shirt"], "inApp": W,
                  "ShirtTextures": ["asset:" + s[0] for s in SHIRTS], "TxtPrice": "@Canvas/ShirtPanel/Price",
                  "ShirtPriceTxt": paths("ShirtPanel", len(SHIRTS), "/Status"),
                  "LockShirt": paths("ShirtPanel", len(SHIRTS), "/Lock")},
    "pantItem": {"MatPant": "asset:bull_pants", "_PantIndex": KEYS["pants"], "inApp": W,
                 "PantTextures": ["asset:" + s[0] for s in PANTS], "TxtPrice": "@Canvas/PantPanel/Price",
                 "PantTxt": paths("PantPanel", len(PANTS), "/Status"), "LockPant": paths("PantPanel", len(PANTS), "/Lock")}}

eye, focus = (0, 1.7, 6.8), (0, 1.0, 0)
shop = {"objects": [
    event_props.menu_music(music()),
    {"template": "Sun"}, {"template": "Bullring"},
    # A slow turntable: the whole outfit comes round every half minute.
    {"name": "Turntable", "position": [0, 0, 0], "rotation": [0, 35, 0],
     "components": [{"type": "RotateObjectC", "rotateX": 0, "rotateY": 12, "rotateZ": 0}],
     "children": [{"template": "BullModel"}]},
    {"name": "Camera", "tag": "MainCamera", "position": list(eye), "rotation": look(eye, focus),
     "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300}]},
    {"name": "Wardrobe", "components": [wardrobe, {"type": "OutfitMarks", "wardrobe": W,
        "skinMarks": paths("SkinPanel", len(SKINS), "/Chosen"), "shirtMarks": paths("ShirtPanel", len(SHIRTS), "/Chosen"),
        "pantMarks": paths("PantPanel", len(PANTS), "/Chosen")}]},
    advert_controller(),
    {"name": "Links", "children": [
        {"name": "Home", "components": [{"type": "SceneSwitch", "sceneName": "MainMenu"}]}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "ActiveBarsC",
        "PlayerBars": ["@Canvas/SkinPanel", "@Canvas/ShirtPanel", "@Canvas/PantPanel"],
        "btnBackGrounds": ["@Canvas/%sHighlight" % t[0] for t in TABS]}], "children": [
        text("Title", "WARDROBE", (0, 310), 56, box=(900, 80)),
        {"name": "Points", "children": [
            text("Label", "POINTS", (-230, -40), 26, anchor=(1, 1), align="right", box=(160, 44)),
            text("Value", "0", (-80, -40), 32, anchor=(1, 1), align="right", box=(120, 44))]},
        {"name": "Cost", "children": [
            text("Label", "COST", (-230, -84), 26, anchor=(1, 1), align="right", box=(160, 44)),
            text("Value", "0", (-80, -84), 32, anchor=(1, 1), align="right", box=(120, 44))]},
        ] + tabs + [
        items("SkinPanel", SKINS, "ButtonSkins", 4),
        items("ShirtPanel", SHIRTS, "ButtonShirt", 3),
        items("PantPanel", PANTS, "ButtonPant", 3),
        {"name": "Tuning", "components": [{"type": "Image", "offset": [420, 40], "size": [360, 220], "color": "#1b1b2bcc"}],
         "children": [text("Title", "TUNING", (0, 85), 24, box=(320, 36))] +
                     [power(i, s[1], s[2], s[3]) for i, s in enumerate(SKINS)]},
        button("HOME", "HOME", (-420, -300), [{"target": "@Links/Home#SceneSwitch", "method": "Go"}], size=(220, 60)),
        button("WATCH", "WATCH VIDEO +100", (0, -300), [{"target": W, "method": "WatchVid"}], size=(320, 60),
               colour="#2f7d4fff"),
        button("PLAY", "PLAY", (420, -300), [{"target": W, "method": "PlayGame"}], size=(220, 60)),
    ]}]}
for o in shop["objects"]: fix_paths(o)
dump(shop, out + "/ShopScene.json")
