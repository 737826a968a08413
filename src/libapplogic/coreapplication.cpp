/*
 * Builds, connects and tears down the process-wide objects of the application. The constructor
 * starts the database and reporting libraries and creates the helper objects, init adds the
 * catalog templates, the projects root path and the signal connections, and the destructor takes
 * things down so that users go before what they use. Each distance counter is paired with one
 * value of the system control: a change on either side is written to the other only if the two
 * differ, which keeps a change from circling between them. The company header and logo come from a
 * contractor participant.
 */
#include "libapplogic/coreapplication.h"

#include "libapplogic/capplicationtemplateprovider.h"
#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreservices.h"
#include "libapplogic/cprojectenumerator.h"
#include "libapplogic/inclinationwriter.h"
#include "libapplogic/pantiltprovider.h"
#include "libcatalog/catalogconfigdata.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ccatregistryreader.h"
#include "libcatmanager/ctemplatemanager.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libreporting/creportinglibrary.h"
#include "libsharedbase/files/cfilesystemhelper.h"
#include "libsharedbase/units/doublecomparer.h"

#include <QFileInfo>
#include <QThreadPool>

namespace Tavrin::AppLogic {

using Shared::DoubleComparer;

// The overlay manager is handed two other members, so the class must keep declaring the overlay
// control and capabilities ahead of it: members are constructed in the order of their declaration,
// not in that of this list.
CoreApplication::CoreApplication(int &argc, char **argv)
    : QApplication(argc, argv), m_overlayManager(m_overlayControl, m_overlayCapabilities)
{
    // The database library has to be up before the notification mapper is made below, because its
    // notification manager is dereferenced there.
    Database::CDatabaseLibrary::initialize();
    Reporting::CReportingLibrary::initialize();
    m_threadPool = new QThreadPool;
    // At most four tasks run at once in this pool, which the template manager receives later.
    m_threadPool->setMaxThreadCount(4);
    m_sectionDistanceCounter = new CDistanceCounter;
    m_overallDistanceCounter = new CDistanceCounter;
    m_autostopDistanceCounter = new CDistanceCounter;
    m_satDistanceCounter = new CDistanceCounter;
    m_projectEnumerator = new CProjectEnumerator;
    m_notificationMapper = new Database::CAsyncNotificationMapper(
            *Database::CDatabaseLibrary::notificationManager());
    m_inclinationWriter = new InclinationWriter;
    m_panTiltProvider = new PanTiltProvider;
}

CoreApplication::~CoreApplication()
{
    // The reporting library was given a raw pointer to the template provider, so that pointer is
    // withdrawn before the provider is deleted. The objects deleted here have no Qt parent; the
    // members held by value, such as the system control and the video recorder, are destroyed only
    // after this body has ended.
    Reporting::CReportingLibrary::setCatalogTemplateProvider(nullptr);
    // The mapper was built on the database library's notification manager and therefore goes
    // before that library is finalized at the end.
    delete m_notificationMapper;
    delete m_templateProvider;
    // The manager waits for its running read, so it goes before the registry and the pool.
    delete m_templateManager;
    // Catalogs still load after this (the database's queued operations run below): they must
    // find no registry rather than the deleted one.
    Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr);
    delete m_catalogTemplateRegistry;
    delete m_projectEnumerator;
    delete m_sectionDistanceCounter;
    delete m_overallDistanceCounter;
    delete m_autostopDistanceCounter;
    delete m_satDistanceCounter;
    delete m_inclinationWriter;
    delete m_threadPool;
    delete m_panTiltProvider;
    Reporting::CReportingLibrary::finalize();
    // Runs what is still queued and unloads every loaded project.
    Database::CDatabaseLibrary::finalize();
}

CDistanceCounter *applicationSectionDistanceCounter()
{
    const CoreApplication *application = CoreApplication::instance();
    return application ? application->sectionDistanceCounter() : nullptr;
}

PanTiltProvider *applicationPanTiltProvider()
{
    const CoreApplication *application = CoreApplication::instance();
    return application ? application->panTiltProvider() : nullptr;
}

// Hides the static method of the same name in QCoreApplication. The cast gives null both without
// an application object and when the running one is of another class, so callers have to test the
// result.
CoreApplication *CoreApplication::instance()
{
    return qobject_cast<CoreApplication *>(QCoreApplication::instance());
}

