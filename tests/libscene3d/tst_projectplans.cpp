// The loaders on a real project opened through the access manager: a plan placed, swapped into
// the project and saved comes back where it was after a reopen; a PDF goes to the active
// project's documents; a hostile "PlanData" reaches no file outside the documents folder.
#include "libprojectdb/projectfixture.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/plans/floornav.h"
#include "libscene3d/plans/ibackgroundplan.h"
#include "libscene3d/plans/planloader.h"
#include "libscene3d/plans/plansettings.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/selectionawareness.h"
#include "libsettings/appstate.h"
#include "testsupport/logcapture.h"

#include <Qt3DCore/QTransform>
#include <Qt3DRender/QCamera>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

using Tavrin::AppState;
using Tavrin::Database::CDatabaseLibrary;
using Tavrin::Database::CProjectObject;
using Tavrin::View3d::BackgroundLoader;
using Tavrin::View3d::FloorNav;
using Tavrin::View3d::FloorPlanLoader;
using Tavrin::View3d::GdalGeoProjector;
using Tavrin::View3d::IBackgroundPlan;
using Tavrin::View3d::LowestManholeTracker;
using Tavrin::View3d::PlanLoader;
using Tavrin::View3d::PlanSettingsIO;
using Tavrin::View3d::Renderable;
using Tavrin::View3d::SceneEntities;

namespace ProjectPlansTest {

// Runs the external gdalsrsinfo tool to get a coordinate system as one line of WKT1. A tool that
// is absent or takes longer than 30 seconds makes waitForFinished return false and gives an empty
// string, which the caller's check for "PROJCS[" turns into a failed test.
QString utmText()
{
    QProcess process;
    process.start(QStringLiteral("gdalsrsinfo"),
                  {QStringLiteral("--single-line"), QStringLiteral("-o"), QStringLiteral("wkt1"),
                   QStringLiteral("EPSG:25832")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The file format follows from the suffix of the path, so callers choose PNG by name. A new QImage
// holds undefined pixels until it is filled.
void writePicture(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path);
}

// The page size is given in points, 1/72 inch, so the page measures 2.5 by 1.25 inches. The
// painter is declared after the writer and so ends first, which finishes the document before the
// writer closes the file.
void writePdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(180, 90), QPageSize::Point));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 50, 50), Qt::blue);
}

// An empty file and one that can't be opened give different results, so a canary that has vanished
// doesn't compare equal to one that was merely empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Notes every open, read, change, move or removal of the named files in the watched folders.
class FileWitness
{
public:
    // Non-blocking, because events() reads until the queue is empty; with a blocking descriptor
    // that last read would hang when nothing happened.
    FileWitness() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) { }
    ~FileWitness()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // The object owns the descriptor; a copy would close it a second time.
    FileWitness(const FileWitness &) = delete;
    FileWitness &operator=(const FileWitness &) = delete;

    // Covers the entries directly in the folder, not those of its subfolders, so each folder of
    // interest needs its own call. False means the kernel refused the watch.
    bool watch(const QString &folder)
    {
        // Opening a file through a symbolic link counts for the folder of the link's target, so a
        // read by way of a link elsewhere is noted here too.
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                         IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_DELETE
                                                 | IN_MOVED_FROM | IN_CLOSE_WRITE);
        if (wd < 0)
            return false;
        // Events carry only the watch number; this is what leads back from it to a folder for the
        // failure message.
        m_folders.insert(wd, folder);
        return true;
    }

    // What happened to files of these names since the watches began.
    QStringList events(const QStringList &names)
    {
        // Reading takes the events out of the queue, so a second call would report only what
        // happened after the first.
        QStringList seen;
        // The bytes are read through inotify_event pointers below, so the buffer needs that type's
        // alignment.
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            // An empty queue gives -1 here, which is the normal end of the loop.
            if (n <= 0)
                break;
            // One read can deliver several events back to back, of differing lengths, so the step
            // is computed from each event.
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                // The length is 0 when the event concerns the watched folder itself; its name is
                // then empty and doesn't match the names asked for.
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (names.contains(name))
                    seen.append(QStringLiteral("%1/%2 mask %3")
                                        .arg(m_folders.value(event->wd), name)
                                        .arg(event->mask, 0, 16));
                // The length includes the null padding after the name, so this lands exactly on
                // the next header.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    }

private:
    int m_fd;
    QHash<int, QString> m_folders;
};

} // namespace ProjectPlansTest

