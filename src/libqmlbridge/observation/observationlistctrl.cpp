/*
 * Loads a single observation through a task and deletes one through the database manager,
 * reporting both outcomes by signal. A load travels from the controller into a task that queries
 * the project file, and the finished item comes back to the thread that made the task. A deletion
 * is checked against the active project first and then followed by its operation id until the
 * manager says it has finished. Just one deletion can be pending at a time, since the controller
 * stores a single id and key.
 */
#include "libqmlbridge/observation/observationlistctrl.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/sql/databaseerror.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/appstate.h"
#include "libsharedbase/tasks/async.h"

using namespace Tavrin::Database;

namespace Tavrin::Tasks {

namespace {

// Both statements must deliver the column names that ObservationItem::load() reads, hence the
// alias for the node table's depth. Matching the inspection as well as the key keeps an
// observation of another inspection from being returned.
const QString loadPipeObservation =
        QStringLiteral("SELECT OBS_PK, OBS_OpCode, OBS_Observation, OBS_Distance FROM SECOBS "
                       "WHERE OBS_Inspection_FK = :ids AND OBS_PK = :obs");
const QString loadNodeObservation =
        QStringLiteral("SELECT OBS_PK, OBS_OpCode, OBS_Observation, OBS_Depth AS OBS_Distance "
                       "FROM NODOBS WHERE OBS_Inspection_FK = :ids AND OBS_PK = :obs");

} // namespace

// The current thread is recorded at construction, so the task has to be created on the thread that
// will use the item.
LoadObservationTask::LoadObservationTask(const QString &databaseFileName,
                                         const QString &inspectionId, const QString &observationId,
                                         bool nodeObservation)
    : m_databaseFileName(databaseFileName),
      m_inspectionId(inspectionId),
      m_observationId(observationId),
      m_nodeObservation(nodeObservation),
      m_targetThread(QThread::currentThread())
{ }

void LoadObservationTask::executeNow()
{
    // Returning here leaves the result's observation null, the same outcome as a query without a
    // matching row.
    if (m_databaseFileName.isEmpty())
        return;
    SqlUserTask query(m_nodeObservation ? loadNodeObservation : loadPipeObservation, {},
                      m_databaseFileName);
    query.boundValue(QStringLiteral(":ids"), m_inspectionId);
    query.boundValue(QStringLiteral(":obs"), m_observationId);
    query.executeNow();
    const QVector<QSqlRecord> &rows = query.result().data();
    App::Models::ObservationItem *item =
            rows.isEmpty() ? nullptr : App::Models::ObservationItem::create(rows.first());
    // A QObject belongs to the thread that creates it, and only that thread may push it to
    // another. The move therefore happens here, before the item is handed over, and it works
    // because the item has no parent.
    if (item)
        item->moveToThread(m_targetThread);
    // The last reference may be dropped on any thread. deleteLater leaves the destruction to the
    // event loop of the item's own thread.
    m_result.observation.reset(item, &QObject::deleteLater);
}

} // namespace Tavrin::Tasks

