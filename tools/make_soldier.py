#!/usr/bin/env python3
"""Writes the sample's soldier: a skinned glTF model of boxes on 17 bones, with the clips idle, walk and attack.

    python3 tools/make_soldier.py [OUTPUT.gltf]     (default: sample/art/soldier.gltf)

The buffer is embedded, so the one file is the whole model. Each animation's "extras" hold its wrap mode and its
events: walk raises "Footstep" at each step, attack raises "Hit" when the blow lands.
"""

import base64
import json
import math
import os
import struct
import sys

FRAME_RATE = 30

# name, parent, local offset from the parent at rest (metres; +y up, +z forward)
BONES = [
    ("hips", None, (0.0, 1.0, 0.0)),
    ("spine", "hips", (0.0, 0.12, 0.0)),
    ("chest", "spine", (0.0, 0.22, 0.0)),
    ("neck", "chest", (0.0, 0.26, 0.0)),
    ("head", "neck", (0.0, 0.08, 0.0)),
    ("upperarm.L", "chest", (0.24, 0.2, 0.0)),
    ("forearm.L", "upperarm.L", (0.0, -0.3, 0.0)),
    ("hand.L", "forearm.L", (0.0, -0.27, 0.0)),
    ("upperarm.R", "chest", (-0.24, 0.2, 0.0)),
    ("forearm.R", "upperarm.R", (0.0, -0.3, 0.0)),
    ("hand.R", "forearm.R", (0.0, -0.27, 0.0)),
    ("thigh.L", "hips", (0.1, -0.04, 0.0)),
    ("shin.L", "thigh.L", (0.0, -0.46, 0.0)),
    ("foot.L", "shin.L", (0.0, -0.44, 0.0)),
    ("thigh.R", "hips", (-0.1, -0.04, 0.0)),
    ("shin.R", "thigh.R", (0.0, -0.46, 0.0)),
    ("foot.R", "shin.R", (0.0, -0.44, 0.0)),
]

# bone, centre relative to the bone, size, material (0 uniform, 1 skin, 2 steel)
BOXES = [
    ("hips", (0.0, 0.02, 0.0), (0.34, 0.16, 0.2), 0),
    ("spine", (0.0, 0.11, 0.0), (0.3, 0.22, 0.18), 0),
    ("chest", (0.0, 0.13, 0.0), (0.42, 0.28, 0.22), 0),
    ("head", (0.0, 0.12, 0.0), (0.2, 0.24, 0.2), 1),
    ("upperarm.L", (0.0, -0.15, 0.0), (0.1, 0.3, 0.1), 0),
    ("forearm.L", (0.0, -0.13, 0.0), (0.09, 0.27, 0.09), 1),
    ("hand.L", (0.0, -0.05, 0.0), (0.08, 0.1, 0.08), 1),
    ("upperarm.R", (0.0, -0.15, 0.0), (0.1, 0.3, 0.1), 0),
    ("forearm.R", (0.0, -0.13, 0.0), (0.09, 0.27, 0.09), 1),
    ("hand.R", (0.0, -0.05, 0.0), (0.08, 0.1, 0.08), 1),
    ("hand.R", (0.0, -0.08, 0.3), (0.04, 0.04, 0.6), 2),
    ("thigh.L", (0.0, -0.23, 0.0), (0.13, 0.46, 0.14), 0),
    ("shin.L", (0.0, -0.22, 0.0), (0.11, 0.44, 0.12), 0),
    ("foot.L", (0.0, -0.03, 0.05), (0.11, 0.06, 0.24), 2),
    ("thigh.R", (0.0, -0.23, 0.0), (0.13, 0.46, 0.14), 0),
    ("shin.R", (0.0, -0.22, 0.0), (0.11, 0.44, 0.12), 0),
    ("foot.R", (0.0, -0.03, 0.05), (0.11, 0.06, 0.24), 2),
]

MATERIALS = [
    ("uniform", [0.2, 0.35, 0.8, 1.0]),
    ("skin", [0.95, 0.75, 0.6, 1.0]),
    ("steel", [0.7, 0.7, 0.75, 1.0]),
]

BONE_INDEX = {name: i for i, (name, _, _) in enumerate(BONES)}


