"""The play scene's scripted moments and helpers: each mode's opening scene with its typed line, the
dialogue box, the notice board of the streets, the help picture ("h"), the minimap ("m") with its
markers, a level's twist driven by an event variable, the finish line's arrow, and the flag runners'
waving arm. Also the menu music that plays on through the wardrobe."""
import math
from ui import button, text
from crowds import runner

DIALOGUE = "@Hud/Dialogue"

def look(eye, target):
    d = [target[i] - eye[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 2), round(yaw, 2), 0]

def named(objects, name):
    return next(o for o in objects if o.get("name", o.get("template")) == name)

def child(obj, name):
    return next(c for c in obj.get("children", []) if c.get("name", c.get("template")) == name)

def walk(obj, path=""):
    """Every object below `obj` (itself included) with its path."""
    here = (path + "/" if path else "") + obj.get("name", obj.get("template", "?"))
    yield obj, here
    for c in obj.get("children", []):
        yield from walk(c, here)

def step(action, **fields):
    return dict(action=action, **fields)

def sequence(steps, freeze=True):
    return {"type": "SceneEvent", "steps": steps, "dialogueBox": DIALOGUE,
            "dialogueText": DIALOGUE + "/Line#Text", "speakerText": DIALOGUE + "/Speaker#Text", "freezeAll": freeze}

def dialogue_box():
    """The box lines are typed into. A click or tap on it goes on, as "e", Return, Fire1 and Jump do."""
    return {"name": "Dialogue", "active": False, "components": [
        {"type": "Image", "offset": [0, -255], "size": [1060, 180], "color": "#14141fe6"},
        {"type": "Button", "offset": [0, -255], "size": [1060, 180], "targetGraphic": DIALOGUE + "#Image",
         "onClick": [{"target": DIALOGUE + "#NamedButton", "method": "Press"}]},
        {"type": "NamedButton", "button": "Fire1"}], "children": [
        text("Speaker", "", (-330, 58), 28, align="left", box=(360, 40), colour="#f2c14eff"),
        text("Line", "", (0, 0), 30, align="left", box=(1000, 80)),
        text("Hint", "{[e] / Return|A|Click to go on}", (410, -64), 20, align="right", box=(200, 30), colour="#ffffffaa")]}

# The opening of each mode's first level: where the camera starts (looking at the bull), what it
# turns to (the level's people) while the line that states the goal is typed.
INTROS = {
    "BullFight": ((-11, 3.2, -13), (4, 1, -4), "Ring master",
                  "Knock down 3 runners in the ring before the clock runs out!"),
    "StreetRampage": ((6, 4.5, -49), (0, 1, -18), "Street crier",
                      "The streets are full: knock down 4 runners before time is up!"),
    "RacingBull": ((47, 3.5, -43), (40, 1, -53), "Starter",
                   "Beat the rival bulls to the finish line at the far end!"),
    "Rampage": ((6, 3.2, 8), (-4, 1, 10), "Ring master", "Rampage! Knock down 10 runners, fast!"),
}

def intro(mode, place, start):
    eye, focus, speaker, line = INTROS[mode]
    eye = [place[i] + eye[i] for i in range(3)]
    focus = [place[i] + focus[i] for i in range(3)]
    path = "@Levels/%s/Level 1/Intro" % mode
    return {"name": "Intro", "components": [
        sequence([step("Activate", target=path + "/IntroCamera"),
                  step("Look", target=path + "/IntroCamera", destination=path + "/Focus", speed=1.5,
                       lockYAngle=False),
                  step("Dialogue", speaker=speaker, text=line),
                  step("Deactivate", target=path + "/IntroCamera"),
                  step("End")]),
        {"type": "EventTrigger", "startOn": "Start", "once": True}, {"type": "SkipOnRestart"}], "children": [
        {"name": "IntroCamera", "active": False, "position": eye, "rotation": look(eye, [start[0], 1.2, start[2]]),
         "components": [{"type": "Camera", "fieldOfView": 50, "depth": 3, "farClipPlane": 300}]},
        {"name": "Focus", "position": focus}]}

