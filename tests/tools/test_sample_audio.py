"""The sample's generated sounds: readable WAV files and a bank whose table points at its media."""

import io
import json
import os
import struct
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import sample_audio  # noqa: E402


class SampleAudioTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        sample_audio.main(["sample_audio.py", cls.folder.name])

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def read(self, name):
        with open(os.path.join(self.folder.name, name), "rb") as file:
            return file.read()

    def test_music_streams_and_click_is_short(self):
        for name, shortest, longest in (("music.wav", 10.5, 20), ("click.wav", 0.01, 0.1)):
            with wave.open(io.BytesIO(self.read(name))) as sound:
                seconds = sound.getnframes() / sound.getframerate()
                self.assertEqual((sound.getnchannels(), sound.getsampwidth()), (1, 2), name)
                self.assertTrue(shortest <= seconds <= longest, (name, seconds))

    def test_bank_table_points_at_readable_media(self):
        bank = self.read("Voice.bnk")
        self.assertEqual(bank[:4], b"SBNK")
        version, length = struct.unpack("<II", bank[4:12])
        self.assertEqual(version, 1)
        table = json.loads(bank[12:12 + length])
        media = bank[12 + length:]
        for entry in table["media"]:
            data = media[entry["offset"]:entry["offset"] + entry["size"]]
            self.assertEqual(len(data), entry["size"])
            with wave.open(io.BytesIO(data)) as sound:
                self.assertGreater(sound.getnframes(), 0)
        names = {entry["name"] for entry in table["media"]}
        for event, actions in table["events"].items():
            for action in actions:
                if action["action"] == "play":
                    self.assertIn(action["media"], names, event)
        self.assertEqual(set(table["events"]), {"Play_Click", "Play_Blip", "Stop_Blip"})


if __name__ == "__main__":
    unittest.main()
