#pragma once

#include "libprojectdb/core/idomaindataprovider.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CDomainCommand;
class CDomainOperation;
class CDBProjectRuntimeData;
class IDBRuntimeDataProvider;
class IDomainNotificationProcessor;

// Answers the on-demand loads of domain objects from the identity maps or by running one load
// command synchronously on the calling thread, with that thread's connections. Stateless apart
// from its two references, so any thread may call it.
class LIBPROJECTDB_EXPORT CDomainDataProvider : public IDomainDataProvider
{
public:
    CDomainDataProvider(IDBRuntimeDataProvider &runtimeDataProvider,
                        IDomainNotificationProcessor &notificationProcessor);
    ~CDomainDataProvider() override;

    bool loadObjectList(ObjectListType listType, CDomainObject &parent) override;
    bool loadObjectListWithRows(ObjectListType listType, CDomainObject &parent) override;
    bool loadObjectListHead(ObjectListType listType, CDomainObject &parent, int count) override;
    bool loadObjectContents(CDomainObject &object) override;
    bool loadObjectsContents(const QList<CDomainObjectPointer> &objects) override;
    bool loadObjectLists(ObjectListType listType,
                         const QList<CDomainObjectPointer> &parents) override;
    CDomainObjectPointer getParentObject(const CDomainObject &object) override;
    CDomainObjectPointer lookupObject(ObjectType type, const QString &id,
                                      const CDomainObject &context) override;
    CDomainObjectPointer lookupObject(DBTableType tableType, const QString &id,
                                      const CDomainObject &context) override;
    CDomainObjectPointer lookupObject(const QString &id, const CDomainObject &context) override;

private:
    // One list load: the head of `headCount` objects when positive, the rows with it if asked.
    bool loadList(ObjectListType listType, CDomainObject &parent, int headCount, bool withRows);

    CDomainObjectPointer loadObject(CDBProjectRuntimeData &runtimeData, DBTableType tableType,
                                    const QString &id);

    IDBRuntimeDataProvider &m_runtimeDataProvider;
    IDomainNotificationProcessor &m_notificationProcessor;
};

} // namespace Tavrin::Database