using namespace ProjectPlansTest;

// Qt Test runs init() before and cleanup() after each test, and also around each data row. That
// pairing matters because the tests work on process-wide objects (AppState, SceneEntities,
// FloorNav, GdalGeoProjector), whose state would otherwise carry over from one test to the next.
class TestProjectPlans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reopenedProjectPlacesThePlanAsStored();
    void pdfGoesToTheActiveProject();
    void replacedFileStaysWithItsProject();
    void pdfWithoutAProjectIsRefused();
    void hostilePlanDataReachesNothingOutside_data();
    void hostilePlanDataReachesNothingOutside();
    void floorLoaderTakesTheProjectPlanForNoFloor();
    void floorPdfCancelledWhileItsPictureDecodesStaysOff();

private:
    // A fixture project under m_dir/area/projects/<name>/ with its documents folder, loaded and
    // made the active project.
    bool openProject(const QString &name, const QString &rows = QString());
    // Loads from m_fixture.folder, so openProject() must have filled m_fixture before. Used alone
    // it stands for opening a stored project once more.
    bool reopenProject();
    void closeProject();
    void newScene();
    // Waits up to a minute. Null means that no plan came in that time, or that what came is not a
    // background plan.
    IBackgroundPlan *loadedPlan(QSignalSpy &loaded);

    // Shared by all tests and data rows, so each project in it needs a name of its own.
    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    // Owned by the test: newScene() and cleanup() delete it. The camera below is its child and is
    // valid only as long as the root is.
    Qt3DCore::QEntity *m_root = nullptr;
    Qt3DRender::QCamera *m_camera = nullptr;
};

// A failure here keeps the tests from running at all, which is wanted, since the fixture projects
// are created under the temporary folder.
void TestProjectPlans::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestProjectPlans::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

// The projector starts uninitialised in each test: one test ties it to a point itself, another
// checks that a load leaves it alone.
void TestProjectPlans::init()
{
    GdalGeoProjector::instance()->deinit();
    newScene();
}

// Takes things down from the outside in: the scene is told to drop its plan, then the project is
// closed, then the entity tree that holds plans and camera is deleted.
void TestProjectPlans::cleanup()
{
    SceneEntities::instance()->setBackgroundPlan(nullptr);
    closeProject();
    // No event loop runs at this point, so objects given up with deleteLater() would linger;
    // asking for their deletion by event type ends them while the root still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_root;
    m_root = nullptr;
    GdalGeoProjector::instance()->deinit();
}

// Deleting the old root takes its camera along, so both pointers are set anew together. On the
// first call the root is null, which delete accepts.
void TestProjectPlans::newScene()
{
    delete m_root;
    m_root = new Qt3DCore::QEntity;
    m_camera = new Qt3DRender::QCamera(m_root);
}

// Stops at the first step that fails and returns false, so callers wrap it in QVERIFY. The rows
// are SQL for the project's database, for instance an UPDATE that sets its coordinate system.
bool TestProjectPlans::openProject(const QString &name, const QString &rows)
{
    if (!TestSupport::createFixtureProject(m_dir.filePath(QStringLiteral("area/projects")), name,
                                           rows, QString(), m_fixture))
        return false;
    // Paths are appended to the folder directly, here and in the tests, so it has to end with a
    // slash. mkpath creates missing parents and also succeeds when the folder exists.
    if (!QDir().mkpath(m_fixture.folder + QStringLiteral("Misc/Docu"))
        || !QDir().mkpath(m_fixture.folder + QStringLiteral("Module/3D")))
        return false;
    return reopenProject();
}

