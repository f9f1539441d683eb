#!/usr/bin/env python3
"""tools/check-layers on small fixture trees: passes a clean tree, names each planted upward
include, sees through includes written next to the including file, and names each look-up by
name of a class, field or method that only a higher layer declares."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-layers")

# Each case: files of the fixture tree (path -> text), the expected exit code, and the
# "file:line" prefixes the report must name.
CASES = [
    ("downward includes only", {
        "platform/P.hpp": "",
        "core/C.hpp": '#include "platform/P.hpp"\n',
        "combat/pool/Pool.hpp": '#include "core/C.hpp"\n',
        "combat/shared/Hit.cpp": '#include "combat/pool/Pool.hpp"\n',
        "enemies/E.hpp": '#include "combat/shared/Hit.cpp"\n',
        "heroes/H.cpp": '#include "enemies/E.hpp"\n#include <vector>\n#include "nlohmann/json.hpp"\n',
        "battle/Screen.cpp": '#include "heroes/H.cpp"\n',
        "lobby/L.cpp": '#include "battle/Screen.cpp"\n',
        "devtools/D.cpp": '#include "lobby/L.cpp"\n',
        "app/main.cpp": '#include "devtools/D.cpp"\n',
    }, 0, []),
    ("the game includes devtools and app", {
        "platform/P.hpp": "",
        "app/GameTypes.hpp": "",
        "devtools/Tool.hpp": "",
        "core/CoreTypes.cpp": '#include "core/CoreTypes.hpp"\n#include "app/GameTypes.hpp"\n',
        "core/CoreTypes.hpp": "",
        "enemies/E.cpp": '\n  #  include "devtools/Tool.hpp"\n',
    }, 1, ["core/CoreTypes.cpp:2:", "enemies/E.cpp:2:"]),
    ("enemies include heroes; the pool includes a battle screen", {
        "platform/P.hpp": "",
        "heroes/Hit.hpp": "",
        "battle/Wall.hpp": "",
        "enemies/family2/E.cpp": '#include "heroes/Hit.hpp"\n',
        "combat/pool/Pool.cpp": '#include "battle/Wall.hpp"\n',
    }, 1, ["enemies/family2/E.cpp:1:", "combat/pool/Pool.cpp:1:"]),
    ("an include written next to the file is resolved there", {
        "platform/P.hpp": "",
        "lobby/Scene.hpp": "",
        "battle/Pop.cpp": '#include "../lobby/Scene.hpp"\n',
    }, 1, ["battle/Pop.cpp:1:"]),
    ("look-ups by name of what only a higher layer declares", {
        "platform/P.hpp": "",
        "lobby/SceneController.hpp": "class SceneController : public plat::Component {\n};\n",
        "lobby/SceneController.cpp": ('d.field("Weaponspr1", &S::Weaponspr1)\n'
                                      '  .method("GameTutorialPop", &S::GameTutorialPop);\n'),
        "battle/Wall.cpp": 'd.method("checkwin", &Wall::checkwin);\n',
        "heroes/arrow.cpp": ('auto* c = o->getComponentByTypeName("SceneController");\n'
                             'auto* f = c->type().field("Weaponspr1");\n'),
        "battle/TouchScreen.cpp": 'lobby->sendMessage("GameTutorialPop", {});\n',
        # Allowed: a message the rules send up by name, a method a lower layer declares too, a
        # name nobody declares, and the lobby's own look-ups.
        "enemies/E.cpp": ('wall->sendMessage("checkwin");\n'
                          'o->sendMessage("Anim_Init");\n'
                          'o->invoke("nobodyDeclaresThis", 1.0f);\n'),
        "core/Poses.cpp": 'd.method("Anim_Init", &Poses::Anim_Init);\n',
        "battle/Screen.cpp": 'd.method("Anim_Init", &Screen::Anim_Init);\n',
        "lobby/Pop.cpp": 'lobby->sendMessage("GameTutorialPop");\n',
    }, 1, ["heroes/arrow.cpp:1:", "heroes/arrow.cpp:2:", "battle/TouchScreen.cpp:1:"]),
]


def run_case(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return r.returncode, r.stdout


def main():
    failed = 0
    for label, files, want_rc, want_lines in CASES:
        rc, out = run_case(files)
        named = [ln.split(" ")[0] for ln in out.splitlines() if ln and not ln.startswith("check-layers")]
        if rc != want_rc or sorted(named) != sorted(want_lines):
            failed += 1
            print(f"FAIL {label}: exit {rc} (want {want_rc}), named {named} (want {want_lines})\n{out}")
        else:
            print(f"ok   {label}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
