#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"
#include "libqmlbridge/observation/observationitem.h"

#include "libprojectdb/sql/sqlresult.h"
#include "libsharedbase/tasks/task.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QThread>

// What a load of one observation delivers: the item, or null when no row matched.
class LIBQMLBRIDGE_EXPORT LoadObservationDataResult
{
public:
    QSharedPointer<App::Models::ObservationItem> observation;
};

// What a removal delivers: the removed observation's key, null when nothing was removed, and
// the database manager's error code.
class LIBQMLBRIDGE_EXPORT RemoveObservationDataResult
{
public:
    QSharedPointer<QString> removedObservationId;
    Tavrin::Base::CErrorCode errorCode;
};

Q_DECLARE_METATYPE(LoadObservationDataResult)
Q_DECLARE_METATYPE(RemoveObservationDataResult)

namespace Tavrin::QmlWrapper {
class CDatabaseManager;
}

namespace Tavrin::Tasks {

// Reads one observation of an inspection with a bound statement on the running thread's
// connection to the given project database.
class LIBQMLBRIDGE_EXPORT LoadObservationTask
    : public Tavrin::Shared::Task<LoadObservationDataResult>
{
public:
    LoadObservationTask(const QString &databaseFileName, const QString &inspectionId,
                        const QString &observationId, bool nodeObservation);
    void executeNow() override;

private:
    QString m_databaseFileName;
    QString m_inspectionId;
    QString m_observationId;
    bool m_nodeObservation = false;
    // Where the item goes: the thread that made the task.
    QThread *m_targetThread = nullptr;
};

} // namespace Tavrin::Tasks

namespace App::Controllers {

// Loads one observation of an inspection as an item, and removes an observation through the
// database manager's object deletion, so that its media rows go with it and the other models
// hear of it. GUI thread only.
class LIBQMLBRIDGE_EXPORT ObservationListCtrl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit ObservationListCtrl(QObject *parent = nullptr);
    // Over a given database manager, for the tests.
    ObservationListCtrl(Tavrin::QmlWrapper::CDatabaseManager &manager, QObject *parent = nullptr);
    ~ObservationListCtrl() override;

    Q_INVOKABLE bool isLoading() const { return m_isLoading; }
    // From the active project's database; without an active project no item comes.
    Q_INVOKABLE void loadObservation(const QString &inspectionId, const QString &observationId);
    Q_INVOKABLE void loadObservation(const QString &inspectionId);
    // A key that names no pipe observation of that inspection removes nothing and is reported
    // as failed, like a deletion the database manager refuses.
    Q_INVOKABLE void deleteObservation(const QString &inspectionId, const QString &observationId);
    Q_INVOKABLE void createObservation(const QString &inspectionId);
    Q_INVOKABLE void saveObservation(const QString &inspectionId, const QString &observationId);

    const LoadObservationDataResult &loadedObservation() const { return m_loadedObservation; }

signals:
    void loadObservationDone(App::Models::ObservationItem *observationModel);
    void deleteObservationDone(const QString &deletedObservationGUID);
    void deleteObservationFailed(const QString &observationGUID, int errorCode);
    void createObservationDone();
    void saveObservationDone();
    void isLoadingChanged();

public slots:
    void onLoadObservationDone(const LoadObservationDataResult &result);
    void onDeleteObservationDone(const RemoveObservationDataResult &result);
    // Creation and saving run through the observation commands; these answers are not awaited.
    void onCreateObservationDone(const Tavrin::Database::SqlResult &result);
    void onSaveObservationDone(const Tavrin::Database::SqlResult &result);

private:
    Tavrin::QmlWrapper::CDatabaseManager *manager() const;
    void reportRemoval(const QString &key, const Tavrin::Base::CErrorCode &code);

    QPointer<Tavrin::QmlWrapper::CDatabaseManager> m_manager;
    LoadObservationDataResult m_loadedObservation;
    RemoveObservationDataResult m_removedObservation;
    bool m_isLoading = false;
    uint m_deleteOperation = 0;
    QString m_deletingKey;
};

} // namespace App::Controllers
