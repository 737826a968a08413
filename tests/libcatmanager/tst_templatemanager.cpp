/*
 * Tests CTemplateManager and the two loaders built on it with real template files read on a thread
 * pool: shared reads, a cache of two templates, errors, and destruction during a read.
 * initTestCase() makes the files and one registry for all tests, while init() gives each test a
 * new pool and manager, so no cached template carries over. Loaders pass an id to the manager and
 * learn the result through signals, hence the QTRY_ macros, which run the event loop while they
 * wait. Log lines of the template reader tell a real read from a cache hit, and a blocked pool
 * thread fixes the timing where the outcome depends on it.
 */
#include "libcatmanager/ccatalogandtemplateloader.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatedescriptor.h"
#include "libcatmanager/ctemplateloader.h"
#include "libcatmanager/ctemplatemanager.h"

#include "libtemplates/ccatalogtemplate.h"

#include "testsupport/logcapture.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tavrin::CATManagement;
using Tavrin::Templates::CCatalogTemplate;

namespace {

using TemplatePtr = QSharedPointer<CCatalogTemplate>;

// An old-form template file whose identifier and profile reference are the given ones.
bool writeTemplate(const QString &path, const QString &id, const QString &profile = QString())
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString xml = "<TavrinTemplate><SYSTPL><TPL_PK>" + id + "</TPL_PK>";
    if (!profile.isEmpty())
        xml += "<TPL_BasedOn_REF>" + profile + "</TPL_BasedOn_REF>";
    xml += "</SYSTPL><PROGVIEW><PV_PK>V</PV_PK><PV_Key>grid</PV_Key></PROGVIEW></TavrinTemplate>";
    // QFile::write() returns -1 on error, so both an error and an empty write count as failure.
    return file.write(xml.toUtf8()) > 0;
}

// Takes one matching log line as one file read. A capture therefore has to be created after any
// preparatory load that should not be counted.
int reads(const LogCapture &capture)
{
    return capture.lines().filter("[TemplateReader]").size();
}

} // namespace

// Qt Test calls init() and cleanup() around each test method and, for data-driven ones, around
// each data row.
class TestTemplateManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void twoLoadersShareOneRead();
    void cachedHitArrivesAfterTheCall();
    void cacheKeepsTheTwoMostRecent();
    void staleResultsAreIgnored();
    void previousTemplateStaysWhileLoading();
    void emptyAndRepeatedIds();
    void switchBetweenCachedTemplates();
    void errors_data();
    void errors();
    void createErrorCode_data();
    void createErrorCode();
    void syncLoadCaches();
    void failedReadIsTriedAgain();
    void destroyedWhileReading();

    void catalogLoaderCachedTemplateIsReadyAtOnce();
    void catalogLoaderFailedLoad();
    void catalogLoaderProfileOfMissingCatalog();
    void catalogLoaderSwitchBetweenCachedTemplates();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CCatalogTemplateRegistry> m_registry;
    std::unique_ptr<QThreadPool> m_pool;
    // Declared last and so destroyed first, before the pool and the registry that were passed to
    // its constructor.
    std::unique_ptr<CTemplateManager> m_manager;
};

void TestTemplateManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CCatalogTemplateRegistry::TemplateHash templates;
    // Single letters stand for templates with a file, although the one for F is made later. The
    // longer names are the failure cases.
    const QStringList ids = {"A", "B", "C", "D", "F", "P", "broken", "nofile", "escape"};
    for (const QString &id : ids) {
        auto *descriptor = new CTemplateDescriptor;
        descriptor->setId(id);
        // The key is the file name without its extension: id A has the key tpl_A and the file
        // tpl_A.xml.
        descriptor->setKey(id == "nofile" ? QString() : "tpl_" + id);
        // Out of the template folder and back into it: a sound file that is still refused.
        if (id == "escape")
            descriptor->setKey("../" + QFileInfo(m_dir.path()).fileName() + "/tpl_A");
        templates.insert(id, descriptor);
        // P is the one template written with a profile reference, "prof", which the catalog loader
        // tests look for.
        if (id.size() == 1 && id != "F") // F's file is made by destroyedWhileReading
            QVERIFY(writeTemplate(m_dir.filePath("tpl_" + id + ".xml"), id,
                                  id == "P" ? "prof" : ""));
    }
    // "broken" names a file that does not exist; "nofile" has an empty file key.
    m_registry = std::make_unique<CCatalogTemplateRegistry>(
            CCatalogTemplateRegistry::CatalogHash(), templates, QList<CCatalogTemplateMap *>());
}

