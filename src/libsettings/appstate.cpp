#include "libsettings/appstate.h"

namespace Tavrin {

namespace {

// Stores the object when it is another one; two empty pointers count as the same.
bool storeActiveObject(QWeakPointer<Database::CDomainObject> &stored,
                       const Database::CDomainObjectPointer &object)
{
    if (stored == object.toWeakRef())
        return false;
    stored = object;
    return true;
}

} // namespace

AppStateSignalsSync::AppStateSignalsSync(AppState &appState, QObject *parent)
    : QObject(parent), m_appState(appState)
{
    connect(&m_appState, &AppState::templateLoadCompleted, this, [this] {
        m_templateLoaded = true;
        checkAndFinish();
    });
    connect(&m_appState, &AppState::internalActiveProjectChanged, this,
            [this](const Database::CDomainObjectPointer &project) {
                m_projectChanged = true;
                if (!project)
                    m_templateLoaded = true;
                m_project = project;
                checkAndFinish();
            });
    connect(&m_appState, &AppState::activeJobChanged, this, [this] {
        m_jobChanged = true;
        checkAndFinish();
    });
}

void AppStateSignalsSync::reset()
{
    m_project.reset();
    m_jobChanged = false;
    m_templateLoaded = false;
    m_projectChanged = false;
}

void AppStateSignalsSync::checkAndFinish()
{
    if (!m_projectChanged || !m_jobChanged || !m_templateLoaded)
        return;
    const Database::CDomainObjectPointer project = m_project;
    reset();
    emit finished(project);
}

AppState::AppState() : m_signalsSync(*this)
{
    connect(&m_signalsSync, &AppStateSignalsSync::finished, this, &AppState::activeProjectChanged);
}

AppState *AppState::instance()
{
    static AppState state;
    return &state;
}

Database::CDomainObjectPointer AppState::getActiveProject() const
{
    return m_activeProject.toStrongRef();
}

Database::CDomainObjectPointer AppState::getActiveJob() const
{
    return m_activeJob.toStrongRef();
}

Database::CDomainObjectPointer AppState::getActiveStructure() const
{
    return m_activeStructure.toStrongRef();
}

Database::CDomainObjectPointer AppState::getActiveInspection() const
{
    return m_activeInspection.toStrongRef();
}

bool AppState::setActiveProject(const Database::CDomainObjectPointer &project)
{
    if (!storeActiveObject(m_activeProject, project))
        return false;
    emit internalActiveProjectChanged(project);
    return true;
}

bool AppState::setActiveJob(const Database::CDomainObjectPointer &job)
{
    if (!storeActiveObject(m_activeJob, job))
        return false;
    emit activeJobChanged(job);
    return true;
}

bool AppState::setActiveStructure(const Database::CDomainObjectPointer &structure)
{
    if (!storeActiveObject(m_activeStructure, structure))
        return false;
    emit activeStructureChanged(m_activeStructure.toStrongRef());
    return true;
}

bool AppState::setActiveInspection(const Database::CDomainObjectPointer &inspection)
{
    if (!storeActiveObject(m_activeInspection, inspection))
        return false;
    emit activeInspectionChanged(inspection);
    return true;
}

} // namespace Tavrin
