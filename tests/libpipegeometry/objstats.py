#!/usr/bin/python3
"""Reads a Wavefront OBJ file on its own and prints what the mesh tests check, as JSON.

Usage: objstats.py FILE  (vertices and faces of the whole file; "f a/b/c" forms accepted)
"""
import json
import sys
from collections import Counter

import numpy


def main(path):
    vertices = []
    faces = []
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "v":
                vertices.append([float(v) for v in parts[1:4]])
            elif parts[0] == "f":
                faces.append([int(p.split("/")[0]) - 1 for p in parts[1:]])
    points = numpy.array(vertices, dtype=float).reshape(-1, 3)
    bad = [f for f in faces if len(f) != 3 or min(f) < 0 or max(f) >= len(points)
           or len(set(f)) != 3]
    directed = Counter()
    for a, b, c in (f for f in faces if f not in bad):
        for edge in ((a, b), (b, c), (c, a)):
            directed[edge] += 1
    undirected = Counter()
    for (a, b), count in directed.items():
        undirected[(min(a, b), max(a, b))] += count
    xmin, xmax = points[:, 0].min(), points[:, 0].max()
    radii = numpy.hypot(points[:, 1], points[:, 2])
    boundary = [e for e, count in undirected.items() if count == 1]
    on_ends = sum(1 for a, b in boundary
                  if {points[a, 0], points[b, 0]} <= {xmin} or {points[a, 0], points[b, 0]} <= {xmax})
    areas = []
    for a, b, c in (f for f in faces if f not in bad):
        areas.append(numpy.linalg.norm(numpy.cross(points[b] - points[a], points[c] - points[a])) / 2)
    print(json.dumps({
        "vertices": len(points),
        "faces": len(faces),
        "badFaces": len(bad),
        "radiusMin": float(radii.min()),
        "radiusMax": float(radii.max()),
        "xMin": float(xmin),
        "xMax": float(xmax),
        "startPlaneVertices": int((points[:, 0] == xmin).sum()),
        "stopPlaneVertices": int((points[:, 0] == xmax).sum()),
        "edgesShared1": len(boundary),
        "edgesShared2": sum(1 for count in undirected.values() if count == 2),
        "edgesSharedMore": sum(1 for count in undirected.values() if count > 2),
        "boundaryEdgesOnEndPlanes": on_ends,
        "directedEdgesRepeated": sum(1 for count in directed.values() if count > 1),
        "unusedVertices": len(points) - len({v for f in faces for v in f}),
        "smallestFaceArea": float(min(areas)) if areas else 0.0,
        "totalArea": float(sum(areas)),
    }))


if __name__ == "__main__":
    main(sys.argv[1])
