"""Draws the sample's pictures, so that the repository holds no binary art.

python3 -m tools.sample_art DIR [--builtin FOLDER] writes into the asset tree DIR:
  Textures_A/crate.png          a wooden crate, 64 by 64 pixels
  CityArt_A/*.png               the city: its ground, buildings and trees, 100 pixels to a world unit
  UIArt_A/white.png             a plain white square that the windows' widgets tint
  UIArt_A/emoji.png             the chat's four emoji faces
  UI/LoadingStyle_A/white.png   the same, inside the boot window's style bundle, which opens alone
  Battle_A/soldier.gltf         the battle screen's skinned soldier (tools/make_soldier.py)
  WorldArt_A/, WorldFlags_A/    the world map screen's island, territories, sea and banners (tools/world_map_art.py)
  Hotel_A/*.gltf                the hotel's floor, crate and plant (tools/make_hotel.py)
and, with --builtin, into the package's built-in folder:
  Resources/UI/Common/white.png the same square, for the boot window and the alert
  Resources/UI/GameStart/keep.png the city's keep, the boot window's emblem
"""

import argparse
import math
import pathlib
import struct
import zlib

from tools import make_hotel, make_soldier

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
    """An 8-bit RGB picture from pixel(x, y), the top row first."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    return encode(width, height, 2, rows)


def encode(width: int, height: int, colour_type: int, rows: bytes) -> bytes:
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


class Canvas:
    """An RGBA picture drawn with a few filled shapes; y grows downwards as in the file."""

    def __init__(self, width: int, height: int, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(fill) for _ in range(width * height)]

    def put(self, x: int, y: int, colour) -> None:
        if 0 <= x < self.width and 0 <= y < self.height:
            rgba = colour if len(colour) == 4 else (*colour, 255)
            self.pixels[y * self.width + x] = list(rgba)

    def rect(self, x0: int, y0: int, x1: int, y1: int, colour) -> None:
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.put(x, y, colour)

    def polygon(self, points, colour) -> None:
        """Fills the polygon by the even-odd rule, sampling pixel centres."""
        top = max(0, int(min(p[1] for p in points)))
        bottom = min(self.height, int(math.ceil(max(p[1] for p in points))))
        for y in range(top, bottom):
            cy = y + 0.5
            crossings = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    crossings.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for left, right in zip(crossings[::2], crossings[1::2]):
                for x in range(max(0, int(math.ceil(left - 0.5))), min(self.width, int(math.ceil(right - 0.5)))):
                    self.put(x, y, colour)

    def ellipse(self, cx: float, cy: float, rx: float, ry: float, colour) -> None:
        for y in range(max(0, int(cy - ry)), min(self.height, int(cy + ry) + 1)):
            for x in range(max(0, int(cx - rx)), min(self.width, int(cx + rx) + 1)):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.put(x, y, colour)

    def png(self) -> bytes:
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for pixel in self.pixels[y * self.width:(y + 1) * self.width]:
                rows.extend(pixel)
        return encode(self.width, self.height, 6, bytes(rows))


def shade(colour, factor: float):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3])


def noise(x: int, y: int) -> float:
    """A repeatable value in [0, 1) for a pixel, for the speckles of grass and stone."""
    n = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return (n & 0xFFFF) / 65536


GRASS = (92, 150, 64)
ROAD = (186, 160, 112)
STONE = (168, 166, 158)
WATER = (64, 120, 176)


def ground() -> Canvas:
    """The land under the city: grass, two roads meeting at a stone square, a river along the bottom."""
    width, height = 400, 720
    canvas = Canvas(width, height)
    cx, cy = width // 2, 300
    for y in range(height):
        for x in range(width):
            bank = 596 + 14 * math.sin(x / 40)
            grain = noise(x // 3, y // 3)
            if y > bank:
                wave = (y - bank) % 16 < 2 and grain > 0.4
                colour = shade(WATER, 1.25 if wave else 0.95 + 0.1 * grain)
            elif y > bank - 8:
                colour = shade((200, 184, 130), 0.95 + 0.1 * grain)  # Sand.
            elif (x - cx) ** 2 + ((y - cy) * 1.3) ** 2 < 70 ** 2:
                tile = (x // 12 + y // 12) % 2
                colour = shade(STONE, (0.92 if tile else 1.02) + 0.06 * grain)
            elif abs(y - cy) < 16 or (abs(x - cx) < 14 and y < bank):
                colour = shade(ROAD, 0.94 + 0.12 * grain)
            else:
                colour = shade(GRASS, 0.9 + 0.2 * grain + (0.08 if grain > 0.97 else 0))
            canvas.pixels[y * width + x] = [*colour, 255]
    return canvas


def house(wall, roof, width: int = 64, height: int = 64) -> Canvas:
    """A house seen from the front and a little above: a wall with a door and windows, and a pitched roof."""
    canvas = Canvas(width, height)
    wall_top = height * 0.45
    canvas.ellipse(width / 2, height - 5, width * 0.46, 5, (0, 0, 0, 70))  # Its shadow.
    canvas.rect(int(width * 0.12), int(wall_top), int(width * 0.88), height - 6, wall)
    canvas.rect(int(width * 0.12), height - 10, int(width * 0.88), height - 6, shade(wall, 0.8))
    canvas.rect(int(width * 0.44), height - 24, int(width * 0.56), height - 6, (96, 62, 36))
    for left in (0.2, 0.66):
        canvas.rect(int(width * left), int(wall_top + 8), int(width * (left + 0.14)), int(wall_top + 18),
                    (80, 120, 160))
    canvas.polygon([(width * 0.04, wall_top + 2), (width * 0.5, height * 0.06), (width * 0.96, wall_top + 2)], roof)
    canvas.polygon([(width * 0.5, height * 0.06), (width * 0.96, wall_top + 2), (width * 0.5, wall_top + 2)],
                   shade(roof, 0.8))
    return canvas


def emoji() -> Canvas:
    """The chat's emoji: four round faces of 32 by 32 pixels in a row, sprites "1" to "4" of the chat's atlas."""
    canvas = Canvas(128, 32)
    faces = [(250, 204, 60, 255), (250, 160, 70, 255), (120, 190, 250, 255), (240, 110, 120, 255)]
    for index, colour in enumerate(faces):
        cx = index * 32 + 16
        canvas.ellipse(cx, 16, 14, 14, shade(colour, 0.7))
        canvas.ellipse(cx, 16, 12.5, 12.5, colour)
        for eye in (-5, 5):
            canvas.ellipse(cx + eye, 12, 2, 2.5, (60, 40, 30, 255))
        mouth = 3 if index != 3 else -2  # The last face frowns.
        for step in range(-6, 7):
            canvas.put(cx + step, int(21 + mouth * (1 - (step / 6) ** 2)), (60, 40, 30, 255))
    return canvas


def keep() -> Canvas:
    """The town hall: a stone keep with two towers, battlements and a banner."""
    width, height = 140, 150
    canvas = Canvas(width, height)
    canvas.ellipse(width / 2, height - 6, 66, 7, (0, 0, 0, 80))
    canvas.rect(30, 60, 110, height - 8, STONE)
    canvas.rect(30, height - 16, 110, height - 8, shade(STONE, 0.8))
    for left in (10, 100):
        canvas.rect(left, 40, left + 30, height - 8, shade(STONE, 0.9))
        canvas.polygon([(left - 4, 42), (left + 15, 6), (left + 34, 42)], (70, 90, 150))
        canvas.polygon([(left + 15, 6), (left + 34, 42), (left + 15, 42)], (56, 72, 124))
        canvas.rect(left + 11, 62, left + 19, 76, (40, 40, 48))
    for x in range(30, 110, 14):
        canvas.rect(x, 52, x + 8, 60, STONE)
    canvas.rect(58, 100, 82, height - 8, (92, 60, 34))
    canvas.ellipse(70, 100, 12, 10, (92, 60, 34))
    canvas.rect(69, 20, 71, 52, (60, 50, 40))
    canvas.polygon([(71, 20), (92, 26), (71, 32)], (200, 60, 52))
    return canvas


def tower() -> Canvas:
    width, height = 44, 96
    canvas = Canvas(width, height)
    canvas.ellipse(width / 2, height - 4, 20, 4, (0, 0, 0, 80))
    canvas.rect(8, 30, 36, height - 5, shade(STONE, 0.95))
    canvas.rect(8, height - 12, 36, height - 5, shade(STONE, 0.75))
    for x in range(6, 38, 8):
        canvas.rect(x, 24, x + 5, 30, shade(STONE, 0.95))
    canvas.rect(18, 44, 26, 58, (40, 40, 48))
    canvas.polygon([(4, 26), (22, 2), (40, 26)], (150, 70, 52))
    return canvas


def tree() -> Canvas:
    width, height = 36, 44
    canvas = Canvas(width, height)
    canvas.ellipse(18, 40, 14, 3.5, (0, 0, 0, 70))
    canvas.rect(16, 26, 20, 40, (110, 76, 44))
    canvas.ellipse(18, 18, 15, 15, (46, 108, 52))
    canvas.ellipse(14, 14, 8, 7, (70, 140, 70))
    return canvas


def field() -> Canvas:
    """A farm field of ripe and green rows inside a fence."""
    width, height = 110, 70
    canvas = Canvas(width, height)
    canvas.rect(0, 0, width, height, (122, 88, 52))
    for row in range(6):
        colour = (214, 186, 84) if row % 2 else (150, 170, 70)
        canvas.rect(5, 5 + row * 10, width - 5, 11 + row * 10, colour)
    for x in range(0, width, 10):
        canvas.rect(x, 0, x + 2, 4, (90, 60, 32))
        canvas.rect(x, height - 4, x + 2, height, (90, 60, 32))
    return canvas


def boat() -> Canvas:
    width, height = 70, 50
    canvas = Canvas(width, height)
    canvas.polygon([(4, 34), (66, 34), (56, 46), (14, 46)], (120, 78, 40))
    canvas.rect(33, 6, 36, 34, (80, 56, 32))
    canvas.polygon([(37, 8), (60, 30), (37, 30)], (236, 232, 220))
    canvas.polygon([(32, 12), (14, 30), (32, 30)], (220, 214, 200))
    return canvas


CITY = {
    "ground": ground,
    "keep": keep,
    "tower": tower,
    "tree": tree,
    "field": field,
    "boat": boat,
    "house_red": lambda: house((232, 220, 190), (184, 72, 56)),
    "house_brown": lambda: house((220, 204, 170), (130, 90, 60)),
    "house_blue": lambda: house((236, 228, 210), (70, 100, 150), 56, 58),
}


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tree", type=pathlib.Path, help="the asset tree to draw into")
    parser.add_argument("--builtin", type=pathlib.Path, help="the package's built-in folder to draw into")
    arguments = parser.parse_args()
    tree_root = arguments.tree
    (tree_root / "Textures_A").mkdir(parents=True, exist_ok=True)
    (tree_root / "Textures_A" / "crate.png").write_bytes(png(SIZE, SIZE, crate_pixel))
    city = tree_root / "CityArt_A"
    city.mkdir(parents=True, exist_ok=True)
    for name, draw in CITY.items():
        (city / f"{name}.png").write_bytes(draw().png())
    make_soldier.main(["make_soldier", str(tree_root / "Battle_A" / "soldier.gltf")])
    from tools import world_map_art  # It draws with this module's canvas.

    world_map_art.main(tree_root)
    make_hotel.main(["make_hotel", str(tree_root / "Hotel_A")])
    white = png(4, 4, lambda x, y: (255, 255, 255))
    (tree_root / "UIArt_A").mkdir(parents=True, exist_ok=True)
    (tree_root / "UIArt_A" / "white.png").write_bytes(white)
    (tree_root / "UIArt_A" / "emoji.png").write_bytes(emoji().png())
    (tree_root / "UI" / "LoadingStyle_A").mkdir(parents=True, exist_ok=True)
    (tree_root / "UI" / "LoadingStyle_A" / "white.png").write_bytes(white)
    if arguments.builtin:
        common = arguments.builtin / "Resources" / "UI" / "Common"
        common.mkdir(parents=True, exist_ok=True)
        (common / "white.png").write_bytes(white)
        boot = arguments.builtin / "Resources" / "UI" / "GameStart"
        boot.mkdir(parents=True, exist_ok=True)
        (boot / "keep.png").write_bytes(keep().png())


if __name__ == "__main__":
    main()
