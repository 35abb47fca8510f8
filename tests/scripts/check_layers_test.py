#!/usr/bin/env python3
"""scripts/check-layers against small trees with one include each, and against this checkout."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")

# (file written in a tree of its own, the line it holds, whether the check passes)
CASES = [
    ("gameflow/RaceCheck.cpp", '#include "bull/Player.h"', True),
    ("crowd/Runner.cpp", '#include "behaviours/Conditions.h"', True),
    ("bull/Player.cpp", '#include "platform/physics/Rigidbody.h"', True),
    ("bull/Player.cpp", "#include <vector>", True),
    ("platform/physics/World.cpp", "#include <btBulletDynamicsCommon.h>", True),
    ("platform/render/Gl.cpp", "#include <epoxy/gl.h>", True),
    ("bull/Player.cpp", '#include "gameflow/GameController.h"', False),
    ("behaviours/Conditions.cpp", '#include "crowd/Runner.h"', False),
    ("bull/Player.h", '#include "app/Runtime.h"', False),
    ("crowd/Runner.cpp", "#include <btBulletDynamicsCommon.h>", False),
    ("crowd/Runner.cpp", "#include <DetourCrowd.h>", False),
    ("gameflow/Hud.cpp", "#include <SDL2/SDL.h>", False),
    ("gameflow/Hud.cpp", "#include <epoxy/gl.h>", False),
    ("gameflow/Hud.cpp", "  #  include <imgui.h>", False),
    ("platform/ui/Canvas.cpp", "#include <epoxy/gl.h>", False),
    ("platform/core/World.cpp", '#include "gameflow/GameController.h"', False),
]


def run(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_each_include(self):
        for path, line, passes in CASES:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, os.path.dirname(path)))
                with open(os.path.join(root, path), "w") as f:
                    f.write("#pragma once\n\n" + line + "\n")
                result = run(root)
                self.assertEqual(result.returncode == 0, passes, result.stderr)
                if not passes:
                    self.assertIn(path + ":3:", result.stderr, "names the file and line")

    def test_this_checkout_keeps_its_layers(self):
        result = run(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
