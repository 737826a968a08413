/*
 * Exercises the one core application of the process: what its setup installs, the coupling of its
 * distance counters with a device, template requests from worker threads, the project list and
 * form, the contractor's header and logo, and the recorder's state reaching the overlay.
 * initTestCase writes the registry, templates and lists and attaches a fake device before it sets
 * the application up; the tests then run in declaration order on that shared state. The test
 * without a registry file therefore follows the template tests. Workers that need a template
 * loaded are answered through the main thread's event loop, so the tests must keep it running
 * while they wait.
 */
#include "libapplogic/capplicationtemplateprovider.h"
#include "libapplogic/cdistancecounter.h"
#include "libapplogic/coreapplication.h"
#include "libapplogic/cprojectenumerator.h"
#include "libapplogic/cprojectpropertylistmodel.h"
#include "libapplogic/cprojectpropertylistmodelprivate.h"
#include "libapplogic/pantiltprovider.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/icatalogtemplateprovider.h"
#include "libsystemcontrol/cabstractsystemcontrolbackend.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libvideooverlay/cvideooverlaymanager.h"

#include "../libprojectdb/projectfixture.h"
#include "clockrecorderbackend.h"
#include "testsupport/logcapture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>

using namespace Tavrin::AppLogic;
using Tavrin::SystemControl::CAbstractSystemControlBackend;
using Tavrin::SystemControl::CSystemControl;
using Tavrin::SystemControl::DistanceValue;

namespace {

// False on a failed open and on a short write. The file is closed on return, so code that reads it
// next finds the whole content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be read gives a marker text instead of an empty array, so a failed comparison
// tells it apart from an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString registryPath()
{
    return CApplicationDirectories::readonlyConfigDirectory()
           + QStringLiteral("CatalogTemplateRegistry.xml");
}

// The id must be the TPL_PK of a registry row, and the file must be named after that row's key,
// for the manager to find it. The type is left to the registry.
QByteArray templateFile(const QString &id)
{
    return QStringLiteral("<TavrinTemplate><SYSTPL><TPL_PK>%1</TPL_PK></SYSTPL>"
                          "<PROGVIEW><PV_PK>V</PV_PK><PV_Key>grid</PV_Key></PROGVIEW>"
                          "</TavrinTemplate>")
            .arg(id)
            .toUtf8();
}

// Counters of a device: the four values, with every setter call recorded.
class FakeSystemBackend : public CAbstractSystemControlBackend
{
public:
    bool isInitialized() const override { return true; }
    bool isControlAccessEnabled() const override { return true; }
    Tavrin::SystemControl::BatteryPower batteryPower() const override { return 0; }
    Tavrin::SystemControl::InclinationValue inclination() const override { return 0.0f; }
    CSystemControl::PowerSupplyType powerSupplyType() const override
    {
        return CSystemControl::PowerSupplyTypeFixed;
    }
    CSystemControl::PressureState systemPressureState() const override
    {
        return CSystemControl::PressureStateOK;
    }
    CSystemControl::TemperatureState systemTemperatureState() const override
    {
        return CSystemControl::TemperatureStateOK;
    }
    // The getters and setters map the four counters to the indexes 0 to 3 of values, in the order
    // counterAt uses.
    DistanceValue distanceCounter1() const override { return values[0]; }
    void setDistanceCounter1(double value) override { set(0, value); }
    DistanceValue distanceCounter2() const override { return values[1]; }
    void setDistanceCounter2(double value) override { set(1, value); }
    DistanceValue autostopDistanceCounter() const override { return values[2]; }
    void setAutostopDistanceCounter(double value) override { set(2, value); }
    DistanceValue satCounter() const override { return values[3]; }
    void setSatCounter(double value) override { set(3, value); }
    void stopMovement() override { }

