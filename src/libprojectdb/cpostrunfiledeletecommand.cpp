/*
 * Deletes media files from disk once the observation rows that named them are gone. execute() asks
 * canDeleteExternalFile() about each entry, drops every path that got a refusal, and removes what
 * is left. A doubtful case keeps the file, since a deleted file cannot be brought back by a
 * database rollback.
 */
#include "libprojectdb/cpostrunfiledeletecommand.h"

#include "libsharedbase/clipinfohandler.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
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

// True only when the query ran and found no live row with this file name outside m_deletedIds.
// Another table type or a failed query gives false, which keeps the file.
bool CPostRunFileDeleteCommand::canDeleteExternalFile(QSqlDatabase &database,
                                                      const ExternalFileEntry &entry) const
{
    if (entry.tableType != DBTableTypeSecObsMm && entry.tableType != DBTableTypeNodObsMm)
        return false;
    QStringList placeholders;
    // One placeholder per id: three deleted ids give "NOT IN (?,?,?)". Without ids the clause is
    // left out, and any undeleted row with the name blocks the deletion.
    for (int i = 0; i < m_deletedIds.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    QString statement =
            QStringLiteral("SELECT NULL FROM %1 WHERE (OMM_Deleted IS NULL AND "
                           "OMM_FileName = ?")
                    .arg(entry.tableType == DBTableTypeSecObsMm ? QStringLiteral("SECOBSMM")
                                                                : QStringLiteral("NODOBSMM"));
    if (!placeholders.isEmpty())
        statement +=
                QStringLiteral(" AND OMM_PK NOT IN (%1)").arg(placeholders.join(QLatin1Char(',')));
    statement += QStringLiteral(") LIMIT 1;");
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return false;
    // Values bind by position: the file name first, then the ids, as in the statement. The table
    // stores bare names, so the folder is cut off before the comparison.
    query.addBindValue(QFileInfo(entry.filePath).fileName());
    for (const QString &id : m_deletedIds)
        query.addBindValue(id);
    if (!query.exec())
        return false;
    return !query.next();
}

int CPostRunFileDeleteCommand::execute()
{
    ExternalFileEntryList remaining = m_files;
    for (const ExternalFileEntry &entry : qAsConst(m_files)) {
        if (canDeleteExternalFile(m_database, entry))
            continue;
        // One refusal removes all entries of the same path: a file listed for both tables stays if
        // either still uses it. The loop runs over m_files, so erasing from the copy does not
        // disturb it.
        remaining.erase(std::remove_if(remaining.begin(), remaining.end(),
                                       [&entry](const ExternalFileEntry &other) {
                                           return other.filePath == entry.filePath;
                                       }),
                        remaining.end());
    }
    bool removedAll = true;
    for (const ExternalFileEntry &entry : qAsConst(remaining)) {
        // A failure does not stop the loop; the other files are still tried and the result reports
        // it at the end.
        if (!QFile::remove(entry.filePath))
            removedAll = false;
        if (entry.filePath.endsWith(QLatin1String(".mp4")))
            Shared::ClipInfoHandler::removeInfoForVideo(entry.filePath);
    }
    return removedAll ? OperationResultSuccess : OperationResultFileAccessFailed;
}

} // namespace Tavrin::Database