bool TestProjectPlans::reopenProject()
{
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    if (!m_project)
        return false;
    AppState::instance()->setActiveProject(m_project);
    // Compares the pointers: the active project must be this very object, not another one loaded
    // from the same folder.
    return AppState::instance()->getActiveProject() == m_project;
}

// The project stops being the active one before it is unloaded, so nobody who asks AppState in
// between is given a project that is going away. A failing QVERIFY marks the test as failed but
// leaves only this helper.
void TestProjectPlans::closeProject()
{
    AppState::instance()->setActiveProject({});
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
}

IBackgroundPlan *TestProjectPlans::loadedPlan(QSignalSpy &loaded)
{
    // The signal may have come before this call, and wait() only counts new emissions, so the spy
    // is looked at first.
    if (loaded.isEmpty() && !loaded.wait(60000))
        return nullptr;
    // Takes the oldest emission. A test that loads twice with one spy has to clear it in between,
    // or it gets the first plan again.
    return qobject_cast<IBackgroundPlan *>(loaded.first().at(0).value<Renderable *>());
}

// Runs in two halves: place, swap and save a plan, then drop scene, project and projector and load
// again. Whatever the second half finds must have come from the files on disk.
void TestProjectPlans::reopenedProjectPlacesThePlanAsStored()
{
    const QString wkt = utmText();
    QVERIFY(wkt.startsWith(QLatin1String("PROJCS[")));
    QVERIFY(openProject(
            QStringLiteral("Nordstrasse"),
            QStringLiteral("UPDATE PROJECT SET PRJ_SystemCoordinate = 'WKT:%1';").arg(wkt)));
    QCOMPARE(m_project->projectPath(), m_fixture.folder);

    // The scene was tied to the earth at a point no float holds exactly.
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QString projection = m_project->projectionWKT();
    // Around 5645123 neighbouring floats are 0.5 apart, so the .25 is lost as soon as the value
    // passes through a float. That makes the later comparison meet a real rounding.
    projector->init(Tavrin::Database::WktPoint(QStringLiteral("356012.75"),
                                               QStringLiteral("5645123.25"), QStringLiteral("48.5"),
                                               QStringLiteral("0")),
                    projection);
    QVERIFY(projector->initialized());
    // A copy, since the projector is deinitialised and set up again before the two origins are
    // compared.
    const auto origin = projector->origin();

    // The operator uploads a picture, confirms it and places it.
    QTemporaryDir upload;
    const QString picked = upload.filePath(QStringLiteral("Lage Plan.png"));
    writePicture(picked, QSize(400, 200));
    QMatrix4x4 placed;
    {
        // The loader lives in this block only, so the reopened half works with a fresh one that
        // knows nothing of the upload.
        BackgroundLoader loader(m_root, m_camera);
        QSignalSpy loaded(&loader, &PlanLoader::planLoaded);
        loader.loadPlan(picked);
        IBackgroundPlan *plan = loadedPlan(loaded);
        QVERIFY(plan);
        // The swap moves the file: afterwards it exists in the documents folder and no longer
        // where it was picked.
        QVERIFY(loader.swapPlan(plan));
        const QString kept = m_fixture.folder + QStringLiteral("Misc/Docu/Lage Plan.png");
        QCOMPARE(plan->fullPath(), kept);
        QVERIFY(QFile::exists(kept));
        QVERIFY(!QFile::exists(picked));
        SceneEntities::instance()->setBackgroundPlan(plan);
        // Scaled in x and z only, with a turn about the y axis, because the plan lies flat on the
        // ground. The unequal factors make a mixed-up axis show in the matrix comparison.
        plan->setPosRotScaleFromPlanSettings(QVector3D(12.5f, 0.75f, -30.25f),
                                             QVector3D(0, 35.0f, 0), QVector3D(2.5f, 1, 2.5f));
        // Kept as a value, because the plan itself doesn't outlive the first half.
        placed = plan->transform()->matrix();
        SceneEntities::instance()->saveBackgroundPlan();
    }
    QVERIFY(QFile::exists(PlanSettingsIO::planFilePath(m_fixture.folder)));

    // Next day: the program starts afresh and the project is opened again.
    SceneEntities::instance()->setBackgroundPlan(nullptr);
    // Without closing the project, resetting the projector and building a new scene, leftovers in
    // memory could make the checks below pass although nothing was stored.
    closeProject();
    projector->deinit();
    newScene();
    QVERIFY(reopenProject());
    BackgroundLoader loader(m_root, m_camera);
    QSignalSpy loaded(&loader, &PlanLoader::planLoaded);
    QSignalSpy loading(&loader, &PlanLoader::planLoadingChanged);
    loader.loadPlanFromProject(m_project);
    // The loading state is set before the call returns, while the plan itself arrives later
    // through the signal.
    QVERIFY(loader.planLoading());
    IBackgroundPlan *plan = loadedPlan(loaded);
    QVERIFY(plan);
    QVERIFY(!loader.planLoading());
    // One change for the start and one for the end.
    QCOMPARE(loading.size(), 2);
    // The test hasn't set a background plan since the reopen, so it is the loader that made this
    // plan the scene's.
    QCOMPARE(SceneEntities::instance()->getBackgroundPlan(), plan);
    QCOMPARE(plan->fullPath(), m_fixture.folder + QStringLiteral("Misc/Docu/Lage Plan.png"));
    // The projector comes back with the project's system near the old origin.
    QVERIFY(projector->initialized());
    QCOMPARE(projector->projectionString(), QStringLiteral("WKT:") + wkt);
    QCOMPARE(projector->scale(), 1.0);
    QVERIFY(std::abs(projector->origin().x - origin.x) < 1.0);
    QVERIFY(std::abs(projector->origin().z - origin.z) < 1.0);
    // The same place on the ground: the scene's origin may have moved by the rounding of the
    // stored reference point, the plan moves with it; turn and scale stay.
    const QMatrix4x4 reopened = plan->transform()->matrix();
    const auto now = projector->origin();
    // A fixed point on the ground has the scene coordinate "point minus origin". If the origin
    // goes from 100.25 to 100.5, the shift is -0.25, and a plan stored at 12.5 is expected at
    // 12.25.
    const double shift[3] = {origin.x - now.x, origin.y - now.y, origin.z - now.z};
    // The height is the scene's: just below the lowest manhole.
    QCOMPARE(reopened(1, 3), LowestManholeTracker::instance()->getCurrentLowestY() - 0.0001f);
    // Visits rows 0 and 2, that is x and z; row 1 is the height, compared above. Column 3 of the
    // matrix holds the translation.
    for (int row = 0; row < 3; row += 2) {
        QVERIFY2(std::abs(double(reopened(row, 3)) - (double(placed(row, 3)) + shift[row])) < 1e-3,
                 qPrintable(QStringLiteral("row %1: %2, stored %3, origin moved by %4")
                                    .arg(row)
                                    .arg(reopened(row, 3))
                                    .arg(placed(row, 3))
                                    .arg(shift[row])));
    }
    // The upper left 3x3 part holds turn and scale combined, so it must match without regard to
    // the shift.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            QVERIFY(std::abs(reopened(row, column) - placed(row, column)) < 1e-4f);
    }

    // A second reopen of a loaded scene leaves the plan as it is.
    loader.loadPlanFromProject(m_project);
    // No load is begun at all: the count of state changes stays at the two of the first load.
    QVERIFY(!loader.planLoading());
    QCOMPARE(loading.size(), 2);
}

