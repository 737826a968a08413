/*
 * Builds a small 3D scene on the program's own singletons and lets QML tests drive it through one
 * object. publish() comes first: it creates the root and camera that the scene methods use. What
 * node() and pipe() make is registered in SceneEntities, and clearScene() finds it there again, so
 * the fixture keeps no list of its own. reset() returns scene, camera, floors, projector and
 * locale to a known start but leaves an open project alone; openProject() and closeProject()
 * handle that. The file helpers give QML the disk access it lacks.
 */
#pragma once

#include "libscene3d/fixtureadapters.h"
#include "libscene3d/scene3dfixture.h"

#include "libprojectdb/projectfixture.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/plans/floornav.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/pipeentities.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/section.h"
#include "libsettings/appstate.h"
#include "libsharedbase/locale/globallocaledata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlContext>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>
#include <Qt3DRender/QCamera>

#include <memory>

// A small 3D scene for the tool screens: the real scene root with its camera looking down on the
// origin, nodes and pipes made here, the geo projector in ETRS89 / UTM 32N, a fixture project
// as the active one (its "plan.xml" read back with Python's xml.etree) and a folder that stands
// in for the USB drive. Published to QML as "scene3dFixture".
class Tools3dFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *sceneRoot READ sceneRoot CONSTANT)
    Q_PROPERTY(QObject *camera READ camera CONSTANT)

