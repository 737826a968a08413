#!/usr/bin/env python3
"""Writes the entity files (".dat") of the reader's tests into the folder given, one per case.

Written independently of the reader: each file is spelled out line by line here."""
import os
import sys

HEADER = "[Corvane.entityfile]"


def prop(record, index, value, id_text=None):
    return [
        "%s\\property\\%s\\code=c%s" % (record, index, index),
        "%s\\property\\%s\\id=%s" % (record, index, index if id_text is None else id_text),
        "%s\\property\\%s\\value=%s" % (record, index, value),
    ]


def record(number, count, type_text="client", values=None, size=None):
    lines = []
    for index in range(1, count + 1):
        value = (values or {}).get(index, "v%d" % index)
        lines += prop(number, index, value)
    lines.append("%s\\property\\size=%d" % (number, count if size is None else size))
    lines.append("%s\\type=%s" % (number, type_text))
    return lines


def text(lines, end="\n"):
    return (end.join(lines) + end).encode("utf-8")


def main(folder):
    cases = {
        "full": text([HEADER] + record(1, 10, values={1: "Hölzer AG", 3: ""})),
        "crlf": text([HEADER] + record(7, 10, "officer"), "\r\n"),
        "empty": b"",
        "header_trailing_blank": text([HEADER + "  "]),
        "header_only": text([HEADER]),
        "end_inside_property": text([HEADER] + record(1, 10) + prop(2, 1, "x")[:2]),
        "end_before_size": text([HEADER] + record(1, 10) + record(2, 10)[:-2]),
        "end_before_type": text([HEADER] + record(1, 10) + record(2, 10)[:-1]),
        "nine_properties": text([HEADER] + record(1, 9, "contractor")),
        "eleven_properties": text([HEADER] + record(1, 11, "officer")),
        "size_mismatch": text([HEADER] + record(1, 2, size=3)),
        "id_differs": text([HEADER] + prop(1, 1, "a") + prop(1, 2, "b", id_text="3")
                           + ["1\\property\\size=2", "1\\type=client"]),
        "id_trailing_blanks": text([HEADER] + prop(1, 1, "a", id_text="1 \t ")
                                   + ["1\\property\\size=1", "1\\type=client"]),
        "repeated_index": text([HEADER] + prop(1, 1, "a") + prop(1, 1, "b")
                               + ["1\\property\\size=2", "1\\type=client"]),
        "capital_type": text([HEADER] + record(1, 10, "Client")),
        "same_number_twice": text([HEADER] + record(4, 10) + record(4, 10, "contractor")),
        "other_number_inside": text([HEADER] + prop(1, 1, "a") + prop(2, 2, "b")
                                    + ["1\\property\\size=2", "1\\type=client"]),
        "size_zero": text([HEADER, "5\\property\\size=0", "5\\type=officer"]),
        "error_in_third": text([HEADER] + record(1, 10) + record(2, 10)
                               + record(3, 10, size=9)),
        "few_then_many": text([HEADER] + record(1, 9) + record(2, 11)),
        "blank_line": text([HEADER] + record(1, 10) + [""] + record(2, 10)),
        "leading_zero_size": text([HEADER] + record(1, 10)[:-2]
                                  + ["1\\property\\size=010", "1\\type=client"]),
        "latin1_byte": text([HEADER] + record(1, 10)).replace(b"v2", b"H\xf6lzer"),
        # The first bytes of a longer sequence, then the end of the file.
        "cut_sequence_at_end": text([HEADER] + record(1, 10))[:-1] + b"\xe9",
        "cut_sequence_after_line_end": text([HEADER] + record(1, 10)) + b"\xe2\x82",
    }
    for name, data in cases.items():
        with open(os.path.join(folder, name + ".dat"), "wb") as out:
            out.write(data)
    # Past the reader's bound; sparse, so it costs nothing to write.
    with open(os.path.join(folder, "oversized.dat"), "wb") as out:
        out.write(text([HEADER]))
        out.truncate(16 * 1024 * 1024 + 1)


if __name__ == "__main__":
    main(sys.argv[1])
