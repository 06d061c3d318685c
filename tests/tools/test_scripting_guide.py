"""The guides show their examples as the files that the tests run, word for word."""

import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


class ScriptingGuideTest(unittest.TestCase):
    def test_examples_are_the_files_the_tests_run(self):
        for page_name, marker, path in [
                ("scripting.md", "example", "tests/scenarios/scripting_guide.lua"),
                ("scripting.md", "minimal game", "docs/examples/minimal-game/LuaScript/GameLuaMain.lua"),
                ("scripting.md", "minimal first screen", "docs/examples/minimal-game/LuaScript/first_screen.lua"),
                ("scripts-database.md", "database requests", "tests/scenarios/database_requests.lua"),
                ("first-window.md", "window template", "docs/examples/first-window/UI/Hello/Hello.prefab"),
                ("first-window.md", "window class", "docs/examples/first-window/LuaScript/hello/window.lua"),
                ("first-window.md", "window first screen",
                 "docs/examples/first-window/LuaScript/first_screen.lua"),
                ("first-list.md", "list template", "tests/apps/first_day_game/tree/UI/Day/Rows.prefab"),
                ("first-list.md", "list item", "tests/apps/first_day_game/tree/LuaScript/day/row.lua"),
                ("first-list.md", "list window", "tests/apps/first_day_game/tree/LuaScript/day/rows_window.lua"),
                ("first-list.md", "list rows", "tests/apps/first_day_game/tree/LuaScript/day/scores.lua"),
                ("first-list.md", "list first screen", "tests/apps/first_day_game/tree/LuaScript/first_screen.lua")]:
            with open(os.path.join(ROOT, "docs", page_name), encoding="utf-8") as file:
                page = file.read()
            with self.subTest(path=path):
                shown = re.search(f"<!-- {marker}: begin -->\n```\\w+\n(.*?)```\n<!-- {marker}: end -->", page, re.S)
                self.assertIsNotNone(shown, f"the guide has no {marker} block")
                with open(os.path.join(ROOT, path), encoding="utf-8") as file:
                    self.assertEqual(shown.group(1), file.read(), f"copy {path} into the guide")


if __name__ == "__main__":
    unittest.main()