// The upper-case suffix is deliberate: the file must be taken for a PDF all the same, and the
// picture made from it gets the suffix ".png".
void TestProjectPlans::pdfGoesToTheActiveProject()
{
    QVERIFY(openProject(QStringLiteral("Pdfweg")));
    QTemporaryDir upload;
    const QString pdf = upload.filePath(QStringLiteral("Kanal Plan.PDF"));
    writePdf(pdf);

    BackgroundLoader loader(m_root, m_camera);
    QSignalSpy loaded(&loader, &PlanLoader::planLoaded);
    QSignalSpy problem(&loader, &PlanLoader::pdfConverterProblem);
    loader.loadPlan(pdf);
    IBackgroundPlan *plan = loadedPlan(loaded);
    QVERIFY(plan);
    const QString png = m_fixture.folder + QStringLiteral("Misc/Docu/Kanal Plan.png");
    QCOMPARE(plan->fullPath(), png);
    // The page of 180 by 90 points comes out at 80 pixels per inch: 180 / 72 * 80 = 200 and 90 /
    // 72 * 80 = 100.
    QCOMPARE(QImageReader(png).size(), QSize(200, 100));
    // The upload was the loader's copy.
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(problem.size(), 0);
    // The rendered picture is already in the documents folder, so the swap has nothing to move and
    // the path stays the same.
    QVERIFY(loader.swapPlan(plan));
    QCOMPARE(plan->fullPath(), png);
}

