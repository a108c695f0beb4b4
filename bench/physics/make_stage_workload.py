#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes stage_workload.json: the reference stage-like world as a Tiltball scene file.

Run from this folder after changing the world: python3 make_stage_workload.py
"""
import json
import math

FRICTION = 1.0
DAMPING = 0.1


def box(size, **extra):
    return dict({"type": "BoxCollider", "size": size, "friction": FRICTION}, **extra)


def body(mass=1.0, **extra):
    return dict({"type": "RigidBody", "mass": mass, "linearDamping": DAMPING, "angularDamping": DAMPING}, **extra)


def platform_x(k, s):
    return -12 + 8 * (k % 4) + 2 * math.sin(2 * math.pi / 6 * s * 0.02 + 0.7 * k)


def platform_z(k):
    return -14 + 7 * (k // 4)


objects = [{"id": "driver", "components": [{"type": "WorkloadDriver"}]}]
for i in range(20):
    for j in range(20):
        objects.append({"id": f"tile{i}_{j}", "tag": "Floor", "position": [-19 + 2 * i, 0, -19 + 2 * j],
                        "components": [box([2, 0.5, 2])]})
objects.append({"id": "ball", "tag": "Player", "position": [-17, 0.75, -17],
                "components": [body(), {"type": "SphereCollider", "radius": 0.5, "friction": FRICTION},
                               {"type": "WorkloadCounter"}]})
for k in range(20):
    objects.append({"id": f"platform{k}", "tag": "MoveFloor",
                    "position": [round(platform_x(k, 0), 6), 0.55, platform_z(k)],
                    "components": [body(isKinematic=True), box([2, 0.5, 2])]})
for c in range(10):
    k = 2 * c
    objects.append({"id": f"crate{c}", "tag": "Box", "position": [round(platform_x(k, 0), 6), 1.30, platform_z(k)],
                    "components": [body(), box([1, 1, 1]), {"type": "WorkloadCounter"}]})
for m in range(5):
    centre = -12 + 6 * m
    objects.append({"id": f"volume{m}", "position": [centre, 1.35, centre],
                    "components": [box([4, 2, 4], isTrigger=True), {"type": "WorkloadCounter", "triggers": True}]})

with open("stage_workload.json", "w") as out:
    out.write('{"objects":[\n')
    out.write(",\n".join(json.dumps(o, separators=(",", ":")) for o in objects))
    out.write("\n]}\n")