    // The device reports a value of its own.
    void report(int counter, double value)
    {
        // Stored before the signal goes out, so that a slot which reads the counter back gets the
        // new value.
        values[counter] = value;
        switch (counter) {
        case 0:
        case 3:
            // The satellite counter follows the first counter's signal.
            emit distanceCounter1Changed();
            break;
        case 1:
            emit distanceCounter2Changed();
            break;
        default:
            emit distanceAutoStopChanged();
            break;
        }
    }

    // Section, overall, auto-stop and satellite counter, in this order. A test may write here
    // directly to change what the device holds without a signal.
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    // One entry for each setter call, in call order, such as "0=12.5" for 12.5 sent to the first
    // counter. Tests clear it before the step they check.
    QStringList setterCalls;

private:
    // Records and stores but emits nothing, unlike report, so a set by the application does not
    // come back to it as a change on the device.
    void set(int counter, double value)
    {
        setterCalls << QStringLiteral("%1=%2").arg(counter).arg(value);
        values[counter] = value;
    }
};

class Application : public CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    // Empties both fields, which gives contractorLogoAndHeaderText a known start for each data
    // row.
    void resetCompanyHeaderTextAndLogo() override
    {
        m_companyHeaderText.clear();
        m_companyLogoFilePath.clear();
    }
};

// The index must be 0 to 3. The order matches FakeSystemBackend::values, so counterAt(2) and
// report(2, value) concern the same auto-stop counter.
CDistanceCounter *counterAt(int index)
{
    CoreApplication *app = CoreApplication::instance();
    CDistanceCounter *counters[] = {app->sectionDistanceCounter(), app->overallDistanceCounter(),
                                    app->autostopDistanceCounter(), app->satDistanceCounter()};
    return counters[index];
}

} // namespace

// Runs inside the one core application of the process, in an application folder of its own
// (the executable lies in its "bin").
class TestCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void initInstallsEverything();
    void counterCoupling_data();
    void counterCoupling();
    void countersWithoutBackend();
    void templatesFromAWorkerThread();
    void templateProviderAnswers();
    void templateProviderWaitsForItsOwnId();
    void projectCreatedUpdatesTheList();
    void projectFormReachesTheCore();
    void contractorLogoAndHeaderText_data();
    void contractorLogoAndHeaderText();
    // Leaves the application with a registry that no longer knows T1, so tests that need a
    // template belong before it.
    void setUpWithoutRegistryFile();
    void recordingStateReachesTheOverlay();

private:
    // Temporary folders stand in for the user and project directories, so the tests do not touch
    // real ones. They are removed together with this object.
    QTemporaryDir m_userDir;
    QTemporaryDir m_projectDir;
    // The application in main outlives this object, so cleanupTestCase has to detach the backend
    // before it is destroyed.
    FakeSystemBackend m_backend;
};

