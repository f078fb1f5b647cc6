#!/usr/bin/env python3
"""The layer check on a small tree of its own: each kind of fault is found, look-alikes are not.

  check_layers_test.py CHECK_LAYERS FIXTURE_ROOT
"""

import subprocess
import sys
import unittest

CHECK, FIXTURE = sys.argv[1], sys.argv[2]


class LayerCheck(unittest.TestCase):
    def test_names_every_fault_of_the_fixture_and_nothing_else(self):
        run = subprocess.run([sys.executable, CHECK, FIXTURE], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        faults = [line for line in run.stdout.splitlines() if not line.endswith("nothing below it may use it.")]
        self.assertEqual(faults, [
            "My/text.cpp:3: includes umain.h, a header of the window (app/)",
            "check/fit.cpp:1: includes app/umain.h, a header of the window (app/)",
            "check/fit.cpp:2: includes the Qt header QtCore/QString; check/ is built without Qt",
            "report/picture.cpp:3: includes <app/umain.h>, a header of the window (app/)",
            "inspect/CMakeLists.txt: sunvera-inspect links Sunvera, a target of the window (app/)",
        ])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
