#!/usr/bin/env python3
"""Writes a translation file whose text cells are enciphered with the openssl tool.

Independent of the library under test: the key and IV come from Python's PBKDF2, the cipher from
`openssl enc`. Input on stdin, JSON: {"passphrase": s, "salt": s, "lines": [[cell, ...], ...],
"plain": [row indices kept plain]}. A cell in a text row is a text to encipher or null for empty.
The first line is written as it is.
"""
import hashlib
import json
import subprocess
import sys


def encipher(text, key, iv):
    result = subprocess.run(
        ["openssl", "enc", "-aes-256-cbc", "-K", key.hex(), "-iv", iv.hex(), "-base64", "-A"],
        input=text.encode("utf-16-le"), capture_output=True, check=True)
    return result.stdout.decode("ascii").strip()


def main():
    request = json.load(sys.stdin)
    derived = hashlib.pbkdf2_hmac("sha1", request["passphrase"].encode(), request["salt"].encode(), 1000, 48)
    key, iv = derived[:32], derived[32:]
    out = []
    for index, cells in enumerate(request["lines"]):
        if index == 0 or index in request.get("plain", []):
            out.append(";".join(cells))
            continue
        row = [cells[0]] + ["" if c is None else encipher(c, key, iv) for c in cells[1:]]
        out.append(";".join(row))
    with open(sys.argv[1], "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
