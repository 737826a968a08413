/*
 * Drives BackgroundLoader and FloorPlanLoader with small generated files and follows each load
 * through the signals of their PlanLoader base. Loads start in loadPlan and end later through the
 * event loop, so the tests wait on spies, or hold the event loop back to hit a particular moment.
 * New plans hang below m_root, which lets a test find one before it is announced and check that a
 * dropped one is deleted. The reader directory and FloorNav are shared by the whole process, so
 * init and cleanup set and reset them around each test.
 */
#include "libdxf/dxfworker.h"
#include "libscene3d/plans/floornav.h"
#include "libscene3d/plans/ibackgroundplan.h"
#include "libscene3d/plans/planloader.h"
#include "testsupport/logcapture.h"

#include <Qt3DRender/QCamera>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using Tavrin::DXF::DXFWorker;
using Tavrin::View3d::BackgroundLoader;
using Tavrin::View3d::FloorNav;
using Tavrin::View3d::FloorPlanLoader;
using Tavrin::View3d::IBackgroundPlan;
using Tavrin::View3d::PlanLoader;
using Tavrin::View3d::Renderable;

namespace {

// QImage::save picks the format from the suffix in name, so the suffix decides both what is
// written and which kind the loader sees.
QString picture(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Has to be created before loadPlan is called: a refusal is signalled inside that call, and a spy
// attached afterwards would miss it. Declared after the loader, it is also destroyed before it.
struct LoaderSpies
{
    explicit LoaderSpies(PlanLoader *loader)
        : loaded(loader, &PlanLoader::planLoaded),
          loadingChanged(loader, &PlanLoader::planLoadingChanged),
          cancelFinished(loader, &PlanLoader::cancelFinished),
          tooLarge(loader, &PlanLoader::fileTooLarge),
          corrupted(loader, &PlanLoader::corruptedPlanFile)
    { }
    QSignalSpy loaded;
    QSignalSpy loadingChanged;
    QSignalSpy cancelFinished;
    QSignalSpy tooLarge;
    QSignalSpy corrupted;
};

} // namespace

class TestPlanLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dwgIsRefusedBeforeAnything();
    void noPlanKind();
    void imageLoads();
    void tooLargeImageEndsTheLoad();
    void cancelWhileTheDrawingIsRead();
    void idleCancels();
    void floorPlans();
    void cancelledPlanThatFinishesIsDropped_data();
    void cancelledPlanThatFinishesIsDropped();
    void loadOverARunningLoadDropsItsPlan();

private:
    // Owns the camera and, through the loaders, the plans; deleting it takes them along, so
    // m_camera needs no delete of its own.
    Qt3DCore::QEntity *m_root = nullptr;
    Qt3DRender::QCamera *m_camera = nullptr;
    QTemporaryDir *m_readerDir = nullptr;
};

// Runs before each test and each data row, so every run has a fresh scene and an empty reader
// directory in which pid.txt or requests.txt can only come from that run.
void TestPlanLoader::init()
{
    m_root = new Qt3DCore::QEntity;
    m_camera = new Qt3DRender::QCamera(m_root);
    // A reader that notes its start and never finishes parsing.
    m_readerDir = new QTemporaryDir;
    QFile::link(QStringLiteral(FAKE_READER), m_readerDir->filePath(QStringLiteral("Tracewell")));
    QFile behaviour(m_readerDir->filePath(QStringLiteral("behaviour.json")));
    behaviour.open(QIODevice::WriteOnly);
    behaviour.write(R"({"answers": {"begin": [{"text": "Data ready", "pause": 40}]}})");
    behaviour.close();
    // A process-wide setting, which cleanup has to put back to the default before the directory is
    // forgotten.
    DXFWorker::setReaderDirectory(m_readerDir->path());
}

