"""The benchmarks page's table, made from what ./dev bench prints."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", ".."))
from tools import bench_table  # noqa: E402


def line(name, measured, unit, limit, verdict):
    """A line as the bench program prints it."""
    return f"{name:<84} {measured:>9} {unit:<6} limit {limit:<6} {verdict}\n"


class BenchTableTest(unittest.TestCase):
    def test_rows(self):
        output = [
            line("tweens: frame of 5,000 running tweens", "0.267", "ms", "0.5", "ok"),
            line("net: one 4 MB frame | in reads / one of 400 KB", "12.9", "x", "12", "OVER"),
            line("events: steady send", "0", "allocs", "0", "ok"),
            line("widgets: one label changed: draw calls refilled", "1", "draw calls", "1", "ok"),
            line("scene: instantiate 10,000 objects / 1,000", "1.08e+03", "x", "12", "OVER"),
            "the city is on the screen\n",
            "lua_host: failed\n",
        ]
        self.assertEqual(list(bench_table.rows(output)), [
            "| tweens | frame of 5,000 running tweens | 0.267 | ms | 0.5 | ok |",
            "| net | one 4 MB frame \\| in reads / one of 400 KB | 12.9 | x | 12 | OVER |",
            "| events | steady send | 0 | allocs | 0 | ok |",
            "| widgets | one label changed: draw calls refilled | 1 | draw calls | 1 | ok |",
            "| scene | instantiate 10,000 objects / 1,000 | 1.08e+03 | x | 12 | OVER |",
            "| lua_host | (the group stopped with an error) |  |  |  | failed |",
        ])

    def test_replaces_only_between_the_markers(self):
        page = f"# Title\n\nbefore\n{bench_table.BEGIN}\nold\n{bench_table.END}\nafter\n"
        self.assertEqual(bench_table.replace_table(page, "new"),
                         f"# Title\n\nbefore\n{bench_table.BEGIN}\nnew\n{bench_table.END}\nafter\n")
        with self.assertRaises(ValueError):
            bench_table.replace_table("no markers", "new")


if __name__ == "__main__":
    unittest.main()
