/*
 * Presents the shared AppState to QML and does the work that follows a change of project,
 * inspection or unit. The active objects stay in AppState, whose change signals are forwarded with
 * the objects wrapped as CQmlDomainObject. Setting a project starts a template load; its end or
 * failure arrives in a slot here, which then emits templateLoadCompleted on AppState.
 * m_pendingTemplateId ties an answer to its request, so that answers for another template are
 * dropped. load and save carry the last project path from one run to the next.
 */
#include "libqmlbridge/capplicationstatedata.h"

#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreapplication.h"
#include "libcatmanager/ctemplatemanager.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libsettings/appstate.h"
#include "libsettings/featureflags.h"
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libsharedbase/types/projecttypeglobal.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::CATManagement::CTemplateManager;
using Tavrin::Logging::CLogger;
using Tavrin::Shared::CProjectLocaleData;

namespace Tavrin::QmlWrapper {

namespace {

const QString logSource = QStringLiteral("ApplicationLibrary");

// The comparison is exact: an id in upper case or with braces does not match.
bool isPlumberCatalogId(const QString &catalogId)
{
    return catalogId == QLatin1String("3cf37363-ee60-4cb4-98e3-0438879fd7b5")
           || catalogId == QLatin1String("c401b0a9-b664-45d6-8612-69d536a157ce");
}

// The result may be null, and the callers test it before use.
QSharedPointer<CProjectObject> activeProjectOfState()
{
    return CDomainObject::projectFromObject(AppState::instance()->getActiveProject());
}

} // namespace

CApplicationStateData::CApplicationStateData(QObject *parent) : QObject(parent)
{
    AppState *state = AppState::instance();
    connect(state, &AppState::lastProjectPathChanged, this,
            &CApplicationStateData::lastProjectPathChanged);
    connect(state, &AppState::activeProjectChanged, this,
            [this](const CDomainObjectPointer &project) {
                // Path and country are read from the active project, so their change signals go
                // out with it; otherwise QML bindings would keep the former project's values.
                emit activeProjectChanged(CQmlDomainObject(project));
                emit currentProjectPathChanged();
                emit projectCountryChanged();
            });
    connect(state, &AppState::activeStructureChanged, this,
            [this](const CDomainObjectPointer &structure) {
                emit activeStructureChanged(CQmlDomainObject(structure));
            });
    connect(state, &AppState::activeInspectionChanged, this,
            [this](const CDomainObjectPointer &inspection) {
                emit activeInspectionChanged(CQmlDomainObject(inspection));
            });
    connect(state, &AppState::activeJobChanged, this, [this] {
        // The photo slots are announced together with the job, so bindings read them from the
        // state again.
        emit activeJobChanged();
        emit photoSlotsChanged();
    });
}

CApplicationStateData::~CApplicationStateData() = default;

QString CApplicationStateData::lastProjectPath() const
{
    return AppState::instance()->getLastProjectPath();
}

void CApplicationStateData::setLastProjectPath(const QString &path)
{
    AppState::instance()->setLastProjectPath(path);
}

CQmlDomainObject CApplicationStateData::activeProject() const
{
    return CQmlDomainObject(AppState::instance()->getActiveProject());
}

void CApplicationStateData::setActiveProject(const CQmlDomainObject &project)
{
    // The follow-up work depends on the state's answer: on false no template load is started and
    // the header stays as it is.
    if (AppState::instance()->setActiveProject(project.object()))
        updateDataAfterProjectLoaded();
}

CQmlDomainObject CApplicationStateData::activeJob() const
{
    return CQmlDomainObject(AppState::instance()->getActiveJob());
}

void CApplicationStateData::setActiveJob(const CQmlDomainObject &job)
{
    AppState::instance()->setActiveJob(job.object());
}

CQmlDomainObject CApplicationStateData::activeStructure() const
{
    return CQmlDomainObject(AppState::instance()->getActiveStructure());
}

void CApplicationStateData::setActiveStructure(const CQmlDomainObject &structure)
{
    AppState::instance()->setActiveStructure(structure.object());
}

CQmlDomainObject CApplicationStateData::activeInspection() const
{
    return CQmlDomainObject(AppState::instance()->getActiveInspection());
}

void CApplicationStateData::setActiveInspection(const CQmlDomainObject &inspection)
{
    if (!AppState::instance()->setActiveInspection(inspection.object()))
        return;
    // The inspection is already stored in the state at this point. The distance counter set-up
    // below relies on that, as it reads the active inspection from there instead of taking it as
    // an argument.
    if (CoreApplication *application = CoreApplication::instance())
        application->activeInspectionChanged(inspection.object());
    setDistanceCounterForInspection();
}

bool CApplicationStateData::isSimpleProjectActive() const
{
    return AppState::instance()->isSimpleProjectActive();
}

bool CApplicationStateData::is3dProjectActive() const
{
    return AppState::instance()->is3dProjectActive();
}

QString CApplicationStateData::getProjectCountry() const
{
    const QSharedPointer<CProjectObject> project = activeProjectOfState();
    return project ? project->getProjectCountry() : QString();
}

QString CApplicationStateData::companyHeaderText() const
{
    // Without an application object QML gets an empty text; the logo path and the projects
    // directory are handled the same way.
    const CoreApplication *application = CoreApplication::instance();
    return application ? application->companyHeaderText() : QString();
}

QString CApplicationStateData::companyLogoFilePath() const
{
    const CoreApplication *application = CoreApplication::instance();
    return application ? application->companyLogoFilePath() : QString();
}

QString CApplicationStateData::currentProjectPath() const
{
    const auto project =
            CastObject<CProjectObject>(AppState::instance()->getActiveProject(), ObjectTypeProject);
    return project ? project->projectPath() : QString();
}

QString CApplicationStateData::projectName() const
{
    const auto project =
            CastObject<CProjectObject>(AppState::instance()->getActiveProject(), ObjectTypeProject);
    return project ? project->projectName() : QString();
}

MetaParticipantModel *CApplicationStateData::globalClientsModel() const
{
    return AppState::instance()->getGlobalClientsModel();
}

MetaParticipantModel *CApplicationStateData::globalContractorsModel() const
{
    return AppState::instance()->getGlobalContractorsModel();
}

MetaParticipantModel *CApplicationStateData::globalManagersModel() const
{
    return AppState::instance()->getGlobalManagersModel();
}

FeatureFlags *CApplicationStateData::featureFlags() const
{
    return FeatureFlags::instance();
}

int CApplicationStateData::photoSlots() const
{
    return AppState::instance()->photoSlots();
}

// Forgets a remembered path that is no longer an existing directory; a valid one is left as it is.
void CApplicationStateData::update()
{
    if (!isValidProjectPath(lastProjectPath()))
        AppState::instance()->setLastProjectPath(QString());
}

CQmlDomainObject CApplicationStateData::participantById(const QString &id) const
{
    const QSharedPointer<CProjectObject> project = activeProjectOfState();
    return project ? CQmlDomainObject(project->lookupObject(ObjectTypeParticipant, id))
                   : CQmlDomainObject();
}

CQmlDomainObject CApplicationStateData::lookupObject(const QString &id) const
{
    const QSharedPointer<CProjectObject> project = activeProjectOfState();
    return project ? CQmlDomainObject(project->lookupObject(id)) : CQmlDomainObject();
}

QString CApplicationStateData::projectsDirectory() const
{
    const CoreApplication *application = CoreApplication::instance();
    return application ? application->projectsRootPath() : QString();
}

QString CApplicationStateData::globalLogosDirectory() const
{
    return CApplicationDirectories::globalLogosDirectory();
}

Base::DistanceUnit CApplicationStateData::projectUnit() const
{
    return CProjectLocaleData::instance()->distanceUnitType();
}

void CApplicationStateData::setUnitType(Base::DistanceUnit unit)
{
    CProjectLocaleData *localeData = CProjectLocaleData::instance();
    // Setting the unit already in use ends here, so projectDistanceUnitChanged is emitted only for
    // a real change.
    if (localeData->distanceUnitType() == unit)
        return;
    localeData->setUnitType(unit);
    emit projectDistanceUnitChanged();
}

void CApplicationStateData::resetLocale()
{
    // Goes through setUnitType so that QML hears of the change when a unit was set before;
    // unsetLocale is followed by no signal from here.
    setUnitType(Base::Unknown);
    CProjectLocaleData::instance()->unsetLocale();
}

// Listens to the template manager only while a load is pending: switched on before a request, and
// off once its answer has come or no load can be made.
void CApplicationStateData::awaitTemplate(bool await)
{
    const CoreApplication *application = CoreApplication::instance();
    CTemplateManager *manager = application ? application->templateManager() : nullptr;
    if (!manager)
        return;
    if (await) {
        // A second project may be set before the first template has answered. The unique
        // connection keeps the slot from being connected twice, and so from running twice for one
        // answer.
        connect(manager, &CTemplateManager::templateReady, this,
                &CApplicationStateData::onTemplateLoadCompleted, Qt::UniqueConnection);
        connect(manager, &CTemplateManager::templateLoadErrorOccurred, this,
                &CApplicationStateData::onTemplateLoadError, Qt::UniqueConnection);
    } else {
        // Cuts every connection from the manager to this object, whatever the signal, so a
        // connection added for another purpose would be lost here too.
        disconnect(manager, nullptr, this, nullptr);
    }
}

// Without a project the locale is reset and nothing is announced. Without a template id or a
// manager it is reset and the end of the load is announced at once. Otherwise the request goes
// out, and one of the two slots finishes the work.
void CApplicationStateData::updateUnitType()
{
    const CDomainObjectPointer project = AppState::instance()->getActiveProject();
    if (!project) {
        resetLocale();
        return;
    }
    const QString templateId = CDomainObjectHelper::templateIdFromObject(project);
    const CoreApplication *application = CoreApplication::instance();
    CTemplateManager *manager = application ? application->templateManager() : nullptr;
    if (templateId.isEmpty() || !manager) {
        resetLocale();
        CLogger::logMessage(CLogger::Warning, logSource,
                            templateId.isEmpty()
                                    ? QStringLiteral("The active project names no template.")
                                    : QStringLiteral("No template manager to load the template."));
        // With no id pending, a late answer to an earlier project's request is dropped by the
        // slots.
        m_pendingTemplateId.clear();
        awaitTemplate(false);
        // The state announces the project only after its template load has ended.
        emit AppState::instance()->templateLoadCompleted(templateId);
        return;
    }
    // The id and the connections are in place before the load is requested: an answer emitted
    // during loadTemplate itself would otherwise be missed.
    m_pendingTemplateId = templateId;
    awaitTemplate(true);
    manager->loadTemplate(templateId);
}

void CApplicationStateData::onTemplateLoadCompleted(const Base::GUID &templateId)
{
    // If template A is requested and then B, the pending id is B: A's answer compares unequal and
    // is ignored, while the connections stay up for B.
    if (m_pendingTemplateId.isEmpty() || templateId != m_pendingTemplateId)
        return;
    // Both are undone before the work below, so a further signal for the same template finds
    // nothing pending.
    awaitTemplate(false);
    m_pendingTemplateId.clear();
    // The project is read again, not remembered from the request, because it may have been closed
    // or replaced while the template was loading.
    const QSharedPointer<CProjectObject> project = activeProjectOfState();
    const CoreApplication *application = CoreApplication::instance();
    if (!project) {
        CLogger::logMessage(CLogger::Warning, logSource, QStringLiteral("Invalid project."));
    } else if (application && application->templateManager()
               && application->catalogTemplateRegistry()) {
        const QString catalogId = CDomainObjectHelper::catalogIdFromObject(project);
        // The forms' 3D mandatory columns follow the opened project's type; otherwise they keep
        // the type of whichever project the property screens handled last.
        ProjectTypeGlobal::instance()->setProjectType(
                project->readValue(PROJECT_TYPE_COLUMN).toString());
        // For a simple project the flag keeps the value it had before.
        if (!project->isSimpleProject())
            ProjectTypeGlobal::instance()->setIsPlumberCatalog(isPlumberCatalogId(catalogId));
        CProjectLocaleData::instance()->onNewTemplateLoaded(
                templateId, *application->templateManager(),
                *application->catalogTemplateRegistry(), catalogId, project->getProjectCountry(),
                project->getProjectLanguage());
    }
    // Reached on each path past the first test, also without a project or an application, so the
    // state is not left waiting for the end of the load.
    emit AppState::instance()->templateLoadCompleted(templateId);
}

void CApplicationStateData::onTemplateLoadError(const Base::GUID &templateId)
{
    // The same match as for a completed load: a failure of a template that is no longer wanted
    // must not reset the locale of the current project.
    if (m_pendingTemplateId.isEmpty() || templateId != m_pendingTemplateId)
        return;
    awaitTemplate(false);
    m_pendingTemplateId.clear();
    resetLocale();
    CLogger::logMessage(CLogger::Error, logSource, QStringLiteral("Failed to load template."));
    // Without this the state would never announce the project.
    emit AppState::instance()->templateLoadCompleted(templateId);
}

void CApplicationStateData::updateHeaderTextAndLogoFilePath()
{
    CoreApplication *application = CoreApplication::instance();
    if (!application)
        return;
    // Reset first, as a project without a contractor or a job sets nothing below and would
    // otherwise show the header and logo of the one before.
    application->resetCompanyHeaderTextAndLogo();
    const auto project =
            CastObject<CProjectObject>(AppState::instance()->getActiveProject(), ObjectTypeProject);
    // The job count is tested before job(0) is asked for. Only the first job's contractor supplies
    // the header and logo, whatever further jobs the project has.
    if (project && project->hasContractor() && project->jobCount() > 0) {
        const QSharedPointer<CJobObject> job = project->job(0);
        if (job)
            application->setContractorLogoAndHeaderText(job->contractor(), project->projectPath());
    }
    // Emitted whether or not a contractor was found, because the reset alone may have changed both
    // values.
    emit companyHeaderTextChanged();
    emit companyLogoFilePathChanged();
}

// The header does not wait for the template: it is taken from the project's first job, while the
// template's answer may still be outstanding.
void CApplicationStateData::updateDataAfterProjectLoaded()
{
    updateUnitType();
    updateHeaderTextAndLogoFilePath();
}

// Puts the counter at the distance of the active inspection's last observation, so counting goes
// on from there. With no inspection, one of another type, or no observations yet, it starts at 0.
void CApplicationStateData::setDistanceCounterForInspection()
{
    const CoreApplication *application = CoreApplication::instance();
    AppLogic::CDistanceCounter *counter =
            application ? application->sectionDistanceCounter() : nullptr;
    if (!counter)
        return;
    const CDomainObjectPointer inspection = AppState::instance()->getActiveInspection();
    const ObjectType type = inspection ? inspection->objectType() : ObjectTypeInvalid;
    if (type != ObjectTypePipeInspection && type != ObjectTypeNodeInspection) {
        counter->setDistanceValue(0.0);
        return;
    }
    // The list type follows the inspection type; after the test above, anything that is not a pipe
    // inspection is a node inspection. The static cast further down relies on both lists holding
    // observations.
    const CDomainObjectListPointer observations = inspection->requestObjectList(
            type == ObjectTypePipeInspection ? ObjectListTypePipeObservations
                                             : ObjectListTypeNodeObservations);
    // last() must not be called on an empty list, so this test has to come before it.
    if (!observations || observations->isEmpty()) {
        counter->setDistanceValue(0.0);
        return;
    }
    // The observation's distance is in the project's unit; the counter keeps metres.
    counter->setLocalizedDistanceValue(
            observations->last().staticCast<CObservationObject>()->distanceValue());
}

// Clears only the remembered path; the active project, job, structure and inspection stay set.
void CApplicationStateData::reset()
{
    AppState::instance()->setLastProjectPath(QString());
}

// Passes a newly created observation on to the state's listeners. A failed creation, an invalid
// object or an object of another type is dropped without a message.
void CApplicationStateData::onObservationCreated(OperationId operationId,
                                                 const CQmlDomainObject &object,
                                                 const Base::CErrorCode &errorCode)
{
    Q_UNUSED(operationId)
    if (!errorCode.isNoError() || !object.isValid())
        return;
    const int type = object.objectType();
    if (type == ObjectTypePipeObservation || type == ObjectTypeNodeObservation)
        emit AppState::instance()->observationCreated(object.object());
}

// A path to an existing file is not valid, only one to an existing directory.
bool CApplicationStateData::isValidProjectPath(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void CApplicationStateData::setSetting(const QString &key, const QString &value)
{
    AppState::instance()->setSetting(key, value);
}

// Reading can also write: a missing key is stored with its default, and the default is returned.
// The inner block ends the reader's life before setSetting is called.
QString CApplicationStateData::getSetting(const QString &key, const QString &defaultValue)
{
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrel"),
                           QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("ApplicationState"));
        // A key stored with an empty value counts as present, so the default does not replace it.
        if (settings.contains(key))
            return settings.value(key).toString();
    }
    setSetting(key, defaultValue);
    return defaultValue;
}

void CApplicationStateData::load()
{
    // On a first start the key is missing, so "0" is stored and returned; 0 is not 1, and the
    // state's path is left alone. Text that is no number also converts to 0 and ends here.
    if (getSetting(QStringLiteral("Version"), QStringLiteral("0")).toInt() != 1)
        return;
    QString path = getSetting(QStringLiteral("LastProjectPath"), QString());
    // The directory may have been moved or deleted since it was saved; the state then gets an
    // empty path.
    if (!isValidProjectPath(path))
        path.clear();
    AppState::instance()->setLastProjectPath(path);
}

void CApplicationStateData::save()
{
    // load accepts only version 1, so without this entry the path saved next would not be read
    // back.
    setSetting(QStringLiteral("Version"), QStringLiteral("1"));
    setSetting(QStringLiteral("LastProjectPath"), AppState::instance()->getLastProjectPath());
}

} // namespace Tavrin::QmlWrapper
