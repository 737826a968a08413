#include "../libqmlbridge/observationfixture.h"
#include "../libqmlbridge/testapplication.h"

#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQuickTest>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::QmlWrapper::QmlWrapperLibrary;

// What the QML tests ask of the fixture project: handles, rows read by the sqlite3 tool, a
// lateral made the way the object creation screen makes one, and image files.
class ObservationCommandsHelper : public QObject
{
    Q_OBJECT

public:
    explicit ObservationCommandsHelper(ObservationProject &project) : m_project(project) { }

    Q_INVOKABLE QString sql(const QString &statement) const { return m_project.sql(statement); }
    Q_INVOKABLE CQmlDomainObject object(int type, const QString &id) const
    {
        return CQmlDomainObject(m_project.projectObject->lookupObject(ObjectType(type), id));
    }
    Q_INVOKABLE QString pngFile(const QString &name) const
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString path = m_files.filePath(name);
        return image.save(path, "PNG") ? path : QString();
    }
    // A text file of the test's own folder, such as a clip information file beside a video.
    Q_INVOKABLE QString textFile(const QString &name, const QString &text) const
    {
        QFile file(m_files.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return QString();
        return file.fileName();
    }
    // The favourite remarks' file made unwritable (a folder in its place), or writable again
    // and empty (a run stopped half-way leaves its remarks behind).
    Q_INVOKABLE bool blockRemarksFile(bool block) const
    {
        const QString path = QDir(CApplicationDirectories::settingsDirectory())
                                     .filePath(QStringLiteral("favoriteRemarks.dat"));
        if (!block)
            return QDir(path).removeRecursively() && (!QFile::exists(path) || QFile::remove(path));
        QFile::remove(path);
        return QDir().mkpath(path + QStringLiteral("/blocked"));
    }
    // A lateral of the project with its inspection, created through the database manager; the
    // inspection, or an invalid handle.
    Q_INVOKABLE CQmlDomainObject createLateralWithInspection(const QString &key)
    {
        CDatabaseManager &manager = *QmlWrapperLibrary::qmlNamespace()->databaseManager();
        CDomainObjectChangeSet lateral;
        lateral.writeValue(ObjectTypeLateral, QStringLiteral("OBJ_Key"), key);
        lateral.writeValue(ObjectTypeLateral, QStringLiteral("OBJ_Type"), QStringLiteral("LAT"));
        const CQmlDomainObject created = waitForCreation(
                manager, manager.createObject(CDatabaseManager::ObjectTypeLateral,
                                              CQmlDomainObject(m_project.projectObject), lateral));
        if (!created.isValid())
            return {};
        CDomainObjectChangeSet inspection;
        inspection.writeValue(ObjectTypePipeInspection, QStringLiteral("INS_Catalog_REF"),
                              QStringLiteral("cat-obs"));
        inspection.writeValue(ObjectTypePipeInspection, QStringLiteral("INS_Type"),
                              QStringLiteral("SEC"));
        inspection.writeValue(ObjectTypePipeInspection, QStringLiteral("INS_Key"), key);
        return waitForCreation(manager,
                               manager.createObject(CDatabaseManager::ObjectTypePipeInspection,
                                                    created, inspection));
    }

private:
    static CQmlDomainObject waitForCreation(CDatabaseManager &manager, uint operationId)
    {
        CQmlDomainObject result;
        QEventLoop loop;
        const auto connection = QObject::connect(
                &manager, &CDatabaseManager::objectCreationFinished, &loop,
                [&](uint id, const CQmlDomainObject &object, const Tavrin::Base::CErrorCode &code) {
                    if (id != operationId)
                        return;
                    if (code.isNoError())
                        result = object;
                    loop.quit();
                });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(connection);
        return result;
    }

    ObservationProject &m_project;
    QTemporaryDir m_files;
};

// The observation commands with the QML bridge's types and context object as in the program,
// over the fixture project and the small observation catalog; the screen stack and the message
// bus are the test's.
class ObservationCommandsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        if (!m_project.setUp())
            qFatal("cannot set up the observation project");
        QmlWrapperLibrary::initialize();
        m_helper = new ObservationCommandsHelper(m_project);
    }

    void cleanupTestCase()
    {
        delete m_helper;
        QmlWrapperLibrary::finalize();
        m_project.tearDown(false);
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml"));
        QmlWrapperLibrary::setupQmlEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("obsTest"), m_helper);
    }

private:
    ObservationProject m_project;
    ObservationCommandsHelper *m_helper = nullptr;
};

int main(int argc, char **argv)
{
    TestApplication application(argc, argv);
    ObservationCommandsSetup setup;
    return quick_test_main_with_setup(argc, argv, "corvane2_observationcommands",
                                      QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_observationcommandsquickmain.moc"
