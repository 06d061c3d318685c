"""The settings page lists the keys that the client and the sample's scripts read, no more and no less."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", ".."))
from tools import game_settings  # noqa: E402


class GameSettingsPageTest(unittest.TestCase):
    def test_the_page_lists_every_key_read_and_nothing_else(self):
        found, unread = game_settings.differences()
        self.assertEqual(unread, [], "read the settings as Settings::current().GetString(key, ...) with a fixed key")
        for heading, (missing, stale) in found.items():
            with self.subTest(heading=heading):
                self.assertEqual(missing, {}, "add these keys to docs/game-settings.md")
                self.assertEqual(stale, [], "remove these keys from docs/game-settings.md")


class ReaderTest(unittest.TestCase):
    """The ways a key is written where it is read, from a small tree of sources."""

    FILES = {
        "engine/device/settings.h": 'struct Settings { static constexpr std::string_view wrapKey = "wrapBound"; };\n',
        "client/net/net.h": 'struct Net { static constexpr const char* hostKey = "serverHost"; };\n',
        "client/net/net.cpp": r'''#include "client/net/net.h"
constexpr std::string_view portKey = "serverPort";
void F(const std::string& name) {
    Engine::Settings::current().GetString(hostKey, "127.0.0.1");
    Engine::Settings::current().GetInt(portKey);
    Settings::current()
        .GetBool("plainLiteral", false);
    Engine::Settings::current().GetInt(Engine::Settings::wrapKey, 1);
    // Engine::Settings::current().GetString("commentedOut");
    Engine::Settings::current().GetString(name);
    const Engine::Settings& all = Engine::Settings::current();
}
''',
        "engine/device/bindings.cpp": "return Settings::current();  // The scripts' access, by their keys.\n",
        "sample/assets/LuaScript/game/a.lua":
            'local url = Engine.Settings.GetString("cdnBase", "")\nEngine.Settings.GetInt(key)\n',
    }

    def test_reads_each_form_and_reports_what_it_cannot_follow(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in self.FILES.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            keys, unread = game_settings.client_keys(root)
            scripts, scripts_unread = game_settings.script_keys(root)
        self.assertEqual(sorted(keys), ["plainLiteral", "serverHost", "serverPort", "wrapBound"])
        self.assertEqual(keys["serverHost"], [os.path.join("client", "net", "net.cpp") + ":4"])
        self.assertEqual([problem.split(": ", 1)[1] for problem in unread],
                         ["the key name is no fixed text", "the settings are read in a form this does not follow"])
        self.assertEqual(list(scripts), ["cdnBase"])
        self.assertEqual(len(scripts_unread), 1)

    def test_page_tables_are_read_under_their_headings(self):
        page = (f"# Settings\n\n{game_settings.CLIENT_HEADING}\n\n| key | x |\n|---|---|\n| `a` | y |\n\n"
                f"{game_settings.SCRIPTS_HEADING}\n\n| `b` | z |\n")
        self.assertEqual(game_settings.documented(page, game_settings.CLIENT_HEADING), ["a"])
        self.assertEqual(game_settings.documented(page, game_settings.SCRIPTS_HEADING), ["b"])


if __name__ == "__main__":
    unittest.main()