def notice_board(streets):
    """A board just ahead of where the street levels start: facing it, "e" explains the bullfighters."""
    at = [streets[0] + 0.6, 0, streets[2] - 37.3]
    return {"name": "Notice Board", "tag": "TriggerEvent", "position": at,
            "components": [
        {"type": "BoxCollider", "size": [2.3, 2.2, 0.4], "center": [0, 1.1, 0]},
        {"type": "EventTrigger", "startOn": "Key"},
        sequence([step("Dialogue", speaker="Notice", text="Bullfighters wave their flags at you."),
                  step("Dialogue", speaker="Notice", text="They dodge your head attack: a step aside, and it misses."),
                  step("Dialogue", speaker="Notice", text="Leap at them (jump, then L) and the leap tosses them!"),
                  step("End")])], "children": [
        {"name": "Board", "components": [{"type": "MeshRenderer", "mesh": "asset:notice_board",
                                          "material": "asset:painted"}]},
        {"name": "Sign", "position": [0, 2.9, 0], "components": [
            {"type": "MeshRenderer", "mesh": "asset:arrow_marker", "material": "asset:painted"},
            {"type": "RotateObjectC", "rotateY": 90},
            {"type": "UpDownObjectC", "moveY": 0.35, "duration": 0.8}]}]}

def twist(level_path, streets):
    """Half-way through (4 runners down) the gate at the far end of the road opens and a second wave
    sprints out from behind it."""
    ways = "@Street People/Ways/Main Road"
    wave = [runner("Wave Runner %d" % (i + 1), (streets[0] - 6 + 4 * i, 0, streets[2] + 60), ways, 3, i % 4)
            for i in range(4)]
    gate_at = [streets[0], 0, streets[2] + 56]
    return [
        {"name": "Progress", "components": [{"type": "KnockdownsToEventVar", "eventId": 1}]},
        {"name": "Gate", "position": gate_at, "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [19, 2.4, 0.6], "center": [0, 1.2, 0]},
            {"type": "MeshRenderer", "mesh": "asset:crate", "material": "asset:wood"}],
         "scale": [22.6, 3.0, 0.7]},
        {"name": "Second Wave", "active": False, "children": wave},
        {"name": "Open Gate", "components": [{"type": "GlobalConditionC", "eventId": 1, "conditionValue": 4,
            "targetObject": level_path + "/Gate", "eventAction": "Delete", "keepUpdate": True, "checkFromStart": False}]},
        {"name": "Release Wave", "components": [{"type": "GlobalConditionC", "eventId": 1, "conditionValue": 4,
            "targetObject": level_path + "/Second Wave", "eventAction": "Enable", "keepUpdate": True,
            "checkFromStart": False}]}]

MARKERS = {"CrowdRunner": ("#3d7bf2ff", 2.2), "FlagRunner": ("#f2d13dff", 2.6), "AllyBull": ("#f28c28ff", 3.0)}

def add_markers(obj):
    for o, _ in walk(obj):
        if o.get("template") in MARKERS:
            colour, size = MARKERS[o["template"]]
            o.setdefault("components", []).append({"type": "MinimapMarker", "color": colour, "size": size})

def waving_flags(obj):
    """The flag runners' clip player: the cheering arms, faster, on the flag arm only while the legs run."""
    for o, path in walk(obj):
        if o.get("template") != "FlagRunner": continue
        o.setdefault("components", []).extend([
            {"type": "Animation", "clips": ["asset:person/IdleCheer"], "clip": "asset:person/IdleCheer"},
            {"type": "SetAnimationSpeedC", "model": "@" + path, "animations": ["asset:person/IdleCheer"], "speed": 1.5},
            {"type": "UpperBodyAnimationMixC", "mainModel": "@" + path,
             "upperBody": "@%s/PersonModel/Hips/Spine/Chest/RightShoulder" % path,
             "animationFile": ["asset:person/IdleCheer"]}])

