/*
 * Runs Qt Quick tests against two projects loaded in one process, so that a read that goes to the
 * wrong project shows. main() calls prepare(), which builds both fixtures and starts the bridge,
 * then hands the setup object to the Qt Quick runner, which calls qmlEngineAvailable() by name to
 * equip each engine. The tests act through QML and look at the result through the helper, which
 * queries the database files with sqlite3 and so bypasses the models. After the runner returns,
 * finish() takes the bridge down before the projects.
 */
#include "corvane2/participantsfixture.h"
#include "corvane2/qmlfakes.h"

#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/projectfixture.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/contactmanagementcontroller.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/appstate.h"

#include <QQmlContext>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QtQuickTest>

#include <memory>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::QmlWrapper::MerivaneQmlNamespace;
using Tavrin::QmlWrapper::QmlWrapperLibrary;

namespace {

// One id used in three places that must agree: the installed template, PRJ_DefTemplate_REF of the
// active project and the expectedTemplateId the tests compare with.
const char templateId[] = "0f3c9a52-7d1e-4b8a-9c11-5e2f6a7b8c90";

// What the tests read of the files, through the sqlite3 tool.
class ParticipantsTestHelper : public QObject
{
    Q_OBJECT

public:
    ParticipantsTestHelper(const QString &projectMeta, const QString &otherMeta,
                           const CQmlDomainObject &other)
        : m_projectMeta(projectMeta), m_otherMeta(otherMeta), m_other(other)
    { }

    // Queries the active project's meta database, where PARTICIPANT lies, not the data database
    // with JOB and JOBPX. Trimming drops sqlite3's closing line break, so no row and an empty
    // value both read as an empty string.
    Q_INVOKABLE QString projectSql(const QString &statement) const
    {
        return runSqlite3(m_projectMeta, statement).trimmed();
    }
    Q_INVOKABLE QString otherSql(const QString &statement) const
    {
        return runSqlite3(m_otherMeta, statement).trimmed();
    }
    // The second loaded project, never the active one.
    Q_INVOKABLE QVariant otherProject() const { return QVariant::fromValue(m_other); }
    // The path is built on each call and joined without a separator, so it relies on the directory
    // ending in a slash.
    Q_INVOKABLE QString globalSql(const QString &statement) const
    {
        return runSqlite3(CApplicationDirectories::projectDirectory() + QStringLiteral("Meta.db3"),
                          statement)
                .trimmed();
    }

private:
    QString m_projectMeta;
    QString m_otherMeta;
    CQmlDomainObject m_other;
};

// Named from a thread of its own: the test's thread may hold a connection to the role's file.
void nameRoles(const QString &database, const QString &meta)
{
    // The names are captured by value, so the thread works on its own copies.
    QThread *thread = QThread::create([database, meta] {
        ConnectionManager::instance()->setDbName(database);
        ConnectionManager::instance()->setMetaDbName(meta);
    });
    thread->start();
    // Waiting makes the new names hold before the caller goes on, and a QThread must not be
    // deleted while it runs.
    thread->wait();
    delete thread;
}

} // namespace