void TestTemplateManager::init()
{
    m_pool = std::make_unique<QThreadPool>();
    // Four threads would let reads overlap. Tests that need a fixed order lower this to one.
    m_pool->setMaxThreadCount(4);
    m_manager = std::make_unique<CTemplateManager>(*m_pool, *m_registry, m_dir.path());
}

void TestTemplateManager::cleanup()
{
    // The manager has to go before the pool, since it was given the pool and may still have a read
    // running there. After destroyedWhileReading() it is already null and the reset does nothing.
    m_manager.reset();
    m_pool.reset();
}

void TestTemplateManager::twoLoadersShareOneRead()
{
    // The pool's only thread is held until every loader has asked; otherwise the read of "A"
    // may end before the second loader asks, which then rightly takes it from the cache.
    m_pool->setMaxThreadCount(1);
    // Starts with no permits, so the task below blocks its thread until release() is called.
    QSemaphore gate;
    m_pool->start([&gate] { gate.acquire(); });
    // A failing QCOMPARE returns from the method at once. Without this guard the gate would stay
    // shut, and the pool's destructor in cleanup() would wait for the blocked thread for ever.
    auto openGate = qScopeGuard([&gate] { gate.release(); });
    LogCapture capture;
    CTemplateLoader first(*m_manager);
    CTemplateLoader second(*m_manager);
    CTemplateLoader third(*m_manager);
    first.setTemplateId("A");
    second.setTemplateId("A");
    third.setTemplateId("C");
    QCOMPARE(first.templateStatus(), CTemplateLoader::TemplateStatusLoading);
    QCOMPARE(second.templateStatus(), CTemplateLoader::TemplateStatusLoading);
    // From here the gate is released by hand; the guard is switched off so that it does not
    // release a second time.
    openGate.dismiss();
    gate.release();
    QTRY_COMPARE(third.templateStatus(), CTemplateLoader::TemplateStatusReady);
    QTRY_COMPARE(first.templateStatus(), CTemplateLoader::TemplateStatusReady);
    QTRY_COMPARE(second.templateStatus(), CTemplateLoader::TemplateStatusReady);
    // Compares the shared pointers, so both loaders must hold the very same object and not two
    // equal copies.
    QCOMPARE(first.catalogTemplate(), second.catalogTemplate());
    QCOMPARE(first.catalogTemplate()->uniqueId(), QString("A"));
    QCOMPARE(third.catalogTemplate()->uniqueId(), QString("C"));
    // Three loaders but two reads: one for A, which two of them share, and one for C.
    QCOMPARE(reads(capture), 2);
}

void TestTemplateManager::cachedHitArrivesAfterTheCall()
{
    // Fills the cache, so that the request below is a hit and the capture sees no read.
    QVERIFY(m_manager->loadTemplateSync("A"));
    LogCapture capture;
    QSignalSpy ready(m_manager.get(), &CTemplateManager::templateReady);
    m_manager->loadTemplate("A");
    // Even for a cached template the signal must not come from inside loadTemplate(). It is
    // delivered when the event loop runs, which happens in the QTRY_COMPARE below.
    QCOMPARE(ready.count(), 0);
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(ready.first().at(0).toString(), QString("A"));
    QCOMPARE(reads(capture), 0);
}

void TestTemplateManager::cacheKeepsTheTwoMostRecent()
{
    QSignalSpy ready(m_manager.get(), &CTemplateManager::templateReady);
    for (const char *id : {"A", "B", "C"}) {
        m_manager->loadTemplate(id);
        // Waiting for each result fixes the order A, B, C in the cache; requests made all at once
        // would leave the order to chance.
        QTRY_COMPARE(ready.count(), 1);
        ready.clear();
    }
    // Three loads into two places: A, the oldest, has been dropped.
    QVERIFY(!m_manager->getTemplateFromCache("A"));
    QVERIFY(m_manager->getTemplateFromCache("B")); // now the most recent
    QVERIFY(m_manager->getTemplateFromCache("C"));
    // A lookup counts as use. After looking up B, C and B again, C is the one used longest ago and
    // the next to be dropped.
    QVERIFY(m_manager->getTemplateFromCache("B"));
    LogCapture capture;
    m_manager->loadTemplate("A");
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(reads(capture), 1);
    // A has taken the place of C, although C was loaded after B. Dropping by load order would have
    // removed B instead.
    QVERIFY(m_manager->getTemplateFromCache("B"));
    QVERIFY(!m_manager->getTemplateFromCache("C"));
}

