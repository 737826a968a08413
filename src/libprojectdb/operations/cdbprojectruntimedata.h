#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QHash>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>

#include <mutex>

namespace Tavrin::Database {

class CMetaDatabaseObject;
class CProjectObject;

using CDomainObjectIdentityMap = QHash<QString, CDomainObjectPointer>;

// One loaded project: its project and meta database objects, the names of its two databases and
// one identity map per table (id to the one object of that row). The maps hold strong references.
// Any thread may call any operation: one lock guards the fields and maps, map accessors hand out
// copies taken under it, and the lock is never held while calling out.
class LIBPROJECTDB_EXPORT CDBProjectRuntimeData
{
public:
    CDBProjectRuntimeData();
    ~CDBProjectRuntimeData();

    CDBProjectRuntimeData(const CDBProjectRuntimeData &) = delete;
    CDBProjectRuntimeData &operator=(const CDBProjectRuntimeData &) = delete;

    QSharedPointer<CProjectObject> project() const;
    void setProject(const QSharedPointer<CProjectObject> &project);
    QSharedPointer<CMetaDatabaseObject> metaDatabase() const;
    void setMetaDatabase(const QSharedPointer<CMetaDatabaseObject> &metaDatabase);
    QString connectionName() const;
    void setConnectionName(const QString &name);
    QString metaDBConnectionName() const;
    void setMetaDBConnectionName(const QString &name);

    CDomainObjectIdentityMap jobObjectMap() const;
    CDomainObjectIdentityMap pipeStructureObjectMap() const;
    CDomainObjectIdentityMap nodeStructureObjectMap() const;
    CDomainObjectIdentityMap nodeInspectionObjectMap() const;
    CDomainObjectIdentityMap nodePartObjectMap() const;
    CDomainObjectIdentityMap nodeEntryObjectMap() const;
    CDomainObjectIdentityMap pipeInspectionObjectMap() const;
    CDomainObjectIdentityMap pipeObservationObjectMap() const;
    CDomainObjectIdentityMap nodeObservationObjectMap() const;
    CDomainObjectIdentityMap participantObjectMap() const;
    CDomainObjectIdentityMap contactObjectMap() const;
    CDomainObjectIdentityMap operatorObjectMap() const;
    CDomainObjectIdentityMap equipmentObjectMap() const;
    CDomainObjectIdentityMap pipeObservationMultimediaObjectMap() const;
    CDomainObjectIdentityMap nodeObservationMultimediaObjectMap() const;
    CDomainObjectIdentityMap locationObjectMap() const;
    CDomainObjectIdentityMap pipeMeasurementObjectMap() const;
    CDomainObjectIdentityMap pipeMeasurementPointObjectMap() const;
    CDomainObjectIdentityMap jobParticipantLinkObjectMap() const;
    CDomainObjectIdentityMap documentObjectMap() const;

    static bool hasIdentityMap(DBTableType tableType);
    // A copy of the table's map; empty for a table without one.
    CDomainObjectIdentityMap identityMapFromTableType(DBTableType tableType) const;
    // Insert or replace under the object's id in its table's map; false for a table without one.
    bool registerObject(DBTableType tableType, const CDomainObjectPointer &object);
    // A row read from the database joins its table's map unless another thread's read of the
    // same row got there first: the object that the map then holds, the one to use.
    CDomainObjectPointer registerLoadedObject(DBTableType tableType,
                                              const CDomainObjectPointer &object);
    bool unregisterObject(DBTableType tableType, const QString &id);

    // The calling thread's connection to the project or meta database file that holds the
    // table; invalid for a table of neither or a database not yet named.
    QSqlDatabase databaseFromTableType(DBTableType tableType) const;
    CDomainObjectPointer objectFromId(DBTableType tableType, const QString &id) const;
    CDomainObjectPointer objectFromId(const QString &id) const;
    CDomainObjectPointer sharedPointerFromObject(const CDomainObject &object) const;

private:
    using Locker = std::lock_guard<std::mutex>;
    CDomainObjectIdentityMap mapCopy(DBTableType tableType) const;
    CDomainObjectPointer registeredObject(DBTableType tableType, const QString &id) const;

    mutable std::mutex m_mutex;
    QSharedPointer<CProjectObject> m_project;
    QSharedPointer<CMetaDatabaseObject> m_metaDatabase;
    QString m_connectionName;
    QString m_metaDBConnectionName;
    QHash<DBTableType, CDomainObjectIdentityMap> m_identityMaps;
};

} // namespace Tavrin::Database