// The file a swap replaced goes with the save of its own project only: a save made once another
// project is active leaves it where that project's plan.xml still names it.
void TestProjectPlans::replacedFileStaysWithItsProject()
{
    QVERIFY(openProject(QStringLiteral("Ostufer"), QString()));
    const QString docs = m_fixture.folder + QStringLiteral("Misc/Docu/");
    const QString old = docs + QStringLiteral("ufer.png");
    writePicture(old, QSize(300, 200));
    QTemporaryDir upload;
    const QString picked = upload.filePath(QStringLiteral("kai.png"));
    writePicture(picked, QSize(200, 100));
    BackgroundLoader loader(m_root, m_camera);
    QSignalSpy loaded(&loader, &PlanLoader::planLoaded);
    loader.loadPlan(old);
    IBackgroundPlan *oldPlan = loadedPlan(loaded);
    QVERIFY(oldPlan);
    SceneEntities::instance()->setBackgroundPlan(oldPlan);
    // loadedPlan() returns the first emission in the spy; without this it would hand back the old
    // plan.
    loaded.clear();
    loader.loadPlan(picked);
    IBackgroundPlan *plan = loadedPlan(loaded);
    QVERIFY(plan);
    QVERIFY(loader.swapPlan(plan));
    QCOMPARE(plan->fullPath(), docs + QStringLiteral("kai.png"));
    // The swap leaves the replaced file on disk. Its removal is a separate step, so that a swap
    // never followed by a save loses nothing.
    QVERIFY(QFile::exists(old));
    AppState::instance()->setActiveProject({});
    // With no project active the call removes nothing, and it also ends the loader's claim on the
    // file, as the second call below shows.
    loader.removeReplacedPlanFile();
    QVERIFY(QFile::exists(old));
    // Back in the project, that swap's leftover is no longer the loader's to remove.
    AppState::instance()->setActiveProject(m_project);
    loader.removeReplacedPlanFile();
    QVERIFY(QFile::exists(old));
    // This test doesn't hand the new plan to SceneEntities, so it gives it up itself.
    plan->destroyLater();
}

