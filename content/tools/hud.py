# The play HUD's layout and looks, laid over what main_scene.py builds: action buttons in a compact
# fan in the bottom right corner that leaves the middle of the screen to the play, each in its own
# colour with a label that reads on it; the walk and look modes under the pause button; the score
# clear of the pause button; counters with an icon and a caption; opaque panels; and the feedback
# texts (knock-down pops, the combo, a level's hint, a race's place and way to the finish).
import copy
from ui import button, text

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

PLAY_PANEL = (500, 570)

COUNTER_ROWS = [("Runners", -90, "\u263b", "#ff8a5bff", "RUNNERS"),
                ("Fighters", -134, "\u2691", "#ffd23aff", "BULLFIGHTERS")]

# "{keyboard|gamepad|pointer}": the hint names the control the player is using (the on-screen
# buttons carry the names in capitals).
FLAG_HINT = "Bullfighters dodge the horns: LEAP{ (L)| (Y)} onto them to toss them!"
# The flag hint goes on the first level of each set that has bullfighters, wherever the table puts it.
# The first level's runners are slower than the bull walks: it teaches the head attack. From the
# second on they outrun a walk, so that one says how to catch them.
HINTS = {("BullFight", 1): "Walk after the runners and press HEAD{ (J)| (X)} when it says NOW!",
         ("BullFight", 2): "Runners outrun a walk: turn BOOST on{ (Shift)| (RB)} and CHARGE{ (K)| (B)} them!"}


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
        place(row, (0, 1), (295, y), (160, 44))
        # Placed against the count's own rectangle (x 215..375), so they stay beside it; the caption's
        # box holds "BULLFIGHTERS" whole, clear of the count.
        row["children"] = [text("Icon", icon, (-167, 0), 34, anchor=(0, 0.5), box=(40, 44), colour=colour),
                           text("Caption", caption, (-75, 0), 16, anchor=(0, 0.5), align="left",
                                box=(140, 44), colour=colour)]
        # On the backing, right of the count, which is short ("2 / 5").
        counters["children"].append(text(name + "Pop", "", (335, y), 30, anchor=(0, 1), align="left",
                                          box=(80, 44), colour="#ffd23aff"))
    counters["components"] = [{"type": "HudFeedback", "runnerCount": "@Hud/Counters/Runners",
                               "fighterCount": "@Hud/Counters/Fighters",
                               "runnerPop": "@Hud/Counters/RunnersPop", "fighterPop": "@Hud/Counters/FightersPop",
                               "combo": "@Hud/Combo", "bull": "@Bull#PlayerAnimatorC",
                               "boostButton": "@Controls/Boost#Image", "boostLabel": "@Controls/Boost/Label#Text",
                               "backing": "@Hud/CountersBacking#Image",
                               "mission": "@Hud/QuestPop/Instruction", "readyMission": "@Hud/StartPanel/Mission",
                               "notices": ["@Hud/QuestPop/Instruction", "@Hud/Hint", "@Hud/Race/Position"],
                               "noticeBackings": ["@Hud/QuestPop/InstructionBacking#Image", "@Hud/HintBacking#Image",
                                                  "@Hud/RaceBacking#Image"]}]
    # The mission line and the hint stay high, under the timer and between the corners' blocks (they
    # break into two lines), so the sand in the middle is the play's.
    instruction = find(find(kids, "QuestPop")["children"], "Instruction")
    place(instruction, (0.5, 1), (0, -112), (470, 72))
    instruction["components"][0]["fontSize"] = 28
    quest_pop = find(kids, "QuestPop")
    quest_pop["children"].insert(0, backing("InstructionBacking", (0.5, 1), (0, -112), (490, 72)))
    extra = [backing("HintBacking", (0.5, 1), (0, -178), (490, 56)),
             text("Combo", "", (196, -186), 30, anchor=(0, 1), box=(372, 40), colour="#ffb13bff"),
             text("Hint", "", (0, -178), 21, anchor=(0.5, 1), box=(470, 56), colour="#ffe08aff"),
             # At the right, between the walk and look buttons and the attacks, and right of the
             # panels, so a panel never cuts the place in half; dark behind, as the rivals and the
             # stands run past it.
             backing("RaceBacking", (1, 0.5), (-140, 69), (260, 96)),
             {"name": "Race", "children": [
                 text("Position", "", (-140, 90), 40, anchor=(1, 0.5), box=(250, 50)),
                 text("Finish", "", (-140, 48), 24, anchor=(1, 0.5), box=(250, 34), colour="#ffe08aff")]}]
    # Under the panels, so a panel covers them; the panels themselves hide what lies behind.
    at = kids.index(find(kids, "QuestPop")) + 1
    kids[at:at] = extra
    # The panels hang from just under the clock, however tall the screen, and cover the mission and
    # hint lines whole; they keep between the corners' blocks, so no count is cut in half.
    width, height = PLAY_PANEL
    for panel in ("StartPanel", "SuccessPanel", "FailPanel", "PausePanel"):
        image = find(kids, panel)["components"][0]
        image.update(color="#1b1b2bff", anchor=[0.5, 1], offset=[0, -75 - height / 2], size=[width, height])
        title = find(find(kids, panel)["children"], "Title")["components"][0]
        title.update(offset=[0, height / 2 - 70], fontSize=46)
        for child in find(kids, panel)["children"]:
            for c in child.get("components", []):
                if c["type"] == "Text": c["size"][0] = min(c["size"][0], width - 40)
    # The fail panel has no NEXT: its RESTART takes the place RESTART has on the success panel, so the
    # two share their rows, with no gap where NEXT would be.
    place(find(find(kids, "FailPanel")["children"], "Restart"), (0.5, 0.5), (0, -80), (240, 60))
    for panel in ("SuccessPanel", "FailPanel"):
        for name, x in (("Home", -122), ("Shop", 122)):
            button = find(find(kids, panel)["children"], name)
            place(button, (0.5, 0.5), (x, -170), (220, 60))
            button["children"][0]["components"][0]["size"] = [220, 60]
    add_way_home(find(kids, "StartPanel"))
    # A race is lost to a rival with time to spare: the title says which way the level was lost.
    find(kids, "FailPanel")["components"].append({"type": "FailTitle", "txtTitle": "@Hud/FailPanel/Title#Text"})
    # The result panels' number is the saved total, which a bare "0" under "Time is up" does not say.
    for panel in ("SuccessPanel", "FailPanel"):
        find(kids, panel)["children"].append(text("ScoreCaption", "TOTAL SCORE", (0, 45), 22, box=(460, 30),
                                                  colour="#ffe08aff"))


