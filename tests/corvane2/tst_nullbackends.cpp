// Shut-down leaves no backend behind: the application object deleted before the event loop ran
// (its backends set by hand) and after it ran (set by the start-up phases). Once the destructor
// has finalised the backend root, its getters are null, and no backend's signal reaches its front
// any more while both still exist. The last phase never runs before the start-up phase has
// ended, also when its time came first.

#include "bootsplash.h"
#include "corvaneapplication.h"
#include "programenvironment.h"

#include "libdevicebackend/backend/cvelkbackend.h"
#include "libdevicebackend/systemcontrol/zoomcontroller.h"
#include "libsettings/capplicationsettings.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <cstddef>
#include <memory>
#include <vector>

using Velk::Backend::CVelkBackend;

namespace {

QList<QMetaMethod> ownSignals(const QObject *object)
{
    QList<QMetaMethod> found;
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            found.append(meta->method(i));
    }
    return found;
}

// Sends every signal of the backend once, each argument default-constructed.
void emitEverySignal(QObject *backend)
{
    for (const QMetaMethod &signal : ownSignals(backend)) {
        std::vector<void *> values;
        QGenericArgument arguments[10];
        bool known = signal.parameterCount() <= 10;
        for (int i = 0; known && i < signal.parameterCount(); ++i) {
            const int type = signal.parameterType(i);
            if (type == QMetaType::UnknownType) {
                known = false;
                break;
            }
            // Qt "default-constructs" a type without a constructor (bool, a number, an
            // enumeration) by leaving it uninitialised: such a value starts from zero bytes.
            alignas(std::max_align_t) static const char zeros[64] = {};
            const bool plain = !(QMetaType::typeFlags(type) & QMetaType::NeedsConstruction)
                               && QMetaType::sizeOf(type) <= int(sizeof(zeros));
            values.push_back(QMetaType::create(type, plain ? zeros : nullptr));
            arguments[i] = QGenericArgument(QMetaType::typeName(type), values.back());
        }
        if (known) {
            signal.invoke(backend, Qt::DirectConnection, arguments[0], arguments[1], arguments[2],
                          arguments[3], arguments[4], arguments[5], arguments[6], arguments[7],
                          arguments[8], arguments[9]);
        }
        for (int i = 0; i < int(values.size()); ++i)
            QMetaType::destroy(signal.parameterType(i), values[size_t(i)]);
    }
}

// How many signals the front gives while the backend sends all of its own.
int frontReactions(QObject *front, QObject *backend)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QMetaMethod &signal : ownSignals(front))
        spies.push_back(std::make_unique<QSignalSpy>(front, signal));
    emitEverySignal(backend);
    int count = 0;
    for (const auto &spy : spies)
        count += spy->count();
    return count;
}

QObjectList backendRootObjects()
{
    return {CVelkBackend::get3point(),           CVelkBackend::get1point(),
            CVelkBackend::getCrackCalibration(), CVelkBackend::getPushStick(),
            CVelkBackend::getTorvik(),           CVelkBackend::getZoomController(),
            CVelkBackend::getUpdateDownloader(), CVelkBackend::getUpdateNotifier()};
}

} // namespace

// What was seen around the application object's end, checked once it is gone.
struct Observed
{
    bool afterEventLoop = false;
    bool initialized = false;
    // The last phase, which the program's timer starts once the start-up phase has run.
    bool startupFinished = false;
    // The link diagnosis ticks whatever the diagnostic data setting (off here) says.
    bool diagnosisTicking = false;
    // The last phase follows the start-up phase even when its time came first.
    bool finishedWhenInitialized = false;
    QStringList backendRootMissing;
    // Per backend: the front's signals while set, and once cut off.
    QList<int> reactionsWhileSet;
    QList<int> reactionsWhileFinalising;
    QStringList backendNames;
    bool finalised = false;
    QStringList backendRootLeft;
};

class TestNullBackends : public QObject
{
    Q_OBJECT

public:
    explicit TestNullBackends(const Observed &observed) : m_observed(observed) { }

private slots:
    void phase();
    void backendsWereSet();
    void frontsCutOffBeforeFinalising();
    void backendRootGettersNull();

private:
    const Observed &m_observed;
};

void TestNullBackends::phase()
{
    QCOMPARE(m_observed.initialized, m_observed.afterEventLoop);
    QCOMPARE(m_observed.startupFinished, m_observed.afterEventLoop);
    QCOMPARE(m_observed.diagnosisTicking, m_observed.afterEventLoop);
    QVERIFY(!m_observed.finishedWhenInitialized);
}

void TestNullBackends::backendsWereSet()
{
    QVERIFY2(m_observed.backendRootMissing.isEmpty(),
             qPrintable(m_observed.backendRootMissing.join(QLatin1String(", "))));
    QCOMPARE(m_observed.reactionsWhileSet.size(), 9);
    // What shows that a front is cut off later: while set, a backend's signals reach it.
    for (int i = 0; i < m_observed.reactionsWhileSet.size(); ++i)
        QVERIFY2(m_observed.reactionsWhileSet[i] > 0, qPrintable(m_observed.backendNames[i]));
}