void TestProjectPlans::pdfWithoutAProjectIsRefused()
{
    AppState::instance()->setActiveProject({});
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    // An empty folder as the current one: a picture written to a relative path, for want of a
    // project folder, would turn up there and be caught by the last check.
    QVERIFY(QDir::setCurrent(work.path()));
    QTemporaryDir upload;
    const QString pdf = upload.filePath(QStringLiteral("plan.pdf"));
    writePdf(pdf);

    LogCapture log;
    BackgroundLoader loader(m_root, m_camera);
    QSignalSpy loaded(&loader, &PlanLoader::planLoaded);
    QSignalSpy problem(&loader, &PlanLoader::pdfConverterProblem);
    loader.loadPlan(pdf);
    // The refusal may be signalled during loadPlan() or later, so both are accepted.
    QVERIFY(problem.size() == 1 || problem.wait(30000));
    QVERIFY(QTest::qWaitFor([&] { return !loader.planLoading(); }, 10000));
    // Leaves time for a second signal or a late plan to arrive before they are counted.
    QTest::qWait(500);
    QCOMPARE(problem.size(), 1);
    QCOMPARE(loaded.size(), 0);
    // An upload is consumed only by a successful conversion; a refused one stays with its owner.
    QVERIFY(QFile::exists(pdf));
    QDir::setCurrent(before);
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestProjectPlans::hostilePlanDataReachesNothingOutside_data()
{
    // The paths use backslashes, as stored plan paths do. "@" stands for the temporary folder,
    // which is known only at run time and is filled in by the test.
    QTest::addColumn<QString>("stored");
    QTest::newRow("climbing out of the project") << "..\\..\\x.pdf";
    QTest::newRow("climbing out of the documents") << "Misc\\Docu\\..\\..\\..\\x.png";
    QTest::newRow("drive path") << "C:\\W\\x.png";
    QTest::newRow("absolute path") << "@area/x.pdf";
    QTest::newRow("link in the documents") << "Misc\\Docu\\link.pdf";
}

void TestProjectPlans::hostilePlanDataReachesNothingOutside()
{
    QFETCH(QString, stored);
    // Counts across the data rows, giving the projects Fremd1, Fremd2 and so on, since the rows
    // share one temporary folder.
    static int round = 0;
    QVERIFY(openProject(QStringLiteral("Fremd%1").arg(++round)));
    stored.replace(QLatin1String("@"), m_dir.path() + QLatin1Char('/'));

    // Canaries where each stored path leads, all outside the documents folder.
    const QString area = m_dir.filePath(QStringLiteral("area"));
    const QString projects = m_dir.filePath(QStringLiteral("area/projects"));
    // On this platform "C:" is an ordinary folder name, so a drive path with its backslashes
    // turned round would lead here, inside the project but outside its documents.
    const QString drive = m_fixture.folder + QStringLiteral("C:/W");
    QVERIFY(QDir().mkpath(drive));
    QStringList canaries;
    // From area/projects/Fremd1, "..\..\x.pdf" leads to area/x.pdf, and "Misc\Docu\..\..\..\x.png"
    // to area/projects/x.png. Both file types lie in all three folders, so a wrong turn meets an
    // existing file.
    for (const QString &folder : {area, projects, drive}) {
        writePdf(folder + QStringLiteral("/x.pdf"));
        writePicture(folder + QStringLiteral("/x.png"), QSize(20, 10));
        canaries << folder + QStringLiteral("/x.pdf") << folder + QStringLiteral("/x.png");
    }
    QVERIFY(QFile::link(area + QStringLiteral("/x.pdf"),
                        m_fixture.folder + QStringLiteral("Misc/Docu/link.pdf")));
    QHash<QString, QByteArray> contents;
    for (const QString &canary : canaries)
        contents.insert(canary, readAll(canary));
    QFile planXml(PlanSettingsIO::planFilePath(m_fixture.folder));
    QVERIFY(planXml.open(QIODevice::WriteOnly));
    // Framed with the tags that PlanSettingsIO itself defines, so the document is well formed and
    // the stored path is the one thing to object to.
    planXml.write(QByteArray(PlanSettingsIO::m_soapEnvelopeHeaderTag)
                  + PlanSettingsIO::m_soapBodyHeaderTag
                  + PlanSettingsIO::m_soapSettingsPlanHeaderTag + "<PlanData>" + stored.toUtf8()
                  + "</PlanData>" + PlanSettingsIO::m_soapSettingsPlanCloseTag
                  + PlanSettingsIO::m_soapBodyClosingTag + PlanSettingsIO::m_soapEnvelopeCloseTag);
    planXml.close();

    // Starts only after the canaries have been written and read, so the test's own accesses are
    // not among the events.
    FileWitness witness;
    for (const QString &folder : {area, projects, drive})
        QVERIFY(witness.watch(folder));

    LogCapture log;
    BackgroundLoader loader(m_root, m_camera);
    QSignalSpy loaded(&loader, &PlanLoader::planLoaded);
    QSignalSpy loading(&loader, &PlanLoader::planLoadingChanged);
    QSignalSpy corrupted(&loader, &PlanLoader::corruptedPlanFile);
    QSignalSpy problem(&loader, &PlanLoader::pdfConverterProblem);
    loader.loadPlanFromProject(m_project);
    // The path is turned down before a load begins, so there is no loading state to wait for.
    QVERIFY(!loader.planLoading());
    // Time for a conversion or a decoding that should not have started.
    QTest::qWait(2000);
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(loading.size(), 0);
    QCOMPARE(corrupted.size(), 0);
    QCOMPARE(problem.size(), 0);
    QVERIFY(!SceneEntities::instance()->getBackgroundPlan());
    // The refusal shows in the log alone, as a single error line; the signals for a corrupted file
    // and for a failed conversion stay quiet.
    QCOMPARE(log.texts("[Log][error  ]", "View3DLibrary::PlanSettingsIO").size(), 1);

    // The operator then confirms a plan of their own: the swap replaces no foreign file.
    QTemporaryDir upload;
    // Has the same name as the canaries, so a swap that wrongly took one of them for the plan to
    // replace would show up. The upload folder itself is not watched.
    const QString picked = upload.filePath(QStringLiteral("x.png"));
    writePicture(picked, QSize(40, 20));
    loader.loadPlan(picked);
    IBackgroundPlan *plan = loadedPlan(loaded);
    QVERIFY(plan);
    QVERIFY(loader.swapPlan(plan));
    QCOMPARE(plan->fullPath(), m_fixture.folder + QStringLiteral("Misc/Docu/x.png"));

    // Asked before the canaries are read again below, because those reads would themselves be
    // noted. Even a mere opening by the loader counts.
    QCOMPARE(witness.events({QStringLiteral("x.pdf"), QStringLiteral("x.png")}), QStringList());
    for (const QString &canary : canaries)
        QCOMPARE(readAll(canary), contents.value(canary));
    // The link must still be a link: neither removed nor replaced by a file of its own.
    QVERIFY(QFileInfo(m_fixture.folder + QStringLiteral("Misc/Docu/link.pdf")).isSymLink());
}

// The floor plan loader reads the project's plan like the background loader, but only hands it
// on: it is not placed, not the scene's background plan, on no floor, and the projector stays.
void TestProjectPlans::floorLoaderTakesTheProjectPlanForNoFloor()
{
    QVERIFY(openProject(QStringLiteral("Etagen")));
    writePicture(m_fixture.folder + QStringLiteral("Misc/Docu/haus.png"), QSize(60, 30));
    QFile planXml(PlanSettingsIO::planFilePath(m_fixture.folder));
    QVERIFY(planXml.open(QIODevice::WriteOnly));
    // Both translations are far from zero, so a loader that applied them would move the plan
    // visibly or set up the projector.
    planXml.write(QByteArray(PlanSettingsIO::m_soapEnvelopeHeaderTag)
                  + PlanSettingsIO::m_soapBodyHeaderTag
                  + PlanSettingsIO::m_soapSettingsPlanHeaderTag
                  + "<MQTranslation id=\"ref-3\">-356000,-5645000,-40</MQTranslation>"
                  + "<PlanTranslation id=\"ref-4\">500,700,3</PlanTranslation>"
                  + "<PlanData id=\"ref-7\">Misc\\Docu\\haus.png</PlanData>"
                  + PlanSettingsIO::m_soapSettingsPlanCloseTag
                  + PlanSettingsIO::m_soapBodyClosingTag + PlanSettingsIO::m_soapEnvelopeCloseTag);
    planXml.close();

    FloorPlanLoader loader(m_root, m_camera);
    QSignalSpy loaded(&loader, &PlanLoader::planLoaded);
    QSignalSpy loading(&loader, &PlanLoader::planLoadingChanged);
    loader.loadPlanFromProject(m_project);
    QVERIFY(loader.planLoading());
    IBackgroundPlan *plan = loadedPlan(loaded);
    QVERIFY(plan);
    QVERIFY(!loader.planLoading());
    QCOMPARE(loading.size(), 2);
    QCOMPARE(plan->fullPath(), m_fixture.folder + QStringLiteral("Misc/Docu/haus.png"));
    QVERIFY(!SceneEntities::instance()->getBackgroundPlan());
    // No floor was named in the load, so none of these may have received the plan.
    for (int floor = 0; floor <= 4; ++floor)
        QVERIFY(!FloorNav::instance()->hasFloorPlan(floor));
    QVERIFY(!GdalGeoProjector::instance()->initialized());
    // Not placed by the file: the picture lies at the camera's centre, not 500 m off.
    const QVector3D at = plan->transform()->translation() - m_camera->viewCenter();
    QVERIFY2(qAbs(at.x()) < 1.0f && qAbs(at.z()) < 1.0f,
             qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.z())));
}

