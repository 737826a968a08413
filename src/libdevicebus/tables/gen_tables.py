#!/usr/bin/env python3
"""Fills the enumeration placeholders of a header template from the data files.

usage: gen_tables.py TEMPLATE OUTPUT DATADIR
"""
import os
import sys


def rows(datadir, name):
    with open(os.path.join(datadir, name), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                yield line.split()


def encode(group, msg_type, node):
    # The bus identifier of a group, a type and a node; see CanMsgFactory.
    low = node & 0xF
    high = (node >> 4) & 0xF if node > 15 else 0
    if group == 1:
        return low | (msg_type << 4) | (high << 11)
    if group == 2:
        return msg_type | (low << 5) | 0x400 | (high << 11)
    if group == 3:
        return low | (msg_type << 4) | 0x200 | 0x400 | (high << 11)
    return 0


def valued(datadir, name):
    return [f"{n} = {v}," for n, v in rows(datadir, name)]


def msg_ids(datadir):
    out = []
    for name, group, msg_type, node in rows(datadir, "canmsgids.txt"):
        out.append(f"{name} = {encode(int(group), int(msg_type), int(node))},")
    return out


def capabilities(datadir):
    return [f"{r[0]} = {i}," for i, r in enumerate(rows(datadir, "capabilities.txt"))]


def main():
    template, output, datadir = sys.argv[1:4]
    tables = {
        "@MSGID_ENUMERATORS@": lambda: msg_ids(datadir),
        "@SETUPID_ENUMERATORS@": lambda: valued(datadir, "setupids.txt"),
        "@CLASSID_ENUMERATORS@": lambda: valued(datadir, "classids.txt"),
        "@GROUPID_ENUMERATORS@": lambda: valued(datadir, "groupids.txt"),
        "@SERIALNUMBER_ENUMERATORS@": lambda: valued(datadir, "serialnumberids.txt"),
        "@CAPABILITY_ENUMERATORS@": lambda: capabilities(datadir),
        "@FCBCMD_ENUMERATORS@": lambda: valued(datadir, "fcbcommands.txt"),
    }
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for key, make in tables.items():
        if key in text:
            text = text.replace(key, "\n        ".join(make()))
    text = "// Generated from " + os.path.basename(template) + "; edit that file.\n" + text
    os.makedirs(os.path.dirname(output), exist_ok=True)
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, output)


if __name__ == "__main__":
    main()