void TestTemplateManager::staleResultsAreIgnored()
{
    CTemplateLoader loader(*m_manager);
    QSignalSpy status(&loader, &CTemplateLoader::templateStatusChanged);
    loader.setTemplateId("A");
    loader.setTemplateId("B");
    QTRY_COMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusReady);
    QCOMPARE(loader.catalogTemplate()->uniqueId(), QString("B"));
    // A's result arrives too, but never replaces B.
    QTRY_VERIFY(m_manager->getTemplateFromCache("A"));
    // Delivers signals that are still queued, so a late result for A would have replaced B by the
    // time of the next check.
    QCoreApplication::processEvents();
    QCOMPARE(loader.catalogTemplate()->uniqueId(), QString("B"));
    // The two changes are None to Loading for A and Loading to Ready for B. Moving to another id
    // while still loading does not signal again.
    QCOMPARE(status.count(), 2);
}

void TestTemplateManager::previousTemplateStaysWhileLoading()
{
    CTemplateLoader loader(*m_manager);
    loader.setTemplateId("A");
    QTRY_COMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusReady);
    const TemplatePtr a = loader.catalogTemplate();
    QVERIFY(a);
    // The pool's only thread is held, so the read of C cannot end before it is let go.
    m_pool->setMaxThreadCount(1);
    QSemaphore gate;
    m_pool->start([&gate] { gate.acquire(); });
    auto openGate = qScopeGuard([&gate] { gate.release(); });
    // C is not in the cache of this test's manager, so it needs a read and the loader passes
    // through Loading.
    loader.setTemplateId("C");
    QCOMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusLoading);
    // A new id does not clear the loaded template: while the status is already Loading for C, the
    // loader still hands out A.
    QCOMPARE(loader.catalogTemplate(), a);
    openGate.dismiss();
    gate.release();
    QTRY_COMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusReady);
    QCOMPARE(loader.catalogTemplate()->uniqueId(), QString("C"));
}

void TestTemplateManager::emptyAndRepeatedIds()
{
    CTemplateLoader loader(*m_manager);
    QSignalSpy idChanged(&loader, &CTemplateLoader::templateIdChanged);
    loader.setTemplateId("A");
    loader.setTemplateId("A");
    // Setting the id it already has is ignored, so the second call emits nothing.
    QCOMPARE(idChanged.count(), 1);
    QTRY_COMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusReady);
    // An empty id takes effect within the call, which is why the two checks after it do not wait.
    loader.setTemplateId(QString());
    QCOMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusNone);
    QVERIFY(!loader.catalogTemplate());
}

void TestTemplateManager::switchBetweenCachedTemplates()
{
    // Both templates fit into the cache of two, so each switch below is a hit.
    QVERIFY(m_manager->loadTemplateSync("A"));
    QVERIFY(m_manager->loadTemplateSync("B"));
    CTemplateLoader loader(*m_manager);
    // What a follower sees when the status signal comes.
    QStringList seen;
    // Loader and receiver live in the same thread, so the lambda runs inside setTemplateId().
    // Status and template must therefore already agree when the signal is emitted.
    connect(&loader, &CTemplateLoader::templateStatusChanged, this, [&]() {
        seen << QString::number(loader.templateStatus()) + " "
                        + (loader.catalogTemplate() ? loader.catalogTemplate()->uniqueId()
                                                    : QString("-"));
    });
    loader.setTemplateId("A");
    loader.setTemplateId("B");
    loader.setTemplateId("A");
    // Here 2 is Ready. No Loading entry appears because cached templates are taken over within the
    // call, and going from Ready to Ready still signals when the template differs.
    QCOMPARE(seen, QStringList({"2 A", "2 B", "2 A"}));
    // The same template again through an empty id: none, then ready.
    loader.setTemplateId(QString());
    loader.setTemplateId("A");
    QCOMPARE(seen, QStringList({"2 A", "2 B", "2 A", "0 -", "2 A"}));
}

void TestTemplateManager::errors_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("error");
    QTest::newRow("not in the registry") << "unknown" << int(ErrorUnknownTemplate);
    // The registry knows this id, so an empty key is reported as a failed read and not as an
    // unknown template.
    QTest::newRow("empty file key") << "nofile" << int(ErrorReadFailed);
    QTest::newRow("file missing") << "broken" << int(ErrorReadFailed);
    // The path leads to the existing file of A, but a key that leaves the template folder is
    // refused as if the template were unknown.
    QTest::newRow("key leaves the folder") << "escape" << int(ErrorUnknownTemplate);
}