// Meant to run once: the connections below are not unique ones, so a second call would make each
// slot run twice per signal.
void CoreApplication::init()
{
    setUpCatalogTemplateRegistry();
    setProjectsRootPath(CApplicationDirectories::projectDirectory());
    // Its result does not matter here: a creation rebuilds a missing prototype itself.
    Database::ProjectPrototypeCreator::create();

    // The section counter is paired with the system control's counter 1 and the overall counter
    // with its counter 2; the slots below have to keep the same pairing in both directions.
    connect(m_sectionDistanceCounter, &CDistanceCounter::forwardDistanceToReel, this,
            &CoreApplication::onSectionDistanceCounterDistanceValueChanged);
    connect(&m_systemControl, &SystemControl::CSystemControl::distanceCounter2Changed, this,
            &CoreApplication::onSystemControlDistanceCounter2Changed);
    connect(m_overallDistanceCounter, &CDistanceCounter::forwardDistanceToReel, this,
            &CoreApplication::onOverallDistanceCounterDistanceValueChanged);
    connect(&m_systemControl, &SystemControl::CSystemControl::distanceCounter1Changed, this,
            &CoreApplication::onSystemControlDistanceCounter1Changed);
    connect(m_autostopDistanceCounter, &CDistanceCounter::forwardDistanceToReel, this,
            &CoreApplication::onAutoStopDistanceCounterDistanceValueChanged);
    connect(&m_systemControl, &SystemControl::CSystemControl::autoStopCounterChanged, this,
            &CoreApplication::onSystemControlAutostopCounterChanged);
    connect(&m_systemControl, &SystemControl::CSystemControl::satCounterChanged, this,
            &CoreApplication::onSystemControlSatCounterChanged);
    connect(m_satDistanceCounter, &CDistanceCounter::forwardDistanceToReel, this,
            &CoreApplication::onSatDistanceCounterDistanceValueChanged);
    // Reports each project creation of the access manager, whoever started it; the slot ignores
    // the operation id.
    connect(Database::CDatabaseLibrary::dbAccessManager(),
            &Database::CProjectDBAccessManager::projectCreated, this,
            &CoreApplication::onProjectCreated);
    // The recorder talks to the overlay manager directly, without a slot of this class in between.
    connect(&m_videoRecorder, &Multimedia::CVideoRecorder::stateChanged, &m_overlayManager,
            &VideoOverlay::CVideoOverlayManager::onRecordingStateChanged);
}

void CoreApplication::initialize()
{
    copyExternalListFiles();
}

void CoreApplication::copyExternalListFiles()
{
    Shared::CFileSystemHelper::copyExternalListFiles(
            CApplicationDirectories::readonlyConfigDirectory() + QStringLiteral("lists"),
            CApplicationDirectories::settingsDirectory() + QStringLiteral("lists"));
}

void CoreApplication::setUpCatalogTemplateRegistry()
{
    // A second set-up replaces the first; the provider goes before the manager it answers from,
    // and the manager waits for its running read.
    Reporting::CReportingLibrary::setCatalogTemplateProvider(nullptr);
    delete m_templateProvider;
    m_templateProvider = nullptr;
    delete m_templateManager;
    Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr);
    delete m_catalogTemplateRegistry;
    // Has to be null before the read, since the test after it takes a null pointer to mean that no
    // registry was delivered.
    m_catalogTemplateRegistry = nullptr;
    const QString path = CApplicationDirectories::readonlyConfigDirectory()
                         + QStringLiteral("CatalogTemplateRegistry.xml");
    CATManagement::CCATRegistryReader().readRegistryFile(path, m_catalogTemplateRegistry);
    // A registry file that yields nothing leaves an empty registry instead of none, because the
    // template manager below is given a reference to it.
    if (!m_catalogTemplateRegistry)
        m_catalogTemplateRegistry = new CATManagement::CCatalogTemplateRegistry;
    m_templateManager =
            new CATManagement::CTemplateManager(*m_threadPool, *m_catalogTemplateRegistry,
                                                CApplicationDirectories::templateDirectory());
    // The provider is made and handed to the reporting library only once its manager exists, the
    // reverse of the order in which they were removed above.
    m_templateProvider = new CApplicationTemplateProvider(*m_templateManager);
    Reporting::CReportingLibrary::setCatalogTemplateProvider(m_templateProvider);
    Catalogs::CatalogConfigData::setCatalogFileNameProvider(m_catalogTemplateRegistry);
    Catalogs::CatalogConfigData::setCatalogFolderPath(CApplicationDirectories::catalogDirectory());
}

CATManagement::CCatalogTemplateRegistry *CoreApplication::catalogTemplateRegistry() const
{
    return m_catalogTemplateRegistry;
}

CATManagement::CTemplateManager *CoreApplication::templateManager() const
{
    return m_templateManager;
}

// Passes the path on to the project enumerator and the video recorder, so a change of the root has
// to go through here and not through the member alone. The enumerator must already exist.
void CoreApplication::setProjectsRootPath(const QString &path)
{
    m_projectsRootPath = path;
    m_projectEnumerator->setProjectsRootPath(path);
    // The recorder receives the bare root path here, without the name of a file.
    m_videoRecorder.setFileName(path);
}

void CoreApplication::activeInspectionChanged(
        const QSharedPointer<Database::CDomainObject> &inspection)
{
    // A node inspection has no inclination measurement; it must not pass as a pipe inspection.
    QSharedPointer<Database::CPipeInspectionObject> pipeInspection;
    // The type test makes the unchecked cast valid.
    if (inspection && inspection->objectType() == Database::ObjectTypePipeInspection)
        pipeInspection = inspection.staticCast<Database::CPipeInspectionObject>();
    // Also called with a null pointer, so that the writer does not hold on to the previous pipe
    // inspection.
    m_inclinationWriter->setInspection(pipeInspection);
}

