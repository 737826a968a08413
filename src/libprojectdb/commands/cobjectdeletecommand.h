#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/io/externalfileentry.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/schema/dbtablerelation.h"

#include <QList>
#include <QStringList>

class QSqlDatabase;

namespace Tavrin::Database {

// Deletes one object: marks its row deleted (job-participant links are removed), and with it
// every row that depends on it through a cascade relation, loaded or not, in the main phase, so
// a failure rolls all of it back. Keeps sort orders, distances, time counters and video owners
// right, collects the files of every deleted row and writes the history rows. After success the
// loaded objects are invalidated and unshared media files removed. Runs on the executor thread.
class LIBPROJECTDB_EXPORT CObjectDeleteCommand : public CDomainCommand
{
public:
    CObjectDeleteCommand(CDomainOperation &operation, CommandExecution execution,
                         const CDomainObjectPointer &object, bool deleteFiles);
    ~CObjectDeleteCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override;
    bool needsMetaDBTransaction() const override;

    // Empty for objects this command cannot delete.
    static QString getQueryStringForObject(ObjectType type);

    int validateParameters() const;
    bool updateDistances();
    bool updateVideoTimeCounters(QSqlDatabase &database);
    bool updateVideoFileOwnership(QSqlDatabase &database);
    bool queryExternalFiles(QSqlDatabase &database, DBTableType tableType, const QString &id);
    bool writeModifiedObjectsDataToDatabase();
    bool runObjectDeletionQuery(QSqlDatabase &database);
    bool queryDependingDatabaseEntries(DBTableType tableType, const QString &id);
    void resolveDependingObjects();
    // Every row found through a cascade relation is marked deleted (links removed).
    bool markCascadeRows();
    void updateRelatedData();
    // False when a participant's deletion cannot be noted for the project file.
    bool noteProjectFileChange();

    const QStringList &dependingIds() const;
    const ExternalFileEntryList &externalFiles() const;

private:
    void forgetDependingRow(const QString &id);

    CDomainObjectPointer m_object;
    CDBChangeRecorder m_recorder;
    ExternalFileEntryList m_files;
    bool m_deleteFiles;
    QList<DBTableType> m_dependingTableTypes;
    QStringList m_dependingIds;
    QList<const DBTableRelation *> m_dependingRelations;
    CDomainObjectList m_dependingObjects;
    QList<const DBTableRelation *> m_dependingObjectRelations;
};

} // namespace Tavrin::Database
