#!/usr/bin/env python3
"""The code-shape check on a small tree of its own: each kind of fault is found, the look-alikes
just inside the limits are not.

  check_code_shape_test.py CHECK_CODE_SHAPE FIXTURE_ROOT
"""

import shutil
import subprocess
import sys
import unittest

CHECK, FIXTURE = sys.argv[1], sys.argv[2]


class CodeShapeCheck(unittest.TestCase):
    def test_names_every_fault_of_the_fixture_and_nothing_else(self):
        if shutil.which("ctags") is None:
            self.skipTest("universal-ctags is missing (scripts/install-deps installs it)")
        run = subprocess.run([sys.executable, CHECK, FIXTURE], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        faults = [line.strip() for line in run.stdout.splitlines() if line.startswith("  ")]
        self.assertEqual(faults, [
            "My/long.cpp:2: TooLong is 62 lines long",
            "app/wide.h:4: TWide has 41 public members",
            "document/state.cpp:3: variable (anonymous)::g_counter is mutable",
            "document/state.cpp:9: static local Next::calls is mutable",
        ])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
