#!/usr/bin/env python3
# Prints the texts of a Qt data stream of texts, one a line: the independent reading of the
# favourite remarks file.
import struct
import sys

data = open(sys.argv[1], "rb").read()
at = 0
while at < len(data):
    (size,) = struct.unpack(">I", data[at:at + 4])
    at += 4
    if size == 0xFFFFFFFF:
        print("<null>")
        continue
    print(data[at:at + size].decode("utf-16-be"))
    at += size
