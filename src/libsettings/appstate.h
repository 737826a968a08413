#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libsettings/libsettings_export.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QWeakPointer>

namespace Tavrin::Database {
class MetaParticipantModel;
}

namespace Tavrin {

class AppState;

// Withholds the announcement of a new project until its template has loaded and its job has
// been set, so that listeners of activeProjectChanged find the three consistent. A template load
// counts only for a project that uses that template, and a project replacing one still pending
// drops what was seen for the old one, so a late announcement of an earlier project never
// releases a newer one. GUI thread only.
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
    void onInternalActiveProjectChanged(const Database::CDomainObjectPointer &project);
    void onTemplateLoadCompleted(const QString &templateId);
    bool templateMatches() const;

    AppState &m_appState;
    Database::CDomainObjectPointer m_project;
    bool m_jobChanged = false;
    bool m_templateLoaded = false;
    bool m_projectChanged = false;
    QString m_loadedTemplateId;
};

// What the operator works on: active project, job, structure and inspection, held weakly, and
// the project opened last. Set from the QML bridge on the GUI thread, where every signal is
// emitted; the getters may be called from any thread.
class LIBSETTINGS_EXPORT AppState : public QObject
{
    Q_OBJECT

public:
    static AppState *instance();
    ~AppState() override;

    Database::CDomainObjectPointer getActiveProject() const;
    Database::CDomainObjectPointer getActiveJob() const;
    Database::CDomainObjectPointer getActiveStructure() const;
    Database::CDomainObjectPointer getActiveInspection() const;
    bool setActiveProject(const Tavrin::Database::CDomainObjectPointer &project);
    bool setActiveJob(const Tavrin::Database::CDomainObjectPointer &job);
    bool setActiveStructure(const Tavrin::Database::CDomainObjectPointer &structure);
    bool setActiveInspection(const Tavrin::Database::CDomainObjectPointer &inspection);

    QString getLastProjectPath() const;
    bool setLastProjectPath(const QString &path);

    // The participants of the global meta database; owned here, loaded by their users.
    Database::MetaParticipantModel *getGlobalClientsModel() const;
    Database::MetaParticipantModel *getGlobalContractorsModel() const;
    Database::MetaParticipantModel *getGlobalManagersModel() const;

    // Photo slots per observation: 1 under a standard of the DWA family, else 2.
    int photoSlots() const;
    bool isSimpleProjectActive() const;
    bool is3dProjectActive() const;

    void setSetting(const QString &key, const QString &value);
    void createMetaModels();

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
    Database::CDomainObjectPointer activeObject(
            const QWeakPointer<Database::CDomainObject> &stored) const;
    bool storeActiveObject(QWeakPointer<Database::CDomainObject> &stored,
                           const Database::CDomainObjectPointer &object);

    QString m_lastProjectPath;
    QWeakPointer<Database::CDomainObject> m_activeProject;
    QWeakPointer<Database::CDomainObject> m_activeJob;
    QWeakPointer<Database::CDomainObject> m_activeStructure;
    QWeakPointer<Database::CDomainObject> m_activeInspection;
    Database::MetaParticipantModel *m_globalClientsModel = nullptr;
    Database::MetaParticipantModel *m_globalContractorsModel = nullptr;
    Database::MetaParticipantModel *m_globalManagersModel = nullptr;
    AppStateSignalsSync m_signalsSync;
    // Guards the active objects: a getter on another thread gets the old or the new one whole.
    mutable QMutex m_mutex;
};

} // namespace Tavrin
