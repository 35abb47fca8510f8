import json, os, sys, copy
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from ui import *
from dump import dump
from places import *
from crowds import *
from hud import polish_play_hud
from navigation import focus
import races
import framework_props
import event_props
import level_extras
import first_level
out = sys.argv[1]

BULLRING, STREETS, TRACK = (0, 0, 0), (0, 0, 160), (170, 0, 0)
def at(place, p): return [place[i] + p[i] for i in range(3)]

def call(method, arg=None, target="@Controller#GameController"):
    b = {"target": target, "method": method}
    if arg is not None: b["arg"] = arg
    return b

# mode, number, start (position, rotation), people root, levels: (instruction, runners, flags, minutes,
# seconds, extras...). A time limit is the autoplay bot's slowest of seeds 1-3 times a slack that falls
# from 2.5 on a set's first level to 1.5 on its last; at least 20 s and 5 s per bullfighter asked (a
# player times a leap slower than the bot), and 30 s on a level that teaches (a set's first, its first
# with bullfighters), 45 s on the game's very first level, where a new player learns to steer.
# The extras are the level's own waves, guards, ally and barrels (level_extras.py).
MODES = [
  ("BullFight", 0, (at(BULLRING, [-5, 0, -21]), [0, 0, 0]), "Bullring People", [
     ("Knock down 3 runners in the ring!", 3, 0, 0, 45.9),
     ("The calf joins you: knock down 6 runners!", 6, 0, 0, 33.9),
     ("Toss 2 bullfighters!", 0, 2, 0, 30.9),
     ("Charge the middle gate: knock down 10 runners!", 10, 0, 0, 40.9),
     ("Mind the pepper: 6 runners and 2 bullfighters!", 6, 2, 0, 30.9, "peppers"),
     ("Five bullfighters in the ring: toss 4!", 0, 4, 0, 40.9, "ally"),
     ("Waves at both gates: knock down 14 runners!", 14, 0, 0, 42.9, "east wave", "west wave"),
     ("Clear the ring: 14 runners and 4 bullfighters!", 14, 4, 0, 54.9, "east wave", "peppers")]),
  ("StreetRampage", 1, (at(STREETS, [0, 0, -40]), [0, 0, 0]), "Street People", [
     ("Run the streets: knock down 4 runners!", 4, 0, 0, 30.9),
     ("Guards on the road: knock down 6 runners!", 6, 0, 0, 24.9, "south guards"),
     ("Toss 2 bullfighters in the street!", 0, 2, 0, 31.9),
     ("Four down opens the gate: knock down 8 runners!", 8, 0, 0, 34.9),
     ("A wave waits up north: knock down 11 runners!", 11, 0, 0, 45.9, "north wave"),
     ("Pepper and guards: 8 runners and 2 bullfighters!", 8, 2, 0, 38.9, "peppers", "west guards"),
     ("Waves north and east: knock down 14 runners!", 14, 0, 0, 40.9, "north wave", "east wave", "ally"),
     ("The whole street: 14 runners and 4 bullfighters!", 14, 4, 0, 56.9, "north wave", "east wave",
      "west guards", "peppers")]),
  ("RacingBull", 2, (at(TRACK, [40, 0, -50]), [0, 0, 0]), None,
     [(l[0], None, None, l[4], l[5]) for l in races.LEVELS]),
  ("Rampage", 3, (at(BULLRING, [0, 0, 0]), [0, 180, 0]), "Bullring People", [
     ("Rampage: knock down 10 runners!", 10, 0, 0, 43.9),
     ("Rampage: 12 runners and 2 bullfighters!", 12, 2, 0, 50.9),
     ("Rampage at the gates: knock down 16 runners!", 16, 0, 0, 58.9, "east wave", "west wave"),
     ("Total rampage: 15 runners and 3 bullfighters!", 15, 3, 0, 53.9, "east wave", "peppers"),
     ("Last stand: 20 runners and 5 bullfighters!", 20, 5, 0, 54.9, "east wave", "west wave", "peppers")]),
]

PLACES = {"Bullring People": BULLRING, "Street People": STREETS}