void TestNullBackends::frontsCutOffBeforeFinalising()
{
    QVERIFY(m_observed.finalised);
    QCOMPARE(m_observed.reactionsWhileFinalising.size(), 9);
    for (int i = 0; i < m_observed.reactionsWhileFinalising.size(); ++i)
        QVERIFY2(m_observed.reactionsWhileFinalising[i] == 0,
                 qPrintable(m_observed.backendNames[i]));
}

void TestNullBackends::backendRootGettersNull()
{
    QVERIFY2(m_observed.backendRootLeft.isEmpty(),
             qPrintable(m_observed.backendRootLeft.join(QLatin1String(", "))));
}

namespace {

const char *const rootNames[] = {"3 points", "1 point", "cracks",     "push stick",
                                 "torvik",   "zoom",    "downloader", "notifier"};

QStringList namesOf(const QObjectList &objects, bool present)
{
    QStringList names;
    for (int i = 0; i < objects.size(); ++i) {
        if ((objects[i] != nullptr) == present)
            names.append(QLatin1String(rootNames[i]));
    }
    return names;
}

// Runs the application object from construction to its end and notes what the tests check.
void observe(int argc, char **argv, Observed &observed)
{
    auto *application = new CorvaneApplication(argc, argv);
    CApplicationSettings::instance()->setDiagnosticDataEnabled(false);
    QObject::connect(application, &CorvaneApplication::initialized, [application, &observed] {
        observed.finishedWhenInitialized = application->isStartupFinished();
    });
    if (observed.afterEventLoop) {
        if (!QTest::qWaitFor([application] { return application->isStartupFinished(); }, 60000))
            fprintf(stderr, "tst_nullbackends: the start-up did not finish\n");
    } else {
        // The backend root brings the device library up, whose bounded wait for the bus turns
        // the event loop: the queued start-up phase is taken out so that it never runs.
        QCoreApplication::removePostedEvents(application, QEvent::MetaCall);
        application->initializeBackends();
        application->attachBackends();
    }
    observed.initialized = application->isInitialized();
    observed.startupFinished = application->isStartupFinished();
    observed.diagnosisTicking = application->diagnosisTimer().isActive()
                                && application->diagnosisTimer().interval() == 50;
    observed.backendRootMissing = namesOf(backendRootObjects(), false);
    const QList<QObject *> backends = application->backendObjects();
    const QList<QObject *> fronts = application->frontObjects();
    for (int i = 0; i < backends.size() && i < fronts.size(); ++i) {
        observed.backendNames.append(QLatin1String(backends[i]->metaObject()->className()));
        observed.reactionsWhileSet.append(frontReactions(fronts[i], backends[i]));
    }
    // The backend root is finalised after the fronts were cut off, while the fronts and the
    // backends (members of the application object) still exist.
    if (QObject *zoom = CVelkBackend::getZoomController()) {
        QObject::connect(zoom, &QObject::destroyed, [&observed, backends, fronts] {
            observed.finalised = true;
            for (int i = 0; i < backends.size() && i < fronts.size(); ++i)
                observed.reactionsWhileFinalising.append(frontReactions(fronts[i], backends[i]));
        });
    }
    // The pool task of the splash may still be asleep; the pool goes with the application.
    QThreadPool::globalInstance()->waitForDone(10000);
    delete application;
    observed.backendRootLeft = namesOf(backendRootObjects(), true);
}

} // namespace

int main(int argc, char *argv[])
{
    // The scenario comes first; the rest goes to the test runner. In lastPhaseDueEarly the last
    // phase's time has come before the start-up phase has ended.
    if (argc < 2
        || (qstrcmp(argv[1], "beforeEventLoop") && qstrcmp(argv[1], "afterEventLoop")
            && qstrcmp(argv[1], "lastPhaseDueEarly"))) {
        fprintf(stderr,
                "usage: tst_nullbackends beforeEventLoop|afterEventLoop|lastPhaseDueEarly\n");
        return 2;
    }
    const bool afterEventLoop = qstrcmp(argv[1], "beforeEventLoop") != 0;
    const bool dueEarly = !qstrcmp(argv[1], "lastPhaseDueEarly");
    argv[1] = argv[0];
    --argc;
    ++argv;

    ProgramEnvironment environment;
    if (!environment.start("tst_nullbackends"))
        return 1;
    BootSplash::setLauncher([](const QString &, const QStringList &) { return true; });
    CorvaneApplication::setStartupTimings(dueEarly ? 1 : 1500, 50);

    Observed observed;
    observed.afterEventLoop = afterEventLoop;
    observe(argc, argv, observed);
    TestNullBackends test(observed);
    const int status = QTest::qExec(&test, argc, argv);
    BootSplash::setLauncher({});
    return status;
}

#include "tst_nullbackends.moc"
