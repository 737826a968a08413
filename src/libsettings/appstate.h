#pragma once

#include "libprojectdb/cdomainobject.h"
#include "libsettings/libsettings_export.h"

#include <QObject>
#include <QWeakPointer>

namespace Tavrin {

class AppState;

// Withholds the announcement of a new project until its template has loaded and its job has
// been set, so that listeners of activeProjectChanged find the three consistent.
class LIBSETTINGS_EXPORT AppStateSignalsSync : public QObject
{
    Q_OBJECT

public:
    explicit AppStateSignalsSync(AppState &appState, QObject *parent = nullptr);

    void reset();
    void checkAndFinish();

signals:
    void finished(const Tavrin::Database::CDomainObjectPointer &project);

private:
    AppState &m_appState;
    Database::CDomainObjectPointer m_project;
    bool m_jobChanged = false;
    bool m_templateLoaded = false;
    bool m_projectChanged = false;
};

// What the operator works on: active project, job, structure and inspection, held weakly.
// Set from the QML bridge on the GUI thread; everyone else reads and listens.
class LIBSETTINGS_EXPORT AppState : public QObject
{
    Q_OBJECT

public:
    static AppState *instance();

    Database::CDomainObjectPointer getActiveProject() const;
    Database::CDomainObjectPointer getActiveJob() const;
    Database::CDomainObjectPointer getActiveStructure() const;
    Database::CDomainObjectPointer getActiveInspection() const;
    bool setActiveProject(const Tavrin::Database::CDomainObjectPointer &project);
    bool setActiveJob(const Tavrin::Database::CDomainObjectPointer &job);
    bool setActiveStructure(const Tavrin::Database::CDomainObjectPointer &structure);
    bool setActiveInspection(const Tavrin::Database::CDomainObjectPointer &inspection);

signals:
    void lastProjectPathChanged(const QString &path);
    void activeProjectChanged(const Tavrin::Database::CDomainObjectPointer &project);
    void internalActiveProjectChanged(const Tavrin::Database::CDomainObjectPointer &project);
    void activeJobChanged(const Tavrin::Database::CDomainObjectPointer &job);
    void activeStructureChanged(const Tavrin::Database::CDomainObjectPointer &structure);
    void activeInspectionChanged(const Tavrin::Database::CDomainObjectPointer &inspection);
    void templateLoadCompleted(const QString &templateId);
    void observationCreated(const Tavrin::Database::CDomainObjectPointer &observation);

private:
    AppState();

    QWeakPointer<Database::CDomainObject> m_activeProject;
    QWeakPointer<Database::CDomainObject> m_activeJob;
    QWeakPointer<Database::CDomainObject> m_activeStructure;
    QWeakPointer<Database::CDomainObject> m_activeInspection;
    AppStateSignalsSync m_signalsSync;
};

} // namespace Tavrin
