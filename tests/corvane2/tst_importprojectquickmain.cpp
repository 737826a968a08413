#include "libqmlbridge/projectfolders.h"
#include "libqmlbridge/testapplication.h"

#include "libapplogic/cprojectenumerator.h"
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/cprojectimporthelper.h"
#include "libqmlbridge/qmlwrapperlibrary.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest>

using namespace ProjectFolders;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::QmlWrapper::CProjectImportHelper;
using Tavrin::QmlWrapper::QmlWrapperLibrary;

namespace {

// The room on the unit as the test declares it, and how often the checks asked for it.
class DeclaredFreeSpace : public QObject, public Tavrin::QmlWrapper::IFreeSpaceProvider
{
    Q_OBJECT
    Q_PROPERTY(qint64 bytes MEMBER m_bytes)
    Q_PROPERTY(int asks READ asks)

public:
    qint64 freeBytes(const QString &) const override
    {
        ++m_asks;
        return m_bytes;
    }
    int asks() const { return m_asks; }
    Q_INVOKABLE void reset(qint64 bytes)
    {
        m_bytes = bytes;
        m_asks = 0;
    }

private:
    qint64 m_bytes = 0;
    mutable int m_asks = 0;
};

// Folders on the drive and the unit, the import checks over the declared room, and the
// rebuilds of the unit's project list.
class ImportTestHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int rebuilds MEMBER m_rebuilds)

public:
    explicit ImportTestHelper(DeclaredFreeSpace &space) : m_space(space)
    {
        connect(CoreApplication::instance()->projectEnumerator(),
                &Tavrin::AppLogic::CProjectEnumerator::enumerationStarted, this,
                [this] { ++m_rebuilds; });
    }

    // Over the unit's projects root and project list, with the declared room; the parent keeps
    // it from the garbage collector.
    Q_INVOKABLE QObject *declaredSpaceHelper(QObject *parent) const
    {
        const CoreApplication *core = CoreApplication::instance();
        return new CProjectImportHelper(core->projectsRootPath(), core->projectEnumerator(),
                                        &m_space, parent);
    }
    Q_INVOKABLE bool makeFolder(const QString &path) const { return QDir().mkpath(path); }
    Q_INVOKABLE bool remove(const QString &path) const { return QDir(path).removeRecursively(); }

private:
    DeclaredFreeSpace &m_space;
    int m_rebuilds = 0;
};

bool viewerExport(const QString &top, const QString &inner)
{
    return writeFile(top + "/System/OSTREL.Tavrin.ZD.Sildra.Desktop.exe", "viewer")
           && writeProject(top + "/Projects/" + inner, inner);
}

} // namespace

// The import command with the QML bridge's types and context object as in the program, a
// temporary folder as the USB drive, and the projects root in the test's own home; the screen
// stack, the drive list, the lock and the message bus are the test's.
class ImportProjectQuickSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        CApplicationDirectories::setUserDir(m_home.path());
        CApplicationDirectories::setProjectDir(m_home.path());
        CoreApplication::instance()->setProjectsRootPath(
                CApplicationDirectories::projectDirectory());
        QmlWrapperLibrary::initialize();
        m_helper = new ImportTestHelper(m_space);
    }

    void cleanupTestCase()
    {
        delete m_helper;
        QmlWrapperLibrary::finalize();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        makeFiles();
        QmlWrapperLibrary::setupQmlEngine(*engine);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("importTest"), m_helper);
        context->setContextProperty(QStringLiteral("declaredSpace"), &m_space);
        context->setContextProperty(QStringLiteral("usbDrive"), m_usb.path());
        context->setContextProperty(QStringLiteral("projectsRoot"),
                                    CoreApplication::instance()->projectsRootPath());
    }

private:
    void makeFiles()
    {
        const QString usb = m_usb.path();
        const QString root = CoreApplication::instance()->projectsRootPath();
        const bool ok =
                writeProject(usb + "/Good", "Good") && writeProject(usb + "/Other", "Other")
                && writeProject(usb + "/dup/Other", "Other")
                && writeProject(usb + "/nodata/K1", "K1", QString())
                && writeFile(usb + "/broken/K1/project.zd", "<?xml version=\"1.0\"?><unclosed")
                && QDir().mkpath(usb + "/bare/K1/DB") && writeProject(usb + "/K2", "K2", QString())
                && writeProject(usb + "/K3", "K3") && writeProject(usb + "/K4", "K4")
                && viewerExport(usb + "/E1", "K5") && viewerExport(usb + "/E2", "K5")
                && viewerExport(usb + "/E3", "K6") && writeProject(usb + "/Big", "Big")
                && sparseFile(usb + "/Big/video.mp4", 600ll << 20)
                && writeProject(usb + "/Half", "Half")
                && sparseFile(usb + "/Half/video.mp4", 500ll << 20)
                && writeProject(usb + "/.Hidden", ".Hidden")
                && writeProject(usb + "/Exact", "Exact")
                && sparseFile(usb + "/Exact/video.mp4", 1000ll << 20)
                && QDir().mkpath(root + "K3/DB") && QDir().mkpath(root + "K4/DB");
        if (!ok)
            qFatal("cannot make the project folders");
    }

    QTemporaryDir m_home;
    QTemporaryDir m_usb;
    DeclaredFreeSpace m_space;
    ImportTestHelper *m_helper = nullptr;
};

int main(int argc, char **argv)
{
    TestApplication application(argc, argv);
    ImportProjectQuickSetup setup;
    return quick_test_main_with_setup(argc, argv, "corvane2_importproject", QUICK_TEST_SOURCE_DIR,
                                      &setup);
}

#include "tst_importprojectquickmain.moc"