public:
    // The scene is emptied while the root still exists, because clearScene() calls into it. Both
    // calls do nothing if publish() or openProject() never ran.
    ~Tools3dFixture() override
    {
        closeProject();
        clearScene();
        // Takes the camera with it, as the root is its parent.
        delete m_root;
    }

    // Must run before the QML that uses these names is loaded. The context doesn't own this
    // object, so the fixture has to outlive it.
    void publish(QQmlContext *context)
    {
        // As the program's Qt 3D QML modules do: the camera passes through QML calls.
        qRegisterMetaType<Qt3DRender::QCamera *>("Qt3DRender::QCamera*");
        m_root = new Tavrin::View3d::SceneRoot;
        m_camera = new Qt3DRender::QCamera(m_root);
        // The aspect ratio must match the scene width and height set below. With 45 degrees
        // vertically, a camera 100 above the ground sees about 83 units north to south and 138
        // across.
        m_camera->lens()->setPerspectiveProjection(45.0f, 1000.0f / 600.0f, 1.0f, 10000.0f);
        m_root->setCamera(m_camera);
        m_root->setSceneWidth(1000);
        m_root->setSceneHeight(600);
        context->setContextProperty(QStringLiteral("scene3dFixture"), this);
        context->setContextProperty(QStringLiteral("FloorNav"),
                                    Tavrin::View3d::FloorNav::instance());
        context->setContextProperty(QStringLiteral("GlobalNav"),
                                    Tavrin::View3d::GlobalNav::instance());
        context->setContextProperty(QStringLiteral("Utils3D"), Tavrin::View3d::Utils3d::instance());
        // A file URL that keeps its trailing slash, so QML can append a file name directly.
        context->setContextProperty(
                QStringLiteral("toolScreensDir"),
                QUrl::fromLocalFile(QStringLiteral(CORVANE_SOURCE_DIR "/src/corvane2/qml/view3d/"))
                        .toString());
#ifdef CORVANE_SCREENSHOT_DIR
        QDir().mkpath(QStringLiteral(CORVANE_SCREENSHOT_DIR));
        context->setContextProperty(QStringLiteral("screenshotDir"),
                                    QStringLiteral(CORVANE_SCREENSHOT_DIR));
#endif
    }

    // The property is CONSTANT and has no change signal, so QML would not notice a pointer set
    // after its first read.
    QObject *sceneRoot() const
    {
        return m_root;
    }
    QObject *camera() const
    {
        return m_camera;
    }

    // The camera 100 above the origin looking down, north up; nothing in the scene.
    Q_INVOKABLE void reset()
    {
        clearScene();
        m_root->setSelectionsEnabled(true);
        m_root->setMaxSelection(1);
        m_camera->setPosition(QVector3D(0, 100, 0));
        m_camera->setViewCenter(QVector3D(0, 0, 0));
        // The view direction is (0, -100, 0), parallel to the camera's default Y up vector, which
        // would leave the picture's rotation undefined. +Z becomes the top of the picture.
        m_camera->setUpVector(QVector3D(0, 0, 1));
        Tavrin::View3d::GdalGeoProjector::instance()->deinit();
        // The floor plans sit in a singleton and would carry over into the next test; slots 0 to 7
        // are emptied.
        Tavrin::View3d::FloorNav *floors = Tavrin::View3d::FloorNav::instance();
        for (int floor = 0; floor < 8; ++floor)
            floors->setFloorPlan(floor, nullptr);
        floors->setCurrentFloorIndex(-1);
        floors->setFloorValues({});
        setFeet(false);
    }

    Q_INVOKABLE QObject *node(const QString &guid, const QString &name, const QVector3D &position,
                              const QString &type, int flags)
    {
        auto *node = new Tavrin::View3d::Node(m_root, guid);
        node->setPosition(position, flags);
        node->setNodeType(type);
        node->setName(name);
        node->cancelEditingFinished();
        // Give each node its own guid: clearScene() reaches nodes only through this map.
        Tavrin::View3d::SceneEntities::instance()->getNodes()->insert(guid, node);
        return node;
    }

    // A straight pipe from its start node's place to the end, with its two nodes given by id.
    Q_INVOKABLE QObject *pipe(const QString &guid, const QString &name, const QString &startNode,
                              const QString &endNode, const QVector3D &start, const QVector3D &end)
    {
        // The guid "p1" gives the adapter the ids "p1-insp" and "p1". The node ids below are
        // stored as given, without checking that node() made such nodes.
        auto *adapter = new FixtureSectionAdapter(guid + QStringLiteral("-insp"), guid);
        adapter->key = name;
        adapter->startNode = startNode;
        adapter->endNode = endNode;
        adapter->direction = 1;
        Tavrin::View3d::Section *section = createdFixtureSection(m_root, adapter);
        section->setInspectionDirection();
        section->setPosition(start, 4);
        // Points are relative to the section's position: a pipe from (10, 0, 5) to (30, 0, 5) gets
        // (0, 0, 0) and (20, 0, 0).
        section->setPoints({QVector3D(0, 0, 0), end - start});
        section->refreshName();
        section->cancelEditingFinished();
        Tavrin::View3d::SceneEntities::instance()->pipeEntities.addPipeEntity(section);
        return section;
    }

    Q_INVOKABLE bool initProjector(double east, double north, double height)
    {
        // Made once: GDAL's tool takes a while.
        static const QString utm32 = Scene3dFixture::utm32();
        QString projection = utm32;
        // Coordinates go in as text with three decimals, so 500000.1236 becomes "500000.124".
        // QString::number() writes a decimal point whatever locale setFeet() has chosen.
        Tavrin::View3d::GdalGeoProjector::instance()->init(
                Tavrin::Database::WktPoint(QString::number(east, 'f', 3),
                                           QString::number(north, 'f', 3),
                                           QString::number(height, 'f', 3), QString()),
                projection);
        return Tavrin::View3d::GdalGeoProjector::instance()->initialized();
    }
    Q_INVOKABLE void deinitProjector()
    {
        Tavrin::View3d::GdalGeoProjector::instance()->deinit();
    }
    // Feet or metres as the display distance unit.
    Q_INVOKABLE void setFeet(bool feet)
    {
        // The unit is chosen through the locale: Qt counts the United States as imperial and
        // Germany as metric. The setting is shared by the whole process, which is why reset() puts
        // metres back.
        Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(
                feet ? QLocale(QLocale::English, QLocale::UnitedStates)
                     : QLocale(QLocale::German, QLocale::Germany));
    }

    // A fixture project made active, with more SQL rows when given, its nodes loaded as the
    // scene loads them; its folder, ending in "/", or empty.
    Q_INVOKABLE QString openProject(const QString &name, const QString &rows = QString())
    {
        // Has to come before m_projects is replaced, since that deletes the previous project's
        // folder from disk.
        closeProject();
        m_projects = std::make_unique<QTemporaryDir>();
        TestSupport::FixtureProject fixture;
        if (!TestSupport::createFixtureProject(m_projects->filePath(QStringLiteral("projects")),
                                               name, rows, QString(), fixture))
            return QString();
        QDir().mkpath(fixture.folder + QStringLiteral("Misc/Docu"));
        QDir().mkpath(fixture.folder + QStringLiteral("Module/3D"));
        m_project = TestSupport::loadFixtureProject(fixture.folder);
        if (!m_project)
            return QString();
        // The returned node is dropped; the call is made for the loading, which is done before the
        // project becomes active.
        for (int i = 0; i < m_project->nodeCount(); ++i)
            m_project->node(i);
        Tavrin::AppState::instance()->setActiveProject(m_project);
        return fixture.folder;
    }
    Q_INVOKABLE void closeProject()
    {
        if (!m_project)
            return;
        // AppState lets go of the project before it is unloaded.
        Tavrin::AppState::instance()->setActiveProject({});
        TestSupport::unloadFixtureProject(m_project);
    }

    // The XML file as Python's xml.etree reads it: the root's tag and attributes and every
    // element's text by its path; "error" when it does not parse.
    Q_INVOKABLE QVariantMap parsedXml(const QString &path) const
    {
        // The path is passed as its own argument without a shell, so spaces and quotes need no
        // escaping. For a root "plan" holding <floor id="2"> A </floor>, "texts" gets "plan/floor"
        // = "A" and "plan/floor@id" = "2". Siblings with the same tag share a path and the last
        // one wins; the root's own text is left out. A parse error still exits with 0 and arrives
        // as JSON, while a missing Python, a crash or 30 seconds without an end gives "python
        // failed".
        QProcess python;
        python.start(
                QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral(
                         "import json, sys, xml.etree.ElementTree as E\n"
                         "try:\n"
                         "    r = E.parse(sys.argv[1]).getroot()\n"
                         "except Exception as e:\n"
                         "    print(json.dumps({'error': str(e)})); sys.exit(0)\n"
                         "out = {'tag': r.tag, 'attributes': r.attrib, 'texts': {}}\n"
                         "def walk(e, p):\n"
                         "    for c in e:\n"
                         "        q = p + '/' + c.tag\n"
                         "        out['texts'][q] = (c.text or '').strip()\n"
                         "        for k, v in c.attrib.items(): out['texts'][q + '@' + k] = v\n"
                         "        walk(c, q)\n"
                         "walk(r, r.tag)\n"
                         "print(json.dumps(out))\n"),
                 path});
        if (!python.waitForFinished(30000) || python.exitCode() != 0)
            return {{QStringLiteral("error"), QStringLiteral("python failed")}};
        return QJsonDocument::fromJson(python.readAllStandardOutput()).toVariant().toMap();
    }

    Q_INVOKABLE QString makeDrive()
    {
        // Replacing the old directory object deletes the previous drive and its files. The result
        // is empty if the folder can't be made.
        m_drive = std::make_unique<QTemporaryDir>();
        const QString drive = m_drive->path() + QStringLiteral("/usbdrive");
        return QDir().mkpath(drive) ? drive : QString();
    }
    // A file of the size without its bytes on disk.
    Q_INVOKABLE bool sparse(const QString &path, double bytes) const
    {
        // The size is a double because QML numbers are, and qint64 carries sizes beyond 32 bits,
        // such as 5e9. Existing content is dropped on opening.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(bytes));
    }
    Q_INVOKABLE bool picture(const QString &path, int width, int height) const;
    // A one-page PDF of the page size in points.
    Q_INVOKABLE bool pdf(const QString &path, int widthPoints, int heightPoints) const;
    Q_INVOKABLE bool exists(const QString &path) const
    {
        return QFileInfo::exists(path);
    }
    Q_INVOKABLE bool makeFolder(const QString &path) const
    {
        return QDir().mkpath(path);
    }
    Q_INVOKABLE bool makeUnreadable(const QString &path) const
    {
        // Replaces the whole permission set, leaving only the owner's write bit. On Unix, a
        // process running as root can still read the file.
        return QFile::setPermissions(path, QFileDevice::WriteOwner);
    }

