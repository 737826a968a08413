/*
 * Runs the loading of background plans, with at most one load tracked at a time in m_loadingPlan.
 * A path goes through startPlan, which checks it and creates the plan, then connectPlan, then the
 * plan's own load(). The plan's signals lead to a finish, a cancel or a corrupted end, and each of
 * these clears m_loadingPlan before planLoadingChanged goes out. BackgroundLoader also places a
 * project's plan by its plan.xml, while FloorPlanLoader leaves the placing out. Changing a plan's
 * file takes two steps: swapPlan before the save and removeReplacedPlanFile after it.
 */
#include "libscene3d/plans/planloader.h"

#include "liblogging/clogger.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/plans/backgrounddxf.h"
#include "libscene3d/plans/backgroundimage.h"
#include "libscene3d/plans/backgroundimagepdf.h"
#include "libscene3d/plans/floornav.h"
#include "libscene3d/plans/planfiles.h"
#include "libscene3d/scene/renderable.h"

#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libsettings/appstate.h"
#include <Qt3DRender/QCamera>

namespace Tavrin::View3d {

namespace {

const QString &loaderLogSource()
{
    static const QString source = QStringLiteral("Tavrin::PlanLoader");
    return source;
}

// Null when no project is active or the active one is not a CProjectObject, so callers test the
// result before using it.
QSharedPointer<Database::CProjectObject> activeProject()
{
    return AppState::instance()->getActiveProject().dynamicCast<Database::CProjectObject>();
}

} // namespace

void PlanLoader::setCamera(Qt3DRender::QCamera *camera)
{
    m_camera = camera;
}

PlanLoader::PlanLoader(Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera)
    : m_sceneRoot(sceneRoot), m_camera(camera)
{
    // Queued connections carry signal arguments through Qt's meta-type system, which must know
    // these types at run time.
    qRegisterMetaType<SizeInfo>("SizeInfo");
    qRegisterMetaType<Base::CErrorCode>();
    qRegisterMetaType<Renderable *>();
}

qlonglong PlanLoader::getPlanFileSizeLimit(QString extension)
{
    return PlanFiles::getPlanFileSizeLimit(extension);
}

bool PlanLoader::validFile(const QString &path)
{
    return PlanFiles::validFile(path);
}

QString PlanLoader::getProjectPathOrEmptyString() const
{
    const auto project = activeProject();
    return project ? project->projectPath() : QString();
}

// Null means that nothing was started; a load already running then goes on, since it is dropped
// only once the new plan exists. The caller connects the returned plan first and starts it
// afterwards.
IBackgroundPlan *PlanLoader::startPlan(const QString &path, bool uploaded)
{
    if (PlanFiles::isDwg(path)) {
        Logging::CLogger::logMessage(Logging::CLogger::Error, loaderLogSource(),
                                     QStringLiteral("DWG plans are not supported"));
        emit corruptedPlanFile(BackgroundDxf::createErrorCode(BackgroundDxf::UnsupportedFormat));
        return nullptr;
    }
    if (!validFile(path))
        return nullptr;
    // Set before createNewPlan, which reads it to decide whether a PDF's source goes after the
    // conversion.
    m_uploaded = uploaded;
    IBackgroundPlan *plan = createNewPlan(path);
    if (!plan) {
        emit corruptedPlanFile(BackgroundImage::createErrorCode(BackgroundImage::FileCorrupted));
        return nullptr;
    }
    // A load started over a running one abandons it: its plan would otherwise be left in the
    // scene, shown and owned by nobody.
    if (m_loadingPlan) {
        // Disconnected first: a late cancellation of the old plan would otherwise run forceCancel
        // and drop the new plan.
        m_loadingPlan->disconnect(this);
        m_loadingPlan->destroyLater();
    }
    m_loadingPlan = plan;
    emit planLoadingChanged();
    return plan;
}

// Has to run before load(), or a report the plan makes while still inside load() would reach
// nobody.
void PlanLoader::connectPlan(IBackgroundPlan *plan, bool fromProject)
{
    connect(plan, &IBackgroundPlan::progressChanged, this, &PlanLoader::progressPlanLoadChanged);
    connect(plan, &IBackgroundPlan::backgroundLoadingWasCancelled, this, &PlanLoader::forceCancel);
    // A corrupted plan ends its load, also the project's (it may report no cancellation).
    connect(plan, &IBackgroundPlan::fileCorrupted, this, &PlanLoader::processsAfterCorrupted);
    connect(plan, &IBackgroundPlan::fileTooLarge, this, &PlanLoader::onPlanTooLarge);
    connect(plan, &IBackgroundPlan::pdfConverterProblem, this, [this](Base::CErrorCode code) {
        // Ending the load first lets listeners of the problem signal find planLoading already
        // false.
        forceCancel();
        emit pdfConverterProblem(code);
    });
    // A project's plan gets its finish handler in loadPlanFromProject, where the settings are at
    // hand; with this one as well it would be finished twice.
    if (!fromProject)
        connect(plan, &IBackgroundPlan::backgroundLoadingFinished, this,
                [this, plan](IBackgroundPlan *loaded) {
                    if (isLoading(plan))
                        onPlanFinished(loaded);
                });
}

// A plan dropped by a cancel can still finish in the same turn (its decoding was done, its
// report queued): it is being deleted and must not be handed on, nor given to a floor.
bool PlanLoader::isLoading(const IBackgroundPlan *plan) const
{
    return plan && m_loadingPlan == plan;
}

void PlanLoader::onPlanTooLarge(const SizeInfo &info)
{
    emit fileTooLarge(info);
    forceCancel();
}

void PlanLoader::loadPlan(QString fullPath)
{
    IBackgroundPlan *plan = startPlan(fullPath, true);
    if (!plan)
        return;
    connectPlan(plan, false);
    plan->load();
}

void PlanLoader::loadPlanFromProject(QSharedPointer<Database::CProjectObject> project)
{
    // The project's plan never displaces anything: a plan in the scene or a running load keeps its
    // place.
    if (SceneEntities::instance()->getBackgroundPlan() || !project
        || project->projectPath().isEmpty() || planLoading())
        return;
    PlanSettingsIO io;
    io.tryToLoadPlanSettings(project->projectPath(), ProjectorFrame::current());
    if (io.getPathToPlanImage().isEmpty())
        return;
    // Comes before startPlan, whose validFile check refuses a missing file and would end the load
    // before the backup could help.
    PlanFiles::restoreInterruptedSwap(io.getPathToPlanImage());
    IBackgroundPlan *plan = startPlan(io.getPathToPlanImage(), false);
    if (!plan)
        return;
    // Only an accepted file may set up the projector, and it does so before the load can finish
    // and need the origin.
    initGeoProjector(io.getPlanSettings(ProjectorFrame::current()));
    connectPlan(plan, true);
    // The projector may be set up meanwhile: the settings are converted when the plan is there.
    connect(plan, &IBackgroundPlan::backgroundLoadingFinished, this,
            [this, io, plan](IBackgroundPlan *loaded) {
                // The handler holds its own copy of io, because the local one is gone by the time
                // the plan finishes.
                if (isLoading(plan))
                    processAfterLoadedAndSetTranslation(
                            loaded, io.getPlanSettings(ProjectorFrame::current()));
            });
    plan->load();
}

void PlanLoader::processAfterLoaded(IBackgroundPlan *plan)
{
    // Cleared before the signals, so that a listener reading planLoading gets false.
    m_loadingPlan = nullptr;
    if (plan) {
        emit planLoaded(plan);
        emit planLoadingChanged();
    }
}

void PlanLoader::processAfterLoadedAndSetTranslation(IBackgroundPlan *plan,
                                                     const PlanSettings &settings)
{
    m_loadingPlan = nullptr;
    if (!plan)
        return;
    // The plan is placed before it is announced, so listeners of planLoaded see its final
    // position.
    applyTranslationFromPlanFile(plan, settings);
    emit planLoaded(plan);
    emit planLoadingChanged();
}

void PlanLoader::processsAfterCorrupted(Base::CErrorCode errorCode)
{
    // The loader owns a plan whose load failed.
    if (m_loadingPlan)
        m_loadingPlan->destroyLater();
    m_loadingPlan = nullptr;
    emit corruptedPlanFile(errorCode);
    emit planLoadingChanged();
}

// Only asks the plan to stop; the load ends when the plan reports the cancellation. Until then
// planLoading stays true.
void PlanLoader::cancel()
{
    if (!m_loadingPlan)
        return;
    const QPointer<IBackgroundPlan> plan = m_loadingPlan;
    connect(plan, &IBackgroundPlan::backgroundLoadingWasCancelled, this, [this, plan] {
        // connectPlan has already tied the same signal to forceCancel, and Qt calls slots in the
        // order they were connected. For such a plan m_loadingPlan is null here, and this check
        // keeps cancelFinished from going out twice.
        if (!plan || m_loadingPlan != plan)
            return;
        plan->destroyLater();
        m_loadingPlan = nullptr;
        emit cancelFinished();
        emit planLoadingChanged();
    });
    plan->cancelFileLoading();
}

// Ends the load at once without asking the plan. The signals go out even when nothing was loading.
void PlanLoader::forceCancel()
{
    if (m_loadingPlan) {
        m_loadingPlan->destroyLater();
        m_loadingPlan = nullptr;
    }
    emit cancelFinished();
    emit planLoadingChanged();
}

bool PlanLoader::swapPlan(IBackgroundPlan *newPlan)
{
    if (!newPlan)
        return false;
    // The scene must still hold the old plan at this point, as its path tells which file is being
    // replaced.
    const IBackgroundPlan *oldPlan = SceneEntities::instance()->getBackgroundPlan();
    const PlanFiles::SwapResult result =
            PlanFiles::swapPlanFiles(getProjectPathOrEmptyString(), newPlan->fullPath(),
                                     oldPlan ? oldPlan->fullPath() : QString());
    newPlan->setFullPath(result.newPlanPath);
    if (result.moved) {
        // The old file is only noted here, together with its project, because plan.xml on disk
        // still names it until the next save.
        m_replacedPlanFile = result.replacedFile;
        m_replacedInProject = getProjectPathOrEmptyString();
    }
    return result.moved;
}

void PlanLoader::removeReplacedPlanFile()
{
    if (m_replacedPlanFile.isEmpty())
        return;
    // Only the save of the project the swap was made in names the new plan there.
    if (getProjectPathOrEmptyString() == m_replacedInProject)
        PlanFiles::removeReplaced(m_replacedInProject, m_replacedPlanFile);
    // Forgotten in either case, so a later save, perhaps of another project, does not try this
    // file again.
    m_replacedPlanFile.clear();
    m_replacedInProject.clear();
}

BackgroundLoader::BackgroundLoader(Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera)
    : PlanLoader(sceneRoot, camera)
{ }

bool BackgroundLoader::pathEndsWithExtention(const QString &path, const QStringList &endings) const
{
    return PlanFiles::pathEndsWithExtention(path, endings);
}

IBackgroundPlan *BackgroundLoader::createNewPlan(const QString &path)
{
    switch (PlanFiles::kindOf(path)) {
    case PlanFiles::Drawing:
        return new BackgroundDxf(path, m_sceneRoot, m_camera);
    case PlanFiles::Image:
        return new BackgroundImage(path, m_sceneRoot, m_camera);
    case PlanFiles::Pdf: {
        auto *plan =
                new BackgroundImagePdf(path, getProjectPathOrEmptyString(), m_sceneRoot, m_camera);
        // Only the operator's upload is a temporary copy; the project's own PDF stays.
        plan->setRemovesSourceWhenConverted(m_uploaded);
        return plan;
    }
    // Written out instead of a default, so that a compiler can warn when a new Kind has no case.
    // The null below makes startPlan report a corrupted file.
    case PlanFiles::NoPlan:
        break;
    }
    return nullptr;
}

// The plan's reference point sets the projector up only when nothing else has: an initialized
// projector or positioned nodes in the scene already fix the frame. A missing SceneRoot counts as
// a scene without such nodes.
void BackgroundLoader::initGeoProjector(const PlanSettings &settings)
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    const auto project = activeProject();
    const SceneRoot *root = SceneRoot::instance();
    if (projector->initialized() || !project || (root && root->sceneHasNodesWithPosition()))
        return;
    // Going through QVector3D cuts the coordinates to float precision: 5500123.27 becomes
    // 5500123.5. applyTranslationFromPlanFile makes up for what this loses.
    const Vector3D<double> rounded(settings.planReferencePoint.toQVector3D());
    QString projection = project->projectionWKT();
    projector->init(rounded.toWKTPoint(1.0, 0), projection);
}

