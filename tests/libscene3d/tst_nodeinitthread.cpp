// A scene made in another thread, as Qt's Scene3D makes it in the render thread: nodes that the
// GUI thread adds afterwards are entered into the scene on the GUI thread, not on the thread the
// scene was made in.
#include "libscene3d/scene/nodeinitthread.h"

#include <QMutex>
#include <QThread>
#include <Qt3DCore/QAspectEngine>
#include <Qt3DCore/QEntity>
#include <Qt3DCore/QTransform>
#include <QtTest>

#include <memory>

namespace {

// The application of the program passes every event through the hook first; this one also notes
// on which thread each call of the scene's node helper ran.
class HookedApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool helperCall =
                event->type() == QEvent::MetaCall
                && qstrcmp(receiver->metaObject()->className(), "Qt3DCore::NodePostConstructorInit")
                           == 0;
        if (hooked && Tavrin::View3d::takeNodeInitToGuiThread(receiver, event)) {
            QMutexLocker locker(&mutex);
            ++taken;
            return true;
        }
        if (!helperCall)
            return QCoreApplication::notify(receiver, event);
        // Noted once the call is over: the test ends, and deletes the scene, as soon as it sees
        // the note, which must not happen while the call still works on the scene.
        const bool handled = QCoreApplication::notify(receiver, event);
        QMutexLocker locker(&mutex);
        ranOn.append(QThread::currentThread());
        return handled;
    }

    QMutex mutex;
    bool hooked = true;
    int taken = 0;
    QList<QThread *> ranOn;
};

HookedApplication *hookedApp()
{
    return static_cast<HookedApplication *>(QCoreApplication::instance());
}

} // namespace

class TestNodeInitThread : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nodesAddedLaterAreEnteredOnTheGuiThread_data();
    void nodesAddedLaterAreEnteredOnTheGuiThread();
    void otherEventsPassUntouched();

private:
    // The engine made in the worker thread and handed to this one, as Scene3D does.
    Qt3DCore::QAspectEngine *engineMadeInWorker();

    QThread m_worker;
};

void TestNodeInitThread::init()
{
    QMutexLocker locker(&hookedApp()->mutex);
    hookedApp()->taken = 0;
    hookedApp()->ranOn.clear();
    m_worker.start();
}

void TestNodeInitThread::cleanup()
{
    m_worker.quit();
    m_worker.wait();
    hookedApp()->hooked = true;
}

Qt3DCore::QAspectEngine *TestNodeInitThread::engineMadeInWorker()
{
    QObject context;
    context.moveToThread(&m_worker);
    Qt3DCore::QAspectEngine *engine = nullptr;
    QThread *gui = QThread::currentThread();
    QMetaObject::invokeMethod(
            &context,
            [&engine, gui] {
                engine = new Qt3DCore::QAspectEngine;
                engine->setRunMode(Qt3DCore::QAspectEngine::Manual);
                engine->moveToThread(gui);
            },
            Qt::BlockingQueuedConnection);
    return engine;
}

void TestNodeInitThread::nodesAddedLaterAreEnteredOnTheGuiThread_data()
{
    QTest::addColumn<bool>("hooked");
    QTest::newRow("with the hook") << true;
    QTest::newRow("without it, the fault") << false;
}

void TestNodeInitThread::nodesAddedLaterAreEnteredOnTheGuiThread()
{
    QFETCH(bool, hooked);
    hookedApp()->hooked = hooked;
    std::unique_ptr<Qt3DCore::QAspectEngine> engine(engineMadeInWorker());
    QVERIFY(engine);
    auto *root = new Qt3DCore::QEntity;
    engine->setRootEntity(Qt3DCore::QEntityPtr(root));

    // Two rounds: the helper is taken once and then stays on this thread. Without the hook one:
    // the helper's flag for a pending call is then set on two threads at once, and a second
    // round can wait for good (the fault itself).
    auto helperRuns = [] {
        QMutexLocker locker(&hookedApp()->mutex);
        return hookedApp()->ranOn.size();
    };
    const int rounds = hooked ? 2 : 1;
    for (int round = 1; round <= rounds; ++round) {
        new Qt3DCore::QEntity(root);
        new Qt3DCore::QTransform(root);
        if (hooked)
            QTRY_COMPARE(helperRuns(), round);
        else
            QTRY_VERIFY(helperRuns() >= round);
    }

    QMutexLocker locker(&hookedApp()->mutex);
    QVERIFY(!hookedApp()->ranOn.isEmpty());
    const bool allOnGui = std::all_of(hookedApp()->ranOn.begin(), hookedApp()->ranOn.end(),
                                      [](QThread *thread) { return thread == qApp->thread(); });
    if (hooked) {
        QCOMPARE(hookedApp()->taken, 1);
        QVERIFY(allOnGui);
    } else {
        QCOMPARE(hookedApp()->taken, 0);
        QVERIFY(!allOnGui);
    }
}

void TestNodeInitThread::otherEventsPassUntouched()
{
    QObject plain;
    QEvent metaCallLike(QEvent::MetaCall);
    QVERIFY(!Tavrin::View3d::takeNodeInitToGuiThread(&plain, &metaCallLike));
    QVERIFY(!Tavrin::View3d::takeNodeInitToGuiThread(nullptr, &metaCallLike));

    // A plain object of another thread keeps its thread and its calls.
    QObject context;
    context.moveToThread(&m_worker);
    bool taken = true;
    QThread *stayedOn = nullptr;
    QMetaObject::invokeMethod(
            &context,
            [&] {
                QObject local;
                QEvent call(QEvent::MetaCall);
                taken = Tavrin::View3d::takeNodeInitToGuiThread(&local, &call);
                stayedOn = local.thread();
            },
            Qt::BlockingQueuedConnection);
    QVERIFY(!taken);
    QCOMPARE(stayedOn, &m_worker);
}

int main(int argc, char *argv[])
{
    HookedApplication application(argc, argv);
    TestNodeInitThread test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nodeinitthread.moc"