// The participant models over the real QML bridge: a fixture project with a client and a job
// is the active project, its data template shows the participant form, the address book is
// the global contact database of the project prototype. A second project with a client of the
// same id is loaded as well, and the process-wide data and meta roles name it.
class ParticipantsSetup : public QObject
{
    Q_OBJECT

public:
    // Stops at the first step that fails. The order matters: directories, template and address
    // book, projects, roles, and the bridge last, when there is a project to make active.
    bool prepare()
    {
        if (!m_home.isValid() || !m_projects.isValid())
            return false;
        CApplicationDirectories::setUserDir(m_home.path());
        CApplicationDirectories::setProjectDir(m_home.path() + QStringLiteral("/projects"));
        // The first form row is the name: a reload must not write an old name back.
        if (!ParticipantsFixture::installTemplate(templateId, {"P_Name1", "P_Key", "P_Type"})
            || !ProjectPrototypeCreator::create() || !ContactManagementController::initialize())
            return false;
        TestSupport::FixtureProject fixture;
        // JOBPX row x1 ties job j1 to participant pc as CLI. The two rows lie in different
        // databases, so no foreign key checks that JPX_Participant_REF and P_PK agree.
        if (!TestSupport::createFixtureProject(
                    m_projects.path(), "Works",
                    QStringLiteral("UPDATE PROJECT SET PRJ_DefTemplate_REF='%1';"
                                   "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) "
                                   "VALUES ('j1','Job 1','TVI',1);"
                                   "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, "
                                   "JPX_Participant_REF) VALUES ('x1','j1','CLI','pc');")
                            .arg(templateId),
                    "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Key) VALUES "
                    "('pc','CLI','City Works','CW');",
                    fixture))
            return false;
        m_project = TestSupport::loadFixtureProject(fixture.folder);
        if (!m_project)
            return false;
        // Job and participant reuse the ids j1 and pc, but the client is "Other Works" instead of
        // "City Works": a lookup by id in the wrong database finds a row with the wrong name, not
        // an empty result.
        TestSupport::FixtureProject other;
        if (!TestSupport::createFixtureProject(
                    m_projects.path(), "Other",
                    QStringLiteral("INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) "
                                   "VALUES ('j1','Job 1','TVI',1);"),
                    "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Key) VALUES "
                    "('pc','CLI','Other Works','OW');",
                    other))
            return false;
        m_other = TestSupport::loadFixtureProject(other.folder);
        if (!m_other)
            return false;
        nameRoles(other.database, other.meta);
        // Read back on this thread to prove that the name set on the other one counts here too.
        if (ConnectionManager::instance()->metaDbName() != other.meta)
            return false;
        m_helper = std::make_unique<ParticipantsTestHelper>(fixture.meta, other.meta,
                                                            CQmlDomainObject(m_other));
        QmlWrapperLibrary::initialize();
        MerivaneQmlNamespace *context = QmlWrapperLibrary::qmlNamespace();
        context->appStateData()->setActiveProject(CQmlDomainObject(m_project));
        context->appStateData()->setActiveJob(CQmlDomainObject(m_project->job(0)));
        return true;
    }

    void finish()
    {
        // The active project is cleared and the bridge finalized before the projects it was given
        // are unloaded.
        if (MerivaneQmlNamespace *context = QmlWrapperLibrary::qmlNamespace())
            context->appStateData()->setActiveProject({});
        QmlWrapperLibrary::finalize();
        if (m_other)
            TestSupport::unloadFixtureProject(m_other);
        if (m_project)
            TestSupport::unloadFixtureProject(m_project);
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The software backend draws without a GPU and has to be chosen before the first window is
        // created.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        QmlWrapperLibrary::setupQmlEngine(*engine);
        QQmlContext *context = engine->rootContext();
        // The context takes no ownership: m_helper keeps the object alive for the engine of every
        // test file.
        context->setContextProperty(QStringLiteral("participantsTest"), m_helper.get());
        context->setContextProperty(QStringLiteral("expectedTemplateId"),
                                    QString::fromLatin1(templateId));
        publishFakes(engine, {{"MessageBox", "FakeMessageBox.qml"}});
    }

private:
    // Members are destroyed in reverse order, so the folders go only after the helper and the
    // project pointers.
    QTemporaryDir m_home;
    QTemporaryDir m_projects;
    QSharedPointer<CProjectObject> m_project;
    QSharedPointer<CProjectObject> m_other;
    std::unique_ptr<ParticipantsTestHelper> m_helper;
};

int main(int argc, char **argv)
{
    TestApplication application(argc, argv);
    ParticipantsSetup setup;
    if (!setup.prepare())
        qFatal("cannot prepare the participant fixture");
    // The runner uses the application object made above. Its result is kept while finish() runs,
    // so that cleaning up does not change the exit code.
    const int result = quick_test_main_with_setup(argc, argv, "corvane2_participants",
                                                  QUICK_TEST_SOURCE_DIR, &setup);
    setup.finish();
    return result;
}

#include "tst_participantsquickmain.moc"