def level(mode, index, row, people):
    instruction, runners, flags, minutes, seconds = row[:5]
    path = "@Levels/%s/Level %d" % (mode, index + 1)
    mission = {"type": "LevelManager", "_instruction": instruction, "txtInstruction": "@Hud/QuestPop/Instruction",
               "GameInMinutes": minutes, "secondsGame": seconds, "myGame": "@Controller#GameController",
               "isActiveQuest": False, "QuestPop": "@Hud/QuestPop"}
    children, mission_extra = [], []
    if runners is None:
        # Only the finish line decides a race: both targets stay out of reach of the untracked counts.
        mission.update({"totalrunning": 1, "totalbullfighter": 1})
        _, course, rivals, speeds, _, _ = races.LEVELS[index]
        children, race_course = races.race_children(path, {"track": TRACK, "streets": STREETS}[races.COURSES[course]["place"]],
                                                    course, rivals, speeds)
        mission_extra = [race_course]
    else:
        g = "@" + people + "/"
        mission.update({"isRunninMission": runners > 0, "totalrunning": runners,
                        "isFlagMission": flags > 0, "totalbullfighter": flags,
                        "_txtcounterrunner": "@Hud/Counters/Runners", "_txtbullfighter": "@Hud/Counters/Fighters",
                        "r_Enemies": runners > 0, "b_Enemies": flags > 0})
        if runners > 0: mission["runningenem"] = g + "Runners"
        if runners > 8: mission["_FieldMental"] = g + "FieldRunners"
        if flags > 0: mission["bullfighter"] = g + "Fighters"
        if flags > 3: mission["_FieldFighter"] = g + "FieldFighters"
        children = level_extras.extras(path, people, PLACES[people], row[5:])
    return {"name": "Level %d" % (index + 1), "active": False, "components": [mission] + mission_extra,
            "children": children}

# How the success panel names a mode at the end of its set, and the mode its fifth win unlocks (as the
# main menu's lock notes say).
SET_NOTES = {"BullFight": ("Bull Fight", "Racing Bull"), "StreetRampage": ("Street Rampage", "Rampage"),
             "RacingBull": ("Racing Bull", ""), "Rampage": ("Rampage", "")}

level_sets = []
for mode, number, start, people, levels in MODES:
    level_sets.append({"name": mode, "active": False, "components": [{"type": "LevelActive",
        "strmyLevels": mode, "_levelTxt": "@Hud/Quest",
        "_levels": ["@Levels/%s/Level %d" % (mode, i + 1) for i in range(len(levels))]},
        {"type": "SetCompleteNote", "modeTitle": SET_NOTES[mode][0], "unlocks": SET_NOTES[mode][1],
         "note": "@Hud/SuccessPanel/Note"}],
        "children": [level(mode, i, l, people) for i, l in enumerate(levels)]})
first_level.teach(level_sets[0]["children"][0])

switch = {"type": "Levels", "isBullFighter": 0, "isStreetRampage": 1, "isRacingBull": 2, "isRampage": 3,
          "myPlayer": "@Bull", "p_Positions": ["@Starts/" + m[0] for m in MODES],
          "levelsFighter": "@Levels/BullFight", "levelsStRampage": "@Levels/StreetRampage",
          "levelsRacing": "@Levels/RacingBull", "levelsRampage": "@Levels/Rampage"}

hud = {"name": "Hud", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
    text("Timer", "", (0, -44), 46, anchor=(0.5, 1), box=(300, 60)),
    text("Quest", "", (24 + 160, -40), 30, anchor=(0, 1), align="left", box=(320, 50)),
    {"name": "ScoreBadge", "children": [
        text("Label", "SCORE", (-200, -40), 26, anchor=(1, 1), align="right", box=(140, 50)),
        text("Score", "0", (-80, -40), 32, anchor=(1, 1), align="right", box=(120, 50))]},
    {"name": "Counters", "children": [
        text("Runners", "", (24 + 160, -90), 30, anchor=(0, 1), align="left", box=(320, 44)),
        text("Fighters", "", (24 + 160, -132), 30, anchor=(0, 1), align="left", box=(320, 44))]},
    {"name": "QuestPop", "children": [text("Instruction", "", (0, 150), 34, box=(1000, 50))]},
    panel("StartPanel", "Ready?", [
        button("Play", "PLAY", (0, -150), [call("func_SideCamera", False), call("Func_SetControll", True)])]),
    panel("SuccessPanel", "Level complete!", [
        text("Note", "", (0, 140), 28, box=(700, 44), colour="#ffe08aff"),
        text("Score", "0", (0, 90), 44),
        button("Next", "NEXT", (0, -10), [call("BtnNext")]),
        button("Restart", "RESTART", (0, -80), [call("BtnRestart")]),
        button("Home", "HOME", (-200, -170), [call("BtnHome")]),
        button("Shop", "WARDROBE", (200, -170), [call("BtnShop")])]),
    panel("FailPanel", "Time is up", [
        text("Score", "0", (0, 90), 44),
        button("Restart", "RESTART", (0, -10), [call("BtnRestart")]),
        button("Home", "HOME", (-200, -170), [call("BtnHome")]),
        button("Shop", "WARDROBE", (200, -170), [call("BtnShop")])]),
    panel("PausePanel", "Paused", [
        button("Resume", "RESUME", (0, -10), [call("BtnPause", False)]),
        button("Restart", "RESTART", (0, -80), [call("BtnRestart")]),
        button("Home", "HOME", (0, -150), [call("BtnHome")])]),
]}

