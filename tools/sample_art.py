"""Draws the sample's pictures, so that the repository holds no binary art.

python3 -m tools.sample_art DIR writes DIR/Textures_A/crate.png: a wooden crate, 64 by 64 pixels.
It also writes DIR/Battle_A/soldier.gltf, the battle screen's skinned soldier (tools/make_soldier.py).
"""

import argparse
import pathlib
import struct
import zlib

from tools import make_soldier

SIZE = 64
BORDER = 6  # Pixels of the frame around the planks.
PLANK = 10  # Pixels of one plank.
BRACE = 4  # Half the width of the diagonal brace.

LIGHT = (196, 140, 72)
DARK = (120, 78, 36)
FRAME = (92, 58, 26)
NAIL = (40, 40, 44)


def crate_pixel(x: int, y: int) -> tuple[int, int, int]:
    inner = BORDER <= x < SIZE - BORDER and BORDER <= y < SIZE - BORDER
    if not inner:
        corner = (x < BORDER or x >= SIZE - BORDER) and (y < BORDER or y >= SIZE - BORDER)
        return NAIL if corner and (x + y) % 3 == 0 else FRAME
    if abs(x - y) <= BRACE:
        return FRAME
    return DARK if (y - BORDER) % PLANK == 0 else LIGHT


def png(width: int, height: int, pixel) -> bytes:
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB.
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("tree", type=pathlib.Path, help="the asset tree to draw into")
    tree = parser.parse_args().tree
    (tree / "Textures_A").mkdir(parents=True, exist_ok=True)
    (tree / "Textures_A" / "crate.png").write_bytes(png(SIZE, SIZE, crate_pixel))
    make_soldier.main(["make_soldier", str(tree / "Battle_A" / "soldier.gltf")])


if __name__ == "__main__":
    main()
