#include "corvane2/bridgecontext.h"
#include "corvane2/qmlfakes.h"
#include "libcloudclient/fakecloudservice.h"
#include "libprojectdb/projectfixture.h"

#include "libapplogic/cprojectenumerator.h"
#include "libcloudclient/ctavrinwebapi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

using Tavrin::AppLogic::CoreApplication;

namespace {

// The fake cloud service and the unit's projects as the cloud screen tests arrange them.
class CloudFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString alicePassword READ password CONSTANT)

public:
    explicit CloudFixture(FakeCloudService &service) : m_service(service) { }

    QString password() const { return alicePassword; }

    // The cloud's project list: objects with projectName, projectId, webProjectId,
    // projectFolderName and diskUsage.
    Q_INVOKABLE void setCloudProjects(const QVariantList &projects) const
    {
        QJsonObject config = FakeCloudService::defaultConfig();
        config.insert(QStringLiteral("projects"), QJsonArray::fromVariantList(projects));
        m_service.setConfig(config);
    }
    Q_INVOKABLE void setFaults(const QVariantList &faults) const
    {
        m_service.setFaults(QJsonArray::fromVariantList(faults));
    }
    // Requests to paths matching the pattern, answered or not.
    Q_INVOKABLE int arrivals(const QString &pattern) const { return m_service.arrivals(pattern); }
    Q_INVOKABLE void clearRequests() const { m_service.clearRequests(); }
    // The paths of the answered requests, in order.
    Q_INVOKABLE QStringList requestPaths() const
    {
        QStringList paths;
        for (const QJsonObject &request : m_service.requests())
            paths << request.value(QStringLiteral("path")).toString();
        return paths;
    }
    // A project of the unit with its databases; broken, its project database is no database.
    Q_INVOKABLE bool localProject(const QString &name, bool broken) const
    {
        const bool made = writeLocalProject(name, broken);
        listProjectsAnew();
        return made;
    }
    Q_INVOKABLE bool removeLocalProject(const QString &name) const
    {
        const bool removed =
                QDir(CoreApplication::instance()->projectsRootPath() + name).removeRecursively();
        listProjectsAnew();
        return removed;
    }
    // A file the upload put into a bucket of the cloud, or the empty list.
    Q_INVOKABLE QStringList bucketFiles() const
    {
        QStringList files;
        QDir buckets(m_service.path(QStringLiteral("buckets")));
        for (const QString &bucket : buckets.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDirIterator it(buckets.filePath(bucket), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next().mid(buckets.path().size() + 1);
        }
        files.sort();
        return files;
    }

private:
    bool writeLocalProject(const QString &name, bool broken) const
    {
        TestSupport::FixtureProject project;
        const QString root = CoreApplication::instance()->projectsRootPath();
        if (!TestSupport::createFixtureProject(root, name, QString(), QString(), project))
            return false;
        // With its creation date in the project file, which an upload needs.
        QString text = TestSupport::projectFileText(name, QStringLiteral("prj-") + name,
                                                    QStringLiteral("DB\\") + name
                                                            + QStringLiteral(".db3"));
        text.replace(QStringLiteral("<datafilepath>"),
                     QStringLiteral("<creationdate>2026-01-02T03:04:05</creationdate>\n"
                                    "    <datafilepath>"));
        if (!TestSupport::writeTextFile(project.folder + QStringLiteral("project.zd"), text))
            return false;
        if (!broken)
            return true;
        QFile database(project.database);
        return database.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && database.write("not a database") > 0;
    }
    // The unit's project list follows a project made or removed, as after the program's own.
    static void listProjectsAnew()
    {
        CoreApplication::instance()->projectEnumerator()->buildProjectList();
    }

    FakeCloudService &m_service;
};

} // namespace

// The cloud screens over the program's QML resources, the real screen manager and the QML
// bridge, against the fake cloud service on loopback; message boxes are the test's.
class CloudScreensSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        m_bridge.initialize();
        Tavrin::Web::CTavrinWebLibrary::initialize();
        m_service = new FakeCloudService;
        m_service->configureClient();
        // A stalled request ends quickly; loopback answers well within this.
        CApplicationSettings::instance()->setCustomSetting(
                QStringLiteral("TavrinCloudRequestTimeoutMs"), QStringLiteral("1500"));
        QDir().mkpath(CoreApplication::instance()->projectsRootPath());
        m_fixture = new CloudFixture(*m_service);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qml"));
        m_bridge.setupEngine(engine);
        publishQmlObject(engine, "screenManager",
                         "import screens.screens 1.0\nScreenManager { }\n");
        publishShellObjects(engine);
        publishQmlObject(engine, "font_SemiBold", "import QtQuick 2.15\nFontLoader { }\n");
        publishQmlObject(engine, "tavrinWebApiController",
                         "import Tavrin.Web.TavrinWebApi 1.0\n"
                         "TavrinWebApi { property int lastRequestType: -1 }\n");
        QQmlContext *context = engine->rootContext();
        const QString screenshots = QStringLiteral(CORVANE_BINARY_DIR "/cloudscreens-screenshots");
        QDir().mkpath(screenshots);
        context->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
        context->setContextProperty(QStringLiteral("cloud"), m_fixture);
    }

    void cleanupTestCase()
    {
        m_bridge.finalize();
        delete m_fixture;
        delete m_service;
        Tavrin::Web::CTavrinWebLibrary::finalize();
    }

private:
    BridgeContext m_bridge;
    FakeCloudService *m_service = nullptr;
    CloudFixture *m_fixture = nullptr;
};

CORVANE_BRIDGE_QUICK_TEST_MAIN(corvane2_cloudscreens, CloudScreensSetup)

#include "tst_cloudscreensquickmain.moc"