void TestTemplateManager::errors()
{
    QFETCH(QString, id);
    QFETCH(int, error);
    CTemplateLoader loader(*m_manager);
    QSignalSpy errors(m_manager.get(), &CTemplateManager::templateLoadErrorOccurred);
    loader.setTemplateId(id);
    QTRY_COMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusError);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toString(), id);
    QCOMPARE(int(errors.first().at(1).value<Error>()), error);
    QVERIFY(!loader.catalogTemplate());
    // The synchronous call reports the same failure by returning null, and neither path leaves an
    // entry in the cache.
    QVERIFY(!m_manager->loadTemplateSync(id));
    QVERIFY(!m_manager->getTemplateFromCache(id));
}

void TestTemplateManager::createErrorCode_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<uint>("code");
    // Pins the numeric codes, so that a change to the Error values or to the way codes are built
    // from them is noticed.
    QTest::newRow("unknown template") << int(ErrorUnknownTemplate) << 0x40101u;
    QTest::newRow("read failed") << int(ErrorReadFailed) << 0x40102u;
}

void TestTemplateManager::createErrorCode()
{
    QFETCH(int, error);
    QFETCH(uint, code);
    QCOMPARE(CTemplateManager::createErrorCode(Error(error)).errorCode(), code);
}

void TestTemplateManager::syncLoadCaches()
{
    LogCapture capture;
    const TemplatePtr first = m_manager->loadTemplateSync("D");
    QVERIFY(first);
    QCOMPARE(m_manager->loadTemplateSync("D"), first);
    QCOMPARE(m_manager->getTemplateFromCache("D"), first);
    // One read serves all three calls: the first loads the file, the other two return the same
    // pointer from the cache.
    QCOMPARE(reads(capture), 1);
}

void TestTemplateManager::failedReadIsTriedAgain()
{
    QSignalSpy errors(m_manager.get(), &CTemplateManager::templateLoadErrorOccurred);
    QSignalSpy ready(m_manager.get(), &CTemplateManager::templateReady);
    m_manager->loadTemplate("broken");
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY(!m_manager->loadTemplateSync("broken"));
    // The file appears: nothing of the failure was kept, so both paths read it now.
    const QString path = m_dir.filePath("tpl_broken.xml");
    QVERIFY(writeTemplate(path, "broken"));
    // The directory is shared by the whole class, and catalogLoaderFailedLoad() later needs
    // "broken" to be without a file again. The guard removes it even if a check below fails.
    auto removeFile = qScopeGuard([&path] { QFile::remove(path); });
    m_manager->loadTemplate("broken");
    QTRY_COMPARE(ready.count(), 1);
    // Still the single error of the first attempt, so the failed loadTemplateSync() in between
    // emitted no signal.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(ready.first().at(0).toString(), QString("broken"));
    QVERIFY(m_manager->loadTemplateSync("broken"));
}

void TestTemplateManager::destroyedWhileReading()
{
    // The file of "F" is a named pipe: its read cannot end before the writer below sends the
    // template, so the manager goes while its read is running.
    const QString pipe = m_dir.filePath("tpl_F.xml");
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    LogCapture capture;
    m_manager->loadTemplate("F");
    m_manager->loadTemplate("B");
    m_manager->loadTemplate("C");
    // Three templates are requested and the pool allows four threads, yet one is expected to be
    // busy: the manager reads one file at a time, and B and C wait behind F.
    QTRY_COMPARE(m_pool->activeThreadCount(), 1);

    // Atomic because the writer thread sets it while the main thread reads it.
    std::atomic<bool> released{false};
    // Needs a thread of its own, since the main thread will be blocked in the manager's destructor
    // while the pipe is being filled.
    std::thread writer([&] {
        // Leaves time for the reset below to begin. A manager that did not wait would be gone
        // within this pause, with the flag still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before the pipe is opened, so the flag is already true by the time a read fed from
        // the pipe can end.
        released = true;
        // Non-blocking, so a read that never opens the pipe fails the test instead of hanging it.
        int fd = -1;
        // A non-blocking open for writing fails until some reader has the pipe open. 500 attempts,
        // 10 ms apart, allow about five seconds for that.
        for (int attempt = 0; fd < 0 && attempt < 500; ++attempt) {
            fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0)
            return;
        const QByteArray xml = "<TavrinTemplate><SYSTPL><TPL_PK>F</TPL_PK></SYSTPL>"
                               "<PROGVIEW><PV_PK>V</PV_PK><PV_Key>grid</PV_Key></PROGVIEW>"
                               "</TavrinTemplate>";
        const bool complete = ::write(fd, xml.constData(), size_t(xml.size())) == xml.size();
        Q_UNUSED(complete); // a short write only makes the read fail, which is waited for alike
        ::close(fd);
    });
    m_manager.reset();
    // Sampled directly after the reset and before join(), because once the writer has finished the
    // flag is true in any case.
    const bool waited = released;
    // Has to come before the checks: QVERIFY returns on failure, and destroying a std::thread that
    // was not joined ends the process.
    writer.join();
    QFile::remove(pipe);

    QVERIFY2(waited, "the manager went before its running read ended");
    // The queued reads never start.
    QVERIFY(m_pool->waitForDone(5000));
    // Only the read of F was logged; had B and C been started, the count would be 3.
    QCOMPARE(reads(capture), 1);
}