def world_position(bone):
    x = y = z = 0.0
    while bone is not None:
        _, parent, (dx, dy, dz) = BONES[BONE_INDEX[bone]]
        x, y, z = x + dx, y + dy, z + dz
        bone = parent
    return x, y, z


def about_x(degrees):
    half = math.radians(degrees) / 2
    return [math.sin(half), 0.0, 0.0, math.cos(half)]


def about_y(degrees):
    half = math.radians(degrees) / 2
    return [0.0, math.sin(half), 0.0, math.cos(half)]


def box(centre, size):
    """Six faces of four corners with their normals; triangles wind counter-clockwise seen from outside."""
    cx, cy, cz = centre
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    faces = [
        ((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
        ((-1, 0, 0), [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)]),
        ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
        ((0, -1, 0), [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)]),
        ((0, 0, 1), [(1, -1, 1), (1, 1, 1), (-1, 1, 1), (-1, -1, 1)]),
        ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)]),
    ]
    positions, normals, indices = [], [], []
    for normal, corners in faces:
        base = len(positions)
        for sx, sy, sz in corners:
            positions.append((cx + sx * hx, cy + sy * hy, cz + sz * hz))
            normals.append(normal)
        indices += [base, base + 2, base + 1, base, base + 3, base + 2]
    return positions, normals, indices


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, fmt, values, count, kind, component, target=None, minmax=False):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data += struct.pack("<" + fmt * (len(values)), *values)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if minmax:
            width = len(values) // count
            accessor["min"] = [min(values[i::width]) for i in range(width)]
            accessor["max"] = [max(values[i::width]) for i in range(width)]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


FLOAT, UNSIGNED_SHORT, UNSIGNED_INT = 5126, 5123, 5125


def build_primitives(buffer):
    primitives = []
    for material in range(len(MATERIALS)):
        positions, normals, indices, joints, weights = [], [], [], [], []
        for bone, centre, size, kind in BOXES:
            if kind != material:
                continue
            bx, by, bz = world_position(bone)
            p, n, i = box((bx + centre[0], by + centre[1], bz + centre[2]), size)
            base = len(positions)
            positions += p
            normals += n
            indices += [base + k for k in i]
            joints += [(BONE_INDEX[bone], 0, 0, 0)] * len(p)
            weights += [(1.0, 0.0, 0.0, 0.0)] * len(p)
        count = len(positions)
        flat = lambda rows: [v for row in rows for v in row]
        primitives.append({
            "attributes": {
                "POSITION": buffer.add("f", flat(positions), count, "VEC3", FLOAT, 34962, minmax=True),
                "NORMAL": buffer.add("f", flat(normals), count, "VEC3", FLOAT, 34962),
                "JOINTS_0": buffer.add("H", flat(joints), count, "VEC4", UNSIGNED_SHORT, 34962),
                "WEIGHTS_0": buffer.add("f", flat(weights), count, "VEC4", FLOAT, 34962),
            },
            "indices": buffer.add("I", indices, len(indices), "SCALAR", UNSIGNED_INT, 34963),
            "material": material,
        })
    return primitives


def sampled(length, function):
    """Keys at every frame of a clip: times and the values `function` gives for each time."""
    frames = int(round(length * FRAME_RATE))
    times = [f / FRAME_RATE for f in range(frames + 1)]
    return times, [function(t) for t in times]


