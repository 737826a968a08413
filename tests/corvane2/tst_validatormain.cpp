/*
 * Runs the validator's QML tests against a small project database made for the run. Before any
 * engine exists, QuickSetup brings up the bridge and has ValidatorFixture create the project, make
 * its job the active one and empty the rule directory. Each engine then gets the import paths, the
 * fakes and the same fixture object, through which the QML tests change rule files and the
 * section's key between steps. The teardown clears the global state the fixture set before it
 * finalizes the bridge.
 */
#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/icatalogfilenameprovider.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/projectfixture.h"
#include "libsettings/appstate.h"
#include "libvalidator/validatorrunner.h"

#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>

namespace {

// Gives the same name for whatever it is asked, so the job's catalog reference 'c' needs no
// catalog behind it.
class FixtureCatalogs : public ICatalogFileNameProvider
{
public:
    QString findCatalogFileName(const QString &) override { return QStringLiteral("CAT.xml"); }
};

} // namespace

// A loaded fixture project whose job's catalog is "CAT.xml"; the screen's test puts rule files
// for it into the validator directory beside this executable's folder, or takes them away.
class ValidatorFixture : public QObject
{
    Q_OBJECT

public:
    bool load()
    {
        if (!TestSupport::createFixtureProject(
                    m_dir.path(), QStringLiteral("T"),
                    QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, "
                                   "JOB_DefSectionCat_REF) VALUES ('j1', 'Job', 'TVI', 'c');"
                                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, "
                                   "OBJ_Key) VALUES ('s1', 'prj-T', 'SEC', 'S1');"
                                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type) "
                                   "VALUES ('i1', 's1', 'X');"),
                    QString(), m_fixture))
            return false;
        m_project = TestSupport::loadFixtureProject(m_fixture.folder);
        if (!m_project)
            return false;
        // The provider is handed over as a pointer to a member, so unload() has to reset it before
        // this object goes.
        Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&m_catalogs);
        Tavrin::AppState::instance()->setActiveProject(m_project);
        Tavrin::AppState::instance()->setActiveJob(
                m_project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j1")));
        // Rule files left by an earlier run would count as fitting the job. The result of the
        // removal is not looked at; mkpath() decides whether load() succeeds.
        QDir(directory()).removeRecursively();
        return QDir().mkpath(directory());
    }

    void unload()
    {
        Tavrin::AppState::instance()->setActiveJob({});
        Tavrin::AppState::instance()->setActiveProject({});
        Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr);
        // Null when load() gave up before the project was loaded.
        if (m_project)
            TestSupport::unloadFixtureProject(m_project);
    }

    // setRuleFiles() appends bare file names to this path, so it has to end with a separator.
    static QString directory() { return CApplicationDirectories::dataValidatorDirectory(); }

    // The rule files fitting the job: none, one, or two.
    Q_INVOKABLE bool setRuleFiles(int count)
    {
        const QStringList names{"A_CAT.xml", "B_CAT.xml"};
        for (int i = 0; i < names.size(); ++i) {
            QFile file(directory() + names.at(i));
            // With a count of 1, A_CAT.xml is written and B_CAT.xml removed; 0 removes both.
            // Removing a file that is not there is no failure.
            if (i >= count) {
                file.remove();
                continue;
            }
            // The rule compares with S9 while the fixture's section starts as S1; setSectionKey()
            // can make the two equal.
            const QByteArray rules = QByteArrayLiteral(
                    "<r><rules infoexpr=\"Section {OBJ_Key}\"><rule id=\"1\" description=\"Key\">"
                    "<check field=\"OBJ_Key\" compare=\"EQUALS\" value=\"S9\"/>"
                    "<fail level=\"error\">Wrong key</fail></rule></rules></r>");
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || file.write(rules) != rules.size())
                return false;
        }
        return true;
    }

    // The section's key as another program would change it, behind the runner's back.
    Q_INVOKABLE bool setSectionKey(const QString &key)
    {
        QProcess process;
        // The time-out lets sqlite3 wait up to 10 s for a lock the program holds on the database
        // instead of failing at once.
        process.start(QStringLiteral("sqlite3"),
                      {QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), m_fixture.database,
                       QStringLiteral("UPDATE SECTION SET OBJ_Key = '%1' WHERE OBJ_PK = 's1';")
                               .arg(key)});
        // Also false when sqlite3 could not be started.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

private:
    // Declared first and so destroyed last: the project's folder outlasts the members that refer
    // to it.
    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    FixtureCatalogs m_catalogs;
};

// The QML bridge as in the program, with the runner as the singleton of "Tavrin.Validator";
// stand-ins for the shell (fakes/).
class QuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // Takes effect only if set before the first QQuickWindow is created.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        m_bridge.initialize();
        if (!m_fixture.load())
            qFatal("the fixture project did not load");
    }

    // Qt Quick Test calls this for each QML test file with a new engine, so changes to the fixture
    // carry over from one file to the next.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        QQmlContext *context = engine->rootContext();
        m_bridge.setupEngine(engine);
        context->setContextProperty(QStringLiteral("validatorFixture"), &m_fixture);
        publishFakes(engine, {{"screenManager", "FakeScreenManager.qml"}});
        publishShellObjects(engine);
    }

    void cleanupTestCase()
    {
        m_fixture.unload();
        m_bridge.finalize();
    }

private:
    BridgeContext m_bridge;
    ValidatorFixture m_fixture;
};

CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2_validator, QuickSetup)

#include "tst_validatormain.moc"
