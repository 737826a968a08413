#pragma once

#include "libprojectdb/core/cdomainnotificationmanager.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/idbruntimedataprovider.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/cthreadedexecutor.h"
#include "libprojectdb/sql/databaseerror.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <mutex>

namespace Tavrin::Database {

class CGenericPipeObject;
class CProjectDBAccessManager;
class CProjectObject;

// Builds one operation per request, queues it on the executor and turns its completion into the
// finished event. The tables of loaded and pending projects change on the GUI thread and are read
// from the executor thread too: one mutex guards them, and runtime data is shared, so an
// operation keeps the runtime data it was built with alive until it is destroyed.
class LIBPROJECTDB_EXPORT CProjectDBAccessManagerPrivate : public QObject,
                                                           public IDBRuntimeDataProvider
{
    Q_OBJECT

public:
    using RuntimeDataPointer = QSharedPointer<CDBProjectRuntimeData>;

    explicit CProjectDBAccessManagerPrivate(CProjectDBAccessManager &owner,
                                            QObject *parent = nullptr);
    ~CProjectDBAccessManagerPrivate() override;

    static CProjectDBAccessManagerPrivate *fromProjectDBAccessManager(
            CProjectDBAccessManager *manager);

    CDomainNotificationManager &notificationManager() const;
    CDomainDataProvider &dataProvider() const;

    RuntimeDataPointer runtimeDataFromObject(const CDomainObject &object) const override;
    RuntimeDataPointer runtimeDataPointerFromObject(const CDomainObject &object) const;
    RuntimeDataPointer runtimeDataFromProjectPath(const QString &projectPath) const;
    // True while a load of the folder is queued and has not ended.
    bool isLoadPending(const QString &projectPath) const;

    OperationId createProject(const QString &projectsRootPath,
                              const CDomainObjectChangeSet &changeSet, DatabaseFormat format);
    OperationId loadProject(const QString &projectPath);
    OperationId unloadProject(const QSharedPointer<CProjectObject> &project);
    OperationId compactifyObject(const CDomainObjectPointer &object);
    OperationId createObject(ObjectType type, const CDomainObjectPointer &parent,
                             const CDomainObjectChangeSet &values);
    OperationId deleteObject(const CDomainObjectPointer &object);
    OperationId writeChangeSetToObject(const CDomainObjectPointer &object,
                                       const CDomainObjectChangeSet &changeSet, int sourceId);
    OperationId updateObject(const CDomainObjectPointer &object, int sourceId);
    OperationId fixProjectDatabase(const QString &projectPath);
    OperationId renameProject(const QString &projectPath, const QString &currentName,
                              const QString &newName);
    OperationId regenerateObservationPictureNumbering(
            const QSharedPointer<CProjectObject> &project);
    OperationId combineInspections(const QSharedPointer<CGenericPipeObject> &pipe,
                                   const QString &firstInspectionId,
                                   const QString &secondInspectionId);

    static Error errorFromOperationResult(OperationType type, int result);
    void postOperationFinishedEvent(OperationId operationId, OperationType type, int result,
                                    const CDomainObjectPointer &object);
    void postOperationFinishedEvent(const CDomainOperation &operation,
                                    const CDomainObjectPointer &object);

    // Runs the request pattern: a null runtime data fails the request with failResult at once,
    // else addCommands fills the new operation, which is queued.
    // A given id names the operation instead of a new one.
    OperationId enqueue(OperationType type, const RuntimeDataPointer &runtimeData, int sourceId,
                        int failResult, const std::function<void(CDomainOperation &)> &addCommands,
                        OperationId givenId = 0);

    void unloadAllProjects();

private:
    // As enqueue, with new runtime data in the pending table under the operation's id; refused
    // fails the request at once.
    OperationId enqueuePending(OperationType type, bool refused,
                               const std::function<void(CDomainOperation &)> &addCommand,
                               OperationId givenId = 0);
    // Queues the load of a cleaned folder under the id; the waiting requests are answered when
    // it ends.
    OperationId queueLoad(const QString &folder, OperationId id, const QList<OperationId> &waiting);
    // A load that ended: the requests made for the same folder meanwhile get the loaded project
    // as already loaded, or, when it failed, the next of them is run as a load of its own.
    void answerWaitingLoads(OperationId id, const QSharedPointer<CProjectObject> &loaded);

private slots:
    void onOperationFinished(CDomainOperationPointer operation);

private:
    CProjectDBAccessManager &m_owner;
    mutable std::mutex m_tableMutex;
    QHash<const CProjectObject *, RuntimeDataPointer> m_loadedProjects;
    QHash<OperationId, RuntimeDataPointer> m_pendingRuntimeData;
    // The loads queued and not yet ended: their folder and the later requests for that folder,
    // which must not make a second project object for the same database.
    struct PendingLoad
    {
        QString folder;
        QList<OperationId> waiting;
    };
    QHash<OperationId, PendingLoad> m_pendingLoads;
    CDomainNotificationManager *m_notificationManager;
    CDomainDataProvider *m_dataProvider;
    CThreadedExecutor *m_executor;
};

} // namespace Tavrin::Database
