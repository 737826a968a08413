#!/usr/bin/env python3
"""Compiles every header of the deliverables on its own, twice in one translation unit
(so a missing include or a missing include guard shows), syntax only.

usage: check-headers.py COMPILER LIST...   (one list per library, written by the build)
A list holds lines "include DIR", "define NAME[=VALUE]" and "header PATH".
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile


def read_list(path):
    includes, defines, headers = [], [], []
    for line in open(path, encoding="utf-8"):
        kind, _, value = line.rstrip("\n").partition(" ")
        if not value:
            continue
        {"include": includes, "define": defines, "header": headers}[kind].append(value)
    return includes, defines, headers


def check(compiler, includes, defines, header, work, number):
    source = os.path.join(work, "%d.cpp" % number)
    with open(source, "w", encoding="utf-8") as out:
        out.write('#include "%s"\n#include "%s"\n' % (header, header))
    command = [compiler, "-std=c++17", "-fPIC", "-fsyntax-only", "-Wall", "-Wextra"]
    command += ["-I" + d for d in includes] + ["-D" + d for d in defines] + [source]
    result = subprocess.run(command, capture_output=True, text=True)
    return header, result.returncode, result.stderr


def main(compiler, lists):
    jobs = []
    for path in lists:
        includes, defines, headers = read_list(path)
        jobs += [(includes, defines, header) for header in headers]
    failed = 0
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(
            max_workers=int(os.environ.get("CORVANE_HEADER_JOBS", "2"))) as pool:
        futures = [pool.submit(check, compiler, i, d, h, work, n) for n, (i, d, h) in enumerate(jobs)]
        for future in futures:
            header, status, errors = future.result()
            if status != 0:
                failed += 1
                print("FAIL %s does not compile on its own:\n%s" % (header, errors))
    print("%d of %d headers compile on their own" % (len(jobs) - failed, len(jobs)))
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