# The pause panel's own Start resumes, as the Start that paused it is on the controls, off now.
focus(hud, {"StartPanel": ("Play", None), "SuccessPanel": ("Next", None), "FailPanel": ("Restart", None),
            "PausePanel": ("Resume", "Resume", {"Resume": ("", "start")})})

bull_fragment = json.load(open(os.path.join(HERE, "fragments", "bull_and_controls.json")))
bull = copy.deepcopy(bull_fragment["objects"][0])
bull["position"] = MODES[0][2][0]
bull["children"] = [{"name": "SideCamera", "position": [4.5, 2.2, 4.5], "rotation": [12, -135, 0],
                     "components": [{"type": "Camera", "fieldOfView": 50, "depth": 1, "farClipPlane": 300}]}]
# Off until the start panel hands control to the player.
controls = {"name": "Controls", "components": [{"type": "Canvas", "enabled": False}], "children": [
    button("Pause", "II", (-70, -70), [call("BtnPause", True)], anchor=(1, 1), size=(80, 80))]
    + copy.deepcopy(bull_fragment["controlsChildren"])}

ui_fragment = json.load(open(os.path.join(HERE, "fragments", "controls_input.json")))
controls["children"] = copy.deepcopy(ui_fragment["children"]) + controls["children"]
for child in controls["children"]:
    child.setdefault("components", []).extend(copy.deepcopy(ui_fragment["addComponents"].get("Controls/" + child["name"], [])))

camera = {"template": "PlayCamera", "position": at(MODES[0][2][0], [0, 3.2, -7]),
          "components": [{"type": "SmoothFollow", "target": "@Bull"}]}

controls["children"].append(races.burst_button([c for c in controls["children"] if c["name"] == "Boost"][0]))
polish_play_hud(hud, controls, level_sets)
first_level.add_cue(hud)

objects = [
  {"name": "Controller", "components": [{"type": "GameController",
      "t_timer": {"myTime": 0, "myMinutes": 0, "isStopTime": True, "txtmyTimer": "@Hud/Timer"},
      "c_canvases": {"canvasStart": "@Hud/StartPanel", "canvasSuccess": "@Hud/SuccessPanel",
                     "canvasFail": "@Hud/FailPanel", "canvasPause": "@Hud/PausePanel"},
      "sideCamera": "@Bull/SideCamera", "Ui_C": "@Controls", "scrStr": "TotalScore",
      "txtTotalScore": "@Hud/SuccessPanel/Score", "txtmenuScore": "@Hud/ScoreBadge/Score",
      "failScore": "@Hud/FailPanel/Score", "winSound": "@WinSound", "failSound": "@FailSound"}]},
  {"name": "Navigation", "components": [{"type": "NavMeshSettings", "cellSize": 0.3, "agentRadius": 0.4}]},
  {"template": "Sun"},
  camera,
  {"name": "WinSound", "components": [{"type": "AudioSource", "clip": "asset:win_sting"}]},
  {"name": "FailSound", "components": [{"type": "AudioSource", "clip": "asset:fail_sting"}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "asset:music_play", "loop": True,
                                    "playOnAwake": True, "volume": 0.45}]},
  {"template": "Bullring", "position": BULLRING, "children": [bullring_colliders()]},
  {"template": "Streets", "position": STREETS, "children": [streets_colliders()]},
  {"template": "RaceTrack", "position": TRACK, "children": [track_colliders(), {"name": "Ramps", "children": races.ramp_objects()}]},
  dict(bullring_crowd("Bullring People"), position=list(BULLRING)),
  dict(street_crowd("Street People"), position=list(STREETS)),
  bull,
  {"name": "Starts", "children": [{"name": m[0], "position": m[2][0], "rotation": m[2][1]} for m in MODES]},
  {"name": "Levels", "components": [switch], "children": level_sets},
  hud, controls,
]
framework_props.add_to_play_scene(objects, MODES)
event_props.add_to_play_scene(objects, MODES, (BULLRING, STREETS, TRACK))
for o in objects: fix_paths(o)
dump({"objects": objects}, out + "/MainScene.json")
