"""The "MainMenu" scene: the main panel, the mode panel, and the settings, rating and exit windows."""
from ui import *
from navigation import focus
import event_props

MENU = "@Menu#MainMenu"
# Scene values the menu's links are made from: the game's store page and its feedback address.
STORE_PAGE = "https://corvalenta.example/store"
FEEDBACK = "feedback@corvalenta.example"
WINDOW = "#1b1b2bff"  # windows hide what lies under them: the menu's own labels would read through

def call(method, arg=None, target=MENU):
    b = {"target": target, "method": method}
    if arg is not None: b["arg"] = arg
    return b

# (label, mode number, what unlocks it); entries 0 and 1 of modesButton are the two progress unlocks.
MODES = [("BULL FIGHT", 0, None), ("STREET RAMPAGE", 1, None),
         ("RACING BULL", 2, "Win 5 Bull Fight levels"), ("RAMPAGE", 3, "Win 5 Street Rampage levels")]

def mode_panel():
    kids, unlocks, notes = [], [], []
    for i, (label, number, unlock) in enumerate(MODES):
        name, y = label.replace(" ", ""), 110 - 85 * i
        kids.append(button(name, label, (0, y),
            [{"target": "@Canvas/ModePanel#ModeSelection", "method": "BtnModeSet", "arg": number}],
            size=(360, 70), interactable=unlock is None))
        if unlock:
            # Worn for the visit in which the mode opens (UnlockBanner).
            kids[-1]["children"].append({"name": "New", "active": False, "components": [
                {"type": "Image", "anchor": [1, 1], "offset": [-34, -2], "size": [84, 32], "color": "#f2c14eff"}],
                "children": [text("Label", "NEW!", (0, 0), 22, box=(84, 32), colour="#1b1b2bff")]})
            unlocks.append("@Canvas/ModePanel/" + name + "#Button")
            notes.append("@Canvas/ModePanel/" + name + " Lock")
            kids.append({"name": name + " Lock", "children": [
                {"name": "Icon", "components": [{"type": "Image", "offset": [-150, y], "size": [40, 40],
                                                 "sprite": "asset:lock_icon", "color": "#ffffffdd"}]},
                # Dark under the light note, which the sand and the menu's bull would swallow.
                {"name": "Backing", "components": [{"type": "Image", "offset": [375, y], "size": [370, 44],
                                                    "color": "#10131fbb"}]},
                text("Note", unlock, (390, y), 24, align="left", box=(380, 40), colour="#ffe7a8ff")]})
    kids.append(button("BACK", "BACK", (0, -250), [call("BtnBack")], size=(240, 60), colour="#555a66ff"))
    kids.insert(0, text("Subtitle", "Choose your arena", (0, 180), 30, box=(900, 50)))
    return {"name": "ModePanel", "active": False,
            "components": [{"type": "ModeSelection", "modesButton": unlocks, "lockNotes": notes}],
            "children": kids}

def unlock_banner():
    """The ribbon that announces a mode the player has just opened, and what drives it."""
    ribbon = {"name": "UnlockBanner", "active": False, "components": [
        {"type": "Image", "anchor": [0.5, 1], "offset": [0, -100], "size": [820, 110], "color": "#f2c14eff"}],
        "children": [text("Title", "", (0, 16), 46, box=(800, 60), colour="#1b1b2bff"),
                     text("Where", "A new mode is waiting under PLAY", (0, -30), 24, box=(800, 34),
                          colour="#5a2a10ff")]}
    driver = {"name": "Unlocks", "components": [
        {"type": "AudioSource", "clip": "asset:win_sting"}, {"type": "CliclVolumeC"},
        {"type": "UnlockBanner", "modes": "@Canvas/ModePanel#ModeSelection",
         "modeNames": [label for label, _, unlock in MODES if unlock],
         "newBadges": ["@Canvas/ModePanel/%s/New" % label.replace(" ", "") for label, _, unlock in MODES if unlock],
         "banner": "@Canvas/UnlockBanner#Image", "txtBanner": "@Canvas/UnlockBanner/Title",
         "fanfare": "@Unlocks#AudioSource"}]}
    return ribbon, driver

def slider_row(name, label, y, method):
    return [text(name + " Label", label, (-170, y), 28, align="right", box=(200, 44)),
            {"name": name, "components": [{"type": "Slider", "offset": [90, y], "size": [300, 30],
                "minValue": 0, "maxValue": 1, "value": 1, "onValueChanged": [call(method)]}]}]

CONTROLS = [("Steer", "Arrows / WASD", "Left stick / d-pad"), ("Head attack", "J", "X"),
            ("Charge", "K", "B"), ("Leap", "L", "Y"), ("Jump", "Space", "A"),
            ("Booster", "Left Shift", "Right shoulder"), ("Walk mode", "Q", "Left shoulder"),
            ("Look-round mode", "F", "Back"), ("Pause", "Escape", "Start"),
            ("Menus", "Arrows, Return, Esc", "D-pad, A, B")]

