#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"
#include "libprojectdb/outsidelistfile.h"
#include "libprojectdb/projectfixture.h"

#include "libsettings/appstate.h"
#include "libtemplates/mdbreader.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml>
#include <QtQuickTest>

#include <memory>

// The active project whose keys the autocomplete screen's own model offers: nodes "N1" and "N2",
// and the outside value list "keys.mdb" with the caption "N-out".
class CompletionFixture : public QObject
{
    Q_OBJECT

public:
    explicit CompletionFixture(const QString &root) : m_root(root) { }

    // The first successful call writes the value list and the project, then loads it; later calls
    // only make the loaded project active again. After a failure m_project stays null, so the next
    // call starts over.
    Q_INVOKABLE bool openProject()
    {
        if (m_project)
            return Tavrin::AppState::instance()->setActiveProject(m_project);
        TestSupport::FixtureProject project;
        const QString lists =
                CApplicationDirectories::settingsDirectory() + QStringLiteral("lists");
        // Set before the project is loaded, so that the ".mdb" list is read through the SQLite3
        // driver.
        Tavrin::Templates::MdbReader::setDriver(QStringLiteral("SQLite3"),
                                                QStringLiteral("Database"));
        // The chain stops at the first step that fails. The folders come first because the list
        // file and the project are written into them.
        if (!QDir().mkpath(m_root) || !QDir().mkpath(lists)
            || !TestSupport::writeOutsideListFile(lists + QStringLiteral("/keys.mdb"),
                                                  {QStringLiteral("N-out")})
            || !TestSupport::createFixtureProject(
                    m_root, QStringLiteral("AC"),
                    QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                                   "OBJ_SortOrder) VALUES ('n1','prj-AC','NOD','N1',1),"
                                   "('n2','prj-AC','NOD','N2',2);"),
                    QString(), project))
            return false;
        m_project = TestSupport::loadFixtureProject(project.folder);
        return m_project && Tavrin::AppState::instance()->setActiveProject(m_project);
    }
    // Only the active project is cleared; m_project stays loaded for the next openProject.
    Q_INVOKABLE void closeProject() { Tavrin::AppState::instance()->setActiveProject({}); }

    void unload()
    {
        // AppState lets go of the project before it is unloaded, so it is not left active without
        // its data.
        closeProject();
        if (m_project)
            TestSupport::unloadFixtureProject(m_project);
    }

private:
    QString m_root;
    // Null until a load succeeds, then kept until the fixture goes, which is how openProject knows
    // that the files exist.
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
};

// The input screens with the real validators and UI tools and the QML bridge as in the program,
// and stand-ins for the shell, the
// device system's GPS and the 3D view's floor navigation (fakes/).
class InputScreensSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // The scene graph backend has to be chosen before the first QQuickWindow is made; later
        // calls have no effect.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        m_bridge.initialize();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        engine->addImportPath(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fakes"));
        m_bridge.setupEngine(engine);
        publishFakes(engine, {{"screenManager", "FakeScreenManager.qml"},
                              {"Velk", "FakeVelkGps.qml"},
                              {"FloorNav", "FakeFloorNav.qml"}});
        publishShellObjects(engine);
        // A projects folder that holds one customer-variant project, for the rename's checks.
        const QString root = m_bridge.home() + QStringLiteral("/renameroot");
        // mkpath makes the missing parents too, so this one call also creates the root itself.
        if (!QDir().mkpath(root + QStringLiteral("/B_Glenmar_Y")))
            qFatal("no projects folder for the rename checks");
        engine->rootContext()->setContextProperty(QStringLiteral("renameProjectsRoot"), root);
        m_completion = std::make_unique<CompletionFixture>(m_bridge.home()
                                                           + QStringLiteral("/completion"));
        // A context property does not own its object: m_completion must outlive its use in QML.
        engine->rootContext()->setContextProperty(QStringLiteral("completionFixture"),
                                                  m_completion.get());
    }

    void cleanupTestCase()
    {
        m_completion->unload();
        m_bridge.finalize();
    }

private:
    BridgeContext m_bridge;
    std::unique_ptr<CompletionFixture> m_completion;
};

CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2_inputscreens, InputScreensSetup)

#include "tst_inputscreensmain.moc"