private:
    void clearScene()
    {
        if (!m_root)
            return;
        Tavrin::View3d::SceneEntities *entities = Tavrin::View3d::SceneEntities::instance();
        // Selection goes first, while the selected entities still exist.
        m_root->deselectAll();
        entities->setBackgroundPlanToConfirm(nullptr);
        entities->deleteBackgroundPlan();
        // A copy of the list, so removing entries in the loop doesn't disturb the iteration, and
        // the sections can be deleted once none is registered.
        const QList<Tavrin::View3d::Section *> sections = entities->pipeEntities.getPipeEntities();
        for (Tavrin::View3d::Section *section : sections)
            entities->pipeEntities.remove(section);
        qDeleteAll(sections);
        const auto nodes = entities->getNodes()->values();
        // The map is emptied before the nodes are deleted, so it never lists a dying one.
        entities->getNodes()->clear();
        for (auto *node : nodes)
            if (node)
                node->deleteLater();
        // Carries out the deleteLater() calls now instead of in a later event loop pass, so the
        // old nodes are gone on return. It covers every object of this thread with a pending
        // deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Tavrin::View3d::SceneRoot *m_root = nullptr;
    Qt3DRender::QCamera *m_camera = nullptr;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    // Deletes its folder when destroyed. Members go after the destructor's body, so closeProject()
    // has run by then.
    std::unique_ptr<QTemporaryDir> m_projects;
    std::unique_ptr<QTemporaryDir> m_drive;
};

#include <QImage>

// The file format follows the path's suffix. A width or height of 0 gives a null image, and the
// result is false.
inline bool Tools3dFixture::picture(const QString &path, int width, int height) const
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image.save(path);
}

#include <QPainter>
#include <QPdfWriter>

inline bool Tools3dFixture::pdf(const QString &path, int widthPoints, int heightPoints) const
{
    QDir().mkpath(QFileInfo(path).path());
    QPdfWriter writer(path);
    // Set before the painter starts, so that the first page has it. QPageSize snaps to a standard
    // size when the numbers are within a few points of one, as 594 x 841 is to A4.
    writer.setPageSize(QPageSize(QSizeF(widthPoints, heightPoints), QPageSize::Point));
    // Without margins, width() and height() below cover the whole page.
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    // Fills the top left quarter. At the writer's default 1200 dpi, a page 720 points wide is
    // 12000 units, of which 6000 are painted.
    painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 2), Qt::darkBlue);
    // end() finishes the document, so it must come before the size is read.
    return painter.end() && QFileInfo(path).size() > 0;
}
