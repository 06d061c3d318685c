"""Draws the world map screen's pictures into an asset tree (called by tools.sample_art).

WorldArt_A/island.png      the island, 170 by 280 pixels at 50 pixels a unit, the sea around it clear
WorldArt_A/land_N.png      territory N (1 to 6): white where the territory is, clear elsewhere, the island's size
WorldArt_A/edge_N.png      the outline of territory N, three pixels wide on its inner side, the island's size
WorldArt_A/sea.png         one segment of the endless sea, 180 by 400 pixels
WorldArt_A/dot.png         a dot of a marching route, 96 pixels across
WorldArt_A/town.png        a town's emblem
WorldArt_A/quad.gltf       a square of one unit in the xy plane, the mesh the outlines are drawn on
WorldArt_A/flags.png,      two banners of 32 by 32 pixels side by side: the atlas of the banners, and the texture of
WorldFlags_A/flags.png     its material, which loads late
"""

import base64
import json
import math
import pathlib
import struct

from tools.sample_art import Canvas, encode, noise

WIDTH, HEIGHT = 170, 280
# Territory seeds in pixels, y from the top; territory N is the part of the island nearest seed N.
SEEDS = [(45, 55), (125, 60), (40, 145), (120, 140), (55, 230), (125, 225)]
SEA = (52, 104, 160)
FOAM = (120, 170, 214)
SAND = (222, 204, 150)


def inside_island(x: int, y: int) -> bool:
    dx, dy = (x + 0.5 - WIDTH / 2) / 80, (y + 0.5 - HEIGHT / 2) / 132
    angle = math.atan2(dy, dx)
    return dx * dx + dy * dy <= 1 + 0.07 * math.sin(5 * angle) + 0.04 * math.cos(3 * angle)


def territories() -> list[int]:
    """The territory (1 to 6) of every pixel, 0 for the sea; rows from the top."""
    owner = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if not inside_island(x, y):
                owner.append(0)
                continue
            # A wobble in the distances bends the straight cell borders a little.
            wobble = 6 * math.sin(x / 9.0) * math.cos(y / 11.0)
            distances = [math.hypot(x - sx, y - sy) + wobble * (i % 2 * 2 - 1) for i, (sx, sy) in enumerate(SEEDS)]
            owner.append(1 + distances.index(min(distances)))
    return owner


def rgba_png(width: int, height: int, pixels) -> bytes:
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixels(x, y))
    return encode(width, height, 6, bytes(rows))


def outline(owner: list[int], territory: int) -> set[int]:
    """Pixels of the territory that lie within two pixels of another territory or the sea."""
    edge = set()
    for index, value in enumerate(owner):
        if value != territory:
            continue
        x, y = index % WIDTH, index // WIDTH
        for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
            if not (0 <= nx < WIDTH and 0 <= ny < HEIGHT) or owner[ny * WIDTH + nx] != territory:
                edge.add(index)
                break
    grown = set(edge)
    for _ in range(2):
        for index in list(grown):
            x, y = index % WIDTH, index // WIDTH
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if 0 <= nx < WIDTH and 0 <= ny < HEIGHT and owner[ny * WIDTH + nx] == territory:
                    grown.add(ny * WIDTH + nx)
    return grown


def island(owner: list[int]) -> bytes:
    def pixel(x: int, y: int):
        if owner[y * WIDTH + x] == 0:
            return (0, 0, 0, 0)
        near_sea = any(not (0 <= x + dx < WIDTH and 0 <= y + dy < HEIGHT) or owner[(y + dy) * WIDTH + x + dx] == 0
                       for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2)))
        if near_sea:
            return (*SAND, 255)
        n = noise(x, y)
        return (int(120 + 30 * n), int(150 + 25 * n), int(84 + 10 * n), 255)

    return rgba_png(WIDTH, HEIGHT, pixel)


def sea() -> bytes:
    width, height = 180, 400

    def pixel(x: int, y: int):
        # Short crests in staggered rows.
        column = (x + (y // 20) * 15) % 30
        crest = y % 20 == 10 and 6 <= column < 20
        return (*(FOAM if crest else SEA), 255)

    return rgba_png(width, height, pixel)


def dot() -> bytes:
    # Large: the trail scales its dots down to 0.15 and less.
    canvas = Canvas(96, 96)
    canvas.ellipse(48, 48, 46, 46, (120, 40, 30, 255))
    canvas.ellipse(48, 48, 30, 30, (230, 80, 50, 255))
    return canvas.png()


def town() -> bytes:
    canvas = Canvas(24, 24)
    canvas.rect(4, 10, 20, 22, (226, 214, 188, 255))
    canvas.polygon([(2, 11), (12, 2), (22, 11)], (176, 64, 48, 255))
    canvas.rect(10, 15, 14, 22, (90, 60, 40, 255))
    return canvas.png()


def flags() -> bytes:
    canvas = Canvas(64, 32)
    for left, colour in ((0, (200, 40, 40, 255)), (32, (40, 80, 200, 255))):
        canvas.rect(left + 4, 2, left + 7, 30, (80, 60, 40, 255))
        canvas.polygon([(left + 7, 3), (left + 29, 10), (left + 7, 17)], colour)
    return canvas.png()


def quad() -> dict:
    # The file is right-handed and the engine mirrors x on import, so x is written negated. glTF counts v from the
    # image's top.
    corners = [(-0.5, -0.5, 0, 1), (0.5, -0.5, 1, 1), (0.5, 0.5, 1, 0), (-0.5, 0.5, 0, 0)]
    positions = b"".join(struct.pack("<3f", -x, y, 0) for x, y, _, _ in corners)
    uvs = b"".join(struct.pack("<2f", u, v) for _, _, u, v in corners)
    indices = struct.pack("<6H", 0, 1, 2, 0, 2, 3)
    data = positions + uvs + indices
    return {
        "asset": {"version": "2.0", "generator": "world_map_art.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "quad", "mesh": 0}],
        "meshes": [{"name": "quad", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2}]}],
        "buffers": [{"byteLength": len(data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48},
                        {"buffer": 0, "byteOffset": 48, "byteLength": 32},
                        {"buffer": 0, "byteOffset": 80, "byteLength": 12}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
                       "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0]},
                      {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC2"},
                      {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"}],
    }


def main(tree_root: pathlib.Path) -> None:
    art = tree_root / "WorldArt_A"
    art.mkdir(parents=True, exist_ok=True)
    owner = territories()
    (art / "island.png").write_bytes(island(owner))
    for territory in range(1, len(SEEDS) + 1):
        (art / f"land_{territory}.png").write_bytes(rgba_png(
            WIDTH, HEIGHT, lambda x, y: (255, 255, 255, 255) if owner[y * WIDTH + x] == territory else (0, 0, 0, 0)))
        edge = outline(owner, territory)
        (art / f"edge_{territory}.png").write_bytes(rgba_png(
            WIDTH, HEIGHT, lambda x, y: (255, 255, 255, 255) if y * WIDTH + x in edge else (0, 0, 0, 0)))
    (art / "sea.png").write_bytes(sea())
    (art / "dot.png").write_bytes(dot())
    (art / "town.png").write_bytes(town())
    (art / "quad.gltf").write_text(json.dumps(quad(), indent=1))
    banners = tree_root / "WorldFlags_A"
    banners.mkdir(parents=True, exist_ok=True)
    # The atlas's own texture, for its sizes, and the one its late material draws with.
    (art / "flags.png").write_bytes(flags())
    (banners / "flags.png").write_bytes(flags())
