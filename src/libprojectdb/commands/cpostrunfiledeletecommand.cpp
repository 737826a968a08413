/*
 * Decides which media files of a deletion may go from disk and removes them. execute first asks
 * stillNamedFiles for the file names in use by live rows outside the deleted ids, then walks the
 * entries and removes the media files not in that set. Names are compared without their folder, so
 * two paths ending in the same file name count as one. A failed query stops the command before
 * anything is removed.
 */
#include "libprojectdb/commands/cpostrunfiledeletecommand.h"

#include "libsharedbase/files/clipinfohandler.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace Tavrin::Database {

CPostRunFileDeleteCommand::CPostRunFileDeleteCommand(CDomainOperation &operation,
                                                     CommandExecution execution,
                                                     const ExternalFileEntryList &files,
                                                     const QStringList &deletedIds,
                                                     const QSqlDatabase &database)
    : CDomainCommand(operation, execution),
      m_files(files),
      m_deletedIds(deletedIds),
      m_database(database)
{ }

CPostRunFileDeleteCommand::~CPostRunFileDeleteCommand() = default;

// Answers the same question for one entry with its own query, and says no for other tables or when
// the query fails. For two deleted ids the condition ends in NOT IN (?,?), and the bound values
// are the file name followed by both ids.
bool CPostRunFileDeleteCommand::canDeleteExternalFile(QSqlDatabase &database,
                                                      const ExternalFileEntry &entry) const
{
    if (entry.tableType != DBTableTypeSecObsMm && entry.tableType != DBTableTypeNodObsMm)
        return false;
    QStringList placeholders;
    for (int i = 0; i < m_deletedIds.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    QString statement =
            QStringLiteral("SELECT NULL FROM %1 WHERE (OMM_Deleted IS NULL AND "
                           "OMM_FileName = ?")
                    .arg(entry.tableType == DBTableTypeSecObsMm ? QStringLiteral("SECOBSMM")
                                                                : QStringLiteral("NODOBSMM"));
    // Without deleted ids the clause is dropped whole, so no empty list gets into the statement.
    if (!placeholders.isEmpty())
        statement +=
                QStringLiteral(" AND OMM_PK NOT IN (%1)").arg(placeholders.join(QLatin1Char(',')));
    statement += QStringLiteral(") LIMIT 1;");
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return false;
    query.addBindValue(QFileInfo(entry.filePath).fileName());
    for (const QString &id : m_deletedIds)
        query.addBindValue(id);
    if (!query.exec())
        return false;
    return !query.next();
}

// An empty result can mean that no file is in use or that a query failed; answered tells the two
// apart and turns true only after both tables were read.
QSet<QString> CPostRunFileDeleteCommand::stillNamedFiles(QSqlDatabase &database,
                                                         bool &answered) const
{
    answered = false;
    // One query per media table and chunk of names instead of one per file.
    const QSet<QString> deletedIds(m_deletedIds.cbegin(), m_deletedIds.cend());
    QSet<QString> named;
    // Each table is asked only for the names of its own entries, but the hits share one set: a
    // name in use in one table also keeps an entry of that name from the other.
    for (const DBTableType tableType : {DBTableTypeSecObsMm, DBTableTypeNodObsMm}) {
        QStringList names;
        for (const ExternalFileEntry &entry : m_files) {
            if (entry.tableType == tableType)
                names.append(QFileInfo(entry.filePath).fileName());
        }
        names.removeDuplicates();
        // Limits the values bound to one statement: 900 names run as 400, 400 and 100.
        constexpr int Chunk = 400;
        for (int first = 0; first < names.size(); first += Chunk) {
            const QStringList chunk = names.mid(first, Chunk);
            QStringList placeholders;
            for (int i = 0; i < chunk.size(); ++i)
                placeholders.append(QStringLiteral("?"));
            QSqlQuery query(database);
            query.setForwardOnly(true);
            if (!query.prepare(QStringLiteral("SELECT OMM_FileName, OMM_PK FROM %1 WHERE "
                                              "(OMM_Deleted IS NULL AND OMM_FileName IN (%2));")
                                       .arg(tableType == DBTableTypeSecObsMm
                                                    ? QStringLiteral("SECOBSMM")
                                                    : QStringLiteral("NODOBSMM"),
                                            placeholders.join(QLatin1Char(',')))))
                return {};
            for (const QString &name : chunk)
                query.addBindValue(name);
            if (!query.exec())
                return {};
            while (query.next()) {
                // Deleted ids are filtered here rather than in the statement, so their number does
                // not add to the bound values.
                if (!deletedIds.contains(query.value(1).toString()))
                    named.insert(query.value(0).toString());
            }
        }
    }
    answered = true;
    return named;
}

int CPostRunFileDeleteCommand::execute()
{
    bool answered = false;
    const QSet<QString> named = stillNamedFiles(m_database, answered);
    // Unanswered, no file can be known to be unshared: all stay.
    if (!answered)
        return OperationResultFileAccessFailed;
    bool removedAll = true;
    for (const ExternalFileEntry &entry : qAsConst(m_files)) {
        // Documents, and files another live row still names, stay.
        if ((entry.tableType != DBTableTypeSecObsMm && entry.tableType != DBTableTypeNodObsMm)
            || named.contains(QFileInfo(entry.filePath).fileName()))
            continue;
        // A file that is already gone also counts as not removed, since QFile::remove returns
        // false for it.
        if (!QFile::remove(entry.filePath))
            removedAll = false;
        if (entry.filePath.endsWith(QLatin1String(".mp4")))
            Shared::ClipInfoHandler::removeInfoForVideo(entry.filePath);
    }
    return removedAll ? OperationResultSuccess : OperationResultFileAccessFailed;
}

} // namespace Tavrin::Database