def settings_window():
    tabs = [("SOUND", -130), ("CONTROLS", 130)]
    kids = []
    for i, (label, x) in enumerate(tabs):
        kids.append(tab_marker(label + " Highlight", x, 150, (220, 54), active=i == 0))
        kids.append(button(label, label, (x, 150), [call("BarFunc", i, "@Canvas/SettingsWindow#ActiveBarsC")],
                           size=(220, 54), colour="#555a66ff", font=26))
    sound = {"name": "Sound", "children": slider_row("Music", "MUSIC", 50, "OnSliderChangeMusic")
                                        + slider_row("Effects", "EFFECTS", -30, "OnSliderChangeVolume")}
    # A table under the tabs, one row a control: what it does, its key, its pad button.
    columns = [(-205, 230, "right"), (60, 260, "center"), (270, 200, "center")]
    def row(name, y, cells, size, colour=None):
        return [text("%s %d" % (name, c), cell, (x, y), size, align=align, box=(width, 30), colour=colour)
                for c, (cell, (x, width, align)) in enumerate(zip(cells, columns))]
    lines = row("Heading", 82, ("", "KEYBOARD", "GAMEPAD"), 20, "#f2c14eff")
    for i, cells in enumerate(CONTROLS):
        lines += row("Line %d" % i, 52 - 26 * i, cells, 22)
    controls = {"name": "ControlList", "active": False, "children": lines}
    kids += [sound, controls, button("CLOSE", "CLOSE", (0, -228), [call("BtnSettingWind", False)], size=(220, 56))]
    w = panel("SettingsWindow", "Settings", kids, colour=WINDOW, size=(760, 560))
    w["components"].append({"type": "ActiveBarsC",
        "PlayerBars": ["@Canvas/SettingsWindow/Sound", "@Canvas/SettingsWindow/ControlList"],
        "btnBackGrounds": ["@Canvas/SettingsWindow/SOUND Highlight", "@Canvas/SettingsWindow/CONTROLS Highlight"]})
    return w

def rate_window():
    stars = []
    for i in range(5):
        s = button("Star %d" % (i + 1), "", (-200 + 100 * i, 40), [call("BtnRate", i)], size=(84, 84), colour="#ffffffff")
        s["components"][0]["sprite"] = "asset:star_lit"
        stars.append(s)
    kids = [text("Ask", "How do you like the game?", (0, 130), 28, box=(640, 44))] + stars + [
        button("SUBMIT", "SUBMIT", (0, -90), [call("BtnSubmitNow")], size=(240, 60)),
        button("CLOSE", "CLOSE", (0, -175), [call("BtnRateWindow", False)], size=(240, 56), colour="#555a66ff")]
    return panel("RateWindow", "Rate Corvalenta", kids, colour=WINDOW, size=(680, 500))

def exit_window():
    return panel("ExitWindow", "Leave the game?", [
        button("YES", "YES", (-140, -60), [call("BtnExitGame")], size=(220, 64)),
        button("NO", "NO", (140, -60), [call("BtnExitWind", False)], size=(220, 64), colour="#555a66ff")],
        colour=WINDOW, size=(620, 340))

def main_panel():
    rows = [("PLAY", [call("BtnPlay")]), ("WARDROBE", [{"target": "@Links/Wardrobe#SceneSwitch", "method": "Go"}]),
            ("SETTINGS", [call("BtnSettingWind", True)]), ("RATE", [call("BtnRateWindow", True)]),
            ("EXIT", [call("BtnExitWind", True)])]
    return {"name": "MainPanel", "children": [
        button(name, name, (0, 100 - 78 * i), bindings, size=(320, 62), colour="#d9482bff" if i == 0 else "#8c3a2aff")
        for i, (name, bindings) in enumerate(rows)]}

def scene(backdrop):
    ribbon, unlocks = unlock_banner()
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        text("Title", "CORVALENTA", (0, 250), 80, box=(900, 100)),
        {"name": "ScoreBadge", "children": [
            text("Label", "TOTAL SCORE", (-220, -40), 24, anchor=(1, 1), align="right", box=(220, 40)),
            text("Score", "0", (-80, -40), 30, anchor=(1, 1), align="right", box=(110, 40))]},
        main_panel(), mode_panel(), settings_window(), rate_window(), exit_window(), ribbon]}
    focus(canvas, {"MainPanel": ("PLAY", "EXIT"), "ModePanel": ("BULLFIGHT", "BACK"),
                   "SettingsWindow": ("Sound/Music#Slider", "CLOSE"), "RateWindow": ("SUBMIT", "CLOSE"),
                   "ExitWindow": ("NO", "NO")})
    menu = {"type": "MainMenu", "canvas_Main": "@Canvas/MainPanel", "canvas_Mode": "@Canvas/ModePanel",
            "rateLink": STORE_PAGE, "email": FEEDBACK, "canvas_Rate": "@Canvas/RateWindow",
            "canvas_Setting": "@Canvas/SettingsWindow", "canvasExit": "@Canvas/ExitWindow",
            "myStarButtons": ["@Canvas/RateWindow/Star %d#Button" % (i + 1) for i in range(5)],
            "LastStarIndex": 4, "_selectedStar": "asset:star_lit", "_notSelectedStar": "asset:star_unlit",
            "strMusic": "MusicVolume", "strVolume": "Click",
            "MusicSlider": "@Canvas/SettingsWindow/Sound/Music#Slider",
            "VlumeSlider": "@Canvas/SettingsWindow/Sound/Effects#Slider",
            "musicSource": "@Music Game#AudioSource", "VolumeSource": "@ClickSound#AudioSource",
            "txtTotalScore": "@Canvas/ScoreBadge/Score"}
    objects = backdrop + [
        {"name": "Menu", "components": [menu]},
        {"name": "Links", "children": [{"name": "Wardrobe", "components": [{"type": "SceneSwitch", "sceneName": "ShopScene"}]}]},
        event_props.menu_music({"name": "Music", "components": [
            {"type": "AudioSource", "clip": "asset:music_menu", "loop": True, "playOnAwake": True, "volume": 0.5}]}),
        {"name": "ClickSound", "components": [{"type": "AudioSource", "clip": "asset:click"}, {"type": "CliclVolumeC"}]},
        unlocks, canvas]
    for o in objects: fix_paths(o)
    return {"objects": objects}
