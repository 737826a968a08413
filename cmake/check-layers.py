#!/usr/bin/env python3
"""Fails when a file of a library divided into folders includes a folder its own may not use.

usage: check-layers.py SOURCE_ROOT LIBRARY...

Each library's README.md holds the table of its folders:

    | Folder | Role | May use |
    |---|---|---|
    | `core` | ... | `schema`, `sql`, `objects/cprojectobject.h` |

"May use" names folders of the same library, or single headers of a folder (`folder/name.h`)
where one file of a layer is needed and the rest is not; "nothing" allows none. A folder always
uses itself and the export header. Every file of the library must lie in a listed folder.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+["<]([^">]+)[">]')


def folder_table(readme):
    """{folder: set of allowed folders or folder/file names} from the README's table."""
    table, inside = {}, False
    for line in open(readme, encoding="utf-8"):
        if not line.startswith("|"):
            if inside:
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not inside:
            inside = [c.lower() for c in cells[:3]] == ["folder", "role", "may use"]
            continue
        if all(re.fullmatch(r":?-+:?", c) for c in cells):
            continue
        folder = cells[0].strip(" `").rstrip("/")
        allowed = set()
        for name in cells[2].split(","):
            name = name.strip(" `").rstrip("/")
            if name and name.lower() != "nothing":
                allowed.add(name)
        table[folder] = allowed
    return table


def check_library(root, library):
    lib_dir = os.path.join(root, "src", library)
    readme = os.path.join(lib_dir, "README.md")
    table = folder_table(readme)
    if not table:
        return ["%s: README.md has no table of folders (| Folder | Role | May use |)" % library]
    problems = []
    for folder, allowed in table.items():
        if not os.path.isdir(os.path.join(lib_dir, folder)):
            problems.append("%s: the table names folder %s, which does not exist" % (library, folder))
        for name in allowed:
            if name.split("/")[0] not in table:
                problems.append("%s: %s may use %s, which is no folder of the table"
                                % (library, folder, name))
    for entry in sorted(os.listdir(lib_dir)):
        path = os.path.join(lib_dir, entry)
        if os.path.isdir(path):
            if entry not in table:
                problems.append("%s: folder %s is missing from the README's table" % (library, entry))
        elif entry.endswith((".cpp", ".h")):
            problems.append("%s: %s lies in the library's top folder; it belongs in a folder of "
                            "its role" % (library, entry))

    prefix = library + "/"
    for folder, allowed in sorted(table.items()):
        for dirpath, _, files in os.walk(os.path.join(lib_dir, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h", ".inc")):
                    continue
                path = os.path.join(dirpath, name)
                for number, line in enumerate(open(path, encoding="utf-8"), 1):
                    match = INCLUDE.match(line)
                    if not match or not match.group(1).startswith(prefix):
                        continue
                    target = match.group(1)[len(prefix):]
                    if "/" not in target:
                        if target != library + "_export.h":
                            problems.append("%s:%d: includes %s, which names no folder"
                                            % (os.path.relpath(path, root), number, match.group(1)))
                        continue
                    target_folder = target.split("/")[0]
                    if target_folder == folder or target_folder in allowed or target in allowed:
                        continue
                    problems.append("%s:%d: includes %s, but %s may not use %s (%s/README.md)"
                                    % (os.path.relpath(path, root), number, match.group(1), folder,
                                       target_folder, os.path.relpath(lib_dir, root)))
    return problems


def main(root, libraries):
    problems = []
    for library in libraries:
        problems += check_library(root, library)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
