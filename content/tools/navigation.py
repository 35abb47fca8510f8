"""Keyboard and gamepad use of the panels: which button of each panel takes the focus when it
appears, and which one Escape or the pad's B presses (see platform/ui/UiFocus.h)."""

def focus(root, panels, prefix=""):
    """`panels` maps a panel's name below `root` to (main button, back button or None, extra keys),
    where extra keys maps a button's name to a (key, padButton) binding of its own."""
    base = (prefix + "/" if prefix else "") + root["name"]
    for child in root.get("children", []):
        if child["name"] not in panels: continue
        main, back, keys = (list(panels[child["name"]]) + [{}])[:3]
        path = "@%s/%s/" % (base, child["name"])
        panel = {"type": "UiPanel", "mainButton": path + main + "#Button"}
        if back: panel["backButton"] = path + back + "#Button"
        child.setdefault("components", []).append(panel)
        for button in child.get("children", []):
            if button["name"] in keys:
                key, pad = keys[button["name"]]
                button["components"].append({"type": "KeyBinding", "key": key, "padButton": pad})
    return root