void TestCore::initTestCase()
{
    QVERIFY(m_userDir.isValid() && m_projectDir.isValid());
    // The directories are set before init, because the projects root and the recorder's file name
    // are later expected to equal the project directory.
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationDirectories::setProjectDir(m_projectDir.path());
    QDir(CApplicationDirectories::readonlyConfigDirectory()).removeRecursively();
    QDir(CApplicationDirectories::templateDirectory()).removeRecursively();
    // Removed so that the prototype found by initInstallsEverything must come from this run.
    QDir(Tavrin::Database::ProjectPrototypeCreator::prototypePath()).removeRecursively();

    // T4 is registered, but no file is written for its key: a request for it passes the registry
    // and then fails to load.
    QVERIFY(writeFile(registryPath(), R"(<?xml version="1.0" encoding="utf-8"?>
<NewDataSet>
  <SYSTPL><TPL_PK>T1</TPL_PK><TPL_Key>tpl_one</TPL_Key><TPL_Type>SEC</TPL_Type></SYSTPL>
  <SYSTPL><TPL_PK>T2</TPL_PK><TPL_Key>tpl_two</TPL_Key><TPL_Type>SEC</TPL_Type></SYSTPL>
  <SYSTPL><TPL_PK>T3</TPL_PK><TPL_Key>tpl_three</TPL_Key><TPL_Type>NOD</TPL_Type></SYSTPL>
  <SYSTPL><TPL_PK>T4</TPL_PK><TPL_Key>tpl_missing</TPL_Key><TPL_Type>NOD</TPL_Type></SYSTPL>
</NewDataSet>
)"));
    QVERIFY(writeFile(CApplicationDirectories::templateDirectory() + "tpl_one.xml",
                      templateFile("T1")));
    QVERIFY(writeFile(CApplicationDirectories::templateDirectory() + "tpl_two.xml",
                      templateFile("T2")));
    QVERIFY(writeFile(CApplicationDirectories::templateDirectory() + "tpl_three.xml",
                      templateFile("T3")));
    // Three cases for the installation of lists: new.mdb exists only in the shipped folder and
    // must arrive, kept.mdb also exists in the settings folder and must not be overwritten, and
    // notes.txt must stay behind because it is no .mdb file.
    const QString lists = CApplicationDirectories::readonlyConfigDirectory() + "lists/";
    QVERIFY(writeFile(lists + "new.mdb", "shipped new"));
    QVERIFY(writeFile(lists + "kept.mdb", "shipped kept"));
    QVERIFY(writeFile(lists + "notes.txt", "not a list"));
    QVERIFY(writeFile(CApplicationDirectories::settingsDirectory() + "lists/kept.mdb",
                      "the operator's own"));

    auto *app = CoreApplication::instance();
    // Files, folders and device are in place before the two setup calls, which run once for the
    // whole class.
    app->systemControl().setBackend(&m_backend);
    app->init();
    app->initialize();
}

void TestCore::cleanupTestCase()
{
    CoreApplication::instance()->systemControl().setBackend(nullptr);
    QDir(CApplicationDirectories::readonlyConfigDirectory()).removeRecursively();
    QDir(CApplicationDirectories::templateDirectory()).removeRecursively();
    QDir(Tavrin::Database::ProjectPrototypeCreator::prototypePath()).removeRecursively();
}

void TestCore::initInstallsEverything()
{
    auto *app = CoreApplication::instance();
    QVERIFY(app->catalogTemplateRegistry());
    QVERIFY(app->catalogTemplateRegistry()->templateByUniqueId("T1"));
    QVERIFY(app->templateManager());
    QVERIFY(app->templateProvider());
    // The cast brings the provider to the interface type the library hands out, so the comparison
    // is between two pointers to the same interface.
    QCOMPARE(Tavrin::Reporting::CReportingLibrary::catalogTemplateProvider(),
             qobject_cast<Tavrin::Reporting::ICatalogTemplateProvider *>(app->templateProvider()));
    QVERIFY(app->notificationMapper());
    QVERIFY(app->inclinationWriter());
    QVERIFY(app->panTiltProvider());
    QCOMPARE(app->projectsRootPath(), CApplicationDirectories::projectDirectory());
    QCOMPARE(app->videoRecorder().fileName(), CApplicationDirectories::projectDirectory());

    const QString prototype = Tavrin::Database::ProjectPrototypeCreator::prototypePath();
    QVERIFY(QFileInfo(prototype).isDir());
    QVERIFY(!QDir(prototype + "DB").entryList({"*.db3"}, QDir::Files).isEmpty());

    const QString lists = CApplicationDirectories::settingsDirectory() + "lists/";
    QCOMPARE(readFile(lists + "new.mdb"), QByteArray("shipped new"));
    QCOMPARE(readFile(lists + "kept.mdb"), QByteArray("the operator's own"));
    QVERIFY(!QFile::exists(lists + "notes.txt"));
}

void TestCore::counterCoupling_data()
{
    QTest::addColumn<int>("counter");
    QTest::newRow("section, distance counter 1") << 0;
    QTest::newRow("overall, distance counter 2") << 1;
    QTest::newRow("auto-stop counter") << 2;
    QTest::newRow("satellite counter") << 3;
}

// The steps build on each other: the counter stands at 20.25 after the report and at 30 at the
// end, and the spy counts one change for each of these two.
void TestCore::counterCoupling()
{
    QFETCH(int, counter);
    CDistanceCounter *appCounter = counterAt(counter);
    m_backend.setterCalls.clear();

    // Set by the application: sent to the device once.
    appCounter->setDistanceValue(12.5 + counter);
    // For counter 2 the value is 14.5 and the list must be exactly "2=14.5". A second send, or one
    // to another counter, would make the lists differ.
    QCOMPARE(m_backend.setterCalls,
             QStringList(QStringLiteral("%1=%2").arg(counter).arg(12.5 + counter)));

    // The device reports a value: the counter takes it, once, and nothing goes back.
    m_backend.setterCalls.clear();
    // Created after the first set, so that change is not counted.
    QSignalSpy changed(appCounter, &CDistanceCounter::distanceValueChanged);
    m_backend.report(counter, 20.25);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(appCounter->distanceValue(), 20.25);
    // Taking a reported value must not call the setter. Otherwise device and application could
    // keep answering each other.
    QVERIFY(m_backend.setterCalls.isEmpty());

    // Fuzzy-equal values in either direction do nothing.
    m_backend.report(counter, 20.25 + 1e-15);
    QCOMPARE(changed.count(), 1);
    // Doubles near 20.25 lie about 3.6e-15 apart, so this sum is the next double above 20.25. An
    // exact comparison would see a change here, a fuzzy one does not.
    appCounter->setDistanceValue(20.25 + 2e-15);
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_backend.setterCalls.isEmpty());

    // A value the device already holds is not sent again.
    m_backend.values[counter] = 30.0;
    appCounter->setDistanceValue(30.0);
    QCOMPARE(changed.count(), 2);
    QVERIFY(m_backend.setterCalls.isEmpty());
}

