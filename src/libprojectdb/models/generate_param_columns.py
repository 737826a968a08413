#!/usr/bin/env python3
"""Generates the rows of the catalog parameter column tables from
models/catalogparamcolumns.tsv.

usage: generate_param_columns.py <catalogparamcolumns.tsv> <output file>
"""

import os
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    lines = ["// Generated from catalogparamcolumns.tsv; do not edit.\n"]
    seen = set()
    with open(source, encoding="utf-8") as data:
        for number, line in enumerate(data, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 3 or cells[0] in seen:
                sys.stderr.write("%s:%d: bad or repeated row\n" % (source, number))
                return 1
            seen.add(cells[0])
            names = ["nullptr" if cell == "-" else '"%s"' % cell for cell in cells[1:]]
            lines.append('{"%s", %s, %s},\n' % (cells[0], names[0], names[1]))
    content = "".join(lines)
    if os.path.exists(target):
        with open(target, encoding="utf-8") as old:
            if old.read() == content:
                return 0
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as out:
        out.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
