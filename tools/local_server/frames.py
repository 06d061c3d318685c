"""The game server's frame format over one TCP stream, both directions.

A frame, integers big-endian: magic 0x1DEF (2 bytes), compression flag (1: the data is gzip), check byte, name
length N (2), the command name (N bytes of UTF-8), data length L (signed, 4), L data bytes. Payloads of 4096 bytes
and more are gzipped. Every payload is then scrambled with a counter per direction, and the check byte is the
scrambled 8-bit sum of the bytes before scrambling. Both ends step their counters in stream order.
"""

import gzip

MAGIC = 0x1DEF
HEADER_SIZE = 10  # the smallest frame: no name, no data
COMPRESS_FROM = 4096
MAX_DATA = 4194304
DEFAULT_WRAP = 2147483647  # the counter's wrap bound; the client reads its own from its settings


class FrameError(ValueError):
    """The stream cannot go on. `frames` holds what was decoded before the fault; `command` names the frame whose
    check failed, if that was the fault."""

    def __init__(self, message, frames=(), command=None):
        super().__init__(message)
        self.frames = list(frames)
        self.command = command


class _Counter:
    def __init__(self, wrap):
        self.wrap = wrap
        self.value = 0

    def keys(self):
        """Steps the counter and gives the two key bytes of the next payload."""
        self.value += 1
        if self.value == self.wrap:
            self.value = 0
        a = ~self.value & 0xFF
        b = ((a << 4) | (a >> 4)) & 0xFF
        return a, ~b & 0xFF


def _scramble(byte, a, not_b):
    return ((a + byte) & 0xFF) ^ not_b


def _unscramble(byte, a, not_b):
    return ((byte ^ not_b) - a) & 0xFF


class FrameCodec:
    """Encodes frames for one direction and decodes the other's. `clear` starts a new connection."""

    def __init__(self, wrap=DEFAULT_WRAP):
        if not 0 < wrap <= 2147483647:
            raise ValueError("the wrap bound is a positive 32-bit integer")
        self._send = _Counter(wrap)
        self._receive = _Counter(wrap)
        self._pending = bytearray()

    def clear(self):
        self._send.value = self._receive.value = 0
        self._pending.clear()

    def encode(self, command, payload):
        payload = bytes(payload)
        flag = 0
        if len(payload) >= COMPRESS_FROM:
            payload, flag = gzip.compress(payload), 1
        a, not_b = self._send.keys()
        check = _scramble(sum(payload) & 0xFF, a, not_b) if payload else 0
        data = bytes(_scramble(byte, a, not_b) for byte in payload)
        name = command.encode("utf-8")
        if len(name) > 0xFFFF:
            raise ValueError("a command name has at most 65535 bytes")
        return (MAGIC.to_bytes(2, "big") + bytes((flag, check)) + len(name).to_bytes(2, "big") + name +
                len(data).to_bytes(4, "big", signed=True) + data)

    def feed(self, received):
        """Takes bytes as they came off the stream and returns the (command, payload) pairs now complete. An
        incomplete frame waits for the next call. Raises `FrameError` on a bad magic, length or check byte."""
        self._pending += received
        frames = []
        while len(self._pending) >= HEADER_SIZE:
            pending = self._pending
            magic = int.from_bytes(pending[0:2], "big")
            if magic != MAGIC:
                raise FrameError(f"Close channel because of magic not match: 0x{magic}", frames)
            flag, check = pending[2], pending[3]
            name_length = int.from_bytes(pending[4:6], "big")
            if len(pending) < 6 + name_length + 4:
                break
            command = pending[6:6 + name_length].decode("utf-8", errors="replace")
            length = int.from_bytes(pending[6 + name_length:10 + name_length], "big", signed=True)
            if length < 0 or length > MAX_DATA:
                raise FrameError(f"Close channel because of a data length of {length} bytes", frames)
            end = 10 + name_length + length
            if len(pending) < end:
                break
            a, not_b = self._receive.keys()
            data = bytes(_unscramble(byte, a, not_b) for byte in pending[10 + name_length:end])
            del pending[:end]
            if data and _unscramble(check, a, not_b) != sum(data) & 0xFF:
                raise FrameError(f"Close channel because of invalid summary:{check}", frames, command)
            frames.append((command, gzip.decompress(data) if flag == 1 else data))
        return frames
