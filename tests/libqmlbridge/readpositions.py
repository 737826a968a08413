#!/usr/bin/env python3
# Prints the records of the saved map positions file, one a line as name|latitude|longitude:
# the independent reading of the file (a Qt data stream text and two big-endian doubles each).
import struct
import sys

data = open(sys.argv[1], "rb").read()
at = 0
while at < len(data):
    (size,) = struct.unpack(">I", data[at:at + 4])
    at += 4
    name = "<null>"
    if size != 0xFFFFFFFF:
        name = data[at:at + size].decode("utf-16-be")
        at += size
    lat, lon = struct.unpack(">dd", data[at:at + 16])
    at += 16
    print("%s|%r|%r" % (name, lat, lon))
