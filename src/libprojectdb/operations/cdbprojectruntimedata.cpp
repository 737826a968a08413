/*
 * Keeps the objects of one loaded project findable by table and id, and picks the database
 * connection for a table. Registrations and lookups meet in the identity maps, which share one
 * mutex with the project, the meta database object and the connection names. Fields are copied out
 * under the lock and worked on after it is released. The mutex is not recursive, so a method that
 * holds it must not call another one that takes it.
 */
#include "libprojectdb/operations/cdbprojectruntimedata.h"

#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/databaseloader.h"

#include <initializer_list>
#include <utility>

namespace Tavrin::Database {

namespace {

// The one list that decides which tables have a map: the constructor, hasIdentityMap and thereby
// the register methods follow it. A table added here can be registered and looked up at once.
const std::initializer_list<DBTableType> mappedTables{
        DBTableTypeJob,       DBTableTypeSection,     DBTableTypeNode,     DBTableTypeNodInsp,
        DBTableTypeNodPart,   DBTableTypeNodEntry,    DBTableTypeSecInsp,  DBTableTypeSecObs,
        DBTableTypeNodObs,    DBTableTypeParticipant, DBTableTypeContact,  DBTableTypeOperator,
        DBTableTypeEquipment, DBTableTypeSecObsMm,    DBTableTypeNodObsMm, DBTableTypeLocation,
        DBTableTypeSecMes,    DBTableTypeSecMP,       DBTableTypeJobPx,    DBTableTypeDocu,
};

// The tables whose objects a lookup by id alone may mean, in search order.
const std::initializer_list<DBTableType> idSearchOrder{
        DBTableTypeSection, DBTableTypeSecInsp,  DBTableTypeNode,   DBTableTypeNodInsp,
        DBTableTypeNodPart, DBTableTypeNodEntry, DBTableTypeSecObs, DBTableTypeNodObs,
};

// Tests ranges of the enumeration, so the answer depends on the order in which DBTableType
// declares its values. A value inserted between two bounds counts as a project table; one placed
// outside them does not.
bool inProjectDatabase(DBTableType tableType)
{
    return (tableType >= DBTableTypeProject && tableType <= DBTableTypeNodInsp)
           || (tableType >= DBTableTypeSecObsMm && tableType <= DBTableTypeNodEntry);
}

// Depends on the declaration order in the same way, with a single range.
bool inMetaDatabase(DBTableType tableType)
{
    return tableType >= DBTableTypeMetaVer && tableType <= DBTableTypeEquipment;
}

} // namespace

CDBProjectRuntimeData::CDBProjectRuntimeData()
{
    // The set of maps is complete from here on; later code changes only their contents. So
    // operator[] after a hasIdentityMap check finds an existing map and does not add one.
    for (DBTableType tableType : mappedTables)
        m_identityMaps.insert(tableType, CDomainObjectIdentityMap());
}

CDBProjectRuntimeData::~CDBProjectRuntimeData() = default;

QSharedPointer<CProjectObject> CDBProjectRuntimeData::project() const
{
    Locker lock(m_mutex);
    return m_project;
}

void CDBProjectRuntimeData::setProject(const QSharedPointer<CProjectObject> &project)
{
    // The project held until now may go with it, and its destruction takes the project's own
    // lock: never inside this one, which lookups take inside the project's.
    QSharedPointer<CProjectObject> previous;
    {
        Locker lock(m_mutex);
        // The old pointer moves into a variable declared outside the inner block, so it is
        // released after the lock.
        previous = std::exchange(m_project, project);
    }
}

QSharedPointer<CMetaDatabaseObject> CDBProjectRuntimeData::metaDatabase() const
{
    Locker lock(m_mutex);
    return m_metaDatabase;
}

void CDBProjectRuntimeData::setMetaDatabase(const QSharedPointer<CMetaDatabaseObject> &metaDatabase)
{
    // As for the project: the old object goes outside the lock.
    QSharedPointer<CMetaDatabaseObject> previous;
    {
        Locker lock(m_mutex);
        previous = std::exchange(m_metaDatabase, metaDatabase);
    }
}

QString CDBProjectRuntimeData::connectionName() const
{
    // The return value is copied while the lock is held, so a concurrent setter cannot change it
    // halfway.
    Locker lock(m_mutex);
    return m_connectionName;
}

void CDBProjectRuntimeData::setConnectionName(const QString &name)
{
    Locker lock(m_mutex);
    m_connectionName = name;
}

QString CDBProjectRuntimeData::metaDBConnectionName() const
{
    Locker lock(m_mutex);
    return m_metaDBConnectionName;
}

void CDBProjectRuntimeData::setMetaDBConnectionName(const QString &name)
{
    Locker lock(m_mutex);
    m_metaDBConnectionName = name;
}

// A copy of its own, sharing no storage with the map that registrations change in place.
CDomainObjectIdentityMap CDBProjectRuntimeData::mapCopy(DBTableType tableType) const
{
    Locker lock(m_mutex);
    // Filled entry by entry because a plain QHash copy would share its data, and the next
    // registration would then have to duplicate the whole table first. The pointers are still
    // shared: both maps lead to the same objects.
    CDomainObjectIdentityMap copy;
    const auto map = m_identityMaps.constFind(tableType);
    if (map == m_identityMaps.constEnd())
        return copy;
    // Saves growing the table step by step while other threads wait for the lock.
    copy.reserve(map->size());
    for (auto it = map->constBegin(); it != map->constEnd(); ++it)
        copy.insert(it.key(), it.value());
    return copy;
}

// A snapshot, as with the accessors below: objects registered later do not appear in it, and
// changing it leaves the registry as it was. Each call copies the whole map, so for a single id
// objectFromId is cheaper.
CDomainObjectIdentityMap CDBProjectRuntimeData::jobObjectMap() const
{
    return mapCopy(DBTableTypeJob);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::pipeStructureObjectMap() const
{
    return mapCopy(DBTableTypeSection);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::nodeStructureObjectMap() const
{
    return mapCopy(DBTableTypeNode);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::nodeInspectionObjectMap() const
{
    return mapCopy(DBTableTypeNodInsp);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::nodePartObjectMap() const
{
    return mapCopy(DBTableTypeNodPart);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::nodeEntryObjectMap() const
{
    return mapCopy(DBTableTypeNodEntry);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::pipeInspectionObjectMap() const
{
    return mapCopy(DBTableTypeSecInsp);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::pipeObservationObjectMap() const
{
    return mapCopy(DBTableTypeSecObs);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::nodeObservationObjectMap() const
{
    return mapCopy(DBTableTypeNodObs);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::participantObjectMap() const
{
    return mapCopy(DBTableTypeParticipant);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::contactObjectMap() const
{
    return mapCopy(DBTableTypeContact);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::operatorObjectMap() const
{
    return mapCopy(DBTableTypeOperator);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::equipmentObjectMap() const
{
    return mapCopy(DBTableTypeEquipment);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::pipeObservationMultimediaObjectMap() const
{
    return mapCopy(DBTableTypeSecObsMm);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::nodeObservationMultimediaObjectMap() const
{
    return mapCopy(DBTableTypeNodObsMm);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::locationObjectMap() const
{
    return mapCopy(DBTableTypeLocation);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::pipeMeasurementObjectMap() const
{
    return mapCopy(DBTableTypeSecMes);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::pipeMeasurementPointObjectMap() const
{
    return mapCopy(DBTableTypeSecMP);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::jobParticipantLinkObjectMap() const
{
    return mapCopy(DBTableTypeJobPx);
}

CDomainObjectIdentityMap CDBProjectRuntimeData::documentObjectMap() const
{
    return mapCopy(DBTableTypeDocu);
}

bool CDBProjectRuntimeData::hasIdentityMap(DBTableType tableType)
{
    // Reads only the constant list, so no lock is needed. The project and meta version tables are
    // not in it; objectFromId handles them separately.
    for (DBTableType mapped : mappedTables) {
        if (mapped == tableType)
            return true;
    }
    return false;
}

CDomainObjectIdentityMap CDBProjectRuntimeData::identityMapFromTableType(
        DBTableType tableType) const
{
    return mapCopy(tableType);
}

bool CDBProjectRuntimeData::registerObject(DBTableType tableType,
                                           const CDomainObjectPointer &object)
{
    // The null test comes first because the object's own id becomes the key.
    if (!object || !hasIdentityMap(tableType))
        return false;
    Locker lock(m_mutex);
    m_identityMaps[tableType].insert(object->id(), object);
    return true;
}

CDomainObjectPointer CDBProjectRuntimeData::registerLoadedObject(DBTableType tableType,
                                                                 const CDomainObjectPointer &object)
{
    // Without a map there is nothing to share, so the caller gets its own object back and can use
    // the result either way. Null in gives null out.
    if (!object || !hasIdentityMap(tableType))
        return object;
    Locker lock(m_mutex);
    // Lookup and insert stay under one lock. If two threads read the same row, the first inserts
    // its object and the second finds it and returns it instead of its own. With the lock released
    // in between, both could insert and the row would have two objects.
    CDomainObjectIdentityMap &map = m_identityMaps[tableType];
    const auto registered = map.constFind(object->id());
    // An entry holding a null pointer counts as missing and is overwritten below.
    if (registered != map.cend() && registered.value())
        return registered.value();
    map.insert(object->id(), object);
    return object;
}

bool CDBProjectRuntimeData::unregisterObject(DBTableType tableType, const QString &id)
{
    if (!hasIdentityMap(tableType))
        return false;
    CDomainObjectPointer released;
    {
        Locker lock(m_mutex);
        // For an unknown id take returns null and changes nothing. The result is still true: it
        // says that the table has a map, not that the id was in it.
        released = m_identityMaps[tableType].take(id);
    }
    // The last reference may go here: the object is destroyed outside the lock.
    return true;
}

QSqlDatabase CDBProjectRuntimeData::databaseFromTableType(DBTableType tableType) const
{
    // A table in neither file is turned away before the lock is taken or a connection opened.
    const bool project = inProjectDatabase(tableType);
    if (!project && !inMetaDatabase(tableType))
        return QSqlDatabase();
    QString projectName;
    QString metaName;
    {
        // Both names are copied in one locked step, so they belong to the same moment, and the
        // lock is free again before connections are opened and files attached.
        Locker lock(m_mutex);
        projectName = m_connectionName;
        metaName = m_metaDBConnectionName;
    }
    // A connection per file and thread: several loaded projects never compete for the
    // process-wide role names, which the SQL tasks of the current project use.
    ConnectionManager &connections = *ConnectionManager::instance();
    // With no project file named, a project table has no database, while a meta table can still be
    // served through the meta file's own connection.
    if (projectName.isEmpty())
        return project || metaName.isEmpty() ? QSqlDatabase() : connections.connection(metaName);
    QSqlDatabase database = connections.connection(projectName);
    // The meta file is reached through the project file's connection, attached before the
    // first transaction there, so that an operation writing both commits both or neither.
    const bool attached =
            !metaName.isEmpty() && DatabaseLoader::attachMetaDatabase(database, metaName);
    // A project table gets this connection even if the attachment failed or no meta file is named;
    // a meta table gets it only when the attachment worked.
    if (project || attached)
        return database;
    // Fallback for a meta table whose file could not be attached. This is a separate connection,
    // so what is written here is not part of a transaction on the project's connection.
    return metaName.isEmpty() ? QSqlDatabase() : connections.connection(metaName);
}

CDomainObjectPointer CDBProjectRuntimeData::registeredObject(DBTableType tableType,
                                                             const QString &id) const
{
    Locker lock(m_mutex);
    // A const lookup, so asking for a table without a map does not create one.
    const auto map = m_identityMaps.constFind(tableType);
    if (map == m_identityMaps.constEnd())
        return {};
    // Null for an id that is not registered.
    return map->value(id);
}

CDomainObjectPointer CDBProjectRuntimeData::objectFromId(DBTableType tableType,
                                                         const QString &id) const
{
    // For a table with a map its answer is final, null included; the branches below serve the two
    // tables that have one object each.
    if (hasIdentityMap(tableType))
        return registeredObject(tableType, id);
    if (tableType == DBTableTypeProject) {
        // The local strong pointer keeps the project alive while its id is read outside the lock,
        // even if another thread replaces it meanwhile.
        const QSharedPointer<CProjectObject> projectObject = project();
        if (projectObject && projectObject->id() == id)
            return projectObject;
    } else if (tableType == DBTableTypeMetaVer) {
        const QSharedPointer<CMetaDatabaseObject> metaObject = metaDatabase();
        if (metaObject && metaObject->id() == id)
            return metaObject;
    }
    return {};
}

CDomainObjectPointer CDBProjectRuntimeData::objectFromId(const QString &id) const
{
    // The first hit wins: an id present in both the section and the node map yields the section.
    // The lock is taken anew for each table, so the search does not see all maps at one moment.
    for (DBTableType tableType : idSearchOrder) {
        if (CDomainObjectPointer object = registeredObject(tableType, id))
            return object;
    }
    return {};
}

CDomainObjectPointer CDBProjectRuntimeData::sharedPointerFromObject(
        const CDomainObject &object) const
{
    // Looks up by the object's type and id, not by its address. The result is whatever is
    // registered for that row: null if nothing is, and possibly another instance than the one
    // passed in.
    return objectFromId(CDatabaseHelper::tableTypeFromObjectType(object.objectType()), object.id());
}

} // namespace Tavrin::Database
