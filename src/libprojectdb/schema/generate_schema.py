#!/usr/bin/env python3
"""Generates the schema scripts, the column-name constants and the column lists
of the project and meta databases from schema.tsv.

usage: generate_schema.py <schema.tsv> <output folder>

Files are only rewritten when their content changes, so a re-run does not
force a rebuild of everything that includes the generated header.
"""

import os
import sys

SCHEMA_VERSION = "1.0.0.70"
CREATED = "2023-11-20 09:41:07"
DATABASES = {
    "KTUSER": "396ad03b-aed3-4740-a6a5-7fc27351dc77",
    "KTMETA": "597a7c6e-5128-42c7-8a93-b55d5114de48",
}
# The two constants whose names drop the end of their column's name.
CONSTANT_NAME_EXCEPTIONS = {
    ("USRCOL", "COL_Bound_TableDir_REF"): "USRCOL_BOUND_TableDir_COLUMN",
    ("USRCOLCOND", "COND_Bound_TableDir_FK"): "USRCOLCOND_BOUND_TableDir_COLUMN",
}


class Table:
    def __init__(self, database, name, prefix, description):
        self.database = database
        self.name = name
        self.prefix = prefix
        self.description = description
        self.columns = []  # (name, type, constraint, column id, meaning)
        self.virtuals = []  # (name, column id, meaning)
        self.indices = []  # (name, kind, columns)


def fail(message):
    sys.stderr.write("generate_schema: %s\n" % message)
    sys.exit(1)


def read_schema(path):
    tables = []
    by_name = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            kind = fields[0]
            expected = {"table": [5], "column": [7], "virtual": [4, 5], "index": [5]}.get(kind)
            if expected is None or len(fields) not in expected:
                fail("%s:%d: malformed record" % (path, number))
            if kind == "table":
                table = Table(*fields[1:])
                tables.append(table)
                by_name[table.name] = table
                continue
            table = by_name.get(fields[1])
            if table is None:
                fail("%s:%d: unknown table %s" % (path, number, fields[1]))
            if kind == "column":
                table.columns.append(tuple(fields[2:]))
            elif kind == "virtual":
                # A virtual field with a column id carries it between its name and meaning.
                if len(fields) == 4:
                    fields.insert(3, "")
                table.virtuals.append(tuple(fields[2:]))
            else:
                columns = [c.strip() for c in fields[4].split(",")]
                table.indices.append((fields[2], fields[3], columns))
    return tables


def constant_name(table, column):
    special = CONSTANT_NAME_EXCEPTIONS.get((table, column))
    if special:
        return special
    rest = column.split("_", 1)[1]
    head, sep, tail = rest.partition("_")
    return "%s_%s%s%s_COLUMN" % (table, head.upper(), sep, tail)


def dotted(label, width):
    return label + " " + "." * max(3, width - len(label) - 1)


def comment(text):
    if ";" in text:
        fail("a ';' would cut a script statement: %r" % text)
    return "-- " + text


def header(script, step, database):
    fields = [
        ("Script", script),
        ("Target", "SQLite Database 3.X or higher"),
        ("Step", "%d (build step)" % step),
        ("Type", database),
        ("Key", DATABASES[database]),
        ("Version", SCHEMA_VERSION),
        ("Created", CREATED),
    ]
    return [comment("%s : %s" % (dotted(k, 14), v)) for k, v in fields]


def column_definition(column):
    name, sql_type, constraint, _, _ = column
    if constraint == "PRIMARY KEY":
        return "%s %s PRIMARY KEY" % (name, sql_type)
    parts = [name, sql_type]
    reference = ""
    if constraint.startswith("NOT NULL"):
        parts.append("NOT NULL")
        reference = constraint[len("NOT NULL"):].lstrip(", ")
    else:
        parts.append("NULL")
        reference = constraint
    if reference:
        if not reference.startswith("REFERENCES "):
            fail("unexpected constraint %r of %s" % (constraint, name))
        parts.append(reference)
    return " ".join(parts)


def table_script(tables, database):
    lines = header("Create Tables", 3, database)
    for table in tables:
        description = table.description[:1].upper() + table.description[1:]
        labels = [c[0] if not c[3] else "%s -> %s" % (c[0], c[3]) for c in table.columns]
        virtual_labels = [v[0] if not v[1] else "%s -> %s" % (v[0], v[1]) for v in table.virtuals]
        width = max(len(label) for label in labels + virtual_labels) + 4
        lines.append("")
        lines.append(comment("%s : %s" % (dotted("Table Name", width), table.name)))
        lines.append(comment("%s : %s" % (dotted("Description", width), description)))
        lines.append(comment("%s :" % dotted("Columns", width)))
        for label, column in zip(labels, table.columns):
            lines.append(comment("%s : %s" % (dotted(label, width), column[4])))
        if table.virtuals:
            lines.append(comment("%s :" % dotted("Virtual Fields", width)))
            for label, virtual in zip(virtual_labels, table.virtuals):
                lines.append(comment("%s : %s" % (dotted(label, width), virtual[2])))
        lines.append("CREATE TABLE %s (" % table.name)
        definitions = [column_definition(c) for c in table.columns]
        for i, definition in enumerate(definitions):
            lines.append(definition + ("," if i + 1 < len(definitions) else ""))
        lines.append(");")
    return "\n".join(lines) + "\n"


