#pragma once

#include "libprojectdb/io/externalfileentry.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

namespace Tavrin::Database {

// Removes, after a deletion succeeded, the media files that no remaining live row still names,
// and the clip information of removed videos. Document files always stay. Runs on the executor
// thread with the connection of the deletion's main phase.
class LIBPROJECTDB_EXPORT CPostRunFileDeleteCommand : public CDomainCommand
{
public:
    CPostRunFileDeleteCommand(CDomainOperation &operation, CommandExecution execution,
                              const ExternalFileEntryList &files, const QStringList &deletedIds,
                              const QSqlDatabase &database);
    ~CPostRunFileDeleteCommand() override;

    // 8 when a file could not be removed; the others are removed anyway.
    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    bool canDeleteExternalFile(QSqlDatabase &database, const ExternalFileEntry &entry) const;

private:
    // The names of the entries that a live row outside the deleted ones still names.
    QSet<QString> stillNamedFiles(QSqlDatabase &database, bool &answered) const;

    ExternalFileEntryList m_files;
    QStringList m_deletedIds;
    QSqlDatabase m_database;
};

} // namespace Tavrin::Database