// With no device attached a counter still keeps its value and signals the change.
void TestCore::countersWithoutBackend()
{
    auto *app = CoreApplication::instance();
    app->systemControl().setBackend(nullptr);
    m_backend.setterCalls.clear();
    QSignalSpy changed(app->sectionDistanceCounter(), &CDistanceCounter::distanceValueChanged);
    // The coupling test left this counter at 30, so 77 is a real change.
    app->sectionDistanceCounter()->setDistanceValue(77.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(app->sectionDistanceCounter()->distanceValue(), 77.0);
    QVERIFY(m_backend.setterCalls.isEmpty());
    // Attached again for the tests that follow.
    app->systemControl().setBackend(&m_backend);
}

void TestCore::templatesFromAWorkerThread()
{
    auto *provider = CoreApplication::instance()->templateProvider();
    // Counted in the worker and read in this thread. done also rises after a wrong answer, so the
    // two totals tell a worker that stopped early from one that got wrong templates.
    std::atomic<int> done{0};
    std::atomic<int> wrong{0};
    // Three templates in a cache of two: most calls must load; T4 has no file.
    QThread *worker = QThread::create([&] {
        const char *ids[] = {"T1", "T2", "T3", "T4"};
        // The ids come in turn, so each of the four is asked for 250 times.
        for (int i = 0; i < 1000; ++i) {
            const QString id = QLatin1String(ids[i % 4]);
            const auto loaded = provider->getTemplate(id);
            // For T4 a template is the wrong answer; for the others it is a null one or one with
            // another id.
            if (id == QLatin1String("T4") ? bool(loaded) : (!loaded || loaded->uniqueId() != id))
                ++wrong;
            ++done;
        }
    });
    // The manager answers through this thread's event loop, which runs until the worker ends.
    QEventLoop loop;
    // Connected before the start. The signal crosses threads and waits as an event, so even a
    // worker that ends before exec runs will end the loop.
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    // Ends the loop after 20 seconds if the worker hangs, so that the test fails at the wait below
    // instead of blocking for good.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    worker->start();
    loop.exec();
    QVERIFY2(worker->wait(1000), "the worker still waits for a template");
    delete worker;
    QCOMPARE(done.load(), 1000);
    QCOMPARE(wrong.load(), 0);
    qInfo("1000 getTemplate calls: %lld ms", timer.elapsed());
}

void TestCore::templateProviderAnswers()
{
    auto *app = CoreApplication::instance();
    auto *provider = app->templateProvider();
    // From the manager's own thread the provider loads on the spot instead of waiting.
    const auto direct = provider->getTemplate("T2");
    QVERIFY(direct);
    // Shared pointers compare by address, so both calls must give the very object in the cache,
    // not an equal copy.
    QCOMPARE(provider->getTemplateSync("T2"), app->templateManager()->getTemplateFromCache("T2"));
    // An id without a registry row and an empty id both give null.
    QVERIFY(!provider->getTemplateSync("unknown-id"));
    QVERIFY(!provider->getTemplateSync(QString()));

    // A worker waits for its own id only; an answer for another id leaves it waiting.
    std::atomic<bool> answered{false};
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> result;
    QThread *worker = QThread::create([&] {
        // No registry row has this id, so the answer that releases the worker is the manager's
        // load error.
        result = provider->getTemplate("never-loaded");
        answered = true;
    });
    // Kept from loading, so only the signals below can answer.
    {
        // Set up before the worker starts, so that an early error is not missed.
        QSignalSpy errors(app->templateManager(),
                          &Tavrin::CATManagement::CTemplateManager::templateLoadErrorOccurred);
        worker->start();
        // Waiting on the spy runs this thread's event loop, which the manager needs to take the
        // request and report its error.
        QVERIFY(errors.wait(10000));
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(answered.load(), 10000);
    }
    // The worker writes result, so it has to end before this thread reads it.
    QVERIFY(worker->wait(10000));
    delete worker;
    QVERIFY(!result);

    // Reset so that the wait below is for the second worker. It asks for an empty id and must come
    // back with null instead of waiting for good.
    answered = false;
    worker = QThread::create([&] {
        result = provider->getTemplate(QString());
        answered = true;
    });
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(answered.load(), 10000);
    QVERIFY(worker->wait(10000));
    delete worker;
    QVERIFY(!result);
}

// Runs once, on the first answer that the template manager gets from its loading thread,
// before the manager reports it.
class BeforeTheManagersAnswer : public QObject
{
public:
    // The action runs in the thread of the object this filter is installed on, inside the delivery
    // of the event.
    explicit BeforeTheManagersAnswer(std::function<void()> action) : m_action(std::move(action)) { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Types from QEvent::User upwards are application-defined events; timers and queued slot
        // calls have lower types and do not set the action off.
        if (event->type() >= QEvent::User && m_action) {
            // Taken out and cleared before the call, so that an event delivered while the action
            // runs cannot start it a second time.
            const auto action = std::move(m_action);
            m_action = nullptr;
            action();
        }
        // The event goes on to the manager, so its real answer follows right after the action.
        return false;
    }

private:
    std::function<void()> m_action;
};

void TestCore::templateProviderWaitsForItsOwnId()
{
    auto *app = CoreApplication::instance();
    auto *provider = app->templateProvider();
    Tavrin::CATManagement::CTemplateManager *manager = app->templateManager();
    // Brings T1 into the cache and keeps the object for the comparison by address below.
    const auto t1 = manager->loadTemplateSync("T1");
    QVERIFY(t1);

    // A cached template comes back without the manager's thread: this thread does not run
    // its event loop until the worker has ended.
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> cached;
    QThread *worker = QThread::create([&] { cached = provider->getTemplate("T1"); });
    worker->start();
    // This wait blocks without handling events. A provider that needed the manager for T1 would
    // still be waiting after the ten seconds.
    const bool ended = worker->wait(10000);
    if (!ended) {
        // Free the waiting worker before failing.
        QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 10000);
    }
    QVERIFY2(ended, "a cached template waited for the manager");
    delete worker;
    QCOMPARE(cached, t1);

    // While it waits for T4 (which has no file), a report for T1 comes first: it must keep
    // waiting and take the error of T4.
    BeforeTheManagersAnswer filter([&] { emit manager->templateReady("T1", t1); });
    // The filter emits T1's report while the manager is about to handle its own result for T4. The
    // waiting worker thus sees templateReady for T1 first and the error for T4 second.
    manager->installEventFilter(&filter);
    std::atomic<bool> answered{false};
    // Starts as T1's template, so the null expected at the end must have been stored by the
    // worker. Had it taken the report for T1, result would still hold a template.
    QSharedPointer<Tavrin::Templates::CCatalogTemplate> result = t1;
    worker = QThread::create([&] {
        result = provider->getTemplate("T4");
        answered = true;
    });
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(answered.load(), 10000);
    manager->removeEventFilter(&filter);
    QVERIFY(worker->wait(10000));
    delete worker;
    QVERIFY2(!result, "a report for another id answered the waiting request");
}

