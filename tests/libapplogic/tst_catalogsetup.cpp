/*
 * Checks that the core application builds its catalog template registry and template manager from
 * the registry file, and that catalog lookups fail cleanly once the application is gone. The test
 * functions run in declaration order on one shared application: the first expects nothing set up,
 * the second writes the files and calls init, the type test needs the registry that leaves behind,
 * and the last sets up again without the file. main then writes and loads the registry once more,
 * ends the application's scope and asks the static lookups again.
 */
#include "libapplogic/coreapplication.h"

#include "libcatalog/catalog.h"
#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogmanager.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libmisc/capplicationdirectories.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatereader.h"

#include "testsupport/logcapture.h"

#include <QDir>
#include <QThreadPool>
#include <QtTest>

#include <cstdio>
#include <memory>

using Tavrin::AppLogic::CoreApplication;
using Tavrin::Catalogs::CatalogConfigData;

namespace {

// Must equal the CDIR_PK in writeRegistry, or the lookups by this id would find nothing even with
// a registry loaded.
const QString catalogId = QStringLiteral("3d030f70-c4dd-498d-b7ab-10ecddc734e7");

// True when the file opened and took the whole content; a short write counts as failure. An
// existing file is replaced.
bool writeFile(const QString &path, const QByteArray &content)
{
    // A folder that could not be made shows as a failed open below.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QString registryPath()
{
    return CApplicationDirectories::readonlyConfigDirectory()
           + QStringLiteral("CatalogTemplateRegistry.xml");
}

// Shows the pool the core application keeps to itself.
class Application : public CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    QThreadPool *threadPool() const { return m_threadPool; }
    // Left empty, since these tests look at neither header text nor logo.
    void resetCompanyHeaderTextAndLogo() override { }
};

// A registry that knows the catalog and one template.
bool writeRegistry()
{
    // The keys give the file names: ch_sections leads to ch_sections.xml and tpl_one to
    // tpl_one.xml.
    return writeFile(registryPath(), R"(<?xml version="1.0" encoding="utf-8"?>
<NewDataSet>
  <CATDIR>
    <CDIR_PK>3d030f70-c4dd-498d-b7ab-10ecddc734e7</CDIR_PK><CDIR_Key>ch_sections</CDIR_Key>
    <CDIR_Country>CH</CDIR_Country><CDIR_Language>DEU</CDIR_Language>
    <CDIR_ObjectType>SEC</CDIR_ObjectType>
  </CATDIR>
  <SYSTPL><TPL_PK>T1</TPL_PK><TPL_Key>tpl_one</TPL_Key><TPL_Type>SEC</TPL_Type></SYSTPL>
</NewDataSet>
)");
}

} // namespace

// Runs inside the one core application of the process, in an application folder of its own
// (the executable lies in its "bin").
class TestCatalogSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Has to run before setUpReadsTheRegistry, whose init ends the state checked here.
    void instanceAndPool();
    void setUpReadsTheRegistry();
    void typeFromTheRegistry_data();
    void typeFromTheRegistry();
    void setUpWithoutRegistryFile();

private:
    void removeInstalledFiles();
};

// Clears the two folders the tests write to, so that files of an earlier run cannot answer a
// lookup.
void TestCatalogSetup::removeInstalledFiles()
{
    QDir(CApplicationDirectories::readonlyConfigDirectory()).removeRecursively();
    QDir(CApplicationDirectories::templateDirectory()).removeRecursively();
}

void TestCatalogSetup::initTestCase()
{
    removeInstalledFiles();
}

void TestCatalogSetup::cleanupTestCase()
{
    removeInstalledFiles();
}

void TestCatalogSetup::instanceAndPool()
{
    // The cast holds because main creates the core application of the process as this subclass.
    auto *application = static_cast<Application *>(CoreApplication::instance());
    QVERIFY(application);
    QCOMPARE(application, qApp);
    QCOMPARE(application->threadPool()->maxThreadCount(), 4);
    // Nothing is set up before init.
    QVERIFY(!application->catalogTemplateRegistry());
    QVERIFY(!application->templateManager());
}

void TestCatalogSetup::setUpReadsTheRegistry()
{
    // Both files must stand before init. The template names no type of its own, so the SEC
    // compared at the end can come only from the registry row.
    QVERIFY(writeRegistry());
    QVERIFY(writeFile(CApplicationDirectories::templateDirectory() + "tpl_one.xml",
                      "<TavrinTemplate><SYSTPL><TPL_PK>T1</TPL_PK></SYSTPL>"
                      "<PROGVIEW><PV_PK>V</PV_PK><PV_Key>grid</PV_Key></PROGVIEW>"
                      "</TavrinTemplate>"));

    CoreApplication::instance()->init();
    const auto *registry = CoreApplication::instance()->catalogTemplateRegistry();
    QVERIFY(registry);
    QVERIFY(registry->catalogByUniqueId(catalogId));
    QVERIFY(registry->templateByUniqueId("T1"));

    // The catalog configuration finds catalogs through the registry, in the catalog directory.
    QCOMPARE(CatalogConfigData::findCatalogPath(catalogId),
             CApplicationDirectories::catalogDirectory() + "ch_sections.xml");

    // The manager reads from the template directory; the registry completes the type.
    auto *manager = CoreApplication::instance()->templateManager();
    QVERIFY(manager);
    const auto loaded = manager->loadTemplateSync("T1");
    QVERIFY(loaded);
    QCOMPARE(loaded->uniqueId(), QString("T1"));
    QCOMPARE(loaded->type(), QString("SEC"));
}