void BackgroundLoader::applyTranslationFromPlanFile(IBackgroundPlan *plan,
                                                    const PlanSettings &settings)
{
    // Subtracted as doubles and narrowed afterwards: 5500123.27 against an origin of 5500123.5
    // leaves -0.23, while two floats would both be 5500123.5 and leave 0.
    const Vector3D<double> d = settings.planReferencePoint - GdalGeoProjector::instance()->origin();
    plan->setPosRotScaleFromPlanSettings(settings.planTranslation + d.toQVector3D(),
                                         settings.planRotation, settings.planScale);
    SceneEntities::instance()->setBackgroundPlan(plan);
}

FloorPlanLoader::FloorPlanLoader(Qt3DCore::QEntity *sceneRoot, Qt3DRender::QCamera *camera)
    : BackgroundLoader(sceneRoot, camera)
{ }

void FloorPlanLoader::loadPlan(QString fullPath, int index)
{
    // Kept for onPlanFinished, which needs the floor long after this call has returned.
    m_floorIndex = index;
    PlanLoader::loadPlan(fullPath);
}

void FloorPlanLoader::onPlanTooLarge(const SizeInfo &info)
{
    // The plan's own cancellation ends the load.
    emit fileTooLarge(info);
}

void FloorPlanLoader::onPlanFinished(IBackgroundPlan *plan)
{
    if (plan) {
        // The floor gets its plan before it becomes the current one, and both happen before
        // planLoaded is emitted.
        FloorNav::instance()->setFloorPlan(m_floorIndex, plan);
        FloorNav::instance()->setCurrentFloorIndex(m_floorIndex);
    }
    processAfterLoaded(plan);
}

// The settings are left aside: a floor's plan is neither moved by plan.xml nor set as the scene's
// background plan.
void FloorPlanLoader::processAfterLoadedAndSetTranslation(IBackgroundPlan *plan,
                                                          const PlanSettings &)
{
    m_loadingPlan = nullptr;
    if (plan) {
        emit planLoaded(plan);
        emit planLoadingChanged();
    }
}

} // namespace Tavrin::View3d
