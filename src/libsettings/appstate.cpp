/*
 * Keeps the active project, job, structure and inspection as weak pointers behind a mutex and
 * announces changes by signals. A setter stores the object under the lock, returns false without a
 * signal when nothing changed, and otherwise emits after the lock is released. A project goes out
 * first as internalActiveProjectChanged; AppStateSignalsSync then holds back activeProjectChanged
 * until it has also seen a job change and a matching template load. The singleton also owns the
 * three global participant models and writes the application state to the settings.
 */
#include "libsettings/appstate.h"

#include "liblogging/clogger.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"

#include <QMutexLocker>
#include <QSettings>

namespace Tavrin {

using Logging::CLogger;

// The instance inside AppState connects while AppState is still being constructed, which works
// because the QObject base is already complete. Its slots are therefore connected ahead of later
// listeners, so activeProjectChanged can go out before those listeners hear of the
// activeJobChanged that released it.
AppStateSignalsSync::AppStateSignalsSync(AppState &appState, QObject *parent)
    : QObject(parent), m_appState(appState)
{
    connect(&m_appState, &AppState::templateLoadCompleted, this,
            &AppStateSignalsSync::onTemplateLoadCompleted);
    connect(&m_appState, &AppState::internalActiveProjectChanged, this,
            &AppStateSignalsSync::onInternalActiveProjectChanged);
    // A change to an empty job counts too.
    connect(&m_appState, &AppState::activeJobChanged, this, [this] {
        m_jobChanged = true;
        checkAndFinish();
    });
}

// With no project pending, a job change or template load seen earlier still counts: job J, then
// project P, then P's template releases P. If project Q replaces P while P is pending, J is
// dropped and Q needs a job change of its own.
void AppStateSignalsSync::onInternalActiveProjectChanged(
        const Database::CDomainObjectPointer &project)
{
    // What was seen for a project that never got announced belongs to that project.
    if (m_projectChanged && m_project != project) {
        // m_loadedTemplateId may keep its old value here: for a project with a template it matters
        // only once m_templateLoaded is true again, and the load that sets the flag also replaces
        // the id.
        m_jobChanged = false;
        m_templateLoaded = false;
    }
    m_projectChanged = true;
    // With no template to wait for, only the job change is still needed.
    if (!project)
        m_templateLoaded = true;
    m_project = project;
    checkAndFinish();
}

// A load of another template leaves the project pending, and the flag stays set. For a project
// using T2, a load of T1 changes nothing visible; the following load of T2 replaces the id and
// releases the project.
void AppStateSignalsSync::onTemplateLoadCompleted(const QString &templateId)
{
    m_templateLoaded = true;
    m_loadedTemplateId = templateId;
    checkAndFinish();
}

// A project without a template of its own takes any load; an empty project needs none.
bool AppStateSignalsSync::templateMatches() const
{
    const QSharedPointer<Database::CProjectObject> project =
            Database::CastObject<Database::CProjectObject>(m_project, Database::ObjectTypeProject);
    if (!project)
        return true;
    const QString templateId = project->templateID();
    return templateId.isEmpty() || templateId == m_loadedTemplateId;
}

// Also lets go of the strong reference that kept the pending project alive.
void AppStateSignalsSync::reset()
{
    m_project.reset();
    m_jobChanged = false;
    m_templateLoaded = false;
    m_projectChanged = false;
    m_loadedTemplateId.clear();
}

void AppStateSignalsSync::checkAndFinish()
{
    if (!m_projectChanged || !m_jobChanged || !m_templateLoaded || !templateMatches())
        return;
    // The project is copied and the state cleared before the signal, so a slot that sets another
    // project starts a fresh round instead of having its flags wiped afterwards.
    const Database::CDomainObjectPointer project = m_project;
    reset();
    emit finished(project);
}

AppState::AppState() : m_signalsSync(*this)
{
    connect(&m_signalsSync, &AppStateSignalsSync::finished, this, &AppState::activeProjectChanged);
    createMetaModels();
}

AppState::~AppState()
{
    delete m_globalClientsModel;
    delete m_globalContractorsModel;
    delete m_globalManagersModel;
}

// Built on the first call. A QObject belongs to the thread that creates it, so that first call has
// to come from the GUI thread.
AppState *AppState::instance()
{
    static AppState state;
    return &state;
}

Database::CDomainObjectPointer AppState::activeObject(
        const QWeakPointer<Database::CDomainObject> &stored) const
{
    // The strong pointer is taken under the lock and keeps the object alive for the caller. It is
    // empty once the object has been destroyed, as the store holds only a weak reference.
    QMutexLocker lock(&m_mutex);
    return stored.toStrongRef();
}

// Stores the object when it is another one; two empty pointers count as the same.
bool AppState::storeActiveObject(QWeakPointer<Database::CDomainObject> &stored,
                                 const Database::CDomainObjectPointer &object)
{
    // The lock ends with this method, before the setter emits. QMutex is not recursive by default,
    // so a slot calling a getter would deadlock if the lock were still held.
    QMutexLocker lock(&m_mutex);
    if (stored == object.toWeakRef())
        return false;
    stored = object;
    return true;
}

Database::CDomainObjectPointer AppState::getActiveProject() const
{
    return activeObject(m_activeProject);
}

Database::CDomainObjectPointer AppState::getActiveJob() const
{
    return activeObject(m_activeJob);
}

Database::CDomainObjectPointer AppState::getActiveStructure() const
{
    return activeObject(m_activeStructure);
}

Database::CDomainObjectPointer AppState::getActiveInspection() const
{
    return activeObject(m_activeInspection);
}

// getActiveProject returns the new project from here on, even while activeProjectChanged is still
// withheld. If the job change and template load were already seen, activeProjectChanged is emitted
// within this call.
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
    emit activeStructureChanged(getActiveStructure());
    return true;
}

