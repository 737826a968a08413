#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

// Repairs a project before export: inspections whose operator, camera and equipment references
// hold a meta record's name key get the record's GUID, and a Dutch project's language "NL",
// "nl" or "nld" becomes "NLD". Opens both databases itself by path on the executor thread and
// closes them again; every statement commits by itself and nothing is rolled back.
class LIBPROJECTDB_EXPORT CProjectDatabaseFixCommand : public CDomainCommand
{
public:
    CProjectDatabaseFixCommand(CDomainOperation &operation, CommandExecution execution,
                               const QString &projectPath);
    ~CProjectDatabaseFixCommand() override;

    // 0, 1 a statement failed, 3 no meta database name, 8 unreadable project file or a database
    // not open, 13 the project database is missing or no ".db3" file.
    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    QString queryProjectForMetaDBFileName(QSqlDatabase &projectDatabase);
    void fixNonGuidMetaDatabaseNameKeys(QSqlDatabase &projectDatabase, QSqlDatabase &metaDatabase);
    QSet<QString> queryDBForNonGUIDNameKeys(QSqlDatabase &projectDatabase,
                                            const QString &referenceName, const QString &table);
    QString queryMetaDBForGUIDperNameKey(QSqlDatabase &metaDatabase, const QString &nameKey,
                                         const QString &referenceName);
    bool replaceNameKeysWithGUIDs(QSqlDatabase &projectDatabase, const QVariant &newValue,
                                  const QString &nameKey, const QString &referenceName,
                                  const QString &table);
    bool refIsGUID(const QString &reference) const;
    bool fixNetherlandsLanguage(QSqlDatabase &projectDatabase);

private:
    QString m_projectPath;
    int m_errorCode = 0;
};

} // namespace Tavrin::Database
