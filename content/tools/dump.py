import json, re
def dump(obj, path):
    text = json.dumps(obj, indent=2)
    # keep short lists of numbers and short bindings on one line
    text = re.sub(r"\[\s+([-0-9.eE,\s]+?)\s+\]", lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    open(path, "w").write(text + "\n")