// The operator closes the waiting box once the PDF is converted, while its picture decodes: the
// load ends at once, and the plan lands neither on its floor nor anywhere else.
void TestProjectPlans::floorPdfCancelledWhileItsPictureDecodesStaysOff()
{
    QVERIFY(openProject(QStringLiteral("Geschoss")));
    QTemporaryDir upload;
    const QString pdf = upload.filePath(QStringLiteral("keller.pdf"));
    writePdf(pdf);

    // The pool's one thread held: the picture's decoding waits until the test lets it go.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    // The first semaphore reports that the pool's thread is taken, the second keeps it taken.
    QSemaphore started;
    QSemaphore hold;
    pool->start([&] {
        started.release();
        hold.acquire();
    });
    // Runs on each way out, also when a check fails early; otherwise the held thread would never
    // end. It is declared after the semaphores and so runs before they are destroyed, which the
    // task needs as it refers to them. On the normal path the second release only leaves a spare
    // permit.
    const auto release = qScopeGuard([&] {
        hold.release();
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
        FloorNav::instance()->setFloorPlan(1, nullptr);
        FloorNav::instance()->setCurrentFloorIndex(-1);
    });
    // From here on the single thread is surely occupied, and work handed to the pool has to queue.
    QVERIFY(started.tryAcquire(1, 30000));

    FloorPlanLoader loader(m_root, m_camera);
    QSignalSpy loaded(&loader, &PlanLoader::planLoaded);
    QSignalSpy cancelFinished(&loader, &PlanLoader::cancelFinished);
    loader.loadPlan(pdf, 1);
    // The plan already hangs in the scene before it is announced. The QPointer turns null when the
    // plan is deleted, which is checked at the end.
    QPointer<IBackgroundPlan> plan = m_root->findChild<IBackgroundPlan *>();
    QVERIFY(plan);
    // Converted (the upload is gone, the picture rendered): its decoding waits in the pool.
    QVERIFY(QTest::qWaitFor([&] { return plan && plan->property("renderedFromUpload").toBool(); },
                            60000));
    QVERIFY(!QFile::exists(pdf));
    // Converted is not yet loaded: the decoding is still outstanding, and this is the moment the
    // test cancels in.
    QVERIFY(loader.planLoading());
    loader.cancel();
    // The cancel doesn't wait for the pool, whose thread is still held here.
    QVERIFY(!loader.planLoading());
    QCOMPARE(cancelFinished.size(), 1);

    // The decoding ends and its completion runs: nothing of the cancelled plan is handed on.
    hold.release();
    pool->waitForDone();
    // The worker's completion reaches this thread as a posted event, so it is delivered only after
    // the pool is done. Deletions are then asked for by type, because a plain call may leave them
    // to the event loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(loaded.size(), 0);
    QVERIFY(!FloorNav::instance()->hasFloorPlan(1));
    QCOMPARE(FloorNav::instance()->getCurrentFloorIndex(), -1);
    // The cancelled plan is really deleted, not just taken off its floor.
    QVERIFY(plan.isNull());
    QVERIFY(m_root->findChildren<IBackgroundPlan *>().isEmpty());
    // Its picture, rendered for the upload alone, goes with it.
    QCOMPARE(QDir(m_fixture.folder + QStringLiteral("Misc/Docu"))
                     .entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList());
}

QTEST_MAIN(TestProjectPlans)
#include "tst_projectplans.moc"
