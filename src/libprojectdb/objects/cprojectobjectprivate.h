#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CMetaDatabaseObject;

// Companion of the project object: the project folder and the version and meta database
// objects, set while the project loads. Guarded by the object's mutex.
class LIBPROJECTDB_EXPORT CProjectObjectPrivate : public CDomainObjectPrivate
{
public:
    CProjectObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                          IDomainNotificationProcessor &notificationProcessor);
    ~CProjectObjectPrivate() override;

    QString projectPath() const;
    void setProjectPath(const QString &path);
    // The project database file; objects that write their own rows reach it by this name.
    QString databaseFileName() const;
    void setDatabaseFileName(const QString &fileName);
    QString metaDatabaseFileName() const;
    void setMetaDatabaseFileName(const QString &fileName);
    CDomainObjectPointer userVersionObject() const;
    void setUserVersionObject(const CDomainObjectPointer &object);
    QSharedPointer<CMetaDatabaseObject> metaDatabaseObject() const;
    void setMetaDatabaseObject(const QSharedPointer<CMetaDatabaseObject> &object);

private:
    QString m_projectPath;
    QString m_databaseFileName;
    QString m_metaDatabaseFileName;
    CDomainObjectPointer m_userVersion;
    QSharedPointer<CMetaDatabaseObject> m_metaDatabase;
};

} // namespace Tavrin::Database
