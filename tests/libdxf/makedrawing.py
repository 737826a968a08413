#!/usr/bin/env python3
# Writes a drawing with ezdxf and, read back with ezdxf, what the 3D view must show of it:
# the straight segments, the curves and the texts in drawing coordinates ("site"), or a table
# of entity kinds, mirrored ones among them, each as the points ezdxf puts it at ("kinds").
#   makedrawing.py <drawing.dxf> <expected.json> [kind]
import json
import math
import sys

import ezdxf

path, expected_path = sys.argv[1], sys.argv[2]
kind = sys.argv[3] if len(sys.argv) > 3 else "site"

# Map coordinates of a real site: far beyond what a float holds to the centimetre.
X0, Y0 = 512340.0, 5712890.0

doc = ezdxf.new("R2013")
msp = doc.modelspace()

if kind == "site":
    doc.layers.add("Frozen").freeze()
    doc.layers.add("Off").off()
    doc.layers.add("Pipes")

    msp.add_line((X0, Y0), (X0 + 10.5, Y0 + 3.25), dxfattribs={"layer": "Pipes"})
    msp.add_lwpolyline([(X0 + 20, Y0), (X0 + 25, Y0 + 5), (X0 + 30, Y0)], close=True)
    msp.add_lwpolyline([(X0 - 5, Y0 - 5), (X0 - 5, Y0 + 15), (X0 + 2, Y0 + 15)])
    msp.add_polyline2d([(X0 + 40, Y0 + 1), (X0 + 41, Y0 + 9), (X0 + 47, Y0 + 9)])
    msp.add_line((X0, Y0 + 50), (X0 + 5, Y0 + 50), dxfattribs={"layer": "Frozen"})
    msp.add_line((X0, Y0 + 60), (X0 + 5, Y0 + 60), dxfattribs={"layer": "Off"})
    msp.add_circle((X0 + 60, Y0 + 20), 4.0)
    msp.add_arc((X0 + 70, Y0 + 20), 3.0, 30, 120)

    block = doc.blocks.new("MANHOLE", base_point=(1, 1))
    block.add_line((0, 0), (2, 0))
    block.add_line((2, 0), (2, 3))
    block.add_text("S", dxfattribs={"insert": (1, 1), "height": 0.5})
    msp.add_blockref("MANHOLE", (X0 + 80, Y0 + 40),
                     dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    msp.add_blockref("MANHOLE", (X0 + 90, Y0 + 40), dxfattribs={"layer": "Frozen"})

    msp.add_text("Schacht 12", dxfattribs={"insert": (X0 + 3, Y0 + 7), "height": 2.5,
                                            "rotation": 30})
    msp.add_text("Mitte", dxfattribs={"insert": (X0, Y0), "align_point": (X0 + 15, Y0 + 12),
                                       "height": 1.0, "halign": 1, "valign": 2})
    msp.add_mtext("Haltung 4", dxfattribs={"insert": (X0 + 33, Y0 + 22), "char_height": 1.5,
                                            "attachment_point": 5, "rotation": 15})
    msp.add_text("versteckt", dxfattribs={"insert": (X0, Y0 + 70), "height": 1.0,
                                           "layer": "Off"})
elif kind == "kinds":
    # One of each kind the reader draws, each in a place of its own; a mirrored entity has the
    # extrusion (0, 0, -1) that CAD programs write, so its OCS x is the world's -x.
    mirrored = {"extrusion": (0, 0, -1)}
    msp.add_line((X0, Y0), (X0 + 4, Y0 + 1))
    msp.add_lwpolyline([(X0 + 10, Y0, 0, 0, 0.5), (X0 + 14, Y0, 0, 0, 0), (X0 + 14, Y0 + 3)],
                       close=True)
    msp.add_polyline2d([(X0 + 20, Y0), (X0 + 22, Y0 + 3), (X0 + 25, Y0 + 1)])
    msp.add_circle((X0 + 30, Y0), 2.0)
    msp.add_arc((X0 + 40, Y0), 2.5, 200, 80)
    msp.add_ellipse((X0 + 50, Y0), (3, 1, 0), 0.4, 0.5, 4.0)
    msp.add_ellipse((X0 + 60, Y0), (0, 2, 0), 0.5)
    block = doc.blocks.new("VALVE", base_point=(0.5, 0.5))
    block.add_line((0, 0), (1, 0))
    block.add_arc((0.5, 0), 0.5, 0, 180)
    msp.add_blockref("VALVE", (X0 + 70, Y0), dxfattribs={"xscale": 2, "yscale": 1.5,
                                                         "rotation": 30})
    grid = msp.add_blockref("VALVE", (X0 + 80, Y0))
    grid.grid(size=(2, 3), spacing=(2.0, 1.5))
    msp.add_blockref("VALVE", (X0 + 90, Y0), dxfattribs={"xscale": -1})
    msp.add_circle((-(X0 + 30), Y0 + 20), 2.0, dxfattribs=mirrored)
    msp.add_arc((-(X0 + 40), Y0 + 20), 2.5, 200, 80, dxfattribs=mirrored)
    msp.add_lwpolyline([(-(X0 + 10), Y0 + 20, 0, 0, 0.5), (-(X0 + 14), Y0 + 20, 0, 0, 0),
                        (-(X0 + 14), Y0 + 23)], close=True, dxfattribs=mirrored)
    msp.add_polyline2d([(-(X0 + 20), Y0 + 20), (-(X0 + 22), Y0 + 23)], dxfattribs=mirrored)
    msp.add_ellipse((X0 + 50, Y0 + 20), (3, 1, 0), 0.4, 0.5, 4.0, dxfattribs=mirrored)
    msp.add_blockref("VALVE", (-(X0 + 70), Y0 + 20), dxfattribs={"rotation": 30, **mirrored})
    msp.add_text("Schieber", dxfattribs={"insert": (X0 + 100, Y0), "height": 1.0,
                                         "rotation": 20})
    msp.add_text("gespiegelt", dxfattribs={"insert": (-(X0 + 100), Y0 + 20), "height": 1.0,
                                           "rotation": 20, **mirrored})
elif kind == "large":
    # A network of many short pipes, for the load time benchmark: one trial batch tells the
    # bytes per line, then the rest is added and the drawing saved once.
    import os
    target = int(sys.argv[4]) if len(sys.argv) > 4 else 50 * 1024 * 1024

    def add(first, count):
        for i in range(first, first + count):
            x = X0 + (i % 1000) * 1.5
            y = Y0 + (i // 1000) * 1.5
            msp.add_line((x, y), (x + 1.25, y + 0.75))

    add(0, 2000)
    doc.saveas(path)
    empty = ezdxf.new("R2013")
    empty.saveas(path + ".empty")
    per_line = (os.path.getsize(path) - os.path.getsize(path + ".empty")) / 2000
    os.remove(path + ".empty")
    add(2000, int((target - os.path.getsize(path)) / per_line) + 1)

doc.saveas(path)
if kind == "kinds":
    from ezdxf import path as ezpath

    back = ezdxf.readfile(path)
    table, texts = [], []

    def visit_kind(entity, mirrored):
        t = entity.dxftype()
        if t == "INSERT":
            for insert in entity.multi_insert() if entity.mcount > 1 else [entity]:
                for child in insert.virtual_entities():
                    visit_kind(child, mirrored)
        elif t == "TEXT":
            ocs = entity.ocs()
            at = ocs.to_wcs(entity.dxf.insert)
            direction = ocs.to_wcs(ezdxf.math.Vec3.from_deg_angle(entity.dxf.rotation))
            texts.append({"text": entity.dxf.text, "x": at.x, "y": at.y,
                          "angle": direction.angle_deg})
        else:
            points = [[v.x, v.y] for v in ezpath.make_path(entity).flattening(0.0005)]
            table.append({"kind": t, "mirrored": mirrored, "points": points})

    for e in back.modelspace():
        visit_kind(e, e.dxf.hasattr("extrusion") and e.dxf.extrusion.z < 0)
    with open(expected_path, "w") as f:
        json.dump({"kinds": table, "texts": texts}, f)
    sys.exit(0)
if kind != "site":
    # Nothing to compare: the benchmark only loads it.
    with open(expected_path, "w") as f:
        json.dump({}, f)
    sys.exit(0)

back = ezdxf.readfile(path)
hidden = {layer.dxf.name for layer in back.layers if layer.is_frozen() or layer.is_off()}
segments, circles, texts = [], [], []


def visit(entity):
    if entity.dxf.layer in hidden:
        return
    t = entity.dxftype()
    if t == "LINE":
        segments.append([entity.dxf.start.x, entity.dxf.start.y,
                         entity.dxf.end.x, entity.dxf.end.y])
    elif t in ("LWPOLYLINE", "POLYLINE"):
        points = [(p[0], p[1]) for p in (entity.get_points("xy") if t == "LWPOLYLINE"
                                         else [v.dxf.location for v in entity.vertices])]
        closed = entity.closed if t == "LWPOLYLINE" else entity.is_closed
        if closed:
            points.append(points[0])
        for a, b in zip(points, points[1:]):
            segments.append([a[0], a[1], b[0], b[1]])
    elif t == "CIRCLE":
        circles.append({"x": entity.dxf.center.x, "y": entity.dxf.center.y,
                        "r": entity.dxf.radius, "start": 0.0, "end": 360.0})
    elif t == "ARC":
        circles.append({"x": entity.dxf.center.x, "y": entity.dxf.center.y,
                        "r": entity.dxf.radius, "start": entity.dxf.start_angle,
                        "end": entity.dxf.end_angle})
    elif t == "TEXT":
        justified = entity.dxf.halign not in (0, 3, 5) or entity.dxf.valign != 0
        at = entity.dxf.align_point if justified else entity.dxf.insert
        texts.append({"text": entity.dxf.text, "x": at.x, "y": at.y,
                      "angle": entity.dxf.rotation, "height": entity.dxf.height})
    elif t == "MTEXT":
        texts.append({"text": entity.plain_text(), "x": entity.dxf.insert.x,
                      "y": entity.dxf.insert.y, "angle": entity.get_rotation(),
                      "height": entity.dxf.char_height})
    elif t == "INSERT":
        for child in entity.virtual_entities():
            if child.dxf.layer == "0":
                child.dxf.layer = entity.dxf.layer
            visit(child)


for e in back.modelspace():
    visit(e)

with open(expected_path, "w") as f:
    json.dump({"segments": segments, "circles": circles, "texts": texts}, f)
