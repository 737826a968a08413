/*
 * Gives the validator tests their raw material: XML elements from text, project databases with the
 * real schema, SQL run on them, and files to write and hash.
 */
#pragma once

#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/sqlite3tool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QList>
#include <QString>

namespace ValidatorTest {

// The first element of an XML text; its document stays alive for the test run.
inline QDomElement xmlElement(const QString &text)
{
    static QList<QDomDocument> documents;
    QDomDocument document;
    document.setContent(text);
    documents.append(document);
    return document.documentElement();
}

// Empty project and meta databases of the real schema in the folder.
inline bool createSchemaDatabases(const QString &folder, QString &database, QString &meta)
{
    database = folder + QStringLiteral("/project.db3");
    meta = folder + QStringLiteral("/project_Meta.db3");
    return QDir().mkpath(folder)
           && Tavrin::Database::CDatabaseFileCreator::createDatabases(database, meta);
}

inline bool runSql(const QString &database, const QString &sql)
{
    bool ok = false;
    // The SQL has to end in its own semicolon because COMMIT is appended directly: DELETE FROM t
    // would run on as DELETE FROM tCOMMIT.
    runSqlite3(database, QStringLiteral("BEGIN;") + sql + QStringLiteral("COMMIT;"), &ok);
    return ok;
}

inline bool writeTextFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(content) == content.size();
}

inline QByteArray sha256(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which differs from any real hash: those have 64 hex
    // digits, even for an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

} // namespace ValidatorTest