def constraint_script(tables, database):
    lines = header("Create Constraints", 4, database)
    titles = {"UNIQUE": "'Unique' Index (UNIQUE)", "INDEX": "'Perfomance' Index (INDEX)"}
    for table in tables:
        seen = set()
        for name, kind, columns in table.indices:
            if kind not in seen:
                seen.add(kind)
                lines.append("")
                lines.append(comment("Add %s for Table '%s'" % (titles[kind], table.name)))
            create = "CREATE UNIQUE INDEX" if kind == "UNIQUE" else "CREATE INDEX"
            lines.append("%s %s ON %s" % (create, name, table.name))
            lines.append("(%s);" % ", ".join(columns))
    text = "\r\n".join(lines) + "\r\n"
    if any(ord(ch) > 127 for ch in text):
        fail("constraint scripts must stay ASCII")
    return text


def constants_header(tables):
    out = [
        "// Generated by generate_schema.py from schema.tsv; do not edit.",
        "#pragma once",
        "",
        '#include "libprojectdb/libprojectdb_export.h"',
        "",
        "#include <QLatin1String>",
        "#include <QStringList>",
        "",
        "namespace Tavrin::Database {",
        "",
        "// Column names of the project and meta databases, as the table scripts spell them.",
    ]
    for table in tables:
        out.append("")
        out.append("// %s" % table.name)
        for column in table.columns:
            out.append("extern LIBPROJECTDB_EXPORT const QLatin1String %s;"
                       % constant_name(table.name, column[0]))
    out.append("")
    out.append("// Column-name lists of every table, in CREATE TABLE order; a new list per call.")
    for table in tables:
        out.append("LIBPROJECTDB_EXPORT QStringList GetTableColumnList_%s();" % table.name)
    out.append("")
    out.append("// Whether a column of that name is declared NUMERIC in some table: lengths, distances,")
    out.append("// depths, positions, coordinates, amounts.")
    out.append("LIBPROJECTDB_EXPORT bool IsDecimalColumn(const QString &columnName);")
    out.append("")
    out.append("} // namespace Tavrin::Database")
    return "\n".join(out) + "\n"


def decimal_columns(tables):
    names = set()
    for table in tables:
        for column in table.columns:
            if column[1].startswith("NUMERIC"):
                names.add(column[0])
    for table in tables:
        for column in table.columns:
            if column[0] in names and not column[1].startswith("NUMERIC"):
                fail("column %s is NUMERIC in one table and %s in %s" % (column[0], column[1], table.name))
    return sorted(names)


def constants_source(tables):
    out = [
        "// Generated by generate_schema.py from schema.tsv; do not edit.",
        '#include "libprojectdb/schema/tablecolumns.h"',
        "",
        "#include <QSet>",
        "",
        "namespace Tavrin::Database {",
    ]
    for table in tables:
        out.append("")
        for column in table.columns:
            out.append('constexpr QLatin1String %s("%s", %d);'
                       % (constant_name(table.name, column[0]), column[0], len(column[0])))
    for table in tables:
        out.append("")
        out.append("QStringList GetTableColumnList_%s()" % table.name)
        out.append("{")
        out.append("    QStringList columns;")
        out.append("    columns.reserve(%d);" % len(table.columns))
        for column in table.columns:
            out.append("    columns.append(%s);" % constant_name(table.name, column[0]))
        out.append("    return columns;")
        out.append("}")
    out.append("")
    out.append("bool IsDecimalColumn(const QString &columnName)")
    out.append("{")
    out.append("    static const QSet<QString> names{")
    for name in decimal_columns(tables):
        out.append('            QStringLiteral("%s"),' % name)
    out.append("    };")
    out.append("    return names.contains(columnName);")
    out.append("}")
    out.append("")
    out.append("} // namespace Tavrin::Database")
    return "\n".join(out) + "\n"


def write_if_changed(path, data):
    data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 3:
        fail("usage: generate_schema.py <schema.tsv> <output folder>")
    tables = read_schema(sys.argv[1])
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    names = set()
    for table in tables:
        for column in table.columns:
            name = constant_name(table.name, column[0])
            if name in names:
                fail("duplicate constant %s" % name)
            names.add(name)
    for database in DATABASES:
        subset = [t for t in tables if t.database == database]
        write_if_changed(os.path.join(out, "SQLITE_%s_CreateTable.sql" % database),
                         table_script(subset, database))
        write_if_changed(os.path.join(out, "SQLITE_%s_CreateConstraint.sql" % database),
                         constraint_script(subset, database))
    write_if_changed(os.path.join(out, "tablecolumns.h"), constants_header(tables))
    write_if_changed(os.path.join(out, "tablecolumns.cpp"), constants_source(tables))
    qrc = ['<RCC>', '    <qresource prefix="/sql">']
    for database in DATABASES:
        for kind in ("CreateTable", "CreateConstraint"):
            qrc.append("        <file>SQLITE_%s_%s.sql</file>" % (database, kind))
    qrc += ['    </qresource>', '</RCC>']
    write_if_changed(os.path.join(out, "schema.qrc"), "\n".join(qrc) + "\n")


if __name__ == "__main__":
    main()