def add_to_play_scene(objects, modes, places):
    bullring, streets, track = places
    bull = named(objects, "Bull")
    bull.setdefault("children", []).append({"name": "Reach", "position": [0, 1.0, 1.2], "components": [
        {"type": "PlayerActivateEvent", "textStyle": {"fontSize": 26, "color": "#ffffffff"},
         "checkButton": "@Hud/Check"}]})
    bull.setdefault("components", []).append({"type": "MinimapMarker", "color": "#e8242bff", "size": 3.5})
    for name, half in (("Bullring", 27), ("Streets", 68), ("RaceTrack", 70)):
        named(objects, name).setdefault("components", []).append({"type": "MinimapArea", "halfSize": half})
    levels = named(objects, "Levels")
    for mode, _, start, _, _ in modes:
        place = {"BullFight": bullring, "StreetRampage": streets, "RacingBull": track, "Rampage": bullring}[mode]
        child(child(levels, mode), "Level 1").setdefault("children", []).append(intro(mode, place, start[0]))
    child(child(levels, "StreetRampage"), "Level 4").setdefault("children", []).extend(
        twist("@Levels/StreetRampage/Level 4", streets))
    for race in (l for l in child(levels, "RacingBull")["children"] if l["name"].startswith("Level")):
        finish = child(race, "Finish")
        finish.setdefault("children", []).append({"name": "Arrow", "position": [0, 4.5, 0], "scale": [1.6, 1.6, 1.6],
            "components": [{"type": "MeshRenderer", "mesh": "asset:arrow_marker", "material": "asset:painted"},
                           {"type": "RotateObjectC", "rotateY": 60},
                           {"type": "UpDownObjectC", "moveY": 0.6, "duration": 0.9}]})
    for o in objects:
        add_markers(o)
        waving_flags(o)
    # The prompt's own button, for the mouse, a finger and the pad's right stick press (which play
    # leaves free); the prompt shows it and writes on it.
    check = button("Check", "", (0, 44), [{"target": "@Bull/Reach#PlayerActivateEvent", "method": "ActivateEvent"}],
                   anchor=(0.5, 0), size=(180, 56), colour="#10131fcc")
    check.update(active=False)
    check["components"].append({"type": "KeyBinding", "key": "", "padButton": "rightstick"})
    named(objects, "Hud")["children"] += [check, dialogue_box()]
    # H and M for the pad and the mouse: while paused, side by side under HOME.
    pause = child(named(objects, "Hud"), "PausePanel")
    pause["children"] += [
        button("Help", "CONTROLS", (-110, -222), [{"target": "@HelpTip#ShowTip", "method": "Toggle"}],
               size=(200, 52), colour="#555a66ff", font=24),
        button("Map", "MAP", (110, -222), [{"target": "@Minimap#MinimapOnOffC", "method": "OnOffCamera"}],
               size=(200, 52), colour="#555a66ff", font=24)]
    objects.extend([
        notice_board(streets),
        {"name": "HelpTip", "components": [{"type": "ShowTip", "tip": "asset:controls_tip",
                                            "gamepadTip": "asset:controls_tip_gamepad",
                                            "pointerTip": "asset:controls_tip_pointer", "show": False}]},
        {"name": "MinimapCamera", "active": False, "components": [
            # Laid over the HUD's map frames by MinimapFrame.
            {"type": "Camera", "depth": 5,
             "nearClipPlane": 1, "farClipPlane": 200},
            {"type": "MinimapView", "target": "@Bull", "height": 90}]},
        {"name": "Minimap", "components": [{"type": "MinimapOnOffC", "minimapCam": "@MinimapCamera"},
            {"type": "MinimapFrame", "minimapCam": "@MinimapCamera#Camera", "playFrame": "@Hud/MapFrame#Image",
             "panelFrame": "@Hud/PanelMapFrame#Image",
             "panels": ["@Hud/%s" % p for p in ("StartPanel", "PausePanel", "SuccessPanel", "FailPanel")],
             "dialogueFrame": "@Hud/DialogueMapFrame#Image", "dialogue": DIALOGUE}]}])
    # Where the map lies, as clear rectangles of the HUD. In play: low, left of the middle, between the
    # stick and the check prompt. With a panel up the controls are hidden, so it takes their corner,
    # larger, beside the panel and under the status bars. Over a notice being read, at the right, between
    # the walk and look buttons and the attacks, above the box.
    named(objects, "Hud")["children"] += [
        {"name": "DialogueMapFrame", "components": [{"type": "Image", "anchor": [1, 0.5], "offset": [-165, 25],
                                                     "size": [300, 200], "color": "#00000000"}]},
        {"name": "MapFrame", "components": [{"type": "Image", "anchor": [0, 0], "offset": [474, 160],
                                             "size": [256, 160], "color": "#00000000"}]},
        {"name": "PanelMapFrame", "components": [{"type": "Image", "anchor": [0, 0], "offset": [195, 200],
                                                  "size": [360, 360], "color": "#00000000"}]}]

def menu_music(music):
    """The menu's music plays on through the wardrobe and the loader; entering the menu again keeps
    the one already playing."""
    music["name"] = "Music Game"
    music["components"].insert(0, {"type": "DontDestroyOnloadC"})
    return music