// FloorNav outlives the test, while the plans on its floors die with m_root. The floors are
// therefore emptied first, then pending deletions run, and only then is the scene deleted.
void TestPlanLoader::cleanup()
{
    for (int floor = 0; floor <= 4; ++floor)
        FloorNav::instance()->setFloorPlan(floor, nullptr);
    FloorNav::instance()->setCurrentFloorIndex(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_root;
    delete m_readerDir;
    DXFWorker::setReaderDirectory(QString::fromLatin1(DXFWorker::defaultReaderDirectory()));
}

void TestPlanLoader::dwgIsRefusedBeforeAnything()
{
    QTemporaryDir dir;
    // One size is well within the 10485760 byte DWG limit and one is a byte above it: both must
    // end in the same refusal, whatever the size.
    for (qint64 size : {qint64(100), qint64(10485761)}) {
        const QString path = dir.filePath(QStringLiteral("plan.DWG"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.resize(size);
        file.close();

        LogCapture log;
        BackgroundLoader loader(m_root, m_camera);
        LoaderSpies spies(&loader);
        loader.loadPlan(path);
        QCOMPARE(spies.corrupted.size(), 1);
        QCOMPARE(spies.corrupted.first().at(0).value<Tavrin::Base::CErrorCode>().errorCode(),
                 0x150102u);
        QCOMPARE(log.texts("[Log][error  ]", "Tavrin::PlanLoader"),
                 QStringList{"DWG plans are not supported"});
        // Checked straight after loadPlan with no event loop in between: the refusal is
        // synchronous, and loading is never switched on, not even briefly.
        QVERIFY(!loader.planLoading());
        QCOMPARE(spies.loadingChanged.size(), 0);
        // Gives a reader process time to start and leave its pid.txt, so that the missing file
        // means none was launched.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(m_readerDir->filePath(QStringLiteral("pid.txt"))));
    }
}

// The picture has real content, but "tif" is not a plan suffix although "tiff" is. The load is
// refused within loadPlan by one corruptedPlanFile, without a change of the loading state.
void TestPlanLoader::noPlanKind()
{
    QTemporaryDir dir;
    const QString path = picture(dir, QStringLiteral("plan.tif"), QSize(10, 10));
    BackgroundLoader loader(m_root, m_camera);
    LoaderSpies spies(&loader);
    loader.loadPlan(path);
    QCOMPARE(spies.corrupted.size(), 1);
    QVERIFY(!loader.planLoading());
    QCOMPARE(spies.loadingChanged.size(), 0);
}

void TestPlanLoader::imageLoads()
{
    QTemporaryDir dir;
    const QString path = picture(dir, QStringLiteral("plan.PNG"), QSize(200, 100));
    BackgroundLoader loader(m_root, m_camera);
    LoaderSpies spies(&loader);
    IBackgroundPlan *plan = nullptr;
    // The signal carries a Renderable, so the plan is caught here and cast; plan stays null if
    // something else is handed on.
    connect(&loader, &PlanLoader::planLoaded, this,
            [&plan](Renderable *loaded) { plan = qobject_cast<IBackgroundPlan *>(loaded); });
    loader.loadPlan(path);
    QVERIFY(loader.planLoading());
    QVERIFY(spies.loaded.wait(60000));
    QVERIFY(!loader.planLoading());
    QVERIFY(plan);
    QCOMPARE(plan->fullPath(), path);
    // One change when the load starts and one when it ends.
    QCOMPARE(spies.loadingChanged.size(), 2);
}

void TestPlanLoader::tooLargeImageEndsTheLoad()
{
    QTemporaryDir dir;
    // The largest accepted side is 4048, so this picture is one pixel too wide while its file
    // stays small.
    const QString path = picture(dir, QStringLiteral("wide.png"), QSize(4049, 10));
    BackgroundLoader loader(m_root, m_camera);
    LoaderSpies spies(&loader);
    loader.loadPlan(path);
    QVERIFY(spies.tooLarge.wait(60000));
    // fileTooLarge may arrive before the loader has finished winding down, so the end of loading
    // is awaited separately.
    QVERIFY(QTest::qWaitFor([&] { return !loader.planLoading(); }, 10000));
    QVERIFY(spies.cancelFinished.size() >= 1);
    QCOMPARE(spies.loaded.size(), 0);
    // The refused plan is deleted through deleteLater; running those events now lets the search
    // below m_root see the final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_root->findChildren<IBackgroundPlan *>().isEmpty());
}

void TestPlanLoader::cancelWhileTheDrawingIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.dxf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0\nSECTION\n0\nEOF\n");
    file.close();
    LogCapture log;
    BackgroundLoader loader(m_root, m_camera);
    LoaderSpies spies(&loader);
    loader.loadPlan(path);
    QVERIFY(loader.planLoading());
    // Waits until the reader has left its request file, so that the cancel hits a read in progress
    // and not one still starting.
    QVERIFY(QTest::qWaitFor(
            [&] { return QFile::exists(m_readerDir->filePath(QStringLiteral("requests.txt"))); },
            20000));
    loader.cancel();
    QVERIFY(!loader.planLoading());
    QVERIFY(spies.cancelFinished.size() >= 1);
    // An aborted read could still report a failure or a plan later on. Three seconds of event loop
    // give it the chance, and neither signal may come.
    QTest::qWait(3000);
    QCOMPARE(spies.corrupted.size(), 0);
    QCOMPARE(spies.loaded.size(), 0);
}

// With nothing loading, cancel stays silent, while forceCancel still sends cancelFinished and
// planLoadingChanged once each, so a listener waiting for them is released.
void TestPlanLoader::idleCancels()
{
    BackgroundLoader loader(m_root, m_camera);
    LoaderSpies spies(&loader);
    loader.cancel();
    QCOMPARE(spies.cancelFinished.size(), 0);
    loader.forceCancel();
    QCOMPARE(spies.cancelFinished.size(), 1);
    QCOMPARE(spies.loadingChanged.size(), 1);
    QCOMPARE(loader.getPlanFileSizeLimit(QStringLiteral("png")), 0);
}

void TestPlanLoader::floorPlans()
{
    QTemporaryDir dir;
    FloorPlanLoader loader(m_root, m_camera);
    LoaderSpies spies(&loader);
    loader.loadPlan(picture(dir, QStringLiteral("floor2.png"), QSize(40, 20)), 2);
    QVERIFY(spies.loaded.wait(60000));
    // Remembered by pointer, so the later comparison proves that the very same plan object stays
    // on the floor, not an equal one.
    IBackgroundPlan *kept = FloorNav::instance()->getFloorPlan(2);
    QVERIFY(kept);
    QCOMPARE(FloorNav::instance()->getCurrentFloorIndex(), 2);

    // A picture too large for floor 2 leaves its plan in place.
    loader.loadPlan(picture(dir, QStringLiteral("huge.png"), QSize(10, 4049)), 2);
    QVERIFY(spies.tooLarge.wait(60000));
    QVERIFY(QTest::qWaitFor([&] { return !loader.planLoading(); }, 10000));
    QCOMPARE(spies.tooLarge.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(FloorNav::instance()->getFloorPlan(2), kept);
}

void TestPlanLoader::cancelledPlanThatFinishesIsDropped_data()
{
    QTest::addColumn<bool>("floor");
    QTest::newRow("background plan") << false;
    QTest::newRow("floor plan") << true;
}

// The operator cancels in the turn the picture has been decoded: its report is queued already.
// The cancelled plan is deleted; handing it on would leave the screen, or the floor, with it.
void TestPlanLoader::cancelledPlanThatFinishesIsDropped()
{
    QFETCH(bool, floor);
    QTemporaryDir dir;
    const QString path = picture(dir, QStringLiteral("late.png"), QSize(40, 20));
    BackgroundLoader background(m_root, m_camera);
    FloorPlanLoader floors(m_root, m_camera);
    // The cast gives both branches of the conditional a common type. The loads below use the
    // concrete objects, because the floor loader's loadPlan also takes a floor number.
    PlanLoader *loader = floor ? static_cast<PlanLoader *>(&floors) : &background;
    LoaderSpies spies(loader);
    if (floor)
        floors.loadPlan(path, 1);
    else
        background.loadPlan(path);
    QVERIFY(loader->planLoading());
    // The plan already exists below m_root while its picture is being decoded. QPointer turns null
    // when the object is deleted, which the last check relies on.
    QPointer<IBackgroundPlan> plan = m_root->findChild<IBackgroundPlan *>();
    QVERIFY(plan);
    // The decoding ends without the event loop running: its completion waits in the queue.
    QThreadPool::globalInstance()->waitForDone();
    loader->cancel();
    QVERIFY(!loader->planLoading());

    // Delivers the queued completion to the loader that has been cancelled meanwhile; it must not
    // produce planLoaded or fill the floor. Deferred deletions need the separate call further
    // down.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(spies.loaded.size(), 0);
    QVERIFY(!loader->planLoading());
    QVERIFY(!FloorNav::instance()->hasFloorPlan(1));
    // -1 means no current floor, the value cleanup also sets.
    QCOMPARE(FloorNav::instance()->getCurrentFloorIndex(), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(plan.isNull());
}

// A second floor plan started while the first still loads (its cancel came too late to stop it)
// takes the floor alone; the first is deleted, not left in the scene or put on that floor.
void TestPlanLoader::loadOverARunningLoadDropsItsPlan()
{
    QTemporaryDir dir;
    FloorPlanLoader loader(m_root, m_camera);
    LoaderSpies spies(&loader);
    loader.loadPlan(picture(dir, QStringLiteral("first.png"), QSize(40, 20)), 1);
    QPointer<IBackgroundPlan> first = m_root->findChild<IBackgroundPlan *>();
    QVERIFY(first);
    // Lets the first decoding finish with its completion still queued, so the second load begins
    // while that report is waiting to be delivered.
    QThreadPool::globalInstance()->waitForDone();
    loader.loadPlan(picture(dir, QStringLiteral("second.png"), QSize(30, 20)), 2);
    QVERIFY(spies.loaded.wait(60000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    // Two loads, one planLoaded: the first plan's late completion is discarded, so floor 1 stays
    // empty and floor 2 holds "second.png".
    QCOMPARE(spies.loaded.size(), 1);
    QVERIFY(!loader.planLoading());
    QVERIFY(!FloorNav::instance()->hasFloorPlan(1));
    QVERIFY(FloorNav::instance()->hasFloorPlan(2));
    QCOMPARE(FloorNav::instance()->getFloorPlan(2)->fullPath(), dir.filePath("second.png"));
}

QTEST_MAIN(TestPlanLoader)
#include "tst_planloader.moc"
