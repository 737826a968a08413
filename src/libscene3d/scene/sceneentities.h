/*
 * Keeps one shared object through which C++ code and QML reach the same scene state. The tables
 * are handed out as pointers, so SceneRoot adds, finds and removes entries in the very tables kept
 * here. Plans pass through two slots, the current one and one waiting to be confirmed, each with
 * its own change signal. Crawler movement enters as a distance through onCrawlerPositionChanged.
 */
#pragma once

#include "libscene3d/data/shapeaccess.h"
#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/pipeentities.h"
#include "libscene3d/scene/realtimecontroller.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libsharedbase/units/vector3d.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QQmlEngine;
class QJSEngine;

namespace Tavrin::View3d {

class Crawler;
class IBackgroundPlan;
class Node;
class Renderable;
class Section;

// What the scene currently shows and the state it follows: the entity tables, the crawler, the
// active inspection and its section, the background plan, the real-time measurement.
class LIBSCENE3D_EXPORT SceneEntities : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool planLoaded READ planLoaded NOTIFY planLoadedChanged)
    Q_PROPERTY(bool planToConfirmLoaded READ planToConfirmLoaded NOTIFY planToConfirmLoadedChanged)
    Q_PROPERTY(QVariant planRenderable READ getBackgroundPlanVariant NOTIFY planLoadedChanged)

public:
    // The constructor is private, so C++ callers obtain the object here, while QML gets it through
    // qmlSingletonInstance, whose signature is the one qmlRegisterSingletonType asks for.
    static SceneEntities *instance();
    static QObject *qmlSingletonInstance(QQmlEngine *engine, QJSEngine *scriptEngine);
    ~SceneEntities() override;

    // Each SceneRoot constructor calls this, so it can run more than once on the same object.
    void initConnections();
    // The live table, not a copy. SceneRoot stores a node under its own guid, and value() yields
    // null for an unknown key. Callers also test the stored pointers for null while walking the
    // table.
    QHash<QString, Node *> *getNodes() { return &m_nodes; }
    QHash<QString, Renderable *> *getObservations() { return &m_observations; }
    QHash<QString, Renderable *> *getLateralConnections() { return &m_lateralConnections; }
    void setCrawler(Crawler *crawler);
    Crawler *getCrawler() const;
    Section *getActiveSectionEntity() const;
    Tavrin::Database::CDomainObjectPointer activeInspection() const { return m_activeInspection; }

    void onCrawlerPositionChanged(double distance);
    void onLatestCameraSensorPositionChanged(const Tavrin::View3d::Vector3D<double> &position,
                                             float meter);
    void attachCrawlerToSection();
    void onInspReady();
    void showDirectionArrowIfNeeded();
    void enable3dMeasurement(bool enabled);

    IBackgroundPlan *getBackgroundPlan() const;
    // While this is not null, SceneRoot::setPlanLayerEnabled acts on it and leaves the current
    // plan as it is.
    IBackgroundPlan *getBackgroundPlanToConfirm() const;
    QVariant getBackgroundPlanVariant() const;
    bool planLoaded() const;
    bool planToConfirmLoaded() const;
    void deleteBackgroundPlan();
    QString getProjectPathOrEmptyString() const;

    void removeObject(QObject *object);
    QVariant getPositionOfAnyNodeFromSection(const QString &sectionId) const;

    RealTimeController &realTimeController() { return m_realTimeController; }
    ShapeAccess &shapeWriter() { return m_shapeWriter; }

    PipeEntities pipeEntities;

    // False when no plan of an open project was written whole.
    Q_INVOKABLE bool saveBackgroundPlan();
    Q_INVOKABLE void setBackgroundPlan(Tavrin::View3d::IBackgroundPlan *plan);
    Q_INVOKABLE void setBackgroundPlanToConfirm(Tavrin::View3d::IBackgroundPlan *plan);

signals:
    void start3dRealTimeMeasurements(Tavrin::View3d::Vector3D<double> startingVector,
                                     QVector3D startingDirection, float startMeterValue);
    void stop3dRealTimeMeasurements();
    void planLoadedChanged();
    void planToConfirmLoadedChanged();
    // Another so many objects of what waits in line are built (kBuildingNoticeObjects), and the
    // line is not empty yet.
    void sceneBuilding(int objects);
    // What waited in line is built: that many objects, made in slices since the line began.
    void sceneBuilt(int objects);

private slots:
    void onActiveInspectionChanged(Tavrin::QmlWrapper::CQmlDomainObject inspection);
    void onActiveStructureChanged(Tavrin::QmlWrapper::CQmlDomainObject section);

private:
    SceneEntities();
    void applyPlanEnabled(IBackgroundPlan *plan) const;

    // The tables hold plain pointers, which do not clear themselves. A node has to leave the table
    // before it is deleted, as SceneRoot::removeNode does, or later lookups return a dangling
    // pointer.
    QHash<QString, Node *> m_nodes;
    QHash<QString, Renderable *> m_observations;
    QHash<QString, Renderable *> m_lateralConnections;
    Tavrin::Database::CDomainObjectPointer m_activeInspection;
    // Becomes null by itself when the crawler is destroyed elsewhere; the two plan pointers below
    // behave the same way.
    QPointer<Crawler> m_crawler;
    bool m_inspectionReady = false;
    bool m_structureReady = false;
    bool m_measurementEnabled = false;
    bool m_connectionsMade = false;
    ShapeAccess m_shapeWriter;
    RealTimeController m_realTimeController;
    QPointer<IBackgroundPlan> m_backgroundPlan;
    QPointer<IBackgroundPlan> m_planToConfirm;
};

} // namespace Tavrin::View3d
