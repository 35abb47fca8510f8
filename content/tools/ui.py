# helpers to build UI objects for scene files
def text(name, t, offset=(0,0), size=36, anchor=(0.5,0.5), align="center", box=(600,60), colour=None, active=True):
    c = {"type": "Text", "text": t, "fontSize": size, "anchor": list(anchor), "offset": list(offset),
         "size": list(box), "alignment": align}
    if colour: c["color"] = colour
    o = {"name": name, "components": [c]}
    if not active: o["active"] = False
    return o

def button(name, label, offset, bindings, anchor=(0.5,0.5), size=(240,60), colour="#d9482bff", interactable=True, font=30):
    b = {"type": "Button", "anchor": list(anchor), "offset": list(offset), "size": list(size),
         "targetGraphic": "@PATH#Image", "onClick": bindings}
    if not interactable: b["interactable"] = False
    return {"name": name, "components": [
        {"type": "Image", "anchor": list(anchor), "offset": list(offset), "size": list(size), "color": colour},
        b],
        "children": [text("Label", label, (0, 0), font, (0.5, 0.5), box=size)]}

# The chosen tab wears a white bar beneath it, clear of the gold focus ring (which runs up to 9 units
# round a button), so the tab that is open and the button Return presses are never confused.
TAB_MARK_GAP = 12
def tab_marker(name, x, button_y, button_size, active=False):
    width, height = button_size
    y = button_y - height / 2 - TAB_MARK_GAP - 4
    return {"name": name, "active": active,
            "components": [{"type": "Image", "offset": [x, y], "size": [width, 8], "color": "#ffffffff"}]}

def fix_paths(obj, prefix=""):
    # replace @PATH with the object's own path
    path = (prefix + "/" if prefix else "") + obj.get("name", "?")
    for c in obj.get("components", []):
        for k, v in list(c.items()):
            if isinstance(v, str) and "@PATH" in v:
                c[k] = v.replace("@PATH", "@" + path)
    for ch in obj.get("children", []):
        fix_paths(ch, path)
    return obj

def panel(name, title, children, colour="#1b1b2bdd", size=(720,520), active=False, offset=(0,0)):
    o = {"name": name, "components": [{"type": "Image", "size": list(size), "offset": list(offset), "color": colour}],
         "children": [text("Title", title, (offset[0], offset[1] + size[1]/2 - 70), 54)] + children}
    if not active: o["active"] = False
    return o

def music(volume=0.5):
    # Every menu scene plays the menu tune, so the road from the menu to play is never silent.
    return {"name": "Music", "components": [{"type": "AudioSource", "clip": "asset:music_menu", "loop": True,
                                             "playOnAwake": True, "volume": volume}]}