bool AppState::setActiveInspection(const Database::CDomainObjectPointer &inspection)
{
    if (!storeActiveObject(m_activeInspection, inspection))
        return false;
    emit activeInspectionChanged(inspection);
    return true;
}

QString AppState::getLastProjectPath() const
{
    return m_lastProjectPath;
}

bool AppState::setLastProjectPath(const QString &path)
{
    if (m_lastProjectPath == path)
        return false;
    // Member and settings are updated before the signal, so listeners already read the new path.
    m_lastProjectPath = path;
    setSetting(QStringLiteral("LastProjectPath"), path);
    emit lastProjectPathChanged(path);
    return true;
}

Database::MetaParticipantModel *AppState::getGlobalClientsModel() const
{
    return m_globalClientsModel;
}

Database::MetaParticipantModel *AppState::getGlobalContractorsModel() const
{
    return m_globalContractorsModel;
}

Database::MetaParticipantModel *AppState::getGlobalManagersModel() const
{
    return m_globalManagersModel;
}

void AppState::createMetaModels()
{
    using Database::MetaEnums;
    using Database::MetaParticipantModel;
    const auto create = [](MetaEnums::MetaEntryType type) {
        // Created without a parent, which is why the destructor deletes the models.
        auto *model = new MetaParticipantModel(nullptr);
        model->setMetaEntryType(type);
        model->setMetaStorageLocation(MetaEnums::GLOBAL);
        return model;
    };
    m_globalClientsModel = create(MetaEnums::CLIENT);
    m_globalContractorsModel = create(MetaEnums::CONTRACTOR);
    m_globalManagersModel = create(MetaEnums::MANAGER);
    // A participant whose type changed in one model shows up in the model of its new type.
    connect(m_globalClientsModel, &MetaParticipantModel::participantTypeChangedToManager,
            m_globalManagersModel, &MetaParticipantModel::load);
    connect(m_globalClientsModel, &MetaParticipantModel::participantTypeChangedToContractor,
            m_globalContractorsModel, &MetaParticipantModel::load);
    connect(m_globalManagersModel, &MetaParticipantModel::participantTypeChangedToClient,
            m_globalClientsModel, &MetaParticipantModel::load);
    connect(m_globalManagersModel, &MetaParticipantModel::participantTypeChangedToContractor,
            m_globalContractorsModel, &MetaParticipantModel::load);
    connect(m_globalContractorsModel, &MetaParticipantModel::participantTypeChangedToClient,
            m_globalClientsModel, &MetaParticipantModel::load);
    connect(m_globalContractorsModel, &MetaParticipantModel::participantTypeChangedToManager,
            m_globalManagersModel, &MetaParticipantModel::load);
}

void AppState::setSetting(const QString &key, const QString &value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrel"),
                       QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("ApplicationState"));
    settings.setValue(key, value);
    settings.endGroup();
    // Writes at once, so that the status checked next covers this write. A failure is only logged;
    // the caller is not told. LastProjectPath, for example, ends up under
    // ApplicationState/LastProjectPath.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        CLogger::logMessage(CLogger::Error, QStringLiteral("AppState"),
                            QStringLiteral("Cannot write the settings file ")
                                    + settings.fileName());
    }
}

int AppState::photoSlots() const
{
    const QSharedPointer<Database::CJobObject> job =
            Database::CastObject<Database::CJobObject>(getActiveJob(), Database::ObjectTypeJob);
    if (!job)
        return 2;
    // A case-sensitive search anywhere in the name: "DWA-M" gives 1, "dwa" gives 2.
    return job->defStandard().contains(QLatin1String("DWA")) ? 1 : 2;
}

// Judges the stored project, so the answer can change before activeProjectChanged is emitted;
// false when there is no project.
bool AppState::isSimpleProjectActive() const
{
    const QSharedPointer<Database::CProjectObject> project =
            Database::CDomainObject::projectFromObject(instance()->getActiveProject());
    return project && project->isSimpleProject();
}

bool AppState::is3dProjectActive() const
{
    const QSharedPointer<Database::CProjectObject> project =
            Database::CDomainObject::projectFromObject(instance()->getActiveProject());
    return project && project->is3dProject();
}

} // namespace Tavrin
