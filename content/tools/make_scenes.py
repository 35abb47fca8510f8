"""Writes the game's four scenes from the level table and layouts in this folder.

    python3 content/tools/make_scenes.py [OUTPUT_DIR]     (default: content/scenes)

The scene files are what the game loads; this is how they are made. Change the tables here (levels,
places, crowds, menus) and run it again rather than editing the generated JSON by hand.
"""
import os, subprocess, sys

here = os.path.dirname(os.path.abspath(__file__))
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "scenes")
for script in ("main_scene.py", "menus.py", "shop.py"):
    subprocess.run([sys.executable, os.path.join(here, script), out], check=True)
