/*
 * Holds what belongs to the loaded project but is not read from its row: the folder, the two
 * database file names, the version object and the meta database object. Every getter and setter
 * takes the object's mutex, and getters return copies, so callers work on their value after the
 * lock is released. Each call locks on its own, so two getters in a row may see values from before
 * and after a change.
 */
#include "libprojectdb/objects/cprojectobjectprivate.h"

#include "libprojectdb/objects/cmetadatabaseobject.h"

namespace Tavrin::Database {

// No project link is set here, unlike in the companions of the project's other objects, since this
// one is the project itself.
CProjectObjectPrivate::CProjectObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                                             IDomainNotificationProcessor &notificationProcessor)
    : CDomainObjectPrivate(ObjectTypeProject, id, CParentRef(), dataProvider, notificationProcessor)
{ }

CProjectObjectPrivate::~CProjectObjectPrivate() = default;

QString CProjectObjectPrivate::projectPath() const
{
    Locker lock(m_mutex);
    return m_projectPath;
}

void CProjectObjectPrivate::setProjectPath(const QString &path)
{
    Locker lock(m_mutex);
    m_projectPath = path;
}

QString CProjectObjectPrivate::databaseFileName() const
{
    Locker lock(m_mutex);
    return m_databaseFileName;
}

void CProjectObjectPrivate::setDatabaseFileName(const QString &fileName)
{
    Locker lock(m_mutex);
    m_databaseFileName = fileName;
}

QString CProjectObjectPrivate::metaDatabaseFileName() const
{
    Locker lock(m_mutex);
    return m_metaDatabaseFileName;
}

void CProjectObjectPrivate::setMetaDatabaseFileName(const QString &fileName)
{
    Locker lock(m_mutex);
    m_metaDatabaseFileName = fileName;
}

CDomainObjectPointer CProjectObjectPrivate::userVersionObject() const
{
    Locker lock(m_mutex);
    return m_userVersion;
}

void CProjectObjectPrivate::setUserVersionObject(const CDomainObjectPointer &object)
{
    Locker lock(m_mutex);
    m_userVersion = object;
}

QSharedPointer<CMetaDatabaseObject> CProjectObjectPrivate::metaDatabaseObject() const
{
    Locker lock(m_mutex);
    return m_metaDatabase;
}

void CProjectObjectPrivate::setMetaDatabaseObject(const QSharedPointer<CMetaDatabaseObject> &object)
{
    Locker lock(m_mutex);
    m_metaDatabase = object;
}

} // namespace Tavrin::Database
