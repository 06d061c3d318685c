"""The scripting guide shows its worked example as the scenario that the tests run, word for word."""

import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


class ScriptingGuideTest(unittest.TestCase):
    def test_example_is_the_scenario(self):
        with open(os.path.join(ROOT, "docs", "scripting.md"), encoding="utf-8") as file:
            page = file.read()
        shown = re.search(r"<!-- example: begin -->\n```lua\n(.*?)```\n<!-- example: end -->", page, re.S)
        self.assertIsNotNone(shown, "the guide has no example block")
        with open(os.path.join(ROOT, "tests", "scenarios", "scripting_guide.lua"), encoding="utf-8") as file:
            self.assertEqual(shown.group(1), file.read(), "copy tests/scenarios/scripting_guide.lua into the guide")


if __name__ == "__main__":
    unittest.main()
