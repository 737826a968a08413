/*
 * Writes a small SQLite file that stands in for an outside value list. The path must not hold a
 * "Tabelle1" yet, or CREATE TABLE fails and the result is false.
 */
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace TestSupport {

// An outside value list as the SQLite ODBC driver reads it: table "Tabelle1", one row per
// caption, primary keys "pk1", "pk2", ... in row order.
inline bool writeOutsideListFile(const QString &path, const QStringList &captions)
{
    bool ok = false;
    {
        // The inner block ends the life of db and query before removeDatabase, which Qt wants
        // called when nothing uses the connection any more.
        QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("listfixture"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(QStringLiteral(
                    "CREATE TABLE Tabelle1 (LIST_PK TEXT, LIST_Name TEXT, LIST_Item TEXT, "
                    "LIST_Caption TEXT, LIST_Description TEXT, LIST_Comment TEXT, "
                    "LIST_Internal TEXT, LIST_Color TEXT, LIST_Icon_ID TEXT, "
                    "LIST_SortOrder TEXT)"));
            // Keys and sort order count from 1: the captions "ab-1", "ab01" become pk1, pk2.
            for (int i = 0; i < captions.size(); ++i) {
                query.prepare(QStringLiteral("INSERT INTO Tabelle1 VALUES (?, 'L', ?, ?, '', '', "
                                             "'', '', '', ?)"));
                query.addBindValue(QStringLiteral("pk%1").arg(i + 1));
                query.addBindValue(captions.at(i));
                query.addBindValue(captions.at(i));
                query.addBindValue(i + 1);
                // After a first failure the && skips the remaining inserts, and the result stays
                // false.
                ok = ok && query.exec();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("listfixture"));
    return ok;
}

} // namespace TestSupport
