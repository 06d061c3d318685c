"""The soldier script writes the same model every time, with its skeleton, its three clips and their events."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "make_soldier.py")


class MakeSoldierTest(unittest.TestCase):
    def write(self, folder, name):
        path = os.path.join(folder, name)
        subprocess.run([sys.executable, SCRIPT, path], check=True)
        with open(path, "rb") as file:
            return file.read()

    def test_the_model_is_the_same_each_time_and_holds_its_clips(self):
        with tempfile.TemporaryDirectory() as folder:
            first, second = self.write(folder, "a.gltf"), self.write(folder, "b.gltf")
        self.assertEqual(first, second)
        model = json.loads(first)
        self.assertEqual(len(model["skins"][0]["joints"]), 17)
        clips = {clip["name"]: clip["extras"] for clip in model["animations"]}
        self.assertEqual(sorted(clips), ["attack", "idle", "walk"])
        self.assertEqual(clips["attack"]["wrapMode"], "Once")
        self.assertEqual([e["stringParameter"] for e in clips["walk"]["events"]], ["left", "right"])


if __name__ == "__main__":
    unittest.main()
