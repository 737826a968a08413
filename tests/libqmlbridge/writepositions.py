#!/usr/bin/env python3
# Writes saved map positions given as name:latitude:longitude arguments to the file named
# first; "--tail HEX" appends raw bytes after them (a damaged record).
import struct
import sys

path = sys.argv[1]
out = b""
args = sys.argv[2:]
while args:
    arg = args.pop(0)
    if arg == "--tail":
        out += bytes.fromhex(args.pop(0))
        continue
    name, lat, lon = arg.split(":")
    encoded = name.encode("utf-16-be")
    out += struct.pack(">I", len(encoded)) + encoded + struct.pack(">dd", float(lat), float(lon))
open(path, "wb").write(out)