// Takes the header and logo from a valid contractor only; with any other participant the current
// text and path stay as they are. A contractor without a logo sets the header text and leaves the
// logo path empty.
void CoreApplication::setContractorLogoAndHeaderText(
        const QSharedPointer<Database::CParticipantObject> &participant,
        const QString &projectFolderPath)
{
    if (!participant || !participant->isValid() || !participant->isContractor())
        return;
    m_companyHeaderText = participant->displayName();
    // Cleared before the early returns below, so the previous contractor's logo cannot remain
    // beside the new header text.
    m_companyLogoFilePath.clear();
    const QString logoFileName = participant->logoFileName();
    if (logoFileName.isEmpty())
        return;
    // The name comes from the database: only its file-name part, inside the logo folder.
    const QString fileName =
            QFileInfo(QString(logoFileName).replace(QLatin1Char('\\'), QLatin1Char('/')))
                    .fileName();
    // "sub\firm.png" is turned into "sub/firm.png" and leaves "firm.png"; a name ending in ".."
    // leaves just "..", which would point out of the logo folder.
    if (fileName.isEmpty() || fileName == QLatin1String("..") || fileName == QLatin1String(".")) {
        Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("CoreApplication"),
                                     QStringLiteral("The logo file name is not valid: ")
                                             + logoFileName);
        return;
    }
    // The path is kept even when no file lies there; that case is only logged.
    m_companyLogoFilePath =
            projectFolderPath + Database::CFileSystemNames::logoPathPart() + fileName;
    if (!QFileInfo::exists(m_companyLogoFilePath))
        Logging::CLogger::logMessage(Logging::CLogger::Error, QStringLiteral("CoreApplication"),
                                     QStringLiteral("The specified logo file does not exist: ")
                                             + m_companyLogoFilePath);
}

// With the counter at 12.0 and the device at 12.5 the counter takes 12.5. Should the counter then
// announce its change, the matching counter slot finds both sides equal and writes nothing back.
// The comparison is fuzzy, so rounding differences do not start a new round either.
void CoreApplication::takeDeviceValue(CDistanceCounter *counter, double deviceValue)
{
    if (!DoubleComparer::fuzzyCompare(counter->distanceValue(), deviceValue))
        counter->updateDistanceValue(deviceValue, false);
}

// Direction from counter to device; onSystemControlDistanceCounter1Changed is the way back.
void CoreApplication::onSectionDistanceCounterDistanceValueChanged()
{
    const double value = m_sectionDistanceCounter->distanceValue();
    if (!DoubleComparer::fuzzyCompare(value, m_systemControl.distanceCounter1()))
        m_systemControl.setDistanceCounter1(value);
}

// Uses counter 2, as the connections in init do; mixing up the numbers would write the overall
// distance into the section counter.
void CoreApplication::onOverallDistanceCounterDistanceValueChanged()
{
    const double value = m_overallDistanceCounter->distanceValue();
    if (!DoubleComparer::fuzzyCompare(value, m_systemControl.distanceCounter2()))
        m_systemControl.setDistanceCounter2(value);
}

void CoreApplication::onSystemControlDistanceCounter1Changed()
{
    takeDeviceValue(m_sectionDistanceCounter, m_systemControl.distanceCounter1());
}

void CoreApplication::onSystemControlDistanceCounter2Changed()
{
    takeDeviceValue(m_overallDistanceCounter, m_systemControl.distanceCounter2());
}

// Same scheme as for the section and overall counters, with the system control's own value for
// this counter.
void CoreApplication::onSatDistanceCounterDistanceValueChanged()
{
    const double value = m_satDistanceCounter->distanceValue();
    if (!DoubleComparer::fuzzyCompare(value, m_systemControl.satCounter()))
        m_systemControl.setSatCounter(value);
}

void CoreApplication::onAutoStopDistanceCounterDistanceValueChanged()
{
    const double value = m_autostopDistanceCounter->distanceValue();
    if (!DoubleComparer::fuzzyCompare(value, m_systemControl.autoStopCounter()))
        m_systemControl.setAutoStopCounter(value);
}

void CoreApplication::onSystemControlSatCounterChanged()
{
    takeDeviceValue(m_satDistanceCounter, m_systemControl.satCounter());
}

void CoreApplication::onSystemControlAutostopCounterChanged()
{
    takeDeviceValue(m_autostopDistanceCounter, m_systemControl.autoStopCounter());
}

void CoreApplication::onProjectCreated(Database::OperationId, Database::Error error,
                                       QSharedPointer<Database::CProjectObject> project)
{
    // Error 0 stands for success. Only the path of the new project is handed to the enumerator.
    if (error == 0 && project)
        m_projectEnumerator->updateProjectDataAtPath(project->projectPath());
}

} // namespace Tavrin::AppLogic
