#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/operationtypes.h"
#include "libprojectdb/sql/databaseerror.h"

#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QSharedPointer>

namespace Tavrin::Database {

class CProjectDBAccessManagerPrivate;
class IDomainNotificationManager;

// The one door through which projects and their objects change. Lives on the GUI thread; every
// request returns an operation id at once, the work runs on the executor thread, and exactly one
// signal answers it later from this object's event loop, also when the request fails at once.
// A command running on the executor thread may make requests too.
class LIBPROJECTDB_EXPORT CProjectDBAccessManager : public QObject
{
    Q_OBJECT

public:
    explicit CProjectDBAccessManager(QObject *parent = nullptr);
    // Runs what is still queued, then unloads every loaded project; sends no signal.
    ~CProjectDBAccessManager() override;

    IDomainNotificationManager &notificationManager() const;

    // The error as the detail code of module 5, component 1.
    static Tavrin::Base::CErrorCode createErrorCode(Error error);

    // The new project's folder is named after "PRJ_Key" (or the Glenmar full name) under the
    // projects root; projectCreated carries the loaded project.
    OperationId createProject(const QString &projectsRootPath,
                              const CDomainObjectChangeSet &changeSet, DatabaseFormat format);
    OperationId loadProject(const QString &projectPath);
    OperationId unloadProject(const QSharedPointer<CProjectObject> &project);
    OperationId compactifyObject(const CDomainObjectPointer &object);
    OperationId createObject(ObjectType type, const CDomainObjectPointer &parent,
                             const CDomainObjectChangeSet &values);
    OperationId deleteObject(const CDomainObjectPointer &object);
    OperationId writeChangeSetToObject(const CDomainObjectPointer &object,
                                       const CDomainObjectChangeSet &changeSet);
    // Writes the object's pending changes; 0, and no signal, when it has none.
    OperationId updateObject(const CDomainObjectPointer &object, int sourceId);
    OperationId fixProjectDatabase(const QString &projectPath);
    // Refused at once for a loaded project.
    OperationId renameProject(const QString &projectPath, const QString &currentName,
                              const QString &newName);
    // Numbers the observation photos of the project anew; answered by
    // observationPictureNumberingRegenerated.
    OperationId regenerateObservationPictureNumbering(
            const QSharedPointer<CProjectObject> &project);
    // Joins a downstream and an upstream inspection of the pipe, the ids in either order, into
    // a new inspection; answered by inspectionsCombined.
    OperationId combineInspections(const QSharedPointer<CGenericPipeObject> &pipe,
                                   const QString &firstInspectionId,
                                   const QString &secondInspectionId);

signals:
    void projectCreated(OperationId operationId, Tavrin::Database::Error error,
                        QSharedPointer<Tavrin::Database::CProjectObject> project);
    void projectLoaded(OperationId operationId, Tavrin::Database::Error error,
                       QSharedPointer<Tavrin::Database::CProjectObject> project);
    void projectUnloaded(OperationId operationId, Tavrin::Database::Error error);
    void projectUnloading(QSharedPointer<Tavrin::Database::CProjectObject> project);
    void objectCreated(OperationId operationId, Tavrin::Database::Error error,
                       Tavrin::Database::CDomainObjectPointer object);
    void objectDeleted(OperationId operationId, Tavrin::Database::Error error);
    void objectCompactified(OperationId operationId, Tavrin::Database::Error error);
    void objectChangeSetWritten(OperationId operationId, Tavrin::Database::Error error);
    void projectRenamed(OperationId operationId, Tavrin::Database::Error error);
    void projectDataBaseFixed(OperationId operationId, Tavrin::Database::Error error);
    void observationPictureNumberingRegenerated(OperationId operationId,
                                                Tavrin::Database::Error error);
    void inspectionsCombined(OperationId operationId, Tavrin::Database::Error error,
                             QSharedPointer<Tavrin::Database::CPipeInspectionObject> inspection);

protected:
    void customEvent(QEvent *event) override;

private:
    friend class CProjectDBAccessManagerPrivate;
    CProjectDBAccessManagerPrivate *const d;
};

} // namespace Tavrin::Database