def add_way_home(start):
    """The Ready panel's way back to the menu, which Escape presses too."""
    place(find(start["children"], "Play"), (0.5, 0.5), (0, -110), (240, 60))
    # The panel covers the mission line, so it says the mission itself (HudFeedback copies it).
    start["children"].append(text("Mission", "", (0, 60), 34, box=(460, 150), colour="#ffe08aff"))
    start["children"].append(button("Home", "MENU", (0, -190), [{"target": "@Controller#GameController",
                                                             "method": "BtnHome"}], size=(200, 52),
                                    colour="#555a66ff", font=26))
    for c in start["components"]:
        if c["type"] == "UiPanel": c["backButton"] = "@Hud/StartPanel/Home#Button"


def add_level_feedback(level_sets):
    for level_set in level_sets:
        mode = level_set["name"]
        flags = [n for n, l in enumerate(level_set["children"], 1) if l["components"][0].get("isFlagMission")]
        for number, level in enumerate(level_set["children"], 1):
            path = "@Levels/%s/Level %d" % (mode, number)
            hint = HINTS.get((mode, number), FLAG_HINT if flags and number == flags[0] else None)
            if hint:
                level["components"].append({"type": "LevelHint", "hint": hint, "txtHint": "@Hud/Hint"})
            if mode == "RacingBull":
                level["components"].append({"type": "RaceHud", "bull": "@Bull", "course": path + "#RaceCourse",
                                            "viewer": "@PlayCamera", "txtPosition": "@Hud/Race/Position",
                                            "txtFinish": "@Hud/Race/Finish"})


def polish_play_hud(hud, controls, level_sets):
    lay_out_controls(controls)
    lay_out_hud(hud)
    add_level_feedback(level_sets)