// Covers a creation that ended with an error: it must not start a scan of the projects folder.
void TestCore::projectCreatedUpdatesTheList()
{
    auto *manager = Tavrin::Database::CDatabaseLibrary::dbAccessManager();
    QSignalSpy started(CoreApplication::instance()->projectEnumerator(),
                       &CProjectEnumerator::enumerationStarted);
    emit manager->projectCreated(1, Tavrin::Database::Error(10), {});
    // Delivers queued calls, so that a scan started through one would be counted.
    QCoreApplication::processEvents();
    QCOMPARE(started.count(), 0);
}

// The project form as the program makes it, on the core's own projects folder: its rescan lists
// a project that came after the last scan, and its name check knows that project.
void TestCore::projectFormReachesTheCore()
{
    using Row = CProjectPropertyListModelPrivate::PropertyIndex;
    CoreApplication *app = CoreApplication::instance();
    CProjectEnumerator *enumerator = app->projectEnumerator();
    QVERIFY(enumerator);
    // Reads the enumerator anew on each call and gives the folder names, not the project names
    // from the files.
    const auto listed = [enumerator] {
        QStringList names;
        for (int i = 0; i < enumerator->projectCount(); ++i)
            names << QDir(enumerator->projectPath(i)).dirName();
        return names;
    };
    // Made while no event loop runs: the folder watch cannot have seen it yet.
    const QString folder = QDir(app->projectsRootPath()).filePath(QStringLiteral("Harbour"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestSupport::writeTextFile(
            folder + QStringLiteral("/project.zd"),
            TestSupport::projectFileText("Harbour", "id-Harbour", "DB\\Harbour.db3")));
    // Shows that the list is still the old one, so finding the project later is the work of
    // updateProjectsList.
    QVERIFY(!listed().contains(QStringLiteral("Harbour")));

    CProjectPropertyListModel model;
    QSignalSpy started(enumerator, &CProjectEnumerator::enumerationStarted);
    QSignalSpy ended(enumerator, &CProjectEnumerator::enumerationEnded);
    model.updateProjectsList();
    // Both signals must have come by the time updateProjectsList returns: no event loop runs in
    // between, so the rescan has to finish within the call.
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    QVERIFY2(listed().contains(QStringLiteral("Harbour")), qPrintable(listed().join(", ")));

    // A name part's change sets the check on the core's folder; the name of that project is
    // then taken, another one free.
    QVERIFY(model.setData(model.index(Row::PropertyIndexGlenmarPrefix), QStringLiteral("1"),
                          CProjectPropertyListModel::RoleInputValue));
    QVERIFY(model.setData(model.index(Row::PropertyIndexProjectName), QStringLiteral("Harbour"),
                          CProjectPropertyListModel::RoleInputValue));
    QCOMPARE(model.validationResults().at(Row::PropertyIndexProjectName),
             CValidator::ValidationFailedProjectNameDuplicate);
    QVERIFY(model.setData(model.index(Row::PropertyIndexProjectName), QStringLiteral("Quay"),
                          CProjectPropertyListModel::RoleInputValue));
    QCOMPARE(model.validationResults().at(Row::PropertyIndexProjectName),
             CValidator::ValidationSuccess);
    // Removed so that later tests do not find this project in the shared folder.
    QVERIFY(QDir(folder).removeRecursively());
}

// logo is relative to the project folder, and empty when no logo path is expected. logged tells
// whether the core application must write a message.
void TestCore::contractorLogoAndHeaderText_data()
{
    QTest::addColumn<QString>("participant");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<bool>("logged");

    // The expected values belong to the contractor pp, who is set first; the client set after it
    // must leave them as they are.
    QTest::newRow("client: nothing changes") << "pc"
                                             << "Present Co"
                                             << "Misc/Logo/here.png" << false;
    // The display name "Builder" goes before the first name "Build Co". The other participants
    // have no display name, so theirs is the first name.
    QTest::newRow("contractor without logo") << "pk"
                                             << "Builder"
                                             << "" << false;
    // The path is set although the file does not exist; the message is the sign that it is
    // missing.
    QTest::newRow("contractor, logo missing") << "pl"
                                              << "Logo Co"
                                              << "Misc/Logo/logo.png" << true;
    QTest::newRow("contractor, logo present") << "pp"
                                              << "Present Co"
                                              << "Misc/Logo/here.png" << false;
    // Of "../../../etc/passwd" the last part alone is kept and placed in Misc/Logo. No such file
    // exists there, hence the message.
    QTest::newRow("a path in the name stays in the logo folder") << "pe"
                                                                 << "Escape Co"
                                                                 << "Misc/Logo/passwd" << true;
    QTest::newRow("a Windows path likewise") << "pw"
                                             << "Windows Co"
                                             << "Misc/Logo/evil.png" << true;
    // A name of ".." leaves no file name at all, so the logo path stays empty and a message is
    // written.
    QTest::newRow("nothing but a parent folder") << "pd"
                                                 << "Dots Co"
                                                 << "" << true;
}

void TestCore::contractorLogoAndHeaderText()
{
    QFETCH(QString, participant);
    QFETCH(QString, header);
    QFETCH(QString, logo);
    QFETCH(bool, logged);

    QTemporaryDir root;
    TestSupport::FixtureProject fixture;
    // The job has the client pc and one contractor: the participant of the data row, or pp in the
    // row that tests the client.
    const QString rows =
            QStringLiteral(
                    "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                    "('j1','Job 1','TVI',1);"
                    "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) VALUES "
                    "('x1','j1','CLI','pc'),('x2','j1','CON','%1');")
                    .arg(participant == "pc" ? "pp" : participant);
    const QString metaRows = QStringLiteral(
            "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Display, P_LogoFile) VALUES "
            "('pc','CLI','Client Ltd',NULL,'client.png'),('pk','CON','Build Co','Builder',NULL),"
            "('pl','CON','Logo Co',NULL,'logo.png'),('pp','CON','Present Co',NULL,'here.png'),"
            "('pe','CON','Escape Co',NULL,'../../../etc/passwd'),"
            "('pw','CON','Windows Co',NULL,'..\\..\\evil.png'),"
            "('pd','CON','Dots Co',NULL,'..');");
    QVERIFY(TestSupport::createFixtureProject(root.path(), "Logos", rows, metaRows, fixture));
    // The one logo file that exists, which is why pp causes no message.
    QVERIFY(writeFile(fixture.folder + "Misc/Logo/here.png", "png"));
    auto project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    const auto job = project->job(0);
    QVERIFY(job && job->client() && job->contractor());

    auto *app = static_cast<Application *>(CoreApplication::instance());
    app->resetCompanyHeaderTextAndLogo();
    // A null participant must leave the header empty.
    app->setContractorLogoAndHeaderText({}, fixture.folder);
    QVERIFY(app->companyHeaderText().isEmpty());
    // Gives the client row something to preserve: without it, an unchanged header would be an
    // empty one.
    if (participant == "pc")
        app->setContractorLogoAndHeaderText(job->contractor(), fixture.folder);

    // Starts after the preparing calls, so their messages do not count.
    LogCapture capture;
    app->setContractorLogoAndHeaderText(participant == "pc" ? job->client() : job->contractor(),
                                        fixture.folder);
    QCOMPARE(app->companyHeaderText(), header);
    QCOMPARE(app->companyLogoFilePath(), logo.isEmpty() ? QString() : fixture.folder + logo);
    // Lines that do not name CoreApplication, such as those of the project database, are left out.
    QCOMPARE(!capture.lines().filter("CoreApplication").isEmpty(), logged);
    // Unloaded before the temporary folder with its database is removed at the end of the
    // function.
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestCore::setUpWithoutRegistryFile()
{
    QVERIFY(QFile::remove(registryPath()));
    auto *app = CoreApplication::instance();
    // Run a second time on a working application: the setup must leave a usable registry, manager
    // and provider even though the file is gone.
    app->setUpCatalogTemplateRegistry();
    QVERIFY(app->catalogTemplateRegistry());
    QVERIFY(!app->catalogTemplateRegistry()->templateByUniqueId("T1"));
    QVERIFY(app->templateManager());
    QVERIFY(app->templateProvider());
    // The reporting library must hold the provider the application has now, not one from before
    // this setup.
    QCOMPARE(Tavrin::Reporting::CReportingLibrary::catalogTemplateProvider(),
             qobject_cast<Tavrin::Reporting::ICatalogTemplateProvider *>(app->templateProvider()));
    // The file of T1 is still in the template directory, and earlier tests have loaded it. Null
    // shows that neither the file nor an old cache answers for an id the registry lacks.
    QVERIFY(!app->templateProvider()->getTemplateSync("T1"));
}

// The overlay elements that hide or show while recording learn of it from the core's recorder.
void TestCore::recordingStateReachesTheOverlay()
{
    auto *app = CoreApplication::instance();
    ClockRecorderBackend backend;
    app->videoRecorder().setBackend(&backend);
    // Also runs when a comparison fails and returns early. It is declared after backend and so
    // runs before backend is destroyed, which keeps the recorder from holding a dead pointer.
    const auto detach = qScopeGuard([app] { app->videoRecorder().setBackend(nullptr); });
    // The backend changes its state within each call, so the counts can be compared right after it
    // without an event loop.
    QSignalSpy recording(&app->overlayManager(),
                         &Tavrin::VideoOverlay::CVideoOverlayManager::videoRecording);
    QSignalSpy notRecording(&app->overlayManager(),
                            &Tavrin::VideoOverlay::CVideoOverlayManager::videoNotRecording);

    app->videoRecorder().start();
    QCOMPARE(recording.count(), 1);
    QCOMPARE(notRecording.count(), 0);
    app->videoRecorder().pause();
    QCOMPARE(notRecording.count(), 1);
    app->videoRecorder().resume();
    QCOMPARE(recording.count(), 2);
    // Ending, then idle.
    app->videoRecorder().stop();
    QCOMPARE(recording.count(), 2);
    // One from the pause and two from the stop, since the ending and the idle state are each
    // reported as not recording.
    QCOMPARE(notRecording.count(), 3);
}

int main(int argc, char *argv[])
{
    // Has to exist before the tests run, as they reach it through CoreApplication::instance().
    // Declared first, it is destroyed after the test object.
    Application application(argc, argv);
    TestCore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_core.moc"
