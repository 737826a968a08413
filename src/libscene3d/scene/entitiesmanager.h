#pragma once

#include "libscene3d/data/domainreader.h"
#include "libscene3d/libscene3d_export.h"
#include "libscene3d/scene/pipeentities.h"

#include "libprojectdb/core/cdomainobject.h"
#include "libsharedbase/units/transformflags.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QVector3D>
#include <deque>
#include <functional>
#include <memory>
#include <set>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CPipeInspectionObject;
} // namespace Tavrin::Database

namespace Tavrin::View3d {

class SceneRoot;
class Section;
class SystemControlProxy;

// Turns what the domain reader announces into the scene's entities and keeps them in step with
// the project database: makes the node entities, hands inspections and observations to the pipe
// entity builder, passes changes on, removes what was deleted, empties the scene when the project
// goes. What the reader announces is built in slices of the event loop: once a slice has taken
// its time, the rest waits in line, in the order announced, for the next turns, so that a large
// network is drawn while it is built instead of freezing the screen until it is whole.
class LIBSCENE3D_EXPORT EntitiesManager : public QObject
{
    Q_OBJECT

public:
    EntitiesManager(SceneRoot *root, SystemControlProxy *proxy, QObject *parent = nullptr);
    ~EntitiesManager() override;

    void init();
    DomainReader &reader() { return m_reader; }
    // What the reader announced and is not built yet.
    int waitingCount() const { return int(m_waiting.size()); }
    PipeEntityBuilder &builder() { return m_builder; }

    void onNodeInsertedByDomainObj(const Tavrin::Database::CDomainObjectPointer &node);
    void actionsForPositionedNode(const Tavrin::Database::CDomainObjectPointer &node,
                                  QList<Section *> &sections, QVector3D &position,
                                  TransformFlags &flags);
    QPair<QVector3D, TransformFlags> domainObjScenePos(Tavrin::Database::CDomainObject &object);
    // Whether a node or a plan of the scene already has its place.
    bool placedInScene() const;
    QVector3D positionFromWKT(const QString &wkt) const;
    QList<Section *> getConnectedPipeEntities(const QString &nodeId) const;
    void testProximty(const QSharedPointer<Tavrin::Database::CPipeInspectionObject> &inspection);
    void postponeNodeInsertion(const Tavrin::Database::CDomainObjectPointer &node);
    QVector3D getLastPositionAndResetGeoProjectorIfFirstNode(double latitude, double longitude);
    QVector3D calculatePositionForNodeAndResetGeoProjectorIfFirst();

public slots:
    void onNodeInserted(Tavrin::Database::CDomainObjectPointer node);
    void onPostponedNodeInsertion(Tavrin::Database::CDomainObjectPointer inspection);
    void onNodeRemoved(Tavrin::Database::CDomainObjectPointer node);
    void onSectionInspectionInserted(Tavrin::Database::CDomainObjectPointer inspection);
    void onNodeModified(Tavrin::Database::CDomainObjectPointer node);
    void onSectionModified(Tavrin::Database::CDomainObjectPointer object);
    void onInspectionModified(Tavrin::Database::CDomainObjectPointer inspection);
    void onObservationInserted(Tavrin::Database::CDomainObjectPointer observation, bool fromDB);
    void onObservationModified(Tavrin::Database::CDomainObjectPointer observation);
    void onObservationRemoved(Tavrin::Database::CDomainObjectPointer observation);
    void onCleanAll();
    void onObjectRemoved(QString id);
    void onCrawlerPositionChanged(double distance);
    void activeInspectionChanged(Tavrin::Database::CDomainObjectPointer inspection);

private:
    SceneRoot *m_root;
    SystemControlProxy *m_proxy;
    DomainReader m_reader;
    PipeEntityBuilder m_builder;
    // Whether the rest of what arrives waits for a later slice; `later` is then put in line.
    bool waitsInLine(std::function<void()> later);
    void runNextSlice();
    void startSlice();

    std::multiset<QString> m_postponedNodeIds;
    std::deque<std::function<void()>> m_waiting;
    QElapsedTimer m_slice;
    int m_sliceRuns = 0;
    bool m_draining = false;
    bool m_nextSliceQueued = false;
    // One for every entity proxy: mappers made and dropped per object would join and leave the
    // notification manager while its fan-out on the executor thread still walks them.
    std::shared_ptr<Tavrin::Database::CAsyncNotificationMapper> m_mapper;
};

} // namespace Tavrin::View3d
