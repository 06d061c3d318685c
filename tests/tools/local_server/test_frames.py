import gzip
import unittest

from tools.local_server.frames import FrameCodec, FrameError


class FramesTest(unittest.TestCase):
    def test_a_frame_split_anywhere_decodes_once(self):
        sender = FrameCodec()
        frame = sender.encode("login", b"player 7")
        self.assertEqual(frame[:2], b"\x1d\xef")
        self.assertEqual(frame[2], 0)
        self.assertEqual(len(frame), 10 + 5 + 8)
        for split in range(len(frame) + 1):
            receiver = FrameCodec()
            got = receiver.feed(frame[:split]) + receiver.feed(frame[split:])
            self.assertEqual(got, [("login", b"player 7")], split)
            self.assertEqual(receiver._receive.value, 1)

    def test_two_frames_and_a_start_in_one_read(self):
        sender, receiver = FrameCodec(), FrameCodec()
        stream = sender.encode("a", b"1") + sender.encode("b", b"") + sender.encode("c", b"33")
        self.assertEqual(receiver.feed(stream[:-2]), [("a", b"1"), ("b", b"")])
        self.assertEqual(receiver.feed(stream[-2:]), [("c", b"33")])

    def test_large_payloads_are_gzipped_and_checked_after_compression(self):
        sender, receiver = FrameCodec(), FrameCodec()
        self.assertEqual(sender.encode("x", bytes(4095))[2], 0)
        big = bytes(range(256)) * 16
        frame = sender.encode("x", big)
        self.assertEqual(frame[2], 1)
        receiver.feed(FrameCodec().encode("x", bytes(4095)))  # keeps the counters in step
        self.assertEqual(receiver.feed(frame), [("x", big)])
        # The data is the gzip form, scrambled: its length is that of the gzip form.
        self.assertEqual(int.from_bytes(frame[7:11], "big"), len(gzip.compress(big)))

    def test_empty_payload_has_check_zero_and_any_is_accepted(self):
        frame = bytearray(FrameCodec().encode("ping", b""))
        self.assertEqual(frame[3], 0)
        frame[3] = 0x55
        receiver = FrameCodec()
        self.assertEqual(receiver.feed(bytes(frame)), [("ping", b"")])

    def test_counter_wraps_to_zero(self):
        sender, receiver = FrameCodec(wrap=3), FrameCodec(wrap=3)
        stream = b"".join(sender.encode("n", bytes([i, 100])) for i in range(5))
        self.assertEqual(sender._send.value, 2)  # 1, 2, 0, 1, 2
        self.assertEqual([data for _, data in receiver.feed(stream)], [bytes([i, 100]) for i in range(5)])
        with self.assertRaises(FrameError):  # a peer with another bound fails the check at the wrap
            FrameCodec(wrap=5).feed(stream)

    def test_faults(self):
        sender = FrameCodec()
        good = sender.encode("a", b"1")
        bad = bytearray(sender.encode("b", b"2"))
        bad[3] ^= 0xFF
        after = sender.encode("c", b"3")
        with self.assertRaises(FrameError) as caught:
            FrameCodec().feed(good + bytes(bad) + after)
        self.assertEqual(caught.exception.frames, [("a", b"1")])
        self.assertEqual(caught.exception.command, "b")
        self.assertTrue(str(caught.exception).startswith("Close channel because of invalid summary:"))

        with self.assertRaisesRegex(FrameError, "magic not match: 0x7662"):
            FrameCodec().feed(b"\x1d\xee" + bytes(8))
        for length in (-1, 4194305):
            header = b"\x1d\xef\x00\x00\x00\x00" + length.to_bytes(4, "big", signed=True)
            with self.assertRaisesRegex(FrameError, "data length"):
                FrameCodec().feed(header)


if __name__ == "__main__":
    unittest.main()