namespace App::Controllers {

namespace {

// Registers the result types with Qt's meta-type system under their names, which queued
// connections need to carry them between threads.
struct ResultTypes
{
    ResultTypes()
    {
        qRegisterMetaType<LoadObservationDataResult>("LoadObservationDataResult");
        qRegisterMetaType<RemoveObservationDataResult>("RemoveObservationDataResult");
    }
};

} // namespace

ObservationListCtrl::ObservationListCtrl(QObject *parent) : QObject(parent)
{
    // A function-local static is built once, so the registration runs for the first controller and
    // is skipped for later ones.
    static const ResultTypes registered;
}

// Delegates to the other constructor so that the result types are registered on this path too.
ObservationListCtrl::ObservationListCtrl(Tavrin::QmlWrapper::CDatabaseManager &manager,
                                         QObject *parent)
    : ObservationListCtrl(parent)
{
    m_manager = &manager;
}

ObservationListCtrl::~ObservationListCtrl() = default;

Tavrin::QmlWrapper::CDatabaseManager *ObservationListCtrl::manager() const
{
    // A manager given at construction goes first. The QPointer turns null when that manager is
    // destroyed, and the lookup then falls back to the QML namespace, which may itself give null.
    if (m_manager)
        return m_manager;
    Tavrin::QmlWrapper::MerivaneQmlNamespace *context =
            Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace();
    return context ? context->databaseManager() : nullptr;
}

void ObservationListCtrl::loadObservation(const QString &inspectionId, const QString &observationId)
{
    m_isLoading = true;
    emit isLoadingChanged();
    // The active project's file: another loaded project may be the one the data role names.
    const auto project =
            Tavrin::AppState::instance()->getActiveProject().dynamicCast<CProjectObject>();
    // The last argument selects the pipe table, so node observations are not found here. Without
    // an active project the file name is empty and the task ends before any query.
    auto *task = new Tavrin::Tasks::LoadObservationTask(
            project ? project->databaseFileName() : QString(), inspectionId, observationId, false);
    Tavrin::Shared::Async::runOnce<LoadObservationDataResult>(
            task, this, &ObservationListCtrl::onLoadObservationDone);
}

void ObservationListCtrl::loadObservation(const QString &inspectionId)
{
    loadObservation(inspectionId, QString());
}

void ObservationListCtrl::onLoadObservationDone(const LoadObservationDataResult &result)
{
    // The result is stored before the signal because receivers get a raw pointer. This member
    // keeps the item alive until a later result replaces it.
    m_loadedObservation = result;
    emit loadObservationDone(m_loadedObservation.observation.data());
    // Cleared after the item has been announced, so a receiver of loadObservationDone still reads
    // isLoading as true.
    m_isLoading = false;
    emit isLoadingChanged();
}

// Through the object deletion of the database manager: the observation's media rows go with it
// and every model hears of it. A plain DELETE of the row would leave its photos behind and
// report a deletion that never happened as done.
void ObservationListCtrl::deleteObservation(const QString &inspectionId,
                                            const QString &observationId)
{
    const CDomainObjectPointer project = Tavrin::AppState::instance()->getActiveProject();
    // The lookup asks for the pipe type, so the key of a node observation gives null and is
    // refused below.
    const CDomainObjectPointer observation =
            project ? qSharedPointerCast<CProjectObject>(project)->lookupObject(
                    ObjectTypePipeObservation, observationId)
                    : CDomainObjectPointer();
    const CDomainObjectPointer inspection =
            observation ? CDomainObject::inspectionObjectFromObject(observation)
                        : CDomainObjectPointer();
    Tavrin::QmlWrapper::CDatabaseManager *databaseManager = manager();
    // The inspection is compared so that a key from another inspection deletes nothing. A deletion
    // still pending is refused as well, because its id and key would be overwritten and its answer
    // lost.
    if (!observation || !inspection || inspection->id() != inspectionId || !databaseManager
        || m_deleteOperation != 0) {
        reportRemoval(observationId,
                      CProjectDBAccessManager::createErrorCode(ErrorObjectDeletionInternal));
        return;
    }
    // Kept in a member because the answer arrives through a signal, after the caller's argument
    // may be gone.
    m_deletingKey = observationId;
    connect(databaseManager, &Tavrin::QmlWrapper::CDatabaseManager::objectDeletionFinished, this,
            [this, databaseManager](uint operationId, const Tavrin::QmlWrapper::CQmlDomainObject &,
                                    const Tavrin::Base::CErrorCode &code) {
                // The manager announces other deletions through the same signal; the id picks out
                // the one started here.
                if (operationId != m_deleteOperation)
                    return;
                // Reset before the report goes out, so that a receiver may start the next deletion
                // from its handler.
                m_deleteOperation = 0;
                // Each deletion makes a new connection, so without this they would pile up on the
                // manager. The null slot removes this object's connections to that one signal.
                disconnect(databaseManager,
                           &Tavrin::QmlWrapper::CDatabaseManager::objectDeletionFinished, this,
                           nullptr);
                reportRemoval(m_deletingKey, code);
            });
    m_deleteOperation =
            databaseManager->deleteObject(Tavrin::QmlWrapper::CQmlDomainObject(observation));
    // An id of 0 means that no operation was started, so the waiting connection is dropped and the
    // failure reported at once.
    if (m_deleteOperation == 0) {
        disconnect(databaseManager, &Tavrin::QmlWrapper::CDatabaseManager::objectDeletionFinished,
                   this, nullptr);
        reportRemoval(observationId,
                      CProjectDBAccessManager::createErrorCode(ErrorObjectDeletionInternal));
    }
}

// Ends each path of deleteObservation() with one signal: deleteObservationDone with the key on
// success, or deleteObservationFailed with the key and the numeric code. The key enters the result
// only on success.
void ObservationListCtrl::reportRemoval(const QString &key, const Tavrin::Base::CErrorCode &code)
{
    RemoveObservationDataResult result;
    result.errorCode = code;
    if (code.isNoError())
        result.removedObservationId.reset(new QString(key));
    onDeleteObservationDone(result);
    if (!code.isNoError())
        emit deleteObservationFailed(key, int(code.errorCode()));
}

void ObservationListCtrl::onDeleteObservationDone(const RemoveObservationDataResult &result)
{
    // The result is stored for failures too; a null key marks them and keeps the success signal
    // from being sent.
    m_removedObservation = result;
    if (result.removedObservationId)
        emit deleteObservationDone(*result.removedObservationId);
}

void ObservationListCtrl::createObservation(const QString &) { }

void ObservationListCtrl::saveObservation(const QString &, const QString &) { }

void ObservationListCtrl::onCreateObservationDone(const Tavrin::Database::SqlResult &) { }

void ObservationListCtrl::onSaveObservationDone(const Tavrin::Database::SqlResult &) { }

} // namespace App::Controllers