def clips():
    walk_length, idle_length, attack_length = 1.0, 2.0, 0.8
    swing = lambda t, phase, amount: amount * math.sin(2 * math.pi * (t / walk_length + phase))
    idle = {
        "chest": ("rotation", lambda t: about_x(2 * math.sin(2 * math.pi * t / idle_length))),
        "upperarm.L": ("rotation", lambda t: about_x(3 * math.sin(2 * math.pi * t / idle_length))),
        "upperarm.R": ("rotation", lambda t: about_x(-3 * math.sin(2 * math.pi * t / idle_length))),
        "hips": ("translation", lambda t: [0.0, 1.0 - 0.01 * (1 - math.cos(2 * math.pi * t / idle_length)), 0.0]),
    }
    walk = {
        "hips": ("translation", lambda t: [0.0, 1.0 - 0.03 * abs(math.sin(2 * math.pi * t / walk_length)), 0.0]),
        "thigh.L": ("rotation", lambda t: about_x(swing(t, 0.0, 30))),
        "thigh.R": ("rotation", lambda t: about_x(swing(t, 0.5, 30))),
        "shin.L": ("rotation", lambda t: about_x(max(0.0, -swing(t, 0.25, 35)))),
        "shin.R": ("rotation", lambda t: about_x(max(0.0, -swing(t, 0.75, 35)))),
        "upperarm.L": ("rotation", lambda t: about_x(swing(t, 0.5, 25))),
        "upperarm.R": ("rotation", lambda t: about_x(swing(t, 0.0, 25))),
    }

    def strike(t):
        # Raise the sword arm, then bring it down through the first half of the clip.
        f = t / attack_length
        angle = -150 * math.sin(math.pi * min(f / 0.5, 1.0) / 2) if f < 0.5 else -150 + 170 * (f - 0.5) / 0.5
        return about_x(angle)

    attack = {
        "upperarm.R": ("rotation", strike),
        "forearm.R": ("rotation", lambda t: about_x(-30 * math.sin(math.pi * t / attack_length))),
        "chest": ("rotation", lambda t: about_y(-20 * math.sin(math.pi * t / attack_length))),
    }
    return [
        ("idle", idle_length, idle, "Loop", []),
        ("walk", walk_length, walk, "Loop",
         [{"time": 0.0, "functionName": "Footstep", "stringParameter": "left"},
          {"time": 0.5, "functionName": "Footstep", "stringParameter": "right"}]),
        ("attack", attack_length, attack, "Once",
         [{"time": 0.4, "functionName": "Hit", "intParameter": 1}]),
    ]


def build_animations(buffer):
    animations = []
    for name, length, tracks, wrap, events in clips():
        samplers, channels = [], []
        for bone, (path, function) in tracks.items():
            times, values = sampled(length, function)
            width = 4 if path == "rotation" else 3
            flat = [v for value in values for v in value]
            inputs = buffer.add("f", times, len(times), "SCALAR", FLOAT, minmax=True)
            outputs = buffer.add("f", flat, len(values), "VEC4" if width == 4 else "VEC3", FLOAT)
            samplers.append({"input": inputs, "output": outputs, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": BONE_INDEX[bone] + 2, "path": path}})
        animations.append({"name": name, "samplers": samplers, "channels": channels,
                           "extras": {"wrapMode": wrap, "events": events}})
    return animations


def build():
    buffer = Buffer()
    primitives = build_primitives(buffer)
    inverse_binds = []
    for name, _, _ in BONES:
        x, y, z = world_position(name)
        inverse_binds += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1]
    ibm = buffer.add("f", inverse_binds, len(BONES), "MAT4", FLOAT)
    animations = build_animations(buffer)
    # Node 0 is the soldier, node 1 its body (the skinned mesh), nodes 2 on the bones.
    nodes = [{"name": "soldier", "children": [1, 2]}, {"name": "body", "mesh": 0, "skin": 0}]
    for name, parent, offset in BONES:
        node = {"name": name, "translation": list(offset)}
        children = [BONE_INDEX[child] + 2 for child, p, _ in BONES if p == name]
        if children:
            node["children"] = children
        nodes.append(node)
    return {
        "asset": {"version": "2.0", "generator": "make_soldier.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": nodes,
        "meshes": [{"name": "soldier", "primitives": primitives}],
        "materials": [{"name": name, "pbrMetallicRoughness": {"baseColorFactor": colour, "metallicFactor": 0.0}}
                      for name, colour in MATERIALS],
        "skins": [{"name": "soldier", "joints": [i + 2 for i in range(len(BONES))], "skeleton": 2,
                   "inverseBindMatrices": ibm}],
        "animations": animations,
        "buffers": [{"byteLength": len(buffer.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(buffer.data).decode()}],
        "bufferViews": buffer.views,
        "accessors": buffer.accessors,
    }


def main(argv):
    output = argv[1] if len(argv) > 1 else os.path.join("sample", "art", "soldier.gltf")
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w", encoding="utf-8") as file:
        json.dump(build(), file, indent=1)
        file.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
