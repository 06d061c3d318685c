import socket
import threading
import unittest

from tools.local_server.frames import FrameCodec, FrameError
from tools.local_server.game_server import GameServer, parse_message, serve_in_background


class GameServerTest(unittest.TestCase):
    def setUp(self):
        self.stopping = threading.Event()
        self.server = GameServer(self.stopping)
        serve_in_background(self.server)
        self.stream = socket.create_connection(("127.0.0.1", self.server.port), timeout=5)
        self.codec = FrameCodec()

    def tearDown(self):
        self.stream.close()
        self.stopping.set()
        self.server.shutdown()
        self.server.server_close()

    def exchange(self, frames, count):
        self.stream.sendall(b"".join(self.codec.encode(name, payload) for name, payload in frames))
        got = []
        while len(got) < count:
            got += self.codec.feed(self.stream.recv(65536))
        return got

    def test_echo_burst_cut_writes_and_login(self):
        self.assertEqual(self.exchange([("echo", b"hi"), ("burst", b"3")], 4),
                         [("echo", b"hi"), ("burst", b"0"), ("burst", b"1"), ("burst", b"2")])
        big = bytes(range(256)) * 40
        self.assertEqual(self.exchange([("mode", b"cut"), ("echo", big)], 1), [("echo", big)])
        (name, answer), = self.exchange([("login", b"\x0a\x03ann")], 1)
        fields = parse_message(answer)
        self.assertEqual((name, fields.get(1, 0), fields[3]), ("login", 0, b"player-ann"))
        self.assertGreater(fields[4], 1_700_000_000_000)

    def test_faults_break_the_stream_as_asked(self):
        for fault, expected in (("bad_magic", "magic not match: 0x7662"), ("bad_check", "invalid summary"),
                                ("oversize", "4194305")):
            with self.subTest(fault=fault):
                self.tearDown()
                self.setUp()
                self.stream.sendall(self.codec.encode("fault", fault.encode()))
                with self.assertRaisesRegex(FrameError, expected):
                    while True:
                        self.codec.feed(self.stream.recv(65536))
        self.stream.sendall(self.codec.encode("fault", b"close"))
        self.assertEqual(self.stream.recv(10), b"")


if __name__ == "__main__":
    unittest.main()
