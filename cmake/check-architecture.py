#!/usr/bin/env python3
"""Fails when docs/ARCHITECTURE.md disagrees with the build's link lists.

usage: check-architecture.py ARCHITECTURE.md link-lists.txt

The layer table must name the deliverables of CORVANE_DELIVERABLES, each once and in that
order; the back-edge table must hold exactly the USES entries of the libraries' CMake lists.
"""
import re
import sys


def table_rows(text, heading_cells):
    """The body rows of the first Markdown table whose header starts with heading_cells."""
    rows, inside = [], False
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")] if line.startswith("|") else None
        if cells is None:
            if inside:
                break
            continue
        if not inside:
            if [c.lower() for c in cells[: len(heading_cells)]] == heading_cells:
                inside = True
            continue
        if all(re.fullmatch(r":?-+:?", c) for c in cells):
            continue
        rows.append(cells)
    return rows


def names(cell):
    return [n.strip(" `") for n in cell.split(",") if n.strip(" `")]


def main(doc_path, lists_path):
    doc = open(doc_path, encoding="utf-8").read()
    order, uses = [], set()
    for line in open(lists_path, encoding="utf-8"):
        words = line.split()
        if words and words[0] == "order":
            order = words[1:]
        elif words and words[0] == "uses":
            uses.add((words[1], words[2]))

    problems = []
    documented_order = [n for row in table_rows(doc, ["layer", "deliverables"]) for n in names(row[1])]
    if documented_order != order:
        problems.append("the table of layers lists\n  %s\nbut CORVANE_DELIVERABLES is\n  %s"
                        % (" ".join(documented_order), " ".join(order)))

    documented_uses = set()
    for row in table_rows(doc, ["from", "to"]):
        for target in names(row[1]):
            documented_uses.add((row[0].strip(" `"), target))
    for edge in sorted(uses - documented_uses):
        problems.append("back edge %s -> %s (USES in its CMakeLists.txt) is missing from the table "
                        "of back edges" % edge)
    for edge in sorted(documented_uses - uses):
        problems.append("back edge %s -> %s is in the table of back edges but no CMakeLists.txt "
                        "declares it with USES" % edge)

    for problem in problems:
        print("%s: %s" % (doc_path, problem))
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