void TestTemplateManager::catalogLoaderCachedTemplateIsReadyAtOnce()
{
    QVERIFY(m_manager->loadTemplateSync("A"));
    CCatalogAndTemplateLoader loader(*m_manager);
    QSignalSpy status(&loader, &CCatalogAndTemplateLoader::templateStatusChanged);
    loader.setTemplateId("A");
    // Checked without waiting: with the template in the cache, the loader is Ready when the call
    // returns, and the single signal shows that Loading was skipped.
    QCOMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusReady);
    QCOMPARE(status.count(), 1);
    // A names no profile and no catalog id was set, so both of these stay at None.
    QCOMPARE(loader.catalogProfileStatus(), CCatalogAndTemplateLoader::CatalogProfileStatusNone);
    QCOMPARE(loader.catalogStatus(), CCatalogAndTemplateLoader::CatalogStatusNone);
}

void TestTemplateManager::catalogLoaderFailedLoad()
{
    CCatalogAndTemplateLoader loader(*m_manager);
    loader.setTemplateId("broken");
    // The id is in the registry, so the missing file only shows in the read: the status is Loading
    // first and becomes Error later.
    QCOMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusLoading);
    QTRY_COMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusError);
    QVERIFY(!loader.catalogTemplate());
    QCOMPARE(loader.catalogProfileId(), QString());
    QCOMPARE(loader.catalogProfileStatus(), CCatalogAndTemplateLoader::CatalogProfileStatusNone);
}

void TestTemplateManager::catalogLoaderProfileOfMissingCatalog()
{
    CCatalogAndTemplateLoader loader(*m_manager);
    // The registry was built without catalogs, so any catalog id fails to load.
    loader.setCatalogId("no-such-catalog");
    loader.setTemplateId("A");
    // Set before the event loop has run, so the result for A is out of date when it arrives and
    // must not end up in the loader.
    loader.setTemplateId("P");
    QTRY_COMPARE(loader.templateStatus(), CCatalogAndTemplateLoader::TemplateStatusReady);
    QCOMPARE(loader.catalogTemplate()->uniqueId(), QString("P"));
    QCOMPARE(loader.catalogProfileId(), QString("prof"));
    // The catalog cannot load: said so, and no profile is claimed valid.
    QCOMPARE(loader.catalogStatus(), CCatalogAndTemplateLoader::CatalogStatusError);
    // Invalid and not None, because P does name a profile; None is kept for the case without a
    // profile id, as in catalogLoaderFailedLoad().
    QCOMPARE(loader.catalogProfileStatus(), CCatalogAndTemplateLoader::CatalogProfileStatusInvalid);
}

void TestTemplateManager::catalogLoaderSwitchBetweenCachedTemplates()
{
    QVERIFY(m_manager->loadTemplateSync("A"));
    QVERIFY(m_manager->loadTemplateSync("P"));
    CCatalogAndTemplateLoader loader(*m_manager);
    loader.setCatalogId("no-such-catalog");
    // What a follower sees when the status signal comes.
    QStringList seen;
    connect(&loader, &CCatalogAndTemplateLoader::templateStatusChanged, this, [&]() {
        seen << QString::number(loader.templateStatus()) + " "
                        + (loader.catalogTemplate() ? loader.catalogTemplate()->uniqueId()
                                                    : QString("-"))
                        + " " + loader.catalogProfileId();
    });
    loader.setTemplateId("A");
    loader.setTemplateId("P");
    loader.setTemplateId("A");
    // The last field is the profile id, empty for A, hence the trailing blank. It must change
    // together with the template: an old value would show as "2 P " or "2 A prof".
    QCOMPARE(seen, QStringList({"2 A ", "2 P prof", "2 A "}));
}

// Runs the tests under a QCoreApplication, which supplies the event loop without a display. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestTemplateManager)
#include "tst_templatemanager.moc"
