"""Writes the hotel screen's models, so that the repository holds no binary art.

python3 -m tools.make_hotel DIR writes into DIR:
  floor_walkable.gltf  the lobby's floor, 6 by 10 units round the origin; pack bakes its walkable graph
  crate.gltf           a unit box standing on the origin, one material
  plant.gltf           a potted plant standing on the origin: a pot and leaves of two materials
"""

import base64
import json
import pathlib
import sys

from tools.make_soldier import FLOAT, UNSIGNED_INT, Buffer, box

FLOOR_HALF = (3.0, 5.0)


def flat(rows):
    return [v for row in rows for v in row]


def face_uvs(count):
    """Every face is four corners in turn round it; each face gets the whole of the texture."""
    return [(0, 0), (0, 1), (1, 1), (1, 0)] * (count // 4)


def primitive(buffer, positions, normals, indices, material):
    count = len(positions)
    return {
        "attributes": {
            "POSITION": buffer.add("f", flat(positions), count, "VEC3", FLOAT, 34962, minmax=True),
            "NORMAL": buffer.add("f", flat(normals), count, "VEC3", FLOAT, 34962),
            "TEXCOORD_0": buffer.add("f", flat(face_uvs(count)), count, "VEC2", FLOAT, 34962),
        },
        "indices": buffer.add("I", indices, len(indices), "SCALAR", UNSIGNED_INT, 34963),
        "material": material,
    }


def model(name, parts, materials):
    """One node with one mesh; `parts` are (positions, normals, indices, material index)."""
    buffer = Buffer()
    primitives = [primitive(buffer, *part) for part in parts]
    return {
        "asset": {"version": "2.0", "generator": "make_hotel.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": primitives}],
        "materials": [{"name": m, "pbrMetallicRoughness": {"baseColorFactor": c, "metallicFactor": 0.0}}
                      for m, c in materials],
        "buffers": [{"byteLength": len(buffer.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(buffer.data).decode()}],
        "bufferViews": buffer.views,
        "accessors": buffer.accessors,
    }


def floor():
    hx, hz = FLOOR_HALF
    positions = [(-hx, 0, -hz), (hx, 0, -hz), (hx, 0, hz), (-hx, 0, hz)]
    # Wound as make_soldier's boxes are, which the client draws from outside: the floor faces up.
    return model("floor", [(positions, [(0, 1, 0)] * 4, [0, 1, 2, 0, 2, 3], 0)],
                 [("carpet", [0.62, 0.18, 0.2, 1])])


def crate():
    return model("crate", [(*box((0, 0.5, 0), (1, 1, 1)), 0)], [("wood", [0.7, 0.5, 0.28, 1])])


def plant():
    pot = box((0, 0.2, 0), (0.5, 0.4, 0.5))
    leaves = box((0, 0.75, 0), (0.8, 0.7, 0.8))
    return model("plant", [(*pot, 0), (*leaves, 1)], [("clay", [0.6, 0.32, 0.2, 1]), ("leaf", [0.2, 0.6, 0.25, 1])])


def main(argv):
    folder = pathlib.Path(argv[1] if len(argv) > 1 else "Hotel_A")
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in (("floor_walkable", floor), ("crate", crate), ("plant", plant)):
        (folder / f"{name}.gltf").write_text(json.dumps(make(), indent=1) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
