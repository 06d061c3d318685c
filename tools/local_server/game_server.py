"""The game-protocol server: a TCP listener speaking the frame format of `frames`, one codec per connection.

What a client sends decides what it gets (command name: payload):
    echo:   any bytes       the same frame back
    burst:  "N"             N frames "burst" with payloads "0" .. "N-1", written at once
    mode:   "cut"/"whole"   from now on write replies in pieces of odd sizes with short pauses, or whole
    fault:  "bad_magic"     a frame whose magic is 0x1DEE
            "bad_check"     an echo frame with its check byte altered
            "oversize"      a header announcing 4194305 data bytes
            "bad_gzip"      a frame flagged as gzip whose data is not gzip
            "close"         the server closes the stream
    login:  game.LoginRequest (protobuf)   "login" with a game.LoginResponse: result 0 for any account
    time:   anything        "time" with a game.ServerTime of now
Frames of other names are ignored. A stream the server cannot decode is closed.
"""

import socket
import socketserver
import threading
import time

from . import frames

CUT_SIZES = (1, 3, 7, 2, 13, 5, 11, 4093, 17)


def _varint(value):
    value &= (1 << 64) - 1
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def _field(number, wire, payload):
    return _varint(number << 3 | wire) + payload


def _int_field(number, value):
    return _field(number, 0, _varint(value)) if value else b""


def _text_field(number, text):
    data = text.encode("utf-8")
    return _field(number, 2, _varint(len(data)) + data) if data else b""


def _read_varint(data, at):
    value = shift = 0
    while True:
        if at >= len(data) or shift > 63:
            raise ValueError("a truncated varint")
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def parse_message(data):
    """The fields of a protobuf message as {number: value}; length-delimited fields stay bytes."""
    fields, at = {}, 0
    while at < len(data):
        key, at = _read_varint(data, at)
        number, wire = key >> 3, key & 7
        if wire == 0:
            fields[number], at = _read_varint(data, at)
        elif wire == 2:
            length, at = _read_varint(data, at)
            fields[number], at = bytes(data[at:at + length]), at + length
        else:
            raise ValueError(f"wire type {wire} is not used by these messages")
    return fields


def now_ms():
    return int(time.time() * 1000)


def login_answer(request):
    fields = parse_message(request)
    account = fields.get(1, b"").decode("utf-8", errors="replace")
    player_id = 10000 + sum(account.encode()) if account else 10000
    return (_int_field(1, 0) + _int_field(2, player_id) + _text_field(3, "player-" + account) +
            _int_field(4, now_ms()))


class GameHandler(socketserver.BaseRequestHandler):
    def setup(self):
        self.codec = frames.FrameCodec()
        self.cut = False
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def _write(self, data):
        if not self.cut:
            self.request.sendall(data)
            return
        at = index = 0
        while at < len(data):
            size = CUT_SIZES[index % len(CUT_SIZES)]
            self.request.sendall(data[at:at + size])
            at += size
            index += 1
            time.sleep(0.002)

    def _reply(self, command, payload):
        self._write(self.codec.encode(command, payload))

    def _fault(self, kind):
        if kind == "close":
            return False
        if kind == "bad_magic":
            frame = bytearray(self.codec.encode("echo", b"x"))
            frame[1] = 0xEE
        elif kind == "bad_check":
            frame = bytearray(self.codec.encode("echo", b"checked"))
            frame[3] ^= 0x5A
        elif kind == "oversize":
            name = b"big"
            frame = (frames.MAGIC.to_bytes(2, "big") + bytes((0, 0)) + len(name).to_bytes(2, "big") + name +
                     (frames.MAX_DATA + 1).to_bytes(4, "big", signed=True) + b"\0" * 16)
        elif kind == "bad_gzip":
            # Encoded as a small payload, then flagged as gzip: the data is scrambled correctly but is no gzip.
            frame = bytearray(self.codec.encode("echo", b"this is not gzip data"))
            frame[2] = 1
        else:
            return True
        self._write(bytes(frame))
        return True

    def _answer(self, command, payload):
        """False when the stream should close."""
        if command == "echo":
            self._reply(command, payload)
        elif command == "burst":
            count = int(payload.decode() or "0")
            self._write(b"".join(self.codec.encode("burst", str(i).encode()) for i in range(count)))
        elif command == "mode":
            self.cut = payload == b"cut"
        elif command == "fault":
            return self._fault(payload.decode(errors="replace"))
        elif command == "login":
            self._reply("login", login_answer(payload))
        elif command == "time":
            self._reply("time", _int_field(1, now_ms()))
        return True

    def handle(self):
        try:
            while not self.server.stopping.is_set():
                received = self.request.recv(65536)
                if not received:
                    return
                for command, payload in self.codec.feed(received):
                    if not self._answer(command, payload):
                        return
        except (frames.FrameError, OSError, ValueError, EOFError):
            return


class GameServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, stopping):
        super().__init__(("127.0.0.1", 0), GameHandler)
        self.stopping = stopping

    @property
    def port(self):
        return self.server_address[1]


def serve_in_background(server):
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    return thread