void TestCatalogSetup::typeFromTheRegistry_data()
{
    QTest::addColumn<QByteArray>("templateRow");
    QTest::addColumn<QString>("type");
    // The registry of setUpReadsTheRegistry holds T1 with the type SEC.
    QTest::newRow("empty type completed") << QByteArray("<TPL_PK>T1</TPL_PK>") << "SEC";
    // The registry says SEC for T1, so NOD shows that a type in the file wins.
    QTest::newRow("own type kept")
            << QByteArray("<TPL_PK>T1</TPL_PK><TPL_Type>NOD</TPL_Type>") << "NOD";
    QTest::newRow("unknown to the registry") << QByteArray("<TPL_PK>T9</TPL_PK>") << QString();
}

// The template reader, as the manager's pool threads call it, asks the running core
// application's registry.
void TestCatalogSetup::typeFromTheRegistry()
{
    QFETCH(QByteArray, templateRow);
    QFETCH(QString, type);
    QVERIFY(CoreApplication::instance()->catalogTemplateRegistry());
    // The reader gets a path, so the file name need not match a registry key; the id it looks up
    // is the TPL_PK inside. Each data row overwrites the file.
    const QString path = CApplicationDirectories::templateDirectory() + "typed.xml";
    QVERIFY(writeFile(path,
                      "<TavrinTemplate><SYSTPL>" + templateRow + "</SYSTPL></TavrinTemplate>"));
    Tavrin::Templates::CCatalogTemplate *built = nullptr;
    QVERIFY(Tavrin::Templates::CTemplateReader::readFile(path, 0, built));
    // Takes over the object from readFile, so that it is freed even when the comparison below
    // fails and returns early.
    const std::unique_ptr<Tavrin::Templates::CCatalogTemplate> owned(built);
    QCOMPARE(built->type(), type);
}

void TestCatalogSetup::setUpWithoutRegistryFile()
{
    QVERIFY(QFile::remove(registryPath()));
    // Has to exist before the setup, whose message about the absent file is checked at the end.
    LogCapture capture;
    CoreApplication::instance()->setUpCatalogTemplateRegistry();

    const auto *registry = CoreApplication::instance()->catalogTemplateRegistry();
    QVERIFY(registry);
    QVERIFY(!registry->catalogByUniqueId(catalogId));
    QVERIFY(!registry->templateByUniqueId("T1"));
    QVERIFY(CoreApplication::instance()->templateManager());
    // The file tpl_one.xml still lies in the template directory; without its registry row the id
    // no longer leads there.
    QVERIFY(!CoreApplication::instance()->templateManager()->loadTemplateSync("T1"));
    QVERIFY(CatalogConfigData::findCatalogPath(catalogId).isEmpty());
    QVERIFY(!capture.lines().filter("not found").isEmpty());
}

int main(int argc, char *argv[])
{
    // Keeps the outcome of the test functions while the checks after them run; each of those ends
    // the program with 1 on its own failure.
    int result = 0;
    {
        Application application(argc, argv);
        TestCatalogSetup test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
        // cleanupTestCase has removed the registry file, so it is written again for the check of
        // the application's end.
        if (!writeRegistry())
            return 1;
        application.setUpCatalogTemplateRegistry();
        // The catalog must be found while the application lives, otherwise the empty answer
        // expected after its end would prove nothing.
        if (CatalogConfigData::findCatalogPath(catalogId).isEmpty()) {
            fprintf(stderr, "FAIL: the registry set up last does not know the catalog\n");
            return 1;
        }
        QDir(CApplicationDirectories::readonlyConfigDirectory()).removeRecursively();
    }
    // The core application went with its registry; what still asks for a catalog afterwards
    // (the database's last queued operations) gets a failed catalog, not the deleted registry.
    if (!CatalogConfigData::findCatalogPath(catalogId).isEmpty()) {
        fprintf(stderr, "FAIL: a catalog path is still found after the core application went\n");
        return 1;
    }
    LogCapture quiet;
    if (Tavrin::Catalogs::CatalogManager::instance()->getCatalog(catalogId)->IsValid()) {
        fprintf(stderr, "FAIL: a catalog loaded after the core application went\n");
        return 1;
    }
    return result;
}

#include "tst_catalogsetup.moc"
