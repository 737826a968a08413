#!/usr/bin/env python3
"""Counts what a Wavefront OBJ file holds and prints it as JSON: objects, vertices, texture
coordinates, normals, faces, the triangles they make, face references that point nowhere, and
the bounds of the vertices."""
import json
import sys


def count(path):
    objects, vertices, texcoords, normals = [], [], 0, 0
    faces, triangles, references = 0, 0, []
    with open(path, encoding="ascii") as lines:
        for line in lines:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            kind = fields[0]
            if kind == "o":
                objects.append(" ".join(fields[1:]))
            elif kind == "v":
                vertices.append([float(value) for value in fields[1:4]])
            elif kind == "vt":
                texcoords += 1
            elif kind == "vn":
                normals += 1
            elif kind == "f":
                faces += 1
                triangles += len(fields) - 3
                for corner in fields[1:]:
                    parts = corner.split("/")
                    references.append(("v", int(parts[0])))
                    if len(parts) > 1 and parts[1]:
                        references.append(("vt", int(parts[1])))
                    if len(parts) > 2 and parts[2]:
                        references.append(("vn", int(parts[2])))
    sizes = {"v": len(vertices), "vt": texcoords, "vn": normals}
    dangling = sum(1 for kind, index in references if not 1 <= index <= sizes[kind])
    low = [min(v[axis] for v in vertices) for axis in range(3)] if vertices else []
    high = [max(v[axis] for v in vertices) for axis in range(3)] if vertices else []
    return {"objects": objects, "vertices": len(vertices), "texcoords": texcoords,
            "normals": normals, "faces": faces, "triangles": triangles,
            "dangling": dangling, "low": low, "high": high}


if __name__ == "__main__":
    print(json.dumps({path: count(path) for path in sys.argv[1:]}))
