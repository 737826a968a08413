#pragma once

#include "programenvironment.h"

#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libscene3d/httpstub.h"
#include "libscene3d/interaction/utils3d.h"
#include "libsettings/appstate.h"

#include <Qt3DRender/QCamera>

#include <QPoint>
#include <QQuickItem>
#include <QVector3D>

#include <cmath>

// What the walks through the 3D view share: their fixture project opened, degrees of
// pseudo-Mercator metres, the maps' servers on a stub of the loopback interface, where a point of
// the scene shows and what is selected.

// From the spherical pseudo-Mercator formulas.
inline double latitudeOf(double north)
{
    return (2 * std::atan(std::exp(north / 6378137.0)) - M_PI / 2) * 180 / M_PI;
}
inline double longitudeOf(double east)
{
    return east / 6378137.0 * 180 / M_PI;
}

// The maps' tiles and geocoding from the stub, its place and the map's start centre at those
// metres; set before the 3D view first shows.
inline bool useMapStub(const ProgramWalker &walker, HttpStub &stub, double north, double east)
{
    if (!stub.start())
        return false;
    stub.setPlace(latitudeOf(north), longitudeOf(east));
    walker.value(QStringLiteral("merivane.appSettings.setCustomSetting(\"OSM_TILE_HOST\", \"%1/\")")
                         .arg(stub.url()));
    walker.value(
            QStringLiteral("merivane.appSettings.setCustomSetting(\"OSM_GEOCODING_HOST\", \"%1\")")
                    .arg(stub.url()));
    walker.value(QStringLiteral(
                         "merivane.appSettings.setCustomSetting(\"MAP_DEFAULT_LATITUDE\", \"%1\")")
                         .arg(latitudeOf(north), 0, 'f', 9));
    walker.value(QStringLiteral(
                         "merivane.appSettings.setCustomSetting(\"MAP_DEFAULT_LONGITUDE\", \"%1\")")
                         .arg(longitudeOf(east), 0, 'f', 9));
    return true;
}

// Where a point of the scene shows on the window, to a fraction of a pixel; a null point without a
// scene.
inline QPointF windowPointFOfScene(const ProgramWalker &walker, const QVector3D &point)
{
    auto *camera =
            walker.value(QStringLiteral("window3d.scene3d.camera")).value<Qt3DRender::QCamera *>();
    auto *scene = walker.value(QStringLiteral("window3d.scene3d")).value<QQuickItem *>();
    if (!camera || !scene)
        return {};
    const QPointF at = Tavrin::View3d::Utils3d::instance()->pointWorldToScreen(
            camera, point, scene->width(), scene->height());
    return scene->mapToScene(at);
}

inline QPoint windowPointOfScene(const ProgramWalker &walker, const QVector3D &point)
{
    return windowPointFOfScene(walker, point).toPoint();
}

inline QString selectedSceneGuid(const ProgramWalker &walker)
{
    return walker
            .value(QStringLiteral("window3d.scene3d.sceneRoot.selectedRenderable ? "
                                  "window3d.scene3d.sceneRoot.selectedRenderable.guid : ''"))
            .toString();
}

// Home entered anew by way of the menu, which adds the 3D page of a 3D project; true once home
// counts both its pages.
inline bool enterHomeWithThe3dPage(const ProgramWalker &walker)
{
    if (!walker.tapNamed(QStringLiteral("menuButton"))
        || !walker.waitForScreen(ProgramWalker::menuScreenKey())
        || !walker.tapNamed(QStringLiteral("homeButton"))
        || !walker.waitForScreen(ProgramWalker::homeScreenKey()))
        return false;
    const QString count = QStringLiteral("pageStack.currentItem.pageIndicator.count");
    QDeadlineTimer deadline(5000);
    while (walker.value(count).toInt() != 2 && !deadline.hasExpired())
        QTest::qWait(20);
    return walker.value(count).toInt() == 2;
}

// Whether the current screen shows an enabled item of that name.
inline bool enabledOnScreen(const ProgramWalker &walker, const QString &name)
{
    QQuickItem *item = ProgramWalker::findVisible(walker.currentScreen(), name);
    return item && item->isEnabled();
}

// A pop-up panel of the 3D page opened by its button, and that button of it tapped once the panel
// has stopped sliding.
inline bool tapInDashboardPanel(const ProgramWalker &walker, const QString &popup,
                                const QString &button)
{
    if (!walker.tapNamed(popup)
        || !QTest::qWaitFor([&] { return enabledOnScreen(walker, button); }, 5000))
        return false;
    QPoint last(-1, -1);
    const bool still = QTest::qWaitFor(
            [&] {
                QQuickItem *item = ProgramWalker::findVisible(walker.currentScreen(), button);
                const QPoint now = item ? ProgramWalker::scenePoint(item) : QPoint(-1, -1);
                const bool same = now == last;
                last = now;
                QTest::qWait(100);
                return same && now.y() >= 0;
            },
            5000);
    return still && walker.tapNamed(button);
}

// On the project overview: taps the section by its name and enters its inspection, turning away
// the pipe rotation screen a pipe of unknown direction asks for first, until the home screen
// stands. False when a step does not come.
inline bool enterInspectionOf(const ProgramWalker &walker, const QString &section)
{
    if (!walker.tapText(section))
        return false;
    const QString enter = QStringLiteral("enterInspectionButton");
    if (!QTest::qWaitFor([&] { return enabledOnScreen(walker, enter); }, 5000)
        || !walker.tapNamed(enter))
        return false;
    if (walker.waitForScreen(QStringLiteral("View3d::StartPipeRotationScreen"), 2000)
        && !walker.tapNamed(QStringLiteral("cancelButton")))
        return false;
    return walker.waitForScreen(QStringLiteral("Screens::InspectionScreen"));
}

// A fixture project made in that folder with those rows and opened as the project commands open
// it, through the state of the QML bridge, with the job of that key active; null when it was not
// made. database: its project database file.
inline QSharedPointer<Tavrin::Database::CProjectObject> openFixtureProject(const QString &folder,
                                                                           const QString &name,
                                                                           const QString &rows,
                                                                           const QString &job,
                                                                           QString &database)
{
    TestSupport::FixtureProject fixture;
    if (!TestSupport::createFixtureProject(folder, name, rows, QString(), fixture))
        return {};
    database = fixture.database;
    const QSharedPointer<Tavrin::Database::CProjectObject> project =
            TestSupport::loadFixtureProject(fixture.folder);
    if (!project)
        return {};
    Tavrin::QmlWrapper::QmlWrapperLibrary::qmlNamespace()->appStateData()->setActiveProject(
            Tavrin::QmlWrapper::CQmlDomainObject(project));
    Tavrin::AppState::instance()->setActiveJob(
            project->lookupObject(Tavrin::Database::DBTableTypeJob, job));
    return project;
}
