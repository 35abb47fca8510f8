# The play HUD's layout and looks, laid over what main_scene.py builds: action buttons in a compact
# fan in the bottom right corner that leaves the middle of the screen to the play, each in its own
# colour with a label that reads on it; the walk and look modes under the pause button; the score
# clear of the pause button; counters with an icon and a caption; opaque panels; and the feedback
# texts (knock-down pops, the combo, a level's hint, a race's place and way to the finish).
import copy
from ui import text

WHITE, INK = "#ffffffff", "#1b1b2bff"

# name: (offset from the bottom right corner, size, colour, label colour, label size)
ACTIONS = {
    "Attack": ((-100, 100), (120, 120), "#d9482bff", WHITE, 24),
    "Jump": ((-232, 72), (88, 88), "#2f6fd6ff", WHITE, 19),
    "RunAttack": ((-222, 196), (88, 88), "#b8560cff", WHITE, 17),
    "JumpAttack": ((-100, 232), (88, 88), "#7a45c8ff", WHITE, 19),
    "Boost": ((-362, 52), (120, 56), "#29334dd9", WHITE, 17),
    "Burst": ((-362, 52), (120, 56), "#d6a21eff", INK, 19),
}
# The two modes: light (selected) or grey buttons, so their labels are dark.
MODES = {"Walk": (-70, -150), "Look": (-70, -204)}

COUNTER_ROWS = [("Runners", -90, "\u263b", "#ff8a5bff", "RUNNERS"),
                ("Fighters", -134, "\u2691", "#ffd23aff", "BULLFIGHTERS")]

FLAG_HINT = "Bullfighters dodge the horns: LEAP (L) onto them to toss them!"
HINTS = {("BullFight", 1): "Run at the runners and press HEAD (J) to knock them down!",
         ("BullFight", 3): FLAG_HINT, ("StreetRampage", 3): FLAG_HINT, ("Rampage", 2): FLAG_HINT}


def place(obj, anchor, offset, size):
    for c in obj.get("components", []):
        if c["type"] in ("Image", "Button", "Text"):
            c.update({"anchor": list(anchor), "offset": list(offset), "size": list(size)})


def label(obj, colour, font, size):
    for c in obj["children"][0]["components"]:
        c.update({"color": colour, "fontSize": font, "size": list(size)})


def lay_out_controls(controls):
    for child in controls["children"]:
        name = child["name"]
        if name in ACTIONS:
            offset, size, colour, ink, font = ACTIONS[name]
            place(child, (1, 0), offset, size)
            child["components"][0]["color"] = colour
            label(child, ink, font, size)
        elif name in MODES:
            place(child, (1, 1), MODES[name], (100, 46))
            label(child, INK, 19, (100, 46))
        elif name == "Pause":
            place(child, (1, 1), (-60, -62), (76, 76))
            label(child, WHITE, 30, (76, 76))


def find(children, name):
    return [c for c in children if c["name"] == name][0]


def backing(name, anchor, offset, size):
    return {"name": name, "components": [{"type": "Image", "anchor": list(anchor), "offset": list(offset),
                                          "size": list(size), "color": "#10131f99"}]}


def lay_out_hud(hud):
    kids = hud["children"]
    # Dark backings keep the corner texts readable over the bright, busy stands.
    kids[0:0] = [backing("CountersBacking", (0, 1), (196, -86), (372, 150)),
                 backing("ScoreBacking", (1, 1), (-262, -42), (296, 56))]
    badge = find(kids, "ScoreBadge")
    place(find(badge["children"], "Label"), (1, 1), (-334, -42), (120, 44))
    find(badge["children"], "Label")["components"][0]["fontSize"] = 22
    place(find(badge["children"], "Score"), (1, 1), (-190, -42), (150, 50))
    counters = find(kids, "Counters")
    for name, y, icon, colour, caption in COUNTER_ROWS:
        row = find(counters["children"], name)
        place(row, (0, 1), (280, y), (160, 44))
        # Placed against the count's own rectangle (x 200..360), so they stay beside it.
        row["children"] = [text("Icon", icon, (-152, 0), 34, anchor=(0, 0.5), box=(40, 44), colour=colour),
                           text("Caption", caption, (-62, 0), 17, anchor=(0, 0.5), align="left",
                                box=(124, 44), colour=colour)]
        counters["children"].append(text(name + "Pop", "", (410, y), 30, anchor=(0, 1), align="left",
                                          box=(90, 44), colour="#ffd23aff"))
    counters["components"] = [{"type": "HudFeedback", "runnerCount": "@Hud/Counters/Runners",
                               "fighterCount": "@Hud/Counters/Fighters",
                               "runnerPop": "@Hud/Counters/RunnersPop", "fighterPop": "@Hud/Counters/FightersPop",
                               "combo": "@Hud/Combo", "bull": "@Bull#PlayerAnimatorC",
                               "boostButton": "@Controls/Boost#Image", "boostLabel": "@Controls/Boost/Label#Text",
                               "hitEffect": "template:HitBurst", "hitPoint": "@Bull/AttackPoint",
                               "backing": "@Hud/CountersBacking#Image"}]
    # The mission line and the hint stay high, over the stands, so the sand in the middle is the play's.
    place(find(find(kids, "QuestPop")["children"], "Instruction"), (0.5, 1), (0, -118), (1000, 50))
    extra = [text("Combo", "", (480, -40), 30, anchor=(0, 1), align="left", box=(180, 44), colour="#ffb13bff"),
             text("Hint", "", (0, -172), 23, anchor=(0.5, 1), box=(1000, 40), colour="#ffe08aff"),
             {"name": "Race", "children": [
                 text("Position", "", (-262, -104), 40, anchor=(1, 1), box=(296, 56)),
                 text("Finish", "", (-262, -148), 24, anchor=(1, 1), box=(296, 36), colour="#ffe08aff")]}]
    # Under the panels, so a panel covers them; the panels themselves hide what lies behind.
    at = kids.index(find(kids, "QuestPop")) + 1
    kids[at:at] = extra
    for panel in ("StartPanel", "SuccessPanel", "FailPanel", "PausePanel"):
        find(kids, panel)["components"][0]["color"] = "#1b1b2bff"


def add_level_feedback(level_sets):
    for level_set in level_sets:
        mode = level_set["name"]
        for number, level in enumerate(level_set["children"], 1):
            path = "@Levels/%s/Level %d" % (mode, number)
            if (mode, number) in HINTS:
                level["components"].append({"type": "LevelHint", "hint": HINTS[(mode, number)],
                                            "txtHint": "@Hud/Hint"})
            if mode == "RacingBull":
                level["components"].append({"type": "RaceHud", "bull": "@Bull", "course": path + "#RaceCourse",
                                            "viewer": "@PlayCamera", "txtPosition": "@Hud/Race/Position",
                                            "txtFinish": "@Hud/Race/Finish"})


def polish_play_hud(hud, controls, level_sets):
    lay_out_controls(controls)
    lay_out_hud(hud)
    add_level_feedback(level_sets)
