"""The log messages page lists what the client's code logs, no more and no less."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", ".."))
from tools import log_messages  # noqa: E402


class LogMessagesPageTest(unittest.TestCase):
    def test_the_page_lists_every_logged_message_and_nothing_else(self):
        missing, stale = log_messages.differences()
        self.assertEqual(missing, {}, "add these messages to docs/log-messages.md")
        self.assertEqual(stale, [], "remove these lines from docs/log-messages.md")


class ExtractorTest(unittest.TestCase):
    """The ways the client's code builds a logged text, read from a small tree of sources."""

    HEADER = 'struct Names { static constexpr const char* noList = "列表为空"; };\n'
    SOURCE = r'''#include "client/ui/names.h"
constexpr std::string_view prefix = "数据库";
void F(const std::string& path, int code, bool on, const std::exception& error) {
    Engine::Console::LogError("plain text");
    Engine::Console::Log(fmt::format("下载失败:{} 错误码:{{{}}}", path, code));
    LogManager::instance().LogWarning(Engine::Value("窗口：" + path + ",msg:" + error.what()));
    Log().LogNormal(std::string(prefix) + path);
    Engine::Console::LogError(Names::noList);
    Engine::Console::Log(fmt::format("open:{}", on ? "True" : "False"));
    LogManager::instance().LuaLog(Engine::Value("line one\n" + path), LogManager::WARNING);
    Engine::Console::Write(Engine::LogType::Warning, "written " + path);
    Engine::Console::LogError(error.what());  // A value handed on has no text of its own.
    // Engine::Console::Log("commented out");
    Engine::Console::LogError(path + ": " + error.what());
}
'''

    def test_reads_each_form_of_a_logged_text(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "client", "ui"))
            with open(os.path.join(root, "client", "ui", "names.h"), "w", encoding="utf-8") as file:
                file.write(self.HEADER)
            with open(os.path.join(root, "client", "ui", "f.cpp"), "w", encoding="utf-8") as file:
                file.write(self.SOURCE)
            found = log_messages.messages(root)
        self.assertEqual(sorted(found), sorted([
            "plain text",
            "下载失败:… 错误码:{…}",
            "窗口：…,msg:…",
            "数据库…",
            "列表为空",
            "open:…",
            "line one …",
            "written …",
        ]))
        self.assertEqual(found["plain text"], [os.path.join("client", "ui", "f.cpp") + ":4"])

    def test_page_rows_are_read_back_with_their_bars(self):
        page = "| message | meaning |\n|---|---|\n| `a \\|\\| b` | x |\n| `…: c` | y |\nprose `not a row`\n"
        self.assertEqual(log_messages.documented(page), ["a || b", "…: c"])


if __name__ == "__main__":
    unittest.main()
